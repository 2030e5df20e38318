#include "engine/render/runtime_assets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace engine {

namespace {

std::uint32_t CurrentSerial() {
    return detail::currentObjects ? detail::currentObjects->serial : 0;
}

// The run-time assets of the current World. A new World finds the list of the old one and drops it: the old
// World's Refs are gone with it.
struct Store {
    std::uint32_t serial = 0;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials;

    static Store& Get() {
        static Store store;
        World& world = World::Current();
        if (store.serial != CurrentSerial()) {
            store.meshes.clear();
            store.materials.clear();
            store.serial = CurrentSerial();
            // After the destroy sweep: what died this frame is no longer in anyone's hands.
            world.AddSystem(FrameSlot::EndOfFrame, 0, "runtime assets", [] { Get().FreeDead(); });
        }
        return store;
    }

    // Releasing the slot gives it a new generation, so it can be reused without reviving an old Ref.
    template <typename T>
    static void FreeDeadOf(std::vector<std::unique_ptr<T>>& list) {
        World& world = World::Current();
        std::erase_if(list, [&world](const std::unique_ptr<T>& a) {
            if (!a->IsDestroyed()) return false;
            world.ReleaseOwned(*a);
            return true;
        });
    }
    void FreeDead() {
        FreeDeadOf(meshes);
        FreeDeadOf(materials);
    }

    template <typename T>
    static T& Keep(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> asset) {
        World::Current().RegisterOwned(*asset);
        list.push_back(std::move(asset));
        return *list.back();
    }

    template <typename T>
    static std::size_t Live(const std::vector<std::unique_ptr<T>>& list) {
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const std::unique_ptr<T>& a) { return !a->IsDestroyed(); }));
    }
};

}  // namespace

Mesh& RuntimeAssets::CreateMesh(std::string name) {
    Store& store = Store::Get();
    return Store::Keep(store.meshes, std::make_unique<Mesh>(std::move(name)));
}

Mesh& RuntimeAssets::CreateMesh(const Mesh& source) {
    Store& store = Store::Get();
    return Store::Keep(store.meshes, std::make_unique<Mesh>(source));
}

Material& RuntimeAssets::CopyMaterial(const Material& source) {
    Store& store = Store::Get();
    return Store::Keep(store.materials, std::make_unique<Material>(source));
}

std::size_t RuntimeAssets::LiveMeshCount() {
    return Store::Live(Store::Get().meshes);
}

std::size_t RuntimeAssets::LiveMaterialCount() {
    return Store::Live(Store::Get().materials);
}

}  // namespace engine
