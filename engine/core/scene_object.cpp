/*
 * Handles a scene object's memory, tags, layer and pending-destroy test, and passes activation and
 * component attachment on to the current World. Freed object blocks go into one process-wide cache
 * that the next allocations draw from. Both ways of adding a component meet in Attach, which needs
 * the component's traits along with ownership of it.
 */
#include "engine/core/scene_object.h"

#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/world.h"

namespace engine {

namespace {
// Blocks of freed scene objects, reused by the next ones. Main thread only, like creation and the sweep.
struct BlockCache {
    static constexpr std::size_t kMaxBlocks = 1 << 16;
    std::vector<void*> blocks;
    ~BlockCache() {
        for (void* b : blocks) ::operator delete(b);
    }
};
BlockCache blockCache;
BlockCache& Blocks() {
    return blockCache;
}
}  // namespace

// Under AddressSanitizer memory goes straight back, so a use after the sweep is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleBlocks = false;
#else
constexpr bool kRecycleBlocks = true;
#endif

void* SceneObject::operator new(std::size_t size) {
    if (!kRecycleBlocks) return ::operator new(size);
    auto& blocks = Blocks().blocks;
    if (size == sizeof(SceneObject) && !blocks.empty()) {
        void* block = blocks.back();
        blocks.pop_back();
        return block;
    }
    return ::operator new(size);
}

void SceneObject::operator delete(void* memory, std::size_t size) noexcept {
    auto& cache = Blocks();
    // At 65536 cached blocks the next one goes back to the heap, which bounds the memory held
    // after a mass destroy.
    if (kRecycleBlocks && size == sizeof(SceneObject) && cache.blocks.size() < BlockCache::kMaxBlocks) {
        // Growing the vector can throw, and this function is noexcept, so a failed push falls
        // through to the plain delete.
        try {
            cache.blocks.push_back(memory);
            return;
        } catch (...) {
        }
    }
    ::operator delete(memory);
}

SceneObject::SceneObject(std::string name, Scene& scene)
    : Object(detail::ObjectKind::SceneObject), scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Components are deleted in add order before any member is destroyed, so the name and transform
// still exist while their destructors run.
SceneObject::~SceneObject() {
    for (Component* c : components_) delete c;
}

namespace {
const std::string* InternTag(std::string tag) {
    // Few distinct tags exist; objects share one copy of each.
    static std::unordered_set<std::string> tags;
    // Set elements keep their address when the table rehashes, and no tag is erased, so the
    // pointer stays valid.
    return &*tags.insert(std::move(tag)).first;
}
}  // namespace

const std::string& SceneObject::tag() const {
    static const std::string untagged;
    return tag_ != nullptr ? *tag_ : untagged;
}

void SceneObject::SetTag(std::string tag) {
    tag_ = tag.empty() ? nullptr : InternTag(std::move(tag));
}

void SceneObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Console().Error(fmt::format("SetLayer({}) on \"{}\": a layer is 0-31", layer, name()));
        return;
    }
    layer_ = layer;
}

// An object whose own life is Alive still counts as pending when any ancestor's is not.
bool SceneObject::IsPendingDestroy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
        if (t->object().life() != detail::ObjectLife::Alive) return true;
    return false;
}

Component& SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (component == nullptr) throw std::invalid_argument("AddComponentInstance: no component");
    const Component& given = *component;
    // typeid on a reference yields the dynamic type, so the lookup uses the derived class, not
    // Component.
    const detail::ComponentTraits traits = detail::FindComponentTraits(std::type_index(typeid(given)));
    return Attach(std::move(component), traits);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, const detail::ComponentTraits& traits) {
    return World::Current().Attach(*this, std::move(component), traits);
}

}  // namespace engine
