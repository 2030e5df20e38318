/*
 * Turns a checked SceneDocument into live objects of the current World in two passes: the first
 * makes objects and components in document order, the second sets component fields, so a reference
 * can point at something made later. Positions in objects_ and components_ match the document's
 * node and component positions, which is how decoded references find their targets. Asset
 * references go out through the one installed lookup and come back checked against the field.
 * Problems are logged with where_ as the place, and building carries on. Data assets use only the
 * field-setting half.
 */
#include "engine/scene/scene_builder.h"

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/scene/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A function-local static is made on first use, so a lookup can be installed during static
// start-up too. Until SetAssetLookup runs the function is empty, which ConvertAsset tests before
// calling it.
AssetLookup& Lookup() {
    static AssetLookup lookup;
    return lookup;
}

// The first component of obj whose registered type is (or derives from) wanted; any when wanted is none.
Component* FirstComponentOf(const SceneObject& obj, const TypeInfo* wanted) {
    const TypeRegistry& types = TypeRegistry::Global();
    for (Component* c : obj.components()) {
        if (wanted == nullptr) return c;
        // A component whose class the registry does not know has no TypeInfo and is passed over.
        const TypeInfo* type = types.TypeOf(*c);
        if (type != nullptr && type->IsA(*wanted)) return c;
    }
    return nullptr;
}

// Every target but kAsset needs a SceneObject, and kComponent also needs a matching component on
// it; the other object targets ignore wanted. For kAsset a null wanted takes whatever was found,
// while a given one needs a registered type that is or derives from it.
bool Fits(const Object& object, RefTarget target, const TypeInfo* wanted) {
    if (target != RefTarget::kAsset) {
        const auto* obj = dynamic_cast<const SceneObject*>(&object);
        return obj != nullptr &&
               (target != RefTarget::kComponent || FirstComponentOf(*obj, wanted) != nullptr);
    }
    if (wanted == nullptr) return true;
    const TypeInfo* type = TypeRegistry::Global().TypeOf(object);
    return type != nullptr && type->IsA(*wanted);
}

// Keeps references to the document and options, so both must outlive it; the functions at the end
// use it as a temporary within one call. Only Build fills objects_ and components_, so SetFields
// without Build relies on fields that hold no object reference.
class Builder {
  public:
    Builder(const SceneDocument& document, const BuildOptions& options) : doc_(document), options_(options) {}

    std::vector<Ref<SceneObject>> Build(Transform* parent) {
        World& world = World::Current();
        BuildScope scope(world);
        objects_.resize(doc_.nodes.size(), nullptr);
        components_.resize(doc_.nodes.size());
        // Pre-order: a node's parent is always made before it.
        for (std::size_t i = 0; i < doc_.nodes.size(); ++i) {
            const ContentNode& node = doc_.nodes[i];
            Transform* under =
                node.parent >= 0 ? &objects_[static_cast<std::size_t>(node.parent)]->transform() : parent;
            if (node.templateRef) {
                objects_[i] = &Place(node, under);
                continue;
            }
            SceneObject& obj = world.CreateObject(node.name, under);
            objects_[i] = &obj;
            obj.SetLayer(node.layer);
            obj.SetTag(node.tag);
            Transform& t = obj.transform();
            t.SetLocalPosition(node.position);
            t.SetLocalRotation(Quaternion::Euler(node.rotation));
            t.SetLocalScale(node.scale);
            // Before any component, so an inactive object holds its components unwoken.
            if (!node.active) obj.SetActive(false);
            for (const ContentComponent& component : node.components) {
                Component* c = component.type != nullptr ? component.type->CreateComponentOn(obj) : nullptr;
                // A null is pushed too, because componentIndex and the field pass count components
                // as the file lists them; leaving it out would shift the later ones.
                components_[i].push_back(c);
                if (c != nullptr && !component.enabled) c->SetEnabled(false);
            }
        }
        // Starts only when the first pass is complete: a field of node 0 may refer to a component
        // of node 5. Placed templates list no components, so the inner loop does nothing for them.
        for (std::size_t i = 0; i < doc_.nodes.size(); ++i) {
            const auto& described = doc_.nodes[i].components;
            for (std::size_t k = 0; k < described.size(); ++k)
                if (Component* c = components_[i][k])
                    SetFields(*c, described[k].type->fullName(), described[k].fields);
        }
        std::vector<Ref<SceneObject>> roots;
        for (int root : doc_.roots) roots.emplace_back(objects_[static_cast<std::size_t>(root)]);
        return roots;
    }

    void SetFields(Object& target, const std::string& typeName, const std::vector<ContentField>& fields) {
        for (const ContentField& f : fields) {
            // Written before Convert runs, because an asset that fails inside it is reported under
            // this name, such as "Game.Seat.icon". A field that Set refuses is logged and the next
            // one is still set.
            where_ = typeName + "." + f.name;
            Status status = f.field->Set(target, Convert(f.value));
            if (!status) Error(fmt::format("field {}{}", where_, status.message()));
        }
    }

  private:
    // A copy of the node's template under `under`, renamed; an empty object of that name when the
    // template does not load (the error is logged).
    SceneObject& Place(const ContentNode& node, Transform* under) {
        where_ = "template of " + node.name;
        Ref<SceneObject> copy;
        // Must stay in scope while prototype is used, as TryGet gives a pointer into it. An asset
        // that failed leaves it without a Ref, and the empty object is made instead.
        const FieldValue found = ConvertAsset(*node.templateRef);
        if (const auto* prototype = found.TryGet<Ref<SceneObject>>(); prototype != nullptr && *prototype)
            copy = under != nullptr ? Instantiate(*prototype, *under) : Instantiate(*prototype);
        SceneObject& obj = copy ? *copy : World::Current().CreateObject(node.name, under);
        obj.SetName(node.name);
        // The pose is replaced as a whole: a node that gives only a position also sets rotation
        // and scale, to the document's defaults and not the template's own values.
        if (node.hasTransform) {
            Transform& t = obj.transform();
            t.SetLocalPosition(node.position);
            t.SetLocalRotation(Quaternion::Euler(node.rotation));
            t.SetLocalScale(node.scale);
        }
        // Only an inactive node changes the copy; an active one leaves the state that Instantiate
        // gave it.
        if (!node.active) obj.SetActive(false);
        return obj;
    }

    void Error(const std::string& message) const {
        // Without a current World there is no console, and the message is dropped.
        if (World* world = World::CurrentOrNull())
            world->console().Error(fmt::format("{} '{}': {}", options_.owner, options_.entry, message));
    }

    FieldValue Convert(const ContentValue& value) {
        switch (value.kind) {
            case ContentValue::Kind::kPlain:
                return value.plain;
            case ContentValue::Kind::kList: {
                FieldList list;
                list.reserve(value.items.size());
                for (const ContentValue& item : value.items) list.push_back(Convert(item));
                return FieldValue(std::move(list));
            }
            case ContentValue::Kind::kRecord: {
                FieldRecord record;
                record.type = value.recordType;
                for (const auto& [name, member] : value.members)
                    record.members.push_back({name, Convert(member)});
                return FieldValue(std::move(record));
            }
            case ContentValue::Kind::kObjectRef: {
                SceneObject* obj = objects_[static_cast<std::size_t>(value.node)];
                if (value.target == RefTarget::kTransform)
                    return FieldValue(Ref<Transform>(obj->transform()));
                if (value.target == RefTarget::kComponent) {
                    // The reader has resolved the node and component to indices. A component that
                    // could not be created is a null entry here and gives a null reference.
                    const auto& built = components_[static_cast<std::size_t>(value.node)];
                    Component* c = value.componentIndex >= 0 &&
                                           static_cast<std::size_t>(value.componentIndex) < built.size()
                                       ? built[static_cast<std::size_t>(value.componentIndex)]
                                       : nullptr;
                    return FieldValue(Ref<Component>(c));
                }
                return FieldValue(Ref<SceneObject>(obj));
            }
            case ContentValue::Kind::kAssetRef:
            case ContentValue::Kind::kResourceRef:
                return ConvertAsset(value);
        }
        return FieldValue();
    }

    FieldValue ConvertAsset(const ContentValue& value) {
        const bool resource = value.kind == ContentValue::Kind::kResourceRef;
        const std::string what = resource ? fmt::format("resource '{}'", value.asset)
                                          : fmt::format("asset '{}' of bundle '{}'", value.asset,
                                                        value.bundle.empty() ? options_.owner : value.bundle);
        Ref<Object> found;
        std::string error;
        if (Lookup()) {
            // The query holds views and a lambda that captures by reference, so it is valid only
            // during the lookup call and must not be kept.
            AssetQuery query{options_.owner, value.bundle, value.asset, resource,
                             [&](const Object& o) { return Fits(o, value.target, value.wanted); }};
            found = Lookup()(query, error);
        } else {
            error = "no asset source is installed";
        }
        Object* asset = found.Get();
        if (asset == nullptr) {
            Error(fmt::format("field {}: {}: {}", where_, what, error.empty() ? "not found" : error));
            return FieldValue();
        }
        // Tested again here, so the result holds even for a lookup that ignores the query's fits.
        // The static_cast below depends on it: past this point a target other than kAsset is known
        // to be a SceneObject.
        if (!Fits(*asset, value.target, value.wanted)) {
            Error(fmt::format("field {}: {} does not fit the field", where_, what));
            return FieldValue();
        }
        if (value.target == RefTarget::kAsset) return FieldValue(AssetRef{found});
        auto& obj = static_cast<SceneObject&>(*asset);
        if (value.target == RefTarget::kTransform) return FieldValue(Ref<Transform>(obj.transform()));
        if (value.target == RefTarget::kComponent)
            return FieldValue(Ref<Component>(FirstComponentOf(obj, value.wanted)));
        return FieldValue(Ref<SceneObject>(obj));
    }

    const SceneDocument& doc_;
    const BuildOptions& options_;
    std::vector<SceneObject*> objects_;
    std::vector<std::vector<Component*>> components_;
    std::string where_;
};

}  // namespace

void SetAssetLookup(AssetLookup lookup) {
    Lookup() = std::move(lookup);
}

std::vector<Ref<SceneObject>> BuildDocument(const SceneDocument& document, Transform* parent,
                                            const BuildOptions& options) {
    return Builder(document, options).Build(parent);
}

// Works on an object that already exists, so nothing is created in the World; the reader has
// refused object references in data assets, which is why empty objects_ are enough.
void ApplyDataAssetFields(const SceneDocument& document, Object& asset, const BuildOptions& options) {
    Builder(document, options).SetFields(asset, document.assetTypeName, document.assetFields);
}

}  // namespace engine
