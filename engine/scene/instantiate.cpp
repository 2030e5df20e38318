/*
 * Copies an object with its subtree in two passes inside one BuildScope. The first pass creates
 * the objects and components and notes each source and its copy in a CopyMap. The second copies
 * the field values and uses that map to turn references within the subtree towards the copies,
 * which is why the copies must exist by then. The public forms differ in the Placement they hand
 * to Copy; InstantiateComponent also passes its own map, to look up the component's copy
 * afterwards.
 */
#include "engine/scene/instantiate.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Applies to the root of the copy; objects below it keep their local poses. position and rotation
// count only with worldPose set, and when empty the source's own value is used.
struct Placement {
    Transform* parent = nullptr;
    bool worldPose = true;  // the source's world pose (else its local pose)
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
};

// Where copies of the source's objects, transforms and components went, by the source's Object.
class CopyMap {
  public:
    void Reserve(std::size_t n) { map_.reserve(n); }
    void Add(const Object& from, Object& to) { map_[&from] = &to; }
    // Null means that the object lies outside the source subtree or that its component was left
    // out of the copy.
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

    // References into the source subtree point to the copies; everything else stays.
    void Remap(FieldValue& value) const {
        // The casts in this function rely on Add pairing each source with a copy of the same kind.
        if (auto* obj = value.TryGet<Ref<SceneObject>>()) {
            if (Object* to = Find(obj->Get())) *obj = Ref<SceneObject>(static_cast<SceneObject*>(to));
        } else if (auto* t = value.TryGet<Ref<Transform>>()) {
            if (Object* to = Find(t->Get())) *t = Ref<Transform>(static_cast<Transform*>(to));
        } else if (auto* c = value.TryGet<Ref<Component>>()) {
            if (Object* to = Find(c->Get())) *c = Ref<Component>(static_cast<Component*>(to));
        } else if (auto* list = value.TryGet<FieldList>()) {
            // Recursion reaches references at any depth, such as those in a list of records.
            for (FieldValue& item : *list) Remap(item);
        } else if (auto* record = value.TryGet<FieldRecord>()) {
            for (FieldMember& member : record->members) Remap(member.value);
        }
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

struct CopiedComponent {
    const Component* source;
    Component* copy;
    const TypeInfo* type;
};

Ref<SceneObject> Copy(const Ref<SceneObject>& sourceRef, const Placement& placement, CopyMap* mapOut) {
    World& world = World::Current();
    SceneObject* source = sourceRef.Get();
    if (source == nullptr) {
        world.console().Error("Instantiate: the source is null or destroyed");
        return nullptr;
    }
    if (placement.parent != nullptr && placement.parent->IsDestroyed()) {
        world.console().Error(fmt::format("Instantiate(\"{}\"): the parent is destroyed", source->name()));
        return nullptr;
    }
    const TypeRegistry& types = TypeRegistry::Global();
    CopyMap local;
    // A caller that needs the pairs afterwards supplies the map; otherwise the local one serves
    // and is dropped on return.
    CopyMap& map = mapOut != nullptr ? *mapOut : local;
    std::vector<CopiedComponent> copied;
    SceneObject* root = nullptr;
    {
        // The enclosing braces end the scope after the last field is set and before the return.
        // Awake and OnEnable must wait for that, or they would see fields still at their defaults.
        BuildScope scope(world);
        // Pre-order over the source, inactive parts included; the walk is over a list taken first, so the
        // copy never sees itself (the source may be the parent).
        std::vector<const SceneObject*> order;
        source->VisitPreOrder(true, [&](const SceneObject& o) {
            order.push_back(&o);
            return true;
        });
        // A size estimate: object, transform and two components for each source object. Having
        // more costs a rehash, nothing else.
        map.Reserve(order.size() * 4);
        for (const SceneObject* from : order) {
            SceneObject* obj = nullptr;
            if (from == source) {
                obj = &world.CreateObject(from->name(), placement.parent);
                Transform& t = obj->transform();
                if (placement.worldPose) {
                    t.SetPosition(placement.position.value_or(from->transform().position()));
                    t.SetRotation(placement.rotation.value_or(from->transform().rotation()));
                    // Keeps the world scale under the new parent by dividing per axis: a source of
                    // world scale 6 under a parent of scale 2 gets local scale 3. On an axis where
                    // the parent's scale is 0 the source's world scale is used undivided.
                    if (placement.parent != nullptr && !placement.position) {
                        // From here to the end of this block `world` is a scale and hides the
                        // World reference of the same name.
                        const Vector3 world = from->transform().lossyScale();
                        const Vector3 parent = placement.parent->lossyScale();
                        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
                        t.SetLocalScale({divide(world.x, parent.x), divide(world.y, parent.y),
                                         divide(world.z, parent.z)});
                    } else {
                        // With no parent, or with a position given, the local scale is taken over
                        // unchanged, so scaling by the source's own ancestors is not carried
                        // along.
                        t.SetLocalScale(from->transform().localScale());
                    }
                } else {
                    t.SetLocalPosition(from->transform().localPosition());
                    t.SetLocalRotation(from->transform().localRotation());
                    t.SetLocalScale(from->transform().localScale());
                }
                root = obj;
            } else {
                // Pre-order puts a parent before its children, so its copy is already in the map
                // and Find cannot give null here.
                auto* parent = static_cast<SceneObject*>(map.Find(&from->transform().parent()->object()));
                obj = &world.CreateObject(from->name(), &parent->transform());
                obj->transform().SetLocalPosition(from->transform().localPosition());
                obj->transform().SetLocalRotation(from->transform().localRotation());
                obj->transform().SetLocalScale(from->transform().localScale());
            }
            map.Add(*from, *obj);
            // The transform gets its own entry because fields may refer to it directly, apart from
            // its object.
            map.Add(from->transform(), obj->transform());
            obj->SetLayer(from->layer());
            obj->SetTag(from->tag());
            obj->SetHidden(from->hidden());
            // Before any component, so an inactive copy holds its components unwoken.
            if (!from->activeSelf()) obj->SetActive(false);
            for (const Component* c : from->components()) {
                if (c->IsDestroyed()) continue;
                const TypeInfo* type = types.TypeOf(*c);
                if (type == nullptr || type->kind() != TypeKind::kComponent) {
                    world.console().Error(
                        fmt::format("Instantiate(\"{}\"): component type {} is not registered; left out",
                                    source->name(), c->fullTypeName()));
                    continue;
                }
                Component* copy = type->CreateComponentOn(*obj);
                // A type that cannot be created is passed over; references to this component then
                // keep pointing at the source.
                if (copy == nullptr) continue;
                // Done while the scope is still open, so the copy is already disabled when the
                // scope's end decides what to enable.
                if (!c->enabled()) copy->SetEnabled(false);
                map.Add(*c, *copy);
                copied.push_back({c, copy, type});
            }
        }
        // Each type's field list once per call (Fields() builds a fresh list).
        std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fieldsOf;
        // A separate pass, because a field on the root may refer to a component on a child that
        // the first pass reaches later.
        for (const CopiedComponent& c : copied) {
            auto [it, fresh] = fieldsOf.try_emplace(c.type);
            if (fresh) it->second = c.type->Fields();
            for (const FieldInfo* field : it->second) {
                FieldValue value = field->Get(*c.source);
                map.Remap(value);
                Status status = field->Set(*c.copy, value);
                // A field that cannot be set is reported and the rest go on, so the caller still
                // gets a copy.
                if (!status)
                    world.console().Error(fmt::format("Instantiate(\"{}\"): field {}.{}{}", source->name(),
                                                      c.type->fullName(), field->name(), status.message()));
            }
        }
    }
    return Ref<SceneObject>(root);
}

}  // namespace

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source) {
    // The default Placement has no parent and takes the source's world position and rotation.
    return Copy(source, Placement{}, nullptr);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Transform& parent, bool worldPositionStays) {
    // The empty position and rotation make Copy read the source's pose: the world pose if
    // worldPositionStays, else the local one.
    return Copy(source, Placement{&parent, worldPositionStays, std::nullopt, std::nullopt}, nullptr);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Vector3& position,
                             const Quaternion& rotation) {
    return Copy(source, Placement{nullptr, true, position, rotation}, nullptr);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Vector3& position,
                             const Quaternion& rotation, Transform& parent) {
    return Copy(source, Placement{&parent, true, position, rotation}, nullptr);
}

Ref<Component> InstantiateComponent(const Ref<Component>& source) {
    Component* from = source.Get();
    if (from == nullptr) {
        // This check comes before Copy, which calls World::Current(); here a missing World just
        // means that no message is written.
        if (World* world = World::CurrentOrNull())
            world->console().Error("Instantiate: the source is null or destroyed");
        return nullptr;
    }
    CopyMap map;
    // Copies the component's whole object and its subtree. If the component itself was left out,
    // Find gives null and so does this function, though the copied object stays in the scene.
    if (!Copy(Ref<SceneObject>(from->object()), Placement{}, &map)) return nullptr;
    return Ref<Component>(static_cast<Component*>(map.Find(from)));
}

}  // namespace engine
