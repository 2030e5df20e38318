/*
 * Copies, reads and builds instances whose class is known only at run time, by walking the fields
 * that the type registry lists for it. Copying and reading start from an existing instance, while
 * building starts from a record that names the type. Instances travel as void pointers to the
 * exact registered type until a finished build is converted to its base.
 */
#include "engine/core/polymorphic.h"

namespace engine::detail {

void ThrowUncopyable(const std::type_info& type) {
    throw std::logic_error("cannot copy a polymorphic value of unregistered type " +
                           FullTypeNameIn(TypeRegistry::Global(), type));
}

void* CloneRegistered(const TypeInfo& type, const void* source) {
    void* copy = type.NewInstance();
    if (copy == nullptr) throw std::logic_error("cannot copy a " + type.fullName() + ": it cannot be created");
    for (const FieldInfo* field : type.Fields()) {
        Status status = field->Set(copy, type, field->Get(source, type));
        if (!status)
            throw std::logic_error("cannot copy " + type.fullName() + "." + field->name() + status.message());
    }
    return copy;
}

FieldValue RecordOf(const TypeRegistry& registry, const std::type_info& dynamicType, const void* self) {
    FieldRecord record;
    const TypeInfo* type = registry.Of(dynamicType);
    record.type = type != nullptr ? type->fullName() : FullTypeNameIn(registry, dynamicType);
    // An unregistered type still gives a record with its name, but no members.
    if (type != nullptr)
        for (const FieldInfo* field : type->Fields()) record.members.push_back({field->name(), field->Get(self, *type)});
    return FieldValue(std::move(record));
}

Status BuildRegistered(const TypeRegistry& registry, const TypeInfo& base, const FieldRecord& record, void*& out) {
    // The type is checked before anything is created, so these refusals have nothing to free.
    if (record.type.empty()) return Status::Error(": the value names no type (expected a " + base.fullName() + ")");
    const TypeInfo* type = registry.Find(record.type);
    if (type == nullptr) return Status::Error(": unknown type '" + record.type + "'");
    if (!type->IsA(base)) return Status::Error(": type " + record.type + " is no " + base.fullName());
    if (type->kind() == TypeKind::kComponent || !type->CanCreate())
        return Status::Error(": type " + record.type + " cannot be created");
    void* instance = type->NewInstance();
    if (instance == nullptr) return Status::Error(": type " + record.type + " cannot be created");
    for (const FieldMember& given : record.members) {
        const FieldInfo* field = type->FindField(given.name);
        Status status = field == nullptr ? Status::Error("." + given.name + ": no such field in " + type->fullName())
                                         : field->Set(instance, *type, given.value);
        if (!status) {
            // The half-set instance is deleted and out stays untouched. A failing member "time"
            // gives ".time" followed by the setter's message.
            type->DeleteInstance(instance);
            if (field == nullptr) return status;
            return Status::Error("." + given.name + status.message());
        }
    }
    // The base part may lie at another address than the whole object, and the caller casts this
    // pointer straight to its base.
    out = type->UpcastTo(instance, base);
    return Status::Ok();
}

}  // namespace engine::detail
