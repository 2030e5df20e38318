#pragma once
// engine::FieldValue: the value of one registered field, as scenes, templates and data assets carry it.
//
//   engine::FieldValue speed = 2.5f;                        // float
//   engine::FieldValue names = engine::FieldList{"a", "b"}; // a list of strings
//   engine::FieldRecord stats;                              // a record: name -> value in declared order
//   stats.Set("hp", 10);
//   if (const float* f = speed.TryGet<float>()) ...
//
// Contract:
// - One of: none (default), bool, int32, int64, float, double, string, Vector2, Vector3, Vector4,
//   Quaternion, Color, Rect, Curve, Ref<SceneObject>, Ref<Transform>, Ref<Component> (any component type),
//   AssetRef (a Ref to an asset: text, data asset, manifest), a list
//   (FieldList) or a record (FieldRecord). Enum fields travel as their int value (int32, or int64 when the
//   underlying type does not fit an int32).
// - A string literal makes a string, never a bool.
// - Records keep their members in order; Set replaces a member of that name or appends one. A record of a
//   polymorphic field names its registered type in `type` (empty for plain records).
// - Describe gives a short text for messages: "int32 5", "string \"abc\"", "Vector2 (1, 2)",
//   "Ref<Game.Waiter>" (a live component's registered type), "null Ref<SceneObject>", "list of 3",
//   "record", "none".
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class SceneObject;
class Transform;
class Component;
struct FieldValue;
struct FieldMember;

// A reference to an asset; a type of its own, so that an object never converts to it by accident.
struct AssetRef {
    Ref<Object> target;
    bool operator==(const AssetRef& other) const { return target == other.target; }
};

using FieldList = std::vector<FieldValue>;

// Special members are defined below FieldMember: a vector of an incomplete type may not be instantiated
// while the variant that holds this record is.
struct FieldRecord {
    FieldRecord();
    FieldRecord(std::vector<FieldMember> members);  // NOLINT: braced member lists convert
    FieldRecord(const FieldRecord& other);
    FieldRecord(FieldRecord&& other) noexcept;
    FieldRecord& operator=(const FieldRecord& other);
    FieldRecord& operator=(FieldRecord&& other) noexcept;
    ~FieldRecord();

    std::vector<FieldMember> members;
    // The registered type a polymorphic value names; empty for a plain record.
    std::string type;

    const FieldValue* Find(std::string_view name) const;
    FieldValue* Find(std::string_view name);
    void Set(std::string name, FieldValue value);
    bool operator==(const FieldRecord& other) const;
};

using FieldVariant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                  std::string, Vector2, Vector3, Vector4, Quaternion, Color, Ref<SceneObject>,
                                  Ref<Transform>, Ref<Component>, FieldList, FieldRecord, Rect, Curve, AssetRef>;

struct FieldValue : FieldVariant {
    using FieldVariant::FieldVariant;
    FieldValue() = default;
    FieldValue(const char* text) : FieldVariant(std::string(text)) {}  // NOLINT: text, not bool

    const FieldVariant& variant() const { return *this; }
    FieldVariant& variant() { return *this; }

    bool IsNone() const { return std::holds_alternative<std::monostate>(variant()); }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(variant());
    }
    template <typename T>
    const T* TryGet() const {
        return std::get_if<T>(&variant());
    }
    template <typename T>
    T* TryGet() {
        return std::get_if<T>(&variant());
    }
};

struct FieldMember {
    std::string name;
    FieldValue value;
    bool operator==(const FieldMember& other) const = default;
};

inline FieldRecord::FieldRecord() = default;
inline FieldRecord::FieldRecord(std::vector<FieldMember> given) : members(std::move(given)) {}
inline FieldRecord::FieldRecord(const FieldRecord& other) = default;
inline FieldRecord::FieldRecord(FieldRecord&& other) noexcept = default;
inline FieldRecord& FieldRecord::operator=(const FieldRecord& other) = default;
inline FieldRecord& FieldRecord::operator=(FieldRecord&& other) noexcept = default;
inline FieldRecord::~FieldRecord() = default;

// Short text of a value for messages.
std::string Describe(const FieldValue& value);
// Name of the value's kind: "none", "bool", "int32", ..., "list", "record".
std::string KindNameOf(const FieldValue& value);

void PrintTo(const FieldValue& value, std::ostream* out);  // readable test failures
std::ostream& operator<<(std::ostream& out, const FieldValue& value);

}  // namespace engine
