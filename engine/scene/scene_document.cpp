/*
 * Reads scene, template and data asset JSON into a SceneDocument and stops at the first problem,
 * which comes back with its place. Reader walks the object tree first, numbering the nodes and
 * queueing component fields; it decodes those once the tree is complete, so references resolve to
 * node and component indices. ShapeOf turns a registered field's kind name into the Shape that
 * steers Decode. Parse and Check run the same reader, from text or from ready JSON. Without a
 * TypeRegistry the structure is still checked, but type names are not looked up and field values
 * stay undecoded.
 */
#include "engine/scene/scene_document.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include <fmt/format.h>

#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/json_text.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Reader::Fail to leave the recursion from whatever depth, and caught in Check and
// Parse. It is not a std::exception, which is why both have a separate handler for it.
struct Failure {
    ContentProblem problem;
};

// Changes only A to Z, whatever the locale, so the bytes of multi-byte characters stay as they
// are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        // nlohmann's binary and discarded kinds land here; JSON text has no way to write a binary
        // value.
        default:
            return "an unknown value";
    }
}

// A short text of a JSON value for messages.
std::string Shown(const Json& value) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Counts bytes: a string of 50 shows its first 40 and then "...", so a huge value cannot
        // flood the message. Arrays and objects are named by kind only, for the same effect.
        constexpr std::size_t kShown = 40;
        return "\"" + (s.size() <= kShown ? s : s.substr(0, kShown) + "...") + "\"";
    }
    return JsonKindName(value);
}

// A field's type as the decoder needs it, read from the registry's kind name ("list<Game.Stats>",
// "Ref<Game.Seat>", "enum Game.Mood").
struct Shape {
    enum class Kind {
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
        kRect,
        kCurve,
        kRef,
        kRecord,
        kList,
        kEvent,
        kPolymorphic,
        kUnknown
    };
    Kind kind = Kind::kUnknown;
    std::string name;  // the kind name, for messages
    RefTarget target = RefTarget::kObject;
    // Null has two meanings: a reference without a type takes any target of its kind, while a
    // polymorphic field without one takes no class, since its base was not found.
    const TypeInfo* type = nullptr;  // record, or the component/asset a reference takes
    // Set for kList only. It is a pointer because a Shape cannot hold another Shape by value, and
    // a shared one so that shapes can be copied.
    std::shared_ptr<Shape> element;
    std::vector<std::string> eventKinds;  // kEvent: the parameter kinds its listeners take
};

// "a, list<b>, c" -> {"a", "list<b>", "c"}: commas inside angle brackets do not split.
std::vector<std::string> SplitKinds(std::string_view text) {
    std::vector<std::string> kinds;
    // The number of angle brackets open at this point. In "int32, list<a, b>" the comma at 5
    // splits at depth 0 and start moves to 7, past the space; the comma inside the brackets is met
    // at depth 1 and stays.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') ++depth;
        if (text[i] == '>') --depth;
        if (text[i] == ',' && depth == 0) {
            kinds.emplace_back(text.substr(start, i - start));
            start = i + 1;
            while (start < text.size() && text[start] == ' ') ++start;
        }
    }
    // The last kind has no comma after it. Empty text adds nothing, so it gives an empty list.
    if (start < text.size()) kinds.emplace_back(text.substr(start));
    return kinds;
}

// Tries the fixed names first, then the wrapped forms, then enums, and last a registered record. A
// name that fits none keeps kUnknown, which becomes an error only when a file writes such a field.
// Lists recurse: "list<list<int32>>" gives a list whose element is a list of int32.
Shape ShapeOf(std::string_view kindName, const TypeRegistry& types) {
    Shape shape;
    shape.name = std::string(kindName);
    struct Simple {
        std::string_view name;
        Shape::Kind kind;
    };
    static constexpr Simple kSimple[] = {
        {"bool", Shape::Kind::kBool},       {"int32", Shape::Kind::kInt32},
        {"int64", Shape::Kind::kInt64},     {"float", Shape::Kind::kFloat},
        {"double", Shape::Kind::kDouble},   {"string", Shape::Kind::kString},
        {"Vector2", Shape::Kind::kVector2}, {"Vector3", Shape::Kind::kVector3},
        {"Vector4", Shape::Kind::kVector4}, {"Quaternion", Shape::Kind::kQuaternion},
        {"Color", Shape::Kind::kColor},     {"Rect", Shape::Kind::kRect},
        {"Curve", Shape::Kind::kCurve},
    };
    for (const Simple& s : kSimple)
        if (kindName == s.name) {
            shape.kind = s.kind;
            return shape;
        }
    // Gives the text between prefix and closing bracket, or nothing when that text is empty. For
    // "list<int32>" with the prefix "list<" it takes 11 - 5 - 1 = 5 characters from position 5,
    // "int32". The view points into kindName.
    auto wrapped = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (kindName.size() > prefix.size() + 1 && kindName.substr(0, prefix.size()) == prefix &&
            kindName.back() == '>')
            return kindName.substr(prefix.size(), kindName.size() - prefix.size() - 1);
        return std::nullopt;
    };
    // An event without parameters needs its own test, because wrapped refuses empty brackets; its
    // eventKinds stays empty.
    if (kindName == "event<>" || wrapped("event<")) {
        shape.kind = Shape::Kind::kEvent;
        if (auto inner = wrapped("event<")) shape.eventKinds = SplitKinds(*inner);
        return shape;
    }
    if (auto inner = wrapped("poly<")) {
        shape.kind = Shape::Kind::kPolymorphic;
        shape.type = types.Find(*inner);
        return shape;
    }
    if (auto inner = wrapped("list<")) {
        shape.kind = Shape::Kind::kList;
        shape.element = std::make_shared<Shape>(ShapeOf(*inner, types));
        return shape;
    }
    if (auto inner = wrapped("Ref<")) {
        shape.kind = Shape::Kind::kRef;
        // Objects and transforms are known by name before the registry is asked, so these
        // references work whether or not the two types are registered.
        if (*inner == "SceneObject" || *inner == "engine.SceneObject") {
            shape.target = RefTarget::kObject;
        } else if (*inner == "Transform" || *inner == "engine.Transform") {
            shape.target = RefTarget::kTransform;
        } else {
            // An unregistered target type can only be an asset: content names components by registered type.
            shape.type = types.Find(*inner);
            // A type that is not found leaves shape.type null with the target kAsset, so the
            // builder has no type to compare and takes any asset.
            const bool component = shape.type != nullptr && shape.type->kind() == TypeKind::kComponent;
            shape.target = component ? RefTarget::kComponent : RefTarget::kAsset;
            // Every component type is a Component, registered base or not.
            if (component && shape.type->cppType() == typeid(Component)) shape.type = nullptr;
        }
        return shape;
    }
    if (kindName.substr(0, 5) == "enum ") {
        shape.kind = Shape::Kind::kEnum;
        return shape;
    }
    // A registered type of another kind stays kUnknown, so a field that holds one directly cannot
    // be written in a file.
    if (const TypeInfo* record = types.Find(kindName);
        record != nullptr && record->kind() == TypeKind::kRecord) {
        shape.kind = Shape::Kind::kRecord;
        shape.type = record;
    }
    return shape;
}

// One Reader serves one document. On failure out_ may be half filled, and the callers drop it.
// types_ may be null, yet ReadFields and the decoders use it unchecked: they are reached only with
// a registry present. The exception is a template reference, whose path through DecodeRef does not
// touch types_.
class Reader {
  public:
    Reader(ContentKind kind, const TypeRegistry* types, SceneDocument& out) : types_(types), out_(out) {
        out_.kind = kind;
    }

    void Run(const Json& document) {
        if (!document.is_object()) Fail("", "the file must hold an object, not " + JsonKindName(document));
        switch (out_.kind) {
            case ContentKind::kScene: {
                CheckKeys(document, "", {"format", "objects"});
                CheckFormat(document);
                const Json& objects = Require(document, "", "objects");
                if (!objects.is_array())
                    Fail("/objects", "expected an array of objects, given " + JsonKindName(objects));
                // Roots have parent -1 and count as depth 1. An empty array is accepted and gives
                // a scene without roots.
                for (std::size_t i = 0; i < objects.size(); ++i)
                    out_.roots.push_back(ReadNode(objects[i], "/objects/" + std::to_string(i), -1, 1));
                break;
            }
            case ContentKind::kTemplate: {
                CheckKeys(document, "", {"format", "root"});
                CheckFormat(document);
                out_.roots.push_back(ReadNode(Require(document, "", "root"), "/root", -1, 1));
                break;
            }
            case ContentKind::kDataAsset: {
                CheckKeys(document, "", {"format", "type", "fields"});
                CheckFormat(document);
                const Json& type = Require(document, "", "type");
                if (!type.is_string()) Fail("/type", "expected a type name, given " + JsonKindName(type));
                out_.assetTypeName = type.get<std::string>();
                // The form of "fields" is checked before the registry is considered, so a check
                // without types catches a wrong one too.
                const auto fields = document.find("fields");
                if (fields != document.end() && !fields->is_object())
                    Fail("/fields", "expected an object, given " + JsonKindName(*fields));
                if (types_ != nullptr) {
                    const TypeInfo* info = types_->Find(out_.assetTypeName);
                    if (info == nullptr)
                        Fail("/type", "unknown data asset type '" + out_.assetTypeName + "'");
                    if (info->kind() == TypeKind::kComponent)
                        Fail("/type", "'" + out_.assetTypeName + "' is a component, not a data asset type");
                    out_.assetType = info;
                    // A data asset has no object tree, so out_.roots is empty and an object
                    // reference in these fields fails in ResolvePath. The builder counts on that,
                    // as it sets them without having built any object.
                    if (fields != document.end()) out_.assetFields = ReadFields(*info, *fields, "/fields");
                }
                break;
            }
        }
        // Fields last: references may point at any object of the file.
        for (const Pending& p : pending_) {
            // The reference stays good through ReadFields, which adds no nodes. Only components
            // with a resolved type are queued, so component.type is not null here.
            ContentComponent& component =
                out_.nodes[static_cast<std::size_t>(p.node)].components[p.component];
            component.fields = ReadFields(*component.type, *p.fields, p.pointer);
        }
    }

  private:
    // Names its component by indices and not by address, because nodes are still being added and
    // moved while entries are queued. fields points into the JSON document, which must stay alive
    // and unchanged until Run ends.
    struct Pending {
        int node;
        std::size_t component;
        const Json* fields;
        std::string pointer;
    };

    // Does not return, so code after a check may rely on what was checked. An empty pointer stands
    // for the whole document.
    [[noreturn]] static void Fail(std::string pointer, std::string message) {
        throw Failure{ContentProblem{std::move(pointer), "", std::move(message)}};
    }

    // Stops at the first key, in file order, that is not in the list, so a misspelt optional key
    // such as "postion" is an error instead of being ignored. It does not ask for a key to be
    // present; Require does that.
    static void CheckKeys(const Json& object, const std::string& pointer,
                          std::initializer_list<std::string_view> allowed) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (std::string_view key : allowed) known = known || it.key() == key;
            if (!known)
                Fail(pointer + "/" + EscapePointerToken(it.key()), "unknown key \"" + it.key() + "\"");
        }
    }

    static const Json& Require(const Json& object, const std::string& pointer, const char* key) {
        const auto it = object.find(key);
        // The pointer names the object that lacks the key, since the key itself has no place in
        // the file.
        if (it == object.end()) Fail(pointer, std::string("missing \"") + key + "\"");
        return *it;
    }

    static void CheckFormat(const Json& document) {
        const Json& format = Require(document, "", "format");
        // The kind is tested first, because get on a string or object would throw nlohmann's own
        // error, which has no pointer. A 1.0 is held as a float and is refused.
        if (!format.is_number_integer() || format.get<std::int64_t>() != 1)
            Fail("/format", "unknown format " + Shown(format) + "; format 1 is read");
    }

    static float Float(const Json& value, const std::string& pointer) {
        if (!value.is_number()) Fail(pointer, "expected a number, given " + JsonKindName(value));
        const double v = value.get<double>();
        // Tested as a double, before narrowing: 1e39 is a finite double but lies above float's
        // largest value, about 3.4e38. Digits beyond float precision are rounded without a
        // message.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            Fail(pointer, "number " + Shown(value) + " is out of range for a float");
        return static_cast<float>(v);
    }

    // Needs exactly count elements, with no padding or cutting, so callers may index up to count -
    // 1 without a test. A bad element is reported at its own position, such as
    // "/root/transform/scale/1" for y.
    static std::vector<float> Floats(const Json& value, const std::string& pointer, std::size_t count,
                                     const char* what) {
        if (!value.is_array() || value.size() != count)
            Fail(pointer, fmt::format("expected {} as an array of {} numbers, given {}", what, count,
                                      value.is_array() ? std::to_string(value.size()) + " values"
                                                       : JsonKindName(value)));
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(Float(value[i], pointer + "/" + std::to_string(i)));
        return out;
    }

    static Vector3 Vector(const Json& value, const std::string& pointer) {
        auto f = Floats(value, pointer, 3, "[x, y, z]");
        return Vector3(f[0], f[1], f[2]);
    }

    // Reads one node and then its subtree, and returns the node's index. A node takes its index
    // before its children do: a root with children Left and Right, where Left has a child Tip,
    // gives root 0, Left 1, Tip 2, Right 3. The builder needs this order to find each parent
    // already made.
    int ReadNode(const Json& json, const std::string& pointer, int parent, int depth) {
        // Comes before any other work, so the limit also bounds this method's recursion.
        if (depth > kMaxObjectDepth)
            Fail(pointer, fmt::format("objects nest deeper than {} levels", kMaxObjectDepth));
        // Counts the nodes already taken, so exactly kMaxContentObjects objects pass and the next
        // one fails.
        if (out_.nodes.size() >= kMaxContentObjects)
            Fail(pointer, fmt::format("more than {} objects", kMaxContentObjects));
        if (!json.is_object()) Fail(pointer, "expected an object node, given " + JsonKindName(json));
        // A placed template may not list layer, tag, components or children. Its component and
        // child lists stay empty, so a path into the template's children, or a reference to one of
        // its components, does not resolve.
        const bool placed = json.contains("template");
        if (placed)
            CheckKeys(json, pointer, {"name", "template", "active", "transform"});
        else
            CheckKeys(json, pointer,
                      {"name", "active", "layer", "tag", "transform", "components", "children"});
        // The slot is claimed now and filled later. The node is built in a local because reading
        // children grows out_.nodes, which can move its elements; only the index lasts.
        const int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back();
        ContentNode node;
        node.parent = parent;
        const Json& name = Require(json, pointer, "name");
        if (!name.is_string()) Fail(pointer + "/name", "expected a string, given " + JsonKindName(name));
        node.name = name.get<std::string>();
        // ResolvePath splits paths at "/", so an object with one in its name could not be reached
        // by a reference. An empty name is accepted.
        if (node.name.find('/') != std::string::npos)
            Fail(pointer + "/name", "an object name cannot hold \"/\"");
        if (auto it = json.find("active"); it != json.end()) {
            if (!it->is_boolean()) Fail(pointer + "/active", "expected a bool, given " + JsonKindName(*it));
            node.active = it->get<bool>();
        }
        if (auto it = json.find("layer"); it != json.end()) {
            // The range is tested as int64, before narrowing: 4294967297 is refused here, while
            // cut to 32 bits it would read as layer 1.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
                Fail(pointer + "/layer", "expected a layer 0-31, given " + Shown(*it));
            node.layer = it->get<int>();
        }
        if (auto it = json.find("tag"); it != json.end()) {
            if (!it->is_string()) Fail(pointer + "/tag", "expected a string, given " + JsonKindName(*it));
            node.tag = it->get<std::string>();
        }
        if (placed) {
            const Json& ref = json.at("template");
            // An object reference is refused because the tree it would point into is still being
            // read, and null because a placed node needs something to copy. What is left takes the
            // resource or asset branch of DecodeRef, which needs no registry.
            if (!ref.is_object() || ref.contains("ref"))
                Fail(pointer + "/template",
                     "expected a template as {\"bundle\", \"asset\"}, {\"asset\"} or {\"resource\"}, given " +
                         Shown(ref));
            Shape shape;
            shape.kind = Shape::Kind::kRef;
            shape.name = "a template";
            shape.target = RefTarget::kObject;
            node.templateRef = DecodeRef(ref, shape, pointer + "/template");
        }
        if (auto it = json.find("transform"); it != json.end()) {
            // The key's presence counts, even with an empty object: on a placed node it decides
            // whether the template's own pose is replaced.
            node.hasTransform = true;
            const std::string at = pointer + "/transform";
            if (!it->is_object()) Fail(at, "expected an object, given " + JsonKindName(*it));
            CheckKeys(*it, at, {"position", "rotation", "scale"});
            if (auto p = it->find("position"); p != it->end()) node.position = Vector(*p, at + "/position");
            if (auto r = it->find("rotation"); r != it->end()) node.rotation = Vector(*r, at + "/rotation");
            if (auto s = it->find("scale"); s != it->end()) node.scale = Vector(*s, at + "/scale");
        }
        if (auto it = json.find("components"); it != json.end()) {
            const std::string at = pointer + "/components";
            if (!it->is_array()) Fail(at, "expected an array, given " + JsonKindName(*it));
            for (std::size_t i = 0; i < it->size(); ++i)
                node.components.push_back(ReadComponent((*it)[i], at + "/" + std::to_string(i), index, i));
        }
        const auto children = json.find("children");
        if (children != json.end() && !children->is_array())
            Fail(pointer + "/children", "expected an array, given " + JsonKindName(*children));
        // Stored before the children are read, because the loop adds their indices to the stored
        // node; the local has been moved from and must not be used again.
        out_.nodes[static_cast<std::size_t>(index)] = std::move(node);
        if (children != json.end()) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                const int child =
                    ReadNode((*children)[i], pointer + "/children/" + std::to_string(i), index, depth + 1);
                // Looked up by index on every round, as the call above may have moved the nodes.
                out_.nodes[static_cast<std::size_t>(index)].children.push_back(child);
            }
        }
        return index;
    }

    // Checks the component's own keys and type and leaves its field values for later. Without a
    // registry the type stays null and nothing is queued, so unknown type and field names pass.
    ContentComponent ReadComponent(const Json& json, const std::string& pointer, int node, std::size_t slot) {
        if (!json.is_object()) Fail(pointer, "expected a component object, given " + JsonKindName(json));
        CheckKeys(json, pointer, {"type", "enabled", "fields"});
        ContentComponent component;
        const Json& type = Require(json, pointer, "type");
        if (!type.is_string()) Fail(pointer + "/type", "expected a type name, given " + JsonKindName(type));
        component.typeName = type.get<std::string>();
        if (auto it = json.find("enabled"); it != json.end()) {
            if (!it->is_boolean()) Fail(pointer + "/enabled", "expected a bool, given " + JsonKindName(*it));
            component.enabled = it->get<bool>();
        }
        const auto fields = json.find("fields");
        if (fields != json.end() && !fields->is_object())
            Fail(pointer + "/fields", "expected an object, given " + JsonKindName(*fields));
        if (types_ != nullptr) {
            const TypeInfo* info = types_->Find(component.typeName);
            if (info == nullptr || info->kind() != TypeKind::kComponent)
                Fail(pointer + "/type", "unknown component type '" + component.typeName + "'");
            // Refused while reading, with a pointer to the place, so that the builder is not
            // handed a type it has no way to make.
            if (!info->CanCreate())
                Fail(pointer + "/type", "component type '" + component.typeName + "' cannot be created");
            component.type = info;
            // slot is the position this component will have in the node's list, although the
            // caller has yet to push it. &*fields is the address of the value inside the JSON
            // document, not of the local iterator.
            if (fields != json.end()) pending_.push_back({node, slot, &*fields, pointer + "/fields"});
        }
        return component;
    }

    // Matches each key with a registered field and decodes the value by that field's kind. A field
    // the file leaves out gets no entry, so the builder does not set it. Entries keep the file's
    // order, as ordered_json does, and are later set in that order.
    std::vector<ContentField> ReadFields(const TypeInfo& type, const Json& fields,
                                         const std::string& pointer) {
        std::vector<ContentField> out;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string at = pointer + "/" + EscapePointerToken(it.key());
            const FieldInfo* field = type.FindField(it.key());
            if (field == nullptr) Fail(at, "unknown field '" + it.key() + "' of " + type.fullName());
            out.push_back({field, it.key(), Decode(it.value(), ShapeOf(field->KindName(), *types_), at)});
        }
        return out;
    }

    // For values that need nothing from the build: the builder passes them on unchanged. Lists and
    // records have kinds of their own because a reference may sit somewhere inside them.
    static ContentValue Plain(FieldValue value) {
        ContentValue v;
        v.plain = std::move(value);
        return v;
    }

    [[noreturn]] static void Expected(const Shape& shape, const Json& value, const std::string& pointer,
                                      const char* form = nullptr) {
        Fail(pointer, "expected " + shape.name + (form ? std::string(" as ") + form : std::string()) +
                          ", given " + Shown(value));
    }

    template <typename I>
    static I Integer(const Shape& shape, const Json& value, const std::string& pointer) {
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            // in_range compares without changing the value: 3000000000 fits int64 but not int32,
            // so for an int32 field it goes on to the range error at the end.
            if (std::in_range<I>(v)) return static_cast<I>(v);
        } else if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (std::in_range<I>(v)) return static_cast<I>(v);
        } else if (value.is_number_float()) {
            // A number held as a float is refused whatever its value, so 3.0 is an error too.
            Fail(pointer, "expected " + shape.name + ", given " + Shown(value) + " (not a whole number)");
        } else {
            Expected(shape, value, pointer);
        }
        Fail(pointer, "expected " + shape.name + ", given " + Shown(value) + " (out of range)");
    }

    // Turns one JSON value into a ContentValue as the shape says, calling itself for list elements
    // and record members. The pointer grows with each step, so an error deep inside names the
    // exact element, such as "/fields/slots/2/count".
    ContentValue Decode(const Json& value, const Shape& shape, const std::string& pointer) {
        using K = Shape::Kind;
        switch (shape.kind) {
            case K::kBool:
                if (!value.is_boolean()) Expected(shape, value, pointer);
                return Plain(value.get<bool>());
            case K::kInt32:
                return Plain(Integer<std::int32_t>(shape, value, pointer));
            case K::kInt64:
                return Plain(Integer<std::int64_t>(shape, value, pointer));
            case K::kEnum: {
                // The shape says nothing of the enum's width, so the value is read as int64 and
                // kept as int32 where it fits: 3 is stored as int32, 5000000000 as int64. Whether
                // the number is one of the enum's values is not checked here.
                const auto v = Integer<std::int64_t>(shape, value, pointer);
                if (std::in_range<std::int32_t>(v)) return Plain(static_cast<std::int32_t>(v));
                return Plain(v);
            }
            case K::kFloat:
                // Float would refuse this as well, but its message says only "a number"; this one
                // names the field's kind.
                if (!value.is_number()) Expected(shape, value, pointer);
                return Plain(Float(value, pointer));
            case K::kDouble:
                if (!value.is_number()) Expected(shape, value, pointer);
                return Plain(value.get<double>());
            case K::kString:
                if (!value.is_string()) Expected(shape, value, pointer);
                return Plain(value.get<std::string>());
            case K::kVector2: {
                auto f = Floats(value, pointer, 2, "Vector2 [x, y]");
                return Plain(Vector2(f[0], f[1]));
            }
            case K::kVector3: {
                auto f = Floats(value, pointer, 3, "Vector3 [x, y, z]");
                return Plain(Vector3(f[0], f[1], f[2]));
            }
            case K::kVector4: {
                auto f = Floats(value, pointer, 4, "Vector4 [x, y, z, w]");
                return Plain(Vector4(f[0], f[1], f[2], f[3]));
            }
            case K::kQuaternion: {
                auto f = Floats(value, pointer, 4, "Quaternion [x, y, z, w]");
                return Plain(Quaternion(f[0], f[1], f[2], f[3]));
            }
            case K::kColor: {
                auto f = Floats(value, pointer, 4, "colour [r, g, b, a]");
                return Plain(Color(f[0], f[1], f[2], f[3]));
            }
            case K::kRect: {
                auto f = Floats(value, pointer, 4, "rect [x, y, w, h]");
                return Plain(Rect(f[0], f[1], f[2], f[3]));
            }
            case K::kCurve:
                return Plain(DecodeCurve(value, pointer));
            case K::kRecord: {
                if (!value.is_object()) Expected(shape, value, pointer, "an object");
                ContentValue v;
                v.kind = ContentValue::Kind::kRecord;
                for (auto it = value.begin(); it != value.end(); ++it) {
                    const std::string at = pointer + "/" + EscapePointerToken(it.key());
                    // ShapeOf sets kRecord only together with a type, so shape.type is not null.
                    // Members the file leaves out get no entry.
                    const FieldInfo* field = shape.type->FindField(it.key());
                    if (field == nullptr)
                        Fail(at, "unknown field '" + it.key() + "' of " + shape.type->fullName());
                    v.members.emplace_back(it.key(),
                                           Decode(it.value(), ShapeOf(field->KindName(), *types_), at));
                }
                return v;
            }
            case K::kList: {
                if (!value.is_array()) Expected(shape, value, pointer, "an array");
                ContentValue v;
                v.kind = ContentValue::Kind::kList;
                // One element shape serves all items, and ShapeOf sets it for every list. An empty
                // array is a valid, empty list.
                v.items.reserve(value.size());
                for (std::size_t i = 0; i < value.size(); ++i)
                    v.items.push_back(Decode(value[i], *shape.element, pointer + "/" + std::to_string(i)));
                return v;
            }
            case K::kRef:
                return DecodeRef(value, shape, pointer);
            case K::kEvent:
                return DecodeEvent(value, shape, pointer);
            case K::kPolymorphic:
                return DecodePolymorphic(value, shape, pointer);
            case K::kUnknown:
                break;
        }
        // Only kUnknown gets here, since the other cases return or throw.
        Fail(pointer, "fields of kind " + shape.name + " cannot be written in a file");
    }

    // [{"target": {"ref": ..., "component": ...}, "method": "Name"}, ...]: the method must be registered on the
    // target component's type (or a base) with exactly the event's parameters.
    ContentValue DecodeEvent(const Json& value, const Shape& shape, const std::string& pointer) {
        if (!value.is_array()) Expected(shape, value, pointer, "an array of listeners");
        ContentValue v;
        v.kind = ContentValue::Kind::kList;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& item = value[i];
            const std::string at = pointer + "/" + std::to_string(i);
            if (!item.is_object())
                Fail(at, "expected a listener {\"target\", \"method\"}, given " + Shown(item));
            CheckKeys(item, at, {"target", "method"});
            const Json& method = Require(item, at, "method");
            if (!method.is_string() || method.get_ref<const std::string&>().empty())
                Fail(at + "/method", "expected a method name, given " + Shown(method));
            const std::string name = method.get<std::string>();
            // The type stays null, so a component of any type is taken. Without a "component" key
            // DecodeRef picks the object's first component, and the method is looked for on that
            // one alone.
            Shape targetShape;
            targetShape.kind = Shape::Kind::kRef;
            targetShape.name = "a component reference";
            targetShape.target = RefTarget::kComponent;
            const Json& targetJson = Require(item, at, "target");
            // Catches the asset and resource forms with a message that fits listeners. Null and
            // values that are not objects go on to DecodeRef, which takes null as an empty target
            // and refuses the rest.
            if (targetJson.is_object() && !targetJson.contains("ref"))
                Fail(at + "/target", "expected a component of this file as {\"ref\", \"component\"}, given " +
                                         Shown(targetJson));
            ContentValue target = DecodeRef(targetJson, targetShape, at + "/target");
            // A null target has no component to look at, so its method name is kept unchecked.
            if (target.kind == ContentValue::Kind::kObjectRef) {
                // For a component target DecodeRef either throws or sets componentIndex, and it
                // matches only components that have a type, so the index and component.type need
                // no test here.
                const ContentComponent& component = out_.nodes[static_cast<std::size_t>(target.node)]
                                                        .components[static_cast<std::size_t>(target.componentIndex)];
                const MethodInfo* found = component.type->FindMethod(name);
                const auto* parameters = detail::EventParameters(shape.name);
                if (found == nullptr || parameters == nullptr || !detail::ListenerFits(*found, *parameters)) {
                    std::string kinds;
                    // eventKinds serves only this message; the match above works from the event's
                    // whole kind name.
                    for (const std::string& k : shape.eventKinds) kinds += (kinds.empty() ? "" : ", ") + k;
                    Fail(at + "/method", "unknown method '" + name + "' of " + component.type->fullName() +
                                             " taking (" + kinds + ")");
                }
            }
            // Each listener becomes a record of two members, so the builder converts it like other
            // records and resolves the target on the way.
            ContentValue listener;
            listener.kind = ContentValue::Kind::kRecord;
            listener.members.emplace_back("target", std::move(target));
            listener.members.emplace_back("method", Plain(name));
            v.items.push_back(std::move(listener));
        }
        return v;
    }

    // {"type": "Ns.Class", "fields": {...}} or null: a registered, creatable class that is the field's base
    // or derives from it.
    ContentValue DecodePolymorphic(const Json& value, const Shape& shape, const std::string& pointer) {
        if (value.is_null()) return Plain(FieldValue());
        if (!value.is_object()) Expected(shape, value, pointer, "null or {\"type\", \"fields\"}");
        CheckKeys(value, pointer, {"type", "fields"});
        const Json& typeJson = Require(value, pointer, "type");
        if (!typeJson.is_string()) Fail(pointer + "/type", "expected a type name, given " + Shown(typeJson));
        const std::string name = typeJson.get<std::string>();
        const TypeInfo* type = types_->Find(name);
        if (type == nullptr) Fail(pointer + "/type", "unknown type '" + name + "'");
        // A base that is not registered lets no class through, and null is then the only value
        // such a field takes.
        if (shape.type == nullptr || !type->IsA(*shape.type))
            Fail(pointer + "/type", "type " + name + " does not fit " + shape.name);
        if (type->kind() == TypeKind::kComponent || !type->CanCreate())
            Fail(pointer + "/type", "type " + name + " cannot be created");
        ContentValue v;
        v.kind = ContentValue::Kind::kRecord;
        // The builder copies this name into the record it hands to the field. Plain record fields
        // leave it unset, as their type follows from the field itself.
        v.recordType = name;
        const auto fields = value.find("fields");
        // "fields" may be left out; the result then has a type and no members.
        if (fields == value.end()) return v;
        if (!fields->is_object()) Fail(pointer + "/fields", "expected an object, given " + JsonKindName(*fields));
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            const std::string at = pointer + "/fields/" + EscapePointerToken(it.key());
            const FieldInfo* field = type->FindField(it.key());
            if (field == nullptr) Fail(at, "unknown field '" + it.key() + "' of " + name);
            v.members.emplace_back(it.key(), Decode(it.value(), ShapeOf(field->KindName(), *types_), at));
        }
        return v;
    }

    static FieldValue DecodeCurve(const Json& value, const std::string& pointer) {
        if (!value.is_object())
            Fail(pointer, "expected a curve {\"keys\": [[t, v, in, out], ...]}, given " + Shown(value));
        CheckKeys(value, pointer, {"keys"});
        const Json& keys = Require(value, pointer, "keys");
        if (!keys.is_array())
            Fail(pointer + "/keys", "expected an array of keys, given " + JsonKindName(keys));
        std::vector<Keyframe> list;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = pointer + "/keys/" + std::to_string(i);
            auto f = Floats(keys[i], at, 4, "a key [t, v, in, out]");
            // Times are compared after conversion to float, so 0.1 and 0.10000000001 clash, being
            // the same float. Each key is compared with all earlier ones, so the check does not
            // need sorted keys; they are passed on in file order.
            for (const Keyframe& k : list)
                if (k.time == f[0]) Fail(at, fmt::format("a second key at time {}", f[0]));
            list.emplace_back(f[0], f[1], f[2], f[3]);
        }
        return FieldValue(Curve(list));
    }

    // Accepts null, an object of this file, a resource or an asset. Objects of the file are
    // resolved and type-checked here. For the other two only the form is checked, and target and
    // wanted travel along so that the builder can test what it finds.
    ContentValue DecodeRef(const Json& value, const Shape& shape, const std::string& pointer) {
        ContentValue v;
        v.target = shape.target;
        v.wanted = shape.type;
        if (value.is_null()) return v;  // an empty reference
        if (!value.is_object())
            Fail(pointer, "expected " + shape.name +
                              " as null, {\"ref\"}, {\"bundle\", \"asset\"} or {\"resource\"}, given " +
                              Shown(value));
        // Call it only for a key known to be present: at throws nlohmann's own error for an absent
        // one.
        auto text = [&](const char* key) {
            const Json& j = value.at(key);
            if (!j.is_string() || j.get_ref<const std::string&>().empty())
                Fail(pointer + "/" + key, "expected a non-empty string, given " + Shown(j));
            return j.get<std::string>();
        };
        // The key that is present picks the form, and the form's CheckKeys then refuses the keys
        // of the others: {"ref", "asset"} is an error, so neither key silently wins.
        if (value.contains("ref")) {
            CheckKeys(value, pointer, {"ref", "component"});
            if (shape.target == RefTarget::kAsset)
                Fail(pointer, "expected " + shape.name + ", an asset reference, given an object reference");
            v.kind = ContentValue::Kind::kObjectRef;
            const std::string path = text("ref");
            // The result is an index, so the builder does no search by name. This relies on the
            // tree being complete, which holds for queued fields.
            v.node = ResolvePath(path);
            if (v.node < 0) Fail(pointer + "/ref", "reference '" + path + "' resolves to nothing");
            const bool named = value.contains("component");
            if (named && shape.target != RefTarget::kComponent)
                Fail(pointer + "/component", "a component reference does not fit " + shape.name);
            if (shape.target == RefTarget::kComponent) {
                // Starts as the field's type and is narrowed to the named one, which must be that
                // type or derive from it. On an object with several matching components, the name
                // chooses among their types.
                const TypeInfo* wanted = shape.type;
                if (named) {
                    const std::string typeName = text("component");
                    wanted = types_->Find(typeName);
                    if (wanted == nullptr || wanted->kind() != TypeKind::kComponent)
                        Fail(pointer + "/component", "unknown component type '" + typeName + "'");
                    if (shape.type != nullptr && !wanted->IsA(*shape.type))
                        Fail(pointer + "/component",
                             "component type " + typeName + " does not fit " + shape.name);
                }
                const auto& components = out_.nodes[static_cast<std::size_t>(v.node)].components;
                // Takes the first match in file order and stops once componentIndex is no longer
                // negative. For components Seat, Lamp, Lamp with Lamp wanted it gives 1; the
                // second Lamp cannot be reached this way.
                for (std::size_t i = 0; i < components.size() && v.componentIndex < 0; ++i)
                    if (components[i].type != nullptr &&
                        (wanted == nullptr || components[i].type->IsA(*wanted)))
                        v.componentIndex = static_cast<int>(i);
                if (v.componentIndex < 0)
                    Fail(pointer, "object '" + path + "' has no " +
                                      (wanted != nullptr ? wanted->fullName() + " component"
                                                         : std::string("component")));
            }
            return v;
        }
        if (value.contains("resource")) {
            CheckKeys(value, pointer, {"resource"});
            v.kind = ContentValue::Kind::kResourceRef;
            v.asset = text("resource");
            return v;
        }
        if (value.contains("asset")) {
            CheckKeys(value, pointer, {"bundle", "asset"});
            v.kind = ContentValue::Kind::kAssetRef;
            v.asset = text("asset");
            if (value.contains("bundle")) v.bundle = text("bundle");
            return v;
        }
        // Reports a misspelt key by name first. An empty object, or one with only "bundle" or
        // "component", passes this and gets the general message.
        CheckKeys(value, pointer, {"ref", "component", "bundle", "asset", "resource"});
        Fail(pointer, "a reference needs \"ref\", \"asset\" or \"resource\"");
    }

    // "Root/Child": a root of this file by name, then down by child names; the first match at each step.
    int ResolvePath(const std::string& path) const {
        // The views point into path and last only for this call. "Car/Wheel" gives "Car" and
        // "Wheel"; "Car/" gives "Car" and an empty part, which asks for a child with an empty
        // name.
        std::vector<std::string_view> parts;
        std::string_view rest = path;
        while (true) {
            const auto slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        int current = -1;
        for (int root : out_.roots)
            if (out_.nodes[static_cast<std::size_t>(root)].name == parts.front()) {
                // The choice is final, without going back: when two roots are called Car and only
                // the second has a Wheel, "Car/Wheel" gives -1.
                current = root;
                break;
            }
        for (std::size_t i = 1; i < parts.size() && current >= 0; ++i) {
            int next = -1;
            for (int child : out_.nodes[static_cast<std::size_t>(current)].children)
                if (out_.nodes[static_cast<std::size_t>(child)].name == parts[i]) {
                    next = child;
                    break;
                }
            // A miss makes this -1, which ends the outer loop and is the result the caller tests
            // for.
            current = next;
        }
        return current;
    }

    const TypeRegistry* types_;
    SceneDocument& out_;
    // Filled by ReadComponent during the tree walk and worked through at the end of Run, in file
    // order.
    std::vector<Pending> pending_;
};

}  // namespace

std::optional<ContentKind> ContentKindOf(std::string_view entryPath) {
    const auto dot = entryPath.rfind('.');
    const auto slash = entryPath.rfind('/');
    // A dot before the last slash belongs to a folder name: "v1.2/readme" has its last dot at 2
    // and its slash at 4, so it has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    // Keeps the dot and ignores ASCII case, so "Maps/Town.SCENE" is a scene. Other extensions give
    // no kind.
    const std::string extension = Lower(entryPath.substr(dot));
    if (extension == ".scene") return ContentKind::kScene;
    if (extension == ".template") return ContentKind::kTemplate;
    if (extension == ".asset") return ContentKind::kDataAsset;
    return std::nullopt;
}

// Shows at most one place. Parse fills where for a syntax error, and Reader fills pointer for a
// problem in the content.
std::string ContentProblem::Text() const {
    if (!where.empty()) return where + ": " + message;
    if (!pointer.empty()) return pointer + ": " + message;
    return message;
}

// Applies JSON Pointer escaping, so a key with a slash stays one step of the path: "a/b~c" becomes
// "a~1b~0c". It goes over the input once, so a "~" it writes is not escaped again.
std::string EscapePointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

bool SceneDocument::Check(const nlohmann::ordered_json& document, ContentKind kind, const TypeRegistry* types,
                          ContentProblem& problem) {
    // Receives a full read and is then dropped, so Check applies the same rules to the content as
    // Parse. problem is written only on failure.
    SceneDocument scratch;
    try {
        Reader(kind, types, scratch).Run(document);
        return true;
    } catch (const Failure& failure) {
        problem = failure.problem;
    } catch (const std::exception& e) {
        // Takes errors thrown by nlohmann or the standard library, which carry no pointer into the
        // file.
        problem = ContentProblem{"", "", std::string("cannot read the file: ") + e.what()};
    }
    return false;
}

// The result keeps nothing of the local JSON, but it holds raw TypeInfo and FieldInfo pointers, so
// the registry's entries must outlive it. Null means failure, with the cause in problem; a
// half-filled document is not handed out.
std::shared_ptr<const SceneDocument> SceneDocument::Parse(std::string_view text, ContentKind kind,
                                                          const TypeRegistry* types,
                                                          ContentProblem& problem) {
    nlohmann::ordered_json document;
    JsonError error;
    if (!ParseJsonStrict(text, document, error)) {
        problem = ContentProblem{"", error.Where(), error.message};
        return nullptr;
    }
    auto out = std::make_shared<SceneDocument>();
    try {
        Reader(kind, types, *out).Run(document);
        return out;
    } catch (const Failure& failure) {
        problem = failure.problem;
    } catch (const std::exception& e) {
        problem = ContentProblem{"", "", std::string("cannot read the file: ") + e.what()};
    }
    return nullptr;
}

}  // namespace engine
