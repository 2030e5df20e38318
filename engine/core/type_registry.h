#pragma once
// engine::TypeRegistry: the names, bases, factories and authored fields of the types that scenes,
// templates, data assets and views name in text.
//
//   void RegisterTypes(engine::TypeRegistry& types) {          // one per library, called explicitly
//       types.Record<Stats>("Game.Stats").Field("hp", &Stats::hp);
//       types.Component<Employee>("Game.Employee").Field("speed", &Employee::speed);
//       types.Component<Waiter>("Game.Waiter").Base<Employee>().Field("stats", &Waiter::stats);
//       types.Class<AlertView>("Lum.AlertView").Base<GameView>();
//   }
//   const engine::TypeInfo* waiter = engine::TypeRegistry::Global().Find("Game.Waiter");
//   waiter->FindField("speed")->Set(component, 2.5);          // -> engine::Status
//   std::unique_ptr<GameView> view = types.Find("Lum.AlertView")->CreateAs<GameView>();
//
// Contract:
// - Registration is explicit (static self-registration is dropped by the linker in static libraries).
//   The same C++ type again under the same name and kind is a no-op, and so is its field list given again in
//   the same order; another type under a taken name, a second name for a type, a field list that differs
//   from the first registration, or a duplicate field name: std::logic_error.
// - Full names are "Ns.Class" ("Lum.X", "Game.X", plain "X"); the short name is the text after the last
//   ".". FindByShortName gives every match across namespaces, in registration order.
// - Base<B>() names the registered base (registered first); IsA(other) is "is or derives from".
//   A type's Fields() are its registered base's fields first, then its own, in declared order.
// - Field kinds are deduced from the member: bool, int32, int64, float, double, std::string, enums (their
//   int value), Vector2/3/4, Quaternion, Color, Rect, Curve, Ref<T> for an asset type T (as AssetRef),
//   Ref<SceneObject>, Ref<Transform>, Ref<C> for a component
//   type C (a target that is not a C is refused; none or a dead target sets null), registered records,
//   std::optional<std::string> (a string, or none), Polymorphic<Base> (engine/core/polymorphic.h), event
//   lists (engine/core/authored_event.h), and std::vector of these. Math values must be given as their own type.
// - FieldInfo::Get gives the value; Set converts and assigns, or refuses with a Status naming type, field,
//   expected and given kind, leaving the field unchanged (records and lists are assigned whole). Numbers
//   convert into any numeric field when they fit: integers must be whole and in range; an integer into a
//   float or double must be exactly representable; a double into a float must be within its range.
//   Records are set from a FieldRecord member by member (members not given keep their value); an unknown
//   member refuses the whole record.
// - CreateAs<Base>() builds a default-constructible plain class (or record) as a Base; a type that is not
//   a registered Base, or cannot be built: none, with a console error.
// - FullTypeName of an unregistered type: its demangled C++ name with "::" written ".".
// - Methods: .Method("Play", &T::Play) records a public instance method (const or not) under T: its name,
//   result (none, bool or other), and parameter types. .Property("isPlaying", &T::getter[, &T::setter])
//   records "get_isPlaying" and "set_isPlaying", marked as accessors. A method name given twice on one
//   type is a std::logic_error (there are no overloads); given again in the same order on a repeated
//   registration it is a no-op. Parameters are taken by value or const reference.
// - TypeInfo::FindDeclaredMethod searches the type's own methods only; FindMethod also its registered bases,
//   nearest first.
// - MethodInfo::Call<R, Args...>(instance, args...) checks the exact signature (results and parameters
//   without const or reference) and the instance (an owner or derived from it): a mismatch is
//   std::invalid_argument. CallBool, CallVoid and CallWithObject are its bool(), void() and
//   void(Ref<SceneObject>) forms. What the method throws passes through.
// - Register on the main thread before use; lookups do not change the registry.
#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_value.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"

namespace engine {

class Object;
class SceneObject;
class Transform;
class Component;

class TypeRegistry;
class TypeInfo;
template <typename T>
class TypeBuilder;

enum class TypeKind { kClass, kComponent, kRecord };

namespace detail {
struct FieldAccess;
}

enum class FieldKind {
    kBool,
    kInt32,
    kInt64,
    kFloat,
    kDouble,
    kString,
    kEnum,
    kVector2,
    kVector3,
    kVector4,
    kQuaternion,
    kColor,
    kObjectRef,     // Ref<SceneObject>
    kTransformRef,  // Ref<Transform>
    kComponentRef,  // Ref<C> for a component type C
    kRecord,
    kList,
    kRect,
    kCurve,
    kAssetRef,  // Ref<T> for an asset type T (an Object that is no scene object, transform or component)
    kEvent,     // an authored event list (engine/core/authored_event.h)
    kPolymorphic,  // an owned value of a registered class or a derived one (engine/core/polymorphic.h)
};

// One authored field of a registered type.
class FieldInfo {
  public:
    const std::string& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // The type that declares the field (a base's fields keep their base as owner).
    const TypeInfo& owner() const { return *owner_; }
    // Expected kind as text: "float", "enum Game.Mood", "Game.Stats", "list<int32>".
    std::string KindName() const { return kindName_(); }

    // The instance is given with its registered type; it must be (or derive from) the owner, else
    // std::invalid_argument.
    FieldValue Get(const void* instance, const TypeInfo& instanceType) const;
    Status Set(void* instance, const TypeInfo& instanceType, const FieldValue& value) const;
    // A scene object, transform or component, by its dynamic type; it must be an owner, else
    // std::invalid_argument.
    FieldValue Get(const Object& instance) const;
    Status Set(Object& instance, const FieldValue& value) const;
    // The instance's static type must be registered (or derive from Object).
    template <typename T>
    FieldValue Get(const T& instance) const;
    template <typename T>
    Status Set(T& instance, const FieldValue& value) const;

  private:
    template <typename T>
    friend class TypeBuilder;
    friend struct detail::FieldAccess;
    FieldInfo() = default;
    void* OwnerIn(const Object& instance, const char* verb) const;
    // The registered entry of an instance's static type; std::invalid_argument when there is none.
    const TypeInfo& InstanceType(const std::type_info& type) const;

    std::string name_;
    FieldKind kind_ = FieldKind::kBool;
    const TypeInfo* owner_ = nullptr;
    std::function<std::string()> kindName_;
    // Both take a pointer to an owner instance; set_'s message is the tail after "Type.field".
    std::function<FieldValue(const void*)> get_;
    std::function<Status(void*, const FieldValue&)> set_;
};

enum class MethodResult { kNone, kBool, kOther };

// One registered method of a registered type.
class MethodInfo {
  public:
    const std::string& name() const { return name_; }
    // The type it was registered on.
    const TypeInfo& owner() const { return *owner_; }
    MethodResult result() const { return result_; }
    const std::type_info& resultType() const { return *resultType_; }
    // Without const or reference.
    const std::vector<const std::type_info*>& parameters() const { return parameters_; }
    std::size_t parameterCount() const { return parameters_.size(); }
    // Registered through Property ("get_x", "set_x").
    bool isAccessor() const { return accessor_; }
    // "bool()", "void(Ref<engine.SceneObject>)": registered names, else demangled ones.
    std::string Signature() const;

    // Whether the signature is exactly R(Args...).
    template <typename R, typename... Args>
    bool Is() const {
        return invoker_.type() == typeid(Invoker<R, Args...>);
    }

    template <typename R, typename... Args>
    R Call(Object& instance, const std::type_identity_t<Args>&... args) const {
        return Typed<R, Args...>()(OwnerIn(instance), args...);
    }
    // The instance with its registered type, as for FieldInfo::Get.
    template <typename R, typename... Args>
    R Call(void* instance, const TypeInfo& instanceType, const std::type_identity_t<Args>&... args) const {
        return Typed<R, Args...>()(OwnerIn(instance, instanceType), args...);
    }
    bool CallBool(Object& instance) const { return Call<bool>(instance); }
    void CallVoid(Object& instance) const { Call<void>(instance); }
    void CallWithObject(Object& instance, const Ref<SceneObject>& object) const {
        Call<void, Ref<SceneObject>>(instance, object);
    }

  private:
    template <typename T>
    friend class TypeBuilder;
    template <typename R, typename... Args>
    using Invoker = std::function<R(void*, const Args&...)>;
    MethodInfo() = default;

    template <typename R, typename... Args>
    const Invoker<R, Args...>& Typed() const {
        const auto* invoker = std::any_cast<Invoker<R, Args...>>(&invoker_);
        if (!invoker) ThrowSignature(WantedSignature<R, Args...>());
        return *invoker;
    }
    template <typename R, typename... Args>
    std::string WantedSignature() const;
    static std::string SignatureOf(const TypeRegistry& registry, const std::type_info& result,
                                   const std::vector<const std::type_info*>& parameters);
    [[noreturn]] void ThrowSignature(const std::string& wanted) const;
    void* OwnerIn(Object& instance) const;
    void* OwnerIn(void* instance, const TypeInfo& instanceType) const;

    std::string name_;
    const TypeInfo* owner_ = nullptr;
    MethodResult result_ = MethodResult::kNone;
    const std::type_info* resultType_ = &typeid(void);
    std::vector<const std::type_info*> parameters_;
    bool accessor_ = false;
    std::any invoker_;  // Invoker<R, Args...> taking a pointer to an owner instance
};

class TypeInfo {
  public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& fullName() const { return fullName_; }
    const std::string& shortName() const { return shortName_; }
    TypeKind kind() const { return kind_; }
    const std::type_info& cppType() const { return *cppType_; }
    const TypeInfo* base() const { return base_; }
    TypeRegistry& registry() const { return *registry_; }

    // Is or derives from other.
    bool IsA(const TypeInfo& other) const;
    // Whether a factory exists (default-constructible, not abstract).
    bool CanCreate() const { return create_ != nullptr || createComponent_ != nullptr; }

    // Adds a new component of this type to obj, with the lifecycle of AddComponent<T>; none, with a console
    // error, when this is not a component type or cannot be built. The pointer is valid in the current call.
    Component* CreateComponentOn(SceneObject& obj) const;

    // A new instance as Base; none, with a console error, when this is not a registered Base, is a
    // component, or cannot be built.
    template <typename Base>
    std::unique_ptr<Base> CreateAs() const;

    // A new default-built instance of this plain class or record, as a pointer to this type (none when it
    // cannot be built); DeleteInstance destroys one.
    void* NewInstance() const { return create_ != nullptr ? create_() : nullptr; }
    void DeleteInstance(void* instance) const {
        if (instance != nullptr && destroy_ != nullptr) destroy_(instance);
    }

    // Registered base's fields first, then own, in declared order.
    std::vector<const FieldInfo*> Fields() const;
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    // Own methods in registration order.
    const std::vector<std::unique_ptr<MethodInfo>>& OwnMethods() const { return methods_; }
    // This type's own methods only; none when it does not declare the name.
    const MethodInfo* FindDeclaredMethod(std::string_view name) const;
    // Own methods, then the registered bases', nearest first.
    const MethodInfo* FindMethod(std::string_view name) const;
    // By name; an unknown field is an error naming type and field. Instance as for FieldInfo::Get.
    Status GetField(const void* instance, std::string_view name, FieldValue& out) const;
    Status SetField(void* instance, std::string_view name, const FieldValue& value) const;
    Status GetField(const Object& instance, std::string_view name, FieldValue& out) const;
    Status SetField(Object& instance, std::string_view name, const FieldValue& value) const;

    // Converts a pointer to an instance of this type into one to its ancestor `target` (none when this
    // type is not a target).
    const void* UpcastTo(const void* instance, const TypeInfo& target) const;
    void* UpcastTo(void* instance, const TypeInfo& target) const;

  private:
    friend class TypeRegistry;
    friend class FieldInfo;
    friend class MethodInfo;
    template <typename T>
    friend class TypeBuilder;
    TypeInfo() = default;
    void ReportError(const std::string& message) const;
    // The instance as a pointer to this type, or none when it is not one (or this is not an Object type).
    void* fromObjectFor(const Object& instance) const;

    TypeRegistry* registry_ = nullptr;
    std::string fullName_;
    std::string shortName_;
    TypeKind kind_ = TypeKind::kClass;
    const std::type_info* cppType_ = nullptr;
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    void* (*create_)() = nullptr;
    void (*destroy_)(void*) = nullptr;
    std::unique_ptr<Component> (*createComponent_)() = nullptr;
    // dynamic_cast from Object to this type, for types deriving from Object.
    void* (*fromObject_)(Object*) = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
};

class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The process-wide registry the runner and the loaders use.
    static TypeRegistry& Global();

    // A plain class (views, commands, ...): CreateAs<Base>().
    template <typename T>
    TypeBuilder<T> Class(std::string fullName);
    // A component type: CreateComponentOn(obj).
    template <typename T>
    TypeBuilder<T> Component(std::string fullName);
    // A plain struct used as a field value and in data assets.
    template <typename T>
    TypeBuilder<T> Record(std::string fullName);

    const TypeInfo* Find(std::string_view fullName) const;
    std::vector<const TypeInfo*> FindByShortName(std::string_view shortName) const;
    template <typename T>
    const TypeInfo* Of() const {
        return Of(typeid(T));
    }
    const TypeInfo* Of(const std::type_info& type) const;
    // The entry of obj's dynamic type; none when that exact type is not registered.
    const TypeInfo* TypeOf(const Object& obj) const;
    // Registered full name, else the demangled C++ name with "::" written ".".
    std::string FullTypeName(const std::type_info& type) const;
    std::string FullTypeName(const Object& obj) const;
    // Every type in registration order.
    std::vector<const TypeInfo*> Types() const;

  private:
    template <typename T>
    TypeBuilder<T> Register(std::string fullName, TypeKind kind);
    // The entry of (type, name, kind): the existing one (existed = true) or a new one.
    TypeInfo& Add(const std::type_info& type, std::string fullName, TypeKind kind, bool& existed);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {

// How a member type maps to a field kind: Kind, KindName, Get and Set (Set's message is the tail after
// "Type.field": ": expected ..., given ...", "[2]: ...", ".hp: ...").

Status Mismatch(const std::string& expected, const FieldValue& given, const char* why = nullptr);
// "[index]" then an element's message; appended, since `"[" + std::to_string(index)` trips a false
// -Wrestrict in g++ 12 at -O3.
inline std::string AtIndex(std::size_t index, const std::string& message) {
    std::string text = "[";
    text += std::to_string(index);
    text += ']';
    text += message;
    return text;
}
std::string FullTypeNameIn(const TypeRegistry& registry, const std::type_info& type);

// The primary template is the registered-record kind; every other kind is a specialisation. A class that
// is not a registered record fails at registration with std::logic_error.
template <typename M, typename = void>
struct FieldCodec {
    static_assert(std::is_class_v<M>, "this member type cannot be a registered field");
    static_assert(std::is_copy_assignable_v<M> && std::is_copy_constructible_v<M>,
                  "record fields must be copyable");
    static constexpr FieldKind kKind = FieldKind::kRecord;
    static std::string KindName(const TypeRegistry& registry) { return FullTypeNameIn(registry, typeid(M)); }
    static void Check(const TypeRegistry& registry);
    static FieldValue Get(const M& member, const TypeRegistry& registry);
    static Status Set(M& member, const FieldValue& value, const TypeRegistry& registry);
};

// Hands an integer value to onInteger as int64, a float or double to onReal as double; any other kind is a
// mismatch.
template <typename OnInteger, typename OnReal>
Status WithNumber(const FieldValue& value, const std::string& expected, OnInteger onInteger, OnReal onReal) {
    if (auto* v = value.TryGet<std::int32_t>()) return onInteger(std::int64_t{*v});
    if (auto* v = value.TryGet<std::int64_t>()) return onInteger(*v);
    if (auto* v = value.TryGet<float>()) return onReal(double{*v});
    if (auto* v = value.TryGet<double>()) return onReal(*v);
    return Mismatch(expected, value);
}

// An integer value (also a whole, in-range float or double) into I.
template <typename I>
Status ToInteger(const FieldValue& value, const std::string& expected, I& out) {
    auto fromInteger = [&](std::int64_t v) -> Status {
        if (!std::in_range<I>(v)) return Mismatch(expected, value, "out of range");
        out = static_cast<I>(v);
        return Status::Ok();
    };
    auto fromReal = [&](double v) -> Status {
        if (!std::isfinite(v) || std::trunc(v) != v) return Mismatch(expected, value, "not a whole number");
        const double lower = static_cast<double>(std::numeric_limits<I>::min());
        const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);  // max + 1, exact
        if (v < lower || v >= upper) return Mismatch(expected, value, "out of range");
        out = static_cast<I>(v);
        return Status::Ok();
    };
    return WithNumber(value, expected, fromInteger, fromReal);
}

// A number into F: integers exactly representable, reals within F's range (NaN and infinities pass).
template <typename F>
Status ToReal(const FieldValue& value, const std::string& expected, F& out) {
    auto fromInteger = [&](std::int64_t v) -> Status {
        const F f = static_cast<F>(v);
        constexpr F kLimit = static_cast<F>(9223372036854775808.0);  // 2^63
        if (f >= kLimit || static_cast<std::int64_t>(f) != v) return Mismatch(expected, value, "not exact");
        out = f;
        return Status::Ok();
    };
    auto fromReal = [&](double v) -> Status {
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max()))
            return Mismatch(expected, value, "out of range");
        out = static_cast<F>(v);
        return Status::Ok();
    };
    return WithNumber(value, expected, fromInteger, fromReal);
}

// Kinds that take exactly their own type.
struct ExactKind {
    FieldKind kind;
    const char* name;  // none: not an exact kind
};
template <typename M>
constexpr ExactKind ExactKindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return {FieldKind::kBool, "bool"};
    else if constexpr (std::is_same_v<M, std::string>)
        return {FieldKind::kString, "string"};
    else if constexpr (std::is_same_v<M, Vector2>)
        return {FieldKind::kVector2, "Vector2"};
    else if constexpr (std::is_same_v<M, Vector3>)
        return {FieldKind::kVector3, "Vector3"};
    else if constexpr (std::is_same_v<M, Vector4>)
        return {FieldKind::kVector4, "Vector4"};
    else if constexpr (std::is_same_v<M, Quaternion>)
        return {FieldKind::kQuaternion, "Quaternion"};
    else if constexpr (std::is_same_v<M, Color>)
        return {FieldKind::kColor, "Color"};
    else if constexpr (std::is_same_v<M, Rect>)
        return {FieldKind::kRect, "Rect"};
    else if constexpr (std::is_same_v<M, Curve>)
        return {FieldKind::kCurve, "Curve"};
    else
        return {FieldKind::kRecord, nullptr};
}

template <typename M>
requires(ExactKindOf<M>().name != nullptr) struct FieldCodec<M, void> {
    static constexpr FieldKind kKind = ExactKindOf<M>().kind;
    static std::string KindName(const TypeRegistry&) { return ExactKindOf<M>().name; }
    static FieldValue Get(const M& member, const TypeRegistry&) { return FieldValue(member); }
    static Status Set(M& member, const FieldValue& value, const TypeRegistry& registry) {
        const M* given = value.TryGet<M>();
        if (!given) return Mismatch(KindName(registry), value);
        member = *given;
        return Status::Ok();
    }
};

// An optional text travels as a string, or none when it holds none.
template <>
struct FieldCodec<std::optional<std::string>> {
    static constexpr FieldKind kKind = FieldKind::kString;
    static std::string KindName(const TypeRegistry&) { return "string"; }
    static FieldValue Get(const std::optional<std::string>& member, const TypeRegistry&) {
        return member ? FieldValue(*member) : FieldValue();
    }
    static Status Set(std::optional<std::string>& member, const FieldValue& value, const TypeRegistry& registry) {
        if (value.IsNone()) {
            member.reset();
            return Status::Ok();
        }
        const std::string* given = value.TryGet<std::string>();
        if (!given) return Mismatch(KindName(registry), value);
        member = *given;
        return Status::Ok();
    }
};

// Refs to scene objects and transforms; none sets a null Ref.
template <typename R, FieldKind K>
struct RefCodec {
    static constexpr FieldKind kKind = K;
    static FieldValue Get(const R& member, const TypeRegistry&) { return FieldValue(member); }
    static Status Set(R& member, const FieldValue& value, const TypeRegistry& registry) {
        if (value.IsNone()) {
            member = R();
            return Status::Ok();
        }
        const R* given = value.TryGet<R>();
        if (!given) return Mismatch(FieldCodec<R>::KindName(registry), value);
        member = *given;
        return Status::Ok();
    }
};
template <>
struct FieldCodec<Ref<SceneObject>> : RefCodec<Ref<SceneObject>, FieldKind::kObjectRef> {
    static std::string KindName(const TypeRegistry&) { return "Ref<SceneObject>"; }
};
template <>
struct FieldCodec<Ref<Transform>> : RefCodec<Ref<Transform>, FieldKind::kTransformRef> {
    static std::string KindName(const TypeRegistry&) { return "Ref<Transform>"; }
};

// Ref<C> for a component type C travels as Ref<Component>; a target that is not a C is refused.
template <typename C>
requires(!std::is_same_v<C, SceneObject> && !std::is_same_v<C, Transform> &&
         std::is_base_of_v<Component, C>) struct FieldCodec<Ref<C>, void> {
    static constexpr FieldKind kKind = FieldKind::kComponentRef;
    static std::string KindName(const TypeRegistry& registry) {
        return "Ref<" + FullTypeNameIn(registry, typeid(C)) + ">";
    }
    static FieldValue Get(const Ref<C>& member, const TypeRegistry&) {
        return FieldValue(Ref<Component>(member));
    }
    static Status Set(Ref<C>& member, const FieldValue& value, const TypeRegistry& registry) {
        if (value.IsNone()) {
            member = Ref<C>();
            return Status::Ok();
        }
        const Ref<Component>* given = value.TryGet<Ref<Component>>();
        if (!given) return Mismatch(KindName(registry), value);
        Component* target = given->Get();
        if (target == nullptr) {
            member = Ref<C>();
            return Status::Ok();
        }
        C* typed = dynamic_cast<C*>(target);
        if (typed == nullptr) return Mismatch(KindName(registry), value);
        member = Ref<C>(typed);
        return Status::Ok();
    }
};

// Ref<T> for an asset type T travels as AssetRef; a target that is not a T is refused.
template <typename T>
requires(!std::is_same_v<T, SceneObject> && !std::is_same_v<T, Transform> && !std::is_same_v<T, Object> &&
         std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>) struct FieldCodec<Ref<T>, void> {
    static constexpr FieldKind kKind = FieldKind::kAssetRef;
    static std::string KindName(const TypeRegistry& registry) {
        return "Ref<" + FullTypeNameIn(registry, typeid(T)) + ">";
    }
    static FieldValue Get(const Ref<T>& member, const TypeRegistry&) {
        return FieldValue(AssetRef{Ref<Object>(member)});
    }
    static Status Set(Ref<T>& member, const FieldValue& value, const TypeRegistry& registry) {
        if (value.IsNone()) {
            member = Ref<T>();
            return Status::Ok();
        }
        const AssetRef* given = value.TryGet<AssetRef>();
        if (!given) return Mismatch(KindName(registry), value);
        Object* target = given->target.Get();
        if (target == nullptr) {
            member = Ref<T>();
            return Status::Ok();
        }
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) return Mismatch(KindName(registry), value);
        member = Ref<T>(typed);
        return Status::Ok();
    }
};

// Signed 32- and 64-bit integers (int, long, long long).
template <typename M>
struct FieldCodec<
    M, std::enable_if_t<std::is_integral_v<M> && std::is_signed_v<M> && (sizeof(M) == 4 || sizeof(M) == 8)>> {
    static constexpr FieldKind kKind = sizeof(M) == 4 ? FieldKind::kInt32 : FieldKind::kInt64;
    static std::string KindName(const TypeRegistry&) { return sizeof(M) == 4 ? "int32" : "int64"; }
    static FieldValue Get(const M& member, const TypeRegistry&) {
        if constexpr (sizeof(M) == 4) {
            return FieldValue(static_cast<std::int32_t>(member));
        } else {
            return FieldValue(static_cast<std::int64_t>(member));
        }
    }
    static Status Set(M& member, const FieldValue& value, const TypeRegistry& registry) {
        return ToInteger(value, KindName(registry), member);
    }
};

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static_assert(std::is_same_v<M, float> || std::is_same_v<M, double>, "float or double fields only");
    static constexpr FieldKind kKind = std::is_same_v<M, float> ? FieldKind::kFloat : FieldKind::kDouble;
    static std::string KindName(const TypeRegistry&) { return std::is_same_v<M, float> ? "float" : "double"; }
    static FieldValue Get(const M& member, const TypeRegistry&) { return FieldValue(member); }
    static Status Set(M& member, const FieldValue& value, const TypeRegistry& registry) {
        return ToReal(value, KindName(registry), member);
    }
};

template <typename M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    using Underlying = std::underlying_type_t<M>;
    static constexpr bool kFitsInt32 = std::in_range<std::int32_t>(std::numeric_limits<Underlying>::min()) &&
                                       std::in_range<std::int32_t>(std::numeric_limits<Underlying>::max());
    static constexpr FieldKind kKind = FieldKind::kEnum;
    static std::string KindName(const TypeRegistry& registry) {
        return "enum " + FullTypeNameIn(registry, typeid(M));
    }
    static FieldValue Get(const M& member, const TypeRegistry&) {
        if constexpr (kFitsInt32) {
            return FieldValue(static_cast<std::int32_t>(member));
        } else {
            static_assert(std::in_range<std::int64_t>(std::numeric_limits<Underlying>::max()),
                          "enum values must fit an int64");
            return FieldValue(static_cast<std::int64_t>(member));
        }
    }
    static Status Set(M& member, const FieldValue& value, const TypeRegistry& registry) {
        Underlying raw{};
        Status status = ToInteger(value, KindName(registry), raw);
        if (status) member = static_cast<M>(raw);
        return status;
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static constexpr FieldKind kKind = FieldKind::kList;
    static std::string KindName(const TypeRegistry& registry) {
        return "list<" + FieldCodec<E>::KindName(registry) + ">";
    }
    static void Check(const TypeRegistry& registry) {
        if constexpr (requires { FieldCodec<E>::Check(registry); }) FieldCodec<E>::Check(registry);
    }
    static FieldValue Get(const std::vector<E>& member, const TypeRegistry& registry) {
        FieldList list;
        list.reserve(member.size());
        for (const auto& element : member) list.push_back(FieldCodec<E>::Get(element, registry));
        return FieldValue(std::move(list));
    }
    static Status Set(std::vector<E>& member, const FieldValue& value, const TypeRegistry& registry) {
        const FieldList* list = value.TryGet<FieldList>();
        if (!list) return Mismatch(KindName(registry), value);
        std::vector<E> result;
        result.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            E element{};
            Status status = FieldCodec<E>::Set(element, (*list)[i], registry);
            if (!status) return Status::Error(AtIndex(i, status.message()));
            result.push_back(std::move(element));
        }
        member = std::move(result);
        return Status::Ok();
    }
};

}  // namespace detail

template <typename T>
class TypeBuilder {
  public:
    const TypeInfo& info() const { return *info_; }

    // The registered base whose fields come first; registered before T.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        const TypeInfo* base = info_->registry().template Of<B>();
        if (!base)
            throw std::logic_error("type " + info_->fullName() + ": register its base " +
                                   detail::FullTypeNameIn(info_->registry(), typeid(B)) + " first");
        if (info_->base_ == base) return *this;
        if (info_->base_ != nullptr || replay_)
            throw std::logic_error("type " + info_->fullName() + " registered again with another base");
        info_->base_ = base;
        info_->toBase_ = [](void* instance) -> void* { return static_cast<B*>(static_cast<T*>(instance)); };
        return *this;
    }

    // An authored field, in declared order; the member may be declared on a base class of T.
    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
        using Codec = detail::FieldCodec<std::remove_cv_t<M>>;
        static_assert(!std::is_const_v<M>, "Field: a const member cannot be set");
        const TypeRegistry& registry = info_->registry();
        if constexpr (requires { Codec::Check(registry); }) Codec::Check(registry);
        if (replay_) {
            const auto& own = info_->fields_;
            if (nextField_ >= own.size() || own[nextField_]->name() != name ||
                own[nextField_]->KindName() != Codec::KindName(registry))
                throw std::logic_error("type " + info_->fullName() + " registered again with other fields (" +
                                       name + ")");
            ++nextField_;
            return *this;
        }
        if (name.empty()) throw std::logic_error("type " + info_->fullName() + ": a field needs a name");
        if (info_->FindField(name))
            throw std::logic_error("type " + info_->fullName() + " has field " + name + " twice");
        M T::*own = member;
        auto field = std::unique_ptr<FieldInfo>(new FieldInfo());
        field->name_ = std::move(name);
        field->kind_ = Codec::kKind;
        field->owner_ = info_;
        field->kindName_ = [&registry] { return Codec::KindName(registry); };
        field->get_ = [own, &registry](const void* instance) {
            return Codec::Get(static_cast<const T*>(instance)->*own, registry);
        };
        field->set_ = [own, &registry](void* instance, const FieldValue& value) {
            return Codec::Set(static_cast<T*>(instance)->*own, value, registry);
        };
        info_->fields_.push_back(std::move(field));
        return *this;
    }

    // A public instance method, const or not; the member may be declared on a base class of T.
    template <typename R, typename C, typename... P>
    TypeBuilder& Method(std::string name, R (C::*method)(P...)) {
        return AddMethod<R, C, R (C::*)(P...), P...>(std::move(name), method, false);
    }
    template <typename R, typename C, typename... P>
    TypeBuilder& Method(std::string name, R (C::*method)(P...) const) {
        return AddMethod<R, C, R (C::*)(P...) const, P...>(std::move(name), method, false);
    }

    // "get_<name>" (and "set_<name>"), marked as accessors.
    template <typename G>
    TypeBuilder& Property(const std::string& name, G getter) {
        return AddAccessor("get_" + name, getter);
    }
    template <typename G, typename S>
    TypeBuilder& Property(const std::string& name, G getter, S setter) {
        AddAccessor("get_" + name, getter);
        return AddAccessor("set_" + name, setter);
    }

  private:
    friend class TypeRegistry;
    TypeBuilder(TypeInfo& info, bool replay) : info_(&info), replay_(replay) {}

    template <typename R, typename C, typename... P>
    TypeBuilder& AddAccessor(std::string name, R (C::*method)(P...)) {
        return AddMethod<R, C, R (C::*)(P...), P...>(std::move(name), method, true);
    }
    template <typename R, typename C, typename... P>
    TypeBuilder& AddAccessor(std::string name, R (C::*method)(P...) const) {
        return AddMethod<R, C, R (C::*)(P...) const, P...>(std::move(name), method, true);
    }

    template <typename R, typename C, typename M, typename... P>
    TypeBuilder& AddMethod(std::string name, M method, bool accessor) {
        static_assert(std::is_base_of_v<C, T>, "Method: the member must belong to T or a base of T");
        static_assert(((!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>) && ...),
                      "Method: parameters are taken by value or const reference");
        using Result = std::remove_cvref_t<R>;
        using Invoker = MethodInfo::Invoker<Result, std::remove_cvref_t<P>...>;
        if (replay_) {
            const auto& own = info_->methods_;
            if (nextMethod_ >= own.size() || own[nextMethod_]->name() != name ||
                own[nextMethod_]->invoker_.type() != typeid(Invoker) || own[nextMethod_]->accessor_ != accessor)
                throw std::logic_error("type " + info_->fullName() + " registered again with other methods (" +
                                       name + ")");
            ++nextMethod_;
            return *this;
        }
        if (name.empty()) throw std::logic_error("type " + info_->fullName() + ": a method needs a name");
        if (info_->FindDeclaredMethod(name))
            throw std::logic_error("type " + info_->fullName() + " has method " + name + " twice");
        auto info = std::unique_ptr<MethodInfo>(new MethodInfo());
        info->name_ = std::move(name);
        info->owner_ = info_;
        if constexpr (std::is_void_v<Result>)
            info->result_ = MethodResult::kNone;
        else if constexpr (std::is_same_v<Result, bool>)
            info->result_ = MethodResult::kBool;
        else
            info->result_ = MethodResult::kOther;
        info->resultType_ = &typeid(Result);
        info->parameters_ = {&typeid(std::remove_cvref_t<P>)...};
        info->accessor_ = accessor;
        info->invoker_ = Invoker([method](void* instance, const std::remove_cvref_t<P>&... args) -> Result {
            return (static_cast<T*>(instance)->*method)(args...);
        });
        info_->methods_.push_back(std::move(info));
        return *this;
    }

    TypeInfo* info_;
    bool replay_;
    std::size_t nextField_ = 0;
    std::size_t nextMethod_ = 0;
};

// ---- template definitions ----

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string fullName, TypeKind kind) {
    static_assert(std::is_class_v<T>, "only classes are registered");
    bool existed = false;
    TypeInfo& info = Add(typeid(T), std::move(fullName), kind, existed);
    if (!existed) {
        constexpr bool kCreatable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
        if constexpr (std::is_base_of_v<Object, T>) {
            info.fromObject_ = [](Object* obj) -> void* { return dynamic_cast<T*>(obj); };
        }
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if constexpr (kCreatable) {
                info.createComponent_ = []() -> std::unique_ptr<engine::Component> {
                    return std::make_unique<T>();
                };
            }
        } else if constexpr (kCreatable) {
            info.create_ = []() -> void* { return new T(); };
            info.destroy_ = [](void* instance) { delete static_cast<T*>(instance); };
        }
    }
    return TypeBuilder<T>(info, existed);
}

template <typename T>
TypeBuilder<T> TypeRegistry::Class(std::string fullName) {
    static_assert(!std::is_base_of_v<engine::Component, T>, "components are registered with Component<T>");
    return Register<T>(std::move(fullName), TypeKind::kClass);
}

template <typename T>
TypeBuilder<T> TypeRegistry::Component(std::string fullName) {
    static_assert(std::is_base_of_v<engine::Component, T>,
                  "Component<T>: T must derive from engine::Component");
    TypeBuilder<T> builder = Register<T>(std::move(fullName), TypeKind::kComponent);
    // Instances made by the factory arrive without their static type: their execution order and
    // overridden callbacks must be known beforehand.
    RegisterComponentTraits<T>();
    return builder;
}

template <typename T>
TypeBuilder<T> TypeRegistry::Record(std::string fullName) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "records are default-constructible and copyable");
    static_assert(!std::is_base_of_v<Object, T>, "records are plain structs");
    return Register<T>(std::move(fullName), TypeKind::kRecord);
}

template <typename Base>
std::unique_ptr<Base> TypeInfo::CreateAs() const {
    const TypeInfo* base = registry_->Of<Base>();
    if (!base) {
        ReportError("cannot create " + fullName_ + " as " + detail::FullTypeNameIn(*registry_, typeid(Base)) +
                    ": that type is not registered");
        return nullptr;
    }
    if (!IsA(*base)) {
        ReportError("cannot create " + fullName_ + " as " + base->fullName() + ": it is not one");
        return nullptr;
    }
    if (kind_ == TypeKind::kComponent) {
        ReportError("cannot create " + fullName_ + " as " + base->fullName() +
                    ": components live on objects");
        return nullptr;
    }
    if constexpr (!std::has_virtual_destructor_v<Base>) {
        if (base != this) {
            ReportError("cannot create " + fullName_ + " as " + base->fullName() + ": no virtual destructor");
            return nullptr;
        }
    }
    if (!create_) {
        ReportError("cannot create " + fullName_ + ": it has no default constructor");
        return nullptr;
    }
    return std::unique_ptr<Base>(static_cast<Base*>(UpcastTo(create_(), *base)));
}

template <typename R, typename... Args>
std::string MethodInfo::WantedSignature() const {
    return SignatureOf(owner_->registry(), typeid(R), {&typeid(Args)...});
}

template <typename T>
FieldValue FieldInfo::Get(const T& instance) const {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Get(static_cast<const Object&>(instance));
    } else {
        return Get(static_cast<const void*>(&instance), InstanceType(typeid(T)));
    }
}

template <typename T>
Status FieldInfo::Set(T& instance, const FieldValue& value) const {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Set(static_cast<Object&>(instance), value);
    } else {
        return Set(static_cast<void*>(&instance), InstanceType(typeid(T)), value);
    }
}

namespace detail {

struct FieldAccess {
    static Status SetOnOwner(const FieldInfo& field, void* owner, const FieldValue& value) {
        return field.set_(owner, value);
    }
};

template <typename M, typename V>
void FieldCodec<M, V>::Check(const TypeRegistry& registry) {
    const TypeInfo* info = registry.Of<M>();
    if (!info || info->kind() != TypeKind::kRecord)
        throw std::logic_error("field of type " + FullTypeNameIn(registry, typeid(M)) +
                               ": register it as a record first");
}

template <typename M, typename V>
FieldValue FieldCodec<M, V>::Get(const M& member, const TypeRegistry& registry) {
    const TypeInfo& info = *registry.Of<M>();
    FieldRecord record;
    for (const FieldInfo* field : info.Fields())
        record.members.push_back({field->name(), field->Get(&member, info)});
    return FieldValue(std::move(record));
}

template <typename M, typename V>
Status FieldCodec<M, V>::Set(M& member, const FieldValue& value, const TypeRegistry& registry) {
    const FieldRecord* record = value.TryGet<FieldRecord>();
    if (!record) return Mismatch(KindName(registry), value);
    const TypeInfo& info = *registry.Of<M>();
    M result = member;
    for (const FieldMember& given : record->members) {
        const FieldInfo* field = info.FindField(given.name);
        if (!field) return Status::Error("." + given.name + ": no such field in " + info.fullName());
        void* owner = info.UpcastTo(static_cast<void*>(&result), field->owner());
        Status status = FieldAccess::SetOnOwner(*field, owner, given.value);
        if (!status) return Status::Error("." + given.name + status.message());
    }
    member = std::move(result);
    return Status::Ok();
}

}  // namespace detail

}  // namespace engine
