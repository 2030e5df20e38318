/*
 * Looks up registered types by name or C++ type and reads, writes and calls their members through
 * untyped pointers. TypeBuilder fills each TypeInfo with fields and methods whose stored functions
 * expect a pointer to the owner type, so access here first converts the instance: UpcastTo follows
 * registered bases, while fromObjectFor uses the type's dynamic_cast. An instance of the wrong
 * type throws std::invalid_argument, whereas an unknown field name or a refused value comes back
 * as a Status. The registry owns its entries, and its two maps only point at them.
 */
#include "engine/core/type_registry.h"

#include <cstdio>

#include <fmt/core.h>

#include "engine/core/component.h"
#include "engine/core/demangle.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// ---- FieldInfo ----

FieldValue FieldInfo::Get(const void* instance, const TypeInfo& instanceType) const {
    // The stored getter casts the void pointer straight to the owner type, so it must be given the
    // converted address, not the caller's. A null instance ends up in the throw below as well.
    const void* owner = instanceType.UpcastTo(instance, *owner_);
    if (!owner)
        throw std::invalid_argument("field " + owner_->fullName() + "." + name_ + " read on a " +
                                    instanceType.fullName());
    return get_(owner);
}

Status FieldInfo::Set(void* instance, const TypeInfo& instanceType, const FieldValue& value) const {
    void* owner = instanceType.UpcastTo(instance, *owner_);
    if (!owner)
        throw std::invalid_argument("field " + owner_->fullName() + "." + name_ + " set on a " +
                                    instanceType.fullName());
    Status status = set_(owner, value);
    if (status) return status;
    // The codec's message is only a tail, starting with ":", "[" or ".", so the names are joined
    // to it without a separator: "Game.Stats.hp" + ": expected int32, ...".
    return Status::Error(owner_->fullName() + "." + name_ + status.message());
}

// Relies on dynamic_cast, so the instance's own class need not be registered as long as it derives
// from the owner. The verb only completes the error text.
void* FieldInfo::OwnerIn(const Object& instance, const char* verb) const {
    void* found = owner_->fromObjectFor(instance);
    if (!found)
        throw std::invalid_argument("field " + owner_->fullName() + "." + name_ + " " + verb + " on a " +
                                    instance.fullTypeName());
    return found;
}

// Looks for exactly this type; a registered base does not stand in for an unregistered class.
const TypeInfo& FieldInfo::InstanceType(const std::type_info& type) const {
    const TypeInfo* info = owner_->registry().Of(type);
    if (!info)
        throw std::invalid_argument("field " + owner_->fullName() + "." + name_ + ": instance type " +
                                    owner_->registry().FullTypeName(type) + " is not registered");
    return *info;
}

FieldValue FieldInfo::Get(const Object& instance) const {
    return get_(OwnerIn(instance, "read"));
}

Status FieldInfo::Set(Object& instance, const FieldValue& value) const {
    Status status = set_(OwnerIn(instance, "set"), value);
    if (status) return status;
    return Status::Error(owner_->fullName() + "." + name_ + status.message());
}

// ---- MethodInfo ----

std::string MethodInfo::Signature() const {
    return SignatureOf(owner_->registry(), *resultType_, parameters_);
}

// Serves both the registered signature and the one a caller asked for, so the two texts in a
// mismatch error are spelled alike. A void result with float and bool parameters reads
// "void(float, bool)".
std::string MethodInfo::SignatureOf(const TypeRegistry& registry, const std::type_info& result,
                                    const std::vector<const std::type_info*>& parameters) {
    std::string text = result == typeid(void) ? "void" : registry.FullTypeName(result);
    text += "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += registry.FullTypeName(*parameters[i]);
    }
    return text + ")";
}

void MethodInfo::ThrowSignature(const std::string& wanted) const {
    throw std::invalid_argument("method " + owner_->fullName() + "." + name_ + " is " + Signature() +
                                ", called as " + wanted);
}

void* MethodInfo::OwnerIn(Object& instance) const {
    void* found = owner_->fromObjectFor(instance);
    if (!found)
        throw std::invalid_argument("method " + owner_->fullName() + "." + name_ + " called on a " +
                                    instance.fullTypeName());
    return found;
}

// For instances that do not derive from Object: the caller names the registered type, and the
// address is converted from there to the owner's.
void* MethodInfo::OwnerIn(void* instance, const TypeInfo& instanceType) const {
    void* owner = instanceType.UpcastTo(instance, *owner_);
    if (!owner)
        throw std::invalid_argument("method " + owner_->fullName() + "." + name_ + " called on a " +
                                    instanceType.fullName());
    return owner;
}

// ---- TypeInfo ----

const MethodInfo* TypeInfo::FindDeclaredMethod(std::string_view name) const {
    for (const auto& method : methods_)
        if (method->name() == name) return method.get();
    return nullptr;
}

// A derived type may register a method name its base already has, since AddMethod checks only the
// type's own methods. Starting at this type makes the derived one win.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_)
        if (const MethodInfo* method = type->FindDeclaredMethod(name)) return method;
    return nullptr;
}

// Null means either that the instance is not of this type or that this type does not derive from
// Object and so has no cast. The OwnerIn methods turn both into exceptions.
void* TypeInfo::fromObjectFor(const Object& instance) const {
    // Fields write through this pointer; the const is the caller's promise for Get only.
    return fromObject_ ? fromObject_(const_cast<Object*>(&instance)) : nullptr;
}

Component* TypeInfo::CreateComponentOn(SceneObject& obj) const {
    if (kind_ != TypeKind::kComponent) {
        ReportError("cannot add " + fullName_ + " to " + obj.name() + ": it is not a component type");
        return nullptr;
    }
    // Register leaves the factory null for a component that is abstract or has no default
    // constructor.
    if (!createComponent_) {
        ReportError("cannot add " + fullName_ + " to " + obj.name() + ": it has no default constructor");
        return nullptr;
    }
    // Ownership of the new component passes to the object; the caller gets only a plain pointer.
    return &obj.AddComponentInstance(createComponent_());
}

// On an unknown name, out is left untouched. An instance that is not the field's owner throws from
// field->Get instead of giving a Status.
Status TypeInfo::GetField(const Object& instance, std::string_view name, FieldValue& out) const {
    const FieldInfo* field = FindField(name);
    if (!field) return Status::Error(fullName_ + "." + std::string(name) + ": no such field");
    out = field->Get(instance);
    return Status::Ok();
}

Status TypeInfo::SetField(Object& instance, std::string_view name, const FieldValue& value) const {
    const FieldInfo* field = FindField(name);
    if (!field) return Status::Error(fullName_ + "." + std::string(name) + ": no such field");
    return field->Set(instance, value);
}

// Compares entries by address, which works because a registry holds one TypeInfo per C++ type.
// Only bases named through Base<B>() are followed, so a C++ base that was not named does not
// count.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_)
        if (type == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    // The recursion reaches the topmost base first, so its fields lead the list and each derived
    // type appends its own.
    std::vector<const FieldInfo*> fields = base_ ? base_->Fields() : std::vector<const FieldInfo*>{};
    for (const auto& field : fields_) fields.push_back(field.get());
    return fields;
}

// Field() also uses this search to refuse duplicates, so a name already taken by a base that has
// been named is refused as well.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_)
        for (const auto& field : type->fields_)
            if (field->name() == name) return field.get();
    return nullptr;
}

Status TypeInfo::GetField(const void* instance, std::string_view name, FieldValue& out) const {
    const FieldInfo* field = FindField(name);
    if (!field) return Status::Error(fullName_ + "." + std::string(name) + ": no such field");
    out = field->Get(instance, *this);
    return Status::Ok();
}

Status TypeInfo::SetField(void* instance, std::string_view name, const FieldValue& value) const {
    const FieldInfo* field = FindField(name);
    if (!field) return Status::Error(fullName_ + "." + std::string(name) + ": no such field");
    return field->Set(instance, *this, value);
}

// Walks one registered base at a time. A null instance stays null, and a type that is already the
// target gets its pointer back unchanged.
void* TypeInfo::UpcastTo(void* instance, const TypeInfo& target) const {
    const TypeInfo* type = this;
    while (instance != nullptr && type != &target) {
        if (type->base_ == nullptr) return nullptr;
        // A base part may sit at another address than the whole object, so each step needs its own
        // cast. toBase_ belongs to the current type and must run before type moves up.
        instance = type->toBase_(instance);
        type = type->base_;
    }
    return instance;
}

const void* TypeInfo::UpcastTo(const void* instance, const TypeInfo& target) const {
    return UpcastTo(const_cast<void*>(instance), target);  // the casts only adjust the address
}

// Types can be used while no World exists; the message then goes to stderr rather than being lost.
void TypeInfo::ReportError(const std::string& message) const {
    if (World* world = World::CurrentOrNull()) {
        world->console().Error(message);
    } else {
        fmt::print(stderr, "{}\n", message);
    }
}

// ---- TypeRegistry ----

TypeRegistry& TypeRegistry::Global() {
    // Never destroyed: objects freed during static destruction still ask it for their names.
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
}

// All checks come before the first change, so a refused registration leaves the registry as it
// was. The existed flag becomes the builder's replay mode, in which fields and methods are
// compared with the first registration instead of added.
TypeInfo& TypeRegistry::Add(const std::type_info& type, std::string fullName, TypeKind kind, bool& existed) {
    // The empty test must come first, since front() and back() need at least one character.
    if (fullName.empty() || fullName.front() == '.' || fullName.back() == '.')
        throw std::logic_error("bad type name \"" + fullName + "\" for " + DotName(Demangle(type)));
    if (auto found = byType_.find(std::type_index(type)); found != byType_.end()) {
        TypeInfo& info = *found->second;
        if (info.fullName_ != fullName)
            throw std::logic_error("type " + info.fullName_ + " registered again as " + fullName);
        if (info.kind_ != kind)
            throw std::logic_error("type " + fullName + " registered again as another kind");
        existed = true;
        return info;
    }
    // Only a C++ type new to the registry gets this far, so an entry found under the name belongs
    // to a different type.
    if (auto taken = byName_.find(fullName); taken != byName_.end())
        throw std::logic_error("type name " + fullName + " is taken by " +
                               DotName(Demangle(*taken->second->cppType_)) + ", cannot name " +
                               DotName(Demangle(type)));
    // The constructor is private to TypeInfo's friends, which std::make_unique is not, hence the
    // plain new.
    auto info = std::unique_ptr<TypeInfo>(new TypeInfo());
    info->registry_ = this;
    info->fullName_ = std::move(fullName);
    // For "Game.Waiter" the last dot is at 4 and the short name is "Waiter"; a name without a dot
    // serves as both.
    const std::size_t dot = info->fullName_.rfind('.');
    info->shortName_ = dot == std::string::npos ? info->fullName_ : info->fullName_.substr(dot + 1);
    info->kind_ = kind;
    info->cppType_ = &type;
    // Taken before info is moved into types_, which leaves info null. The TypeInfo itself stays
    // where it is when the vector grows, so the map pointers and the references held by builders
    // remain valid.
    TypeInfo& added = *info;
    byName_.emplace(added.fullName_, &added);
    byType_.emplace(std::type_index(type), &added);
    types_.push_back(std::move(info));
    existed = false;
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    // The map compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto found = byName_.find(fullName);
    return found == byName_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::FindByShortName(std::string_view shortName) const {
    std::vector<const TypeInfo*> matches;
    // Scans types_ rather than byName_, because the map is sorted by full name and would lose the
    // registration order.
    for (const auto& type : types_)
        if (type->shortName_ == shortName) matches.push_back(type.get());
    return matches;
}

const TypeInfo* TypeRegistry::Of(const std::type_info& type) const {
    auto found = byType_.find(std::type_index(type));
    return found == byType_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& obj) const {
    // Object has virtual functions, so typeid gives the class the object really is, not Object.
    return Of(typeid(obj));
}

std::string TypeRegistry::FullTypeName(const Object& obj) const {
    return FullTypeName(typeid(obj));
}

std::string TypeRegistry::FullTypeName(const std::type_info& type) const {
    if (const TypeInfo* info = Of(type)) return info->fullName();
    return DotName(Demangle(type));
}

// The vector is a fresh copy, but the entries it points to belong to the registry and must not
// outlive it.
std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> all;
    all.reserve(types_.size());
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}

namespace detail {

// Begins with ": " so that callers can put the place in front. For the third element of a list
// field the codec adds "[2]" and FieldInfo::Set adds the type and field names. The reason, when
// given, follows in brackets, as in "(out of range)".
Status Mismatch(const std::string& expected, const FieldValue& given, const char* why) {
    std::string message = ": expected " + expected + ", given " + Describe(given);
    if (why != nullptr) message += std::string(" (") + why + ")";
    return Status::Error(std::move(message));
}

std::string FullTypeNameIn(const TypeRegistry& registry, const std::type_info& type) {
    return registry.FullTypeName(type);
}

}  // namespace detail

}  // namespace engine
