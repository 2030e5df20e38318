/*
 * Gives field values their record lookups and their text forms. A record is a plain vector of
 * members searched from the front, so declared order is kept and a lookup takes time in proportion
 * to the member count. Both text forms use std::visit with a visitor that has one overload per
 * variant alternative: one names only the kind, the other adds the content. Printing and streaming
 * go through the latter.
 */
#include "engine/core/field_value.h"

#include <fmt/core.h>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

// The first member of that name wins; null when there is none. The pointer aims into `members`, so
// adding or removing members can leave it dangling.
const FieldValue* FieldRecord::Find(std::string_view name) const {
    for (const FieldMember& member : members)
        if (member.name == name) return &member.value;
    return nullptr;
}

FieldValue* FieldRecord::Find(std::string_view name) {
    for (FieldMember& member : members)
        if (member.name == name) return &member.value;
    return nullptr;
}

// Replacing keeps the member's place in the order, and a new name goes to the end. With members
// hp, mp, setting hp leaves hp, mp, while setting xp gives hp, mp, xp.
void FieldRecord::Set(std::string name, FieldValue value) {
    if (FieldValue* existing = Find(name)) {
        *existing = std::move(value);
        // Without this return the value, already moved from, would also be appended as a second
        // member of the same name.
        return;
    }
    members.push_back({std::move(name), std::move(value)});
}

// Order counts: hp then mp does not equal mp then hp. Records with equal members still differ when
// their `type` differs.
bool FieldRecord::operator==(const FieldRecord& other) const {
    return members == other.members && type == other.type;
}

namespace {

// Ignores the value, so a null reference gets the same name as a live one. std::visit needs a call
// that fits each alternative, so a type added to FieldVariant needs an overload both here and in
// Describer.
struct KindNamer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool) const { return "bool"; }
    std::string operator()(std::int32_t) const { return "int32"; }
    std::string operator()(std::int64_t) const { return "int64"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "string"; }
    std::string operator()(const Vector2&) const { return "Vector2"; }
    std::string operator()(const Vector3&) const { return "Vector3"; }
    std::string operator()(const Vector4&) const { return "Vector4"; }
    std::string operator()(const Quaternion&) const { return "Quaternion"; }
    std::string operator()(const Color&) const { return "Color"; }
    std::string operator()(const Ref<SceneObject>&) const { return "Ref<SceneObject>"; }
    std::string operator()(const Ref<Transform>&) const { return "Ref<Transform>"; }
    std::string operator()(const Ref<Component>&) const { return "Ref<Component>"; }
    std::string operator()(const FieldList&) const { return "list"; }
    std::string operator()(const FieldRecord&) const { return "record"; }
    std::string operator()(const Rect&) const { return "Rect"; }
    std::string operator()(const Curve&) const { return "Curve"; }
    std::string operator()(const AssetRef&) const { return "AssetRef"; }
};

// Lists, records and curves are summed up rather than walked, so the text does not grow with
// nested content.
struct Describer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
    std::string operator()(std::int32_t v) const { return fmt::format("int32 {}", v); }
    std::string operator()(std::int64_t v) const { return fmt::format("int64 {}", v); }
    std::string operator()(float v) const { return fmt::format("float {}", v); }
    std::string operator()(double v) const { return fmt::format("double {}", v); }
    std::string operator()(const std::string& v) const {
        constexpr std::size_t kShown = 40;  // messages stay one short line
        if (v.size() <= kShown) return "string \"" + v + "\"";
        // A 45-byte string shows its first 40 bytes and then "..."; one of exactly 40 is shown
        // whole.
        return "string \"" + v.substr(0, kShown) + "...\"";
    }
    std::string operator()(const Vector2& v) const { return fmt::format("Vector2 ({}, {})", v.x, v.y); }
    std::string operator()(const Vector3& v) const {
        return fmt::format("Vector3 ({}, {}, {})", v.x, v.y, v.z);
    }
    std::string operator()(const Vector4& v) const {
        return fmt::format("Vector4 ({}, {}, {}, {})", v.x, v.y, v.z, v.w);
    }
    std::string operator()(const Quaternion& v) const {
        return fmt::format("Quaternion ({}, {}, {}, {})", v.x, v.y, v.z, v.w);
    }
    std::string operator()(const Color& v) const {
        return fmt::format("Color ({}, {}, {}, {})", v.r, v.g, v.b, v.a);
    }
    std::string operator()(const Ref<SceneObject>& v) const {
        return v ? "Ref<SceneObject>" : "null Ref<SceneObject>";
    }
    std::string operator()(const Ref<Transform>& v) const {
        return v ? "Ref<Transform>" : "null Ref<Transform>";
    }
    std::string operator()(const Ref<Component>& v) const {
        // Fetched once, so the null test and the type name use the same pointer. A live target is
        // named by its own type, not by the general Component.
        const Component* target = v.Get();
        return target ? "Ref<" + target->fullTypeName() + ">" : "null Ref<Component>";
    }
    std::string operator()(const FieldList& v) const { return fmt::format("list of {}", v.size()); }
    std::string operator()(const FieldRecord&) const { return "record"; }
    std::string operator()(const Rect& v) const {
        return fmt::format("Rect ({}, {}, {}, {})", v.x, v.y, v.width, v.height);
    }
    std::string operator()(const Curve& v) const { return fmt::format("Curve of {} keys", v.length()); }
    std::string operator()(const AssetRef& v) const {
        const Object* target = v.target.Get();
        return target ? "Ref<" + target->fullTypeName() + ">" : "null AssetRef";
    }
};

}  // namespace

std::string Describe(const FieldValue& value) {
    return std::visit(Describer{}, value.variant());
}

std::string KindNameOf(const FieldValue& value) {
    return std::visit(KindNamer{}, value.variant());
}

void PrintTo(const FieldValue& value, std::ostream* out) {
    *out << Describe(value);
}

std::ostream& operator<<(std::ostream& out, const FieldValue& value) {
    return out << Describe(value);
}

}  // namespace engine
