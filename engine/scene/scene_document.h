#pragma once
// engine::SceneDocument: a scene, template or data-asset file, read and checked against the type registry,
// ready to build any number of times. The format is in docs/formats/scenes-and-templates.md.
//
//   engine::ContentProblem problem;
//   auto doc = engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, types, problem);
//   if (!doc) console.Error(problem.Text());        // "3:14: ..." or "/root/components/0/type: ..."
//   for (const engine::ContentNode& node : doc->nodes) ...   // pre-order
//
// Contracts:
// - JSON is read strictly (engine/core/json_text.h): syntax errors, duplicate keys and nesting deeper than 512
//   are placed at line:column. Everything after that is placed by a JSON pointer.
// - Unknown keys, a missing required key, a value of the wrong JSON kind and a "format" other than 1 are
//   errors. Object nodes nest at most kMaxObjectDepth levels and a file holds at most kMaxContentObjects
//   objects, counted before anything is built.
// - With a registry, component types, field names and field values are checked too: unknown component type
//   or field, a wrong value kind, an integer out of range or not whole, a float out of range, a reference
//   path that resolves to nothing, a component type that does not fit the field or is not on the target.
// - Asset references ({"bundle","asset"}, {"asset"}, {"resource"}) are only checked for shape here; they
//   are resolved when the document is built, and a missing one leaves its field null.
// - The first problem found is the one reported. Nothing throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_value.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeInfo;
class FieldInfo;
class TypeRegistry;

enum class ContentKind { kScene, kTemplate, kDataAsset };
// By extension (".scene", ".template", ".asset", ASCII case ignored).
std::optional<ContentKind> ContentKindOf(std::string_view entryPath);

inline constexpr int kMaxObjectDepth = 128;
inline constexpr std::size_t kMaxContentObjects = 100000;

struct ContentProblem {
    std::string pointer;  // JSON pointer ("/objects/0/name"); empty for a syntax error or the whole file
    std::string where;    // "line:column" for a syntax error, else empty
    std::string message;
    // "line:column: message", "pointer: message", or the message alone.
    std::string Text() const;
};

// What a reference field takes from its target.
enum class RefTarget { kObject, kTransform, kComponent, kAsset };

// A field value as read: plain values are final, references are still symbolic.
struct ContentValue {
    enum class Kind { kPlain, kList, kRecord, kObjectRef, kAssetRef, kResourceRef };
    // Defined below the class: the member lists name this still incomplete type.
    ContentValue();
    ContentValue(const ContentValue& other);
    ContentValue(ContentValue&& other) noexcept;
    ContentValue& operator=(const ContentValue& other);
    ContentValue& operator=(ContentValue&& other) noexcept;
    ~ContentValue();

    Kind kind = Kind::kPlain;
    FieldValue plain;                                           // kPlain; none is an empty reference
    std::vector<ContentValue> items;                            // kList
    std::vector<std::pair<std::string, ContentValue>> members;  // kRecord, in the order given
    std::string recordType;  // kRecord of a polymorphic field: the registered type it builds
    // References.
    RefTarget target = RefTarget::kObject;
    const TypeInfo* wanted = nullptr;  // the component or asset type the field takes (none: any)
    int node = -1;                     // kObjectRef: index into SceneDocument::nodes
    int componentIndex = -1;           // kObjectRef to a component: its index on that node
    std::string bundle;                // kAssetRef: empty means the document's own bundle or store
    std::string asset;                 // kAssetRef: asset name; kResourceRef: resource path
};

inline ContentValue::ContentValue() = default;
inline ContentValue::ContentValue(const ContentValue& other) = default;
inline ContentValue::ContentValue(ContentValue&& other) noexcept = default;
inline ContentValue& ContentValue::operator=(const ContentValue& other) = default;
inline ContentValue& ContentValue::operator=(ContentValue&& other) noexcept = default;
inline ContentValue::~ContentValue() = default;

struct ContentField {
    const FieldInfo* field = nullptr;
    std::string name;
    ContentValue value;
};

struct ContentComponent {
    const TypeInfo* type = nullptr;  // none when read without a registry
    std::string typeName;
    bool enabled = true;
    std::vector<ContentField> fields;
};

struct ContentNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // local Euler degrees, applied Z, X, Y
    Vector3 scale{1, 1, 1};
    std::vector<ContentComponent> components;
    std::vector<int> children;
    int parent = -1;
    // A placed template: the node is a copy of the template this asset reference names (kAssetRef or
    // kResourceRef), renamed to `name`; `hasTransform` says whether its pose was given.
    std::optional<ContentValue> templateRef;
    bool hasTransform = false;
};

class SceneDocument {
  public:
    // Reads and checks a file. types may be null: then component and field names are not checked and
    // components carry no fields (the packer's check).
    static std::shared_ptr<const SceneDocument> Parse(std::string_view text, ContentKind kind,
                                                      const TypeRegistry* types, ContentProblem& problem);
    // The same checks on a document already parsed; true when it passes.
    static bool Check(const nlohmann::ordered_json& document, ContentKind kind, const TypeRegistry* types,
                      ContentProblem& problem);

    ContentKind kind = ContentKind::kScene;
    std::vector<ContentNode> nodes;  // pre-order: roots in file order, each followed by its subtree
    std::vector<int> roots;          // a template has exactly one
    // A data asset's type and fields.
    const TypeInfo* assetType = nullptr;
    std::string assetTypeName;
    std::vector<ContentField> assetFields;
};

// A JSON pointer's escaping of one key ("a/b" -> "a~1b").
std::string EscapePointerToken(std::string_view key);

}  // namespace engine
