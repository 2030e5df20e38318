#include "engine/render/renderer.h"

#include "engine/bundles/asset_kinds.h"

#include "engine/render/liquid.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Own copies are registered with the World so that Refs find them, and released before they are freed.
template <typename T>
T* Adopt(std::unique_ptr<T>& slot, std::unique_ptr<T> copy) {
    slot = std::move(copy);
    if (World* world = World::CurrentOrNull()) world->RegisterOwned(*slot);
    return slot.get();
}

template <typename T>
void Release(std::unique_ptr<T>& slot) {
    if (slot == nullptr) return;
    if (World* world = World::CurrentOrNull()) world->ReleaseOwned(*slot);
    slot.reset();
}

}  // namespace

Renderer::~Renderer() {
    for (auto& m : ownMaterials_) Release(m);
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

std::vector<Material*> Renderer::materials() {
    if (!ownCopies_) {
        ownCopies_ = true;
        ownMaterials_.resize(sharedMaterials.size());
        for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
            Material* shared = sharedMaterials[i].Get();
            if (shared == nullptr) continue;
            auto copy = std::make_unique<Material>(*shared);
            copy->SetName(shared->name() + " (Instance)");
            sharedMaterials[i] = Ref<Material>(Adopt(ownMaterials_[i], std::move(copy)));
        }
    }
    std::vector<Material*> out;
    out.reserve(sharedMaterials.size());
    for (const auto& m : sharedMaterials) out.push_back(m.Get());
    return out;
}

Material* Renderer::material() {
    auto all = materials();
    return all.empty() ? nullptr : all.front();
}

MeshFilter::~MeshFilter() {
    Release(ownMesh_);
}

Mesh* MeshFilter::mesh() {
    if (ownMesh_ == nullptr) {
        Mesh* shared = sharedMesh.Get();
        auto copy = shared != nullptr ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
        if (shared != nullptr) copy->SetName(shared->name() + " Instance");
        sharedMesh = Ref<Mesh>(Adopt(ownMesh_, std::move(copy)));
    }
    return ownMesh_.get();
}

void RegisterRenderTypes(TypeRegistry& types) {
    RegisterRenderRecordTypes(types);
    types.Class<Mesh>("engine.Mesh");
    AssetKinds::Register(".mesh", [](const AssetSource& source) -> LoadedAsset {
        auto mesh = std::make_unique<Mesh>(std::string(source.name));
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (Status s = mesh->Parse(text); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(mesh));
    });
    types.Component<Renderer>("engine.Renderer")
        .Field("sharedMaterials", &Renderer::sharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
    types.Component<MeshRenderer>("engine.MeshRenderer").Base<Renderer>();
    types.Component<SkinnedMeshRenderer>("engine.SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    types.Component<SpriteRenderer>("engine.SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color);
    types.Component<LineRenderer>("engine.LineRenderer")
        .Base<Renderer>()
        .Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("textureMode", &LineRenderer::textureMode)
        .Field("color", &LineRenderer::color)
        .Field("width", &LineRenderer::width);
    types.Component<MeshFilter>("engine.MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    types.Record<ParticleStartColor>("engine.ParticleStartColor")
        .Field("mode", &ParticleStartColor::mode)
        .Field("constant", &ParticleStartColor::constant)
        .Field("min", &ParticleStartColor::min)
        .Field("max", &ParticleStartColor::max);
    types.Record<ParticleMainModule>("engine.ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("startColor", &ParticleMainModule::startColor);
    types.Component<ParticleSystem>("engine.ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
    types.Record<LiquidLayer>("engine.LiquidLayer")
        .Field("amount", &LiquidLayer::amount)
        .Field("color", &LiquidLayer::color);
    types.Component<Liquid>("engine.Liquid").Field("layers", &Liquid::layers);
    types.Component<Outline>("engine.Outline")
        .Field("mode", &Outline::mode)
        .Field("color", &Outline::color)
        .Field("width", &Outline::width);
}

}  // namespace engine
