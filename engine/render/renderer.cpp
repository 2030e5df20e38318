/*
 * Gives renderers and mesh filters private copies of their shared materials and mesh on first
 * request, poses skinned meshes into plain ones, and registers the render types and the ".mesh"
 * loader. A private copy is stored in its owner, registered with the World, and then put in place
 * of the shared Ref, so later reads through that Ref reach the copy. The destructors withdraw the
 * copies from the World before freeing them. Baking works the other way round: it leaves the
 * component unchanged and writes only into the mesh the caller passes.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/bundles/asset_kinds.h"

#include "engine/render/liquid.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Own copies are registered with the World so that Refs find them, and released before they are freed.
template <typename T>
T* Adopt(std::unique_ptr<T>& slot, std::unique_ptr<T> copy) {
    // The slot must be empty: the assignment frees an earlier object without withdrawing it from
    // the World. Both callers fill a slot only once, while it is still null.
    slot = std::move(copy);
    if (World* world = World::CurrentOrNull()) world->RegisterOwned(*slot);
    return slot.get();
}

template <typename T>
void Release(std::unique_ptr<T>& slot) {
    if (slot == nullptr) return;
    // The World needs the live object here, so this has to precede the reset.
    if (World* world = World::CurrentOrNull()) world->ReleaseOwned(*slot);
    slot.reset();
}

}  // namespace

Renderer::~Renderer() {
    // Slots whose shared entry was empty hold null, and Release skips them.
    for (auto& m : ownMaterials_) Release(m);
}

// Makes no copy, but after materials() has run this returns the private copy, because the list
// entries were redirected to it.
Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

// Copies are made once per renderer, guarded by ownCopies_. Once it is set, entries put into
// sharedMaterials later are returned as they are, without a copy.
std::vector<Material*> Renderer::materials() {
    if (!ownCopies_) {
        ownCopies_ = true;
        ownMaterials_.resize(sharedMaterials.size());
        for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
            Material* shared = sharedMaterials[i].Get();
            // An empty entry keeps its position, so indices in the result match sharedMaterials
            // and callers must expect null among them.
            if (shared == nullptr) continue;
            auto copy = std::make_unique<Material>(*shared);
            copy->SetName(shared->name() + " (Instance)");
            // Redirecting the entry is what makes edits to the result show on this renderer while
            // leaving the shared material alone.
            sharedMaterials[i] = Ref<Material>(Adopt(ownMaterials_[i], std::move(copy)));
        }
    }
    std::vector<Material*> out;
    out.reserve(sharedMaterials.size());
    for (const auto& m : sharedMaterials) out.push_back(m.Get());
    return out;
}

// Copies every material of the renderer, not just the first. sharedMaterial() reads without
// copying.
Material* Renderer::material() {
    auto all = materials();
    return all.empty() ? nullptr : all.front();
}

MeshFilter::~MeshFilter() {
    Release(ownMesh_);
}

// With no shared mesh this creates an empty one, so the result is never null. While ownMesh_ is
// set it is returned whatever sharedMesh refers to by then.
Mesh* MeshFilter::mesh() {
    if (ownMesh_ == nullptr) {
        Mesh* shared = sharedMesh.Get();
        auto copy = shared != nullptr ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
        if (shared != nullptr) copy->SetName(shared->name() + " Instance");
        sharedMesh = Ref<Mesh>(Adopt(ownMesh_, std::move(copy)));
    }
    return ownMesh_.get();
}

namespace {

// The blend of one vertex's skin matrices, or false when no pair counts.
bool BlendSkin(const BoneWeight& bw, const std::vector<Matrix4x4>& skin, const std::vector<char>& live,
               Matrix4x4& out) {
    float sum[16] = {};
    float total = 0;
    for (int k = 0; k < BoneWeight::kMaxPairs; ++k) {
        const int b = bw.boneIndex[k];
        const float w = bw.weight[k];
        // Written as !(w > 0) so that a NaN weight is skipped too. The index range must be tested
        // before live[b] is read.
        if (!(w > 0) || b < 0 || static_cast<std::size_t>(b) >= skin.size() || !live[b]) continue;
        const float* m = skin[b].m;
        for (int i = 0; i < 16; ++i) sum[i] += w * m[i];
        total += w;
    }
    if (!(total > 0)) return false;
    // Dividing by the counted weight makes up for skipped bones: weights 0.5 and 0.25, with the
    // last 0.25 on a missing bone, give a total of 0.75 and act as 2/3 and 1/3.
    for (int i = 0; i < 16; ++i) out.m[i] = sum[i] / total;
    return true;
}

// Works in double because squaring a small float such as 1e-30 would underflow to zero. A zero or
// NaN length gives the zero vector instead of a division by it.
Vector3 Renormalised(const Vector3& v) {
    const double x = v.x, y = v.y, z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0)) return Vector3::zero;
    return Vector3(static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length));
}

}  // namespace

void SkinnedMeshRenderer::Bake(Mesh& into) const {
    const Mesh* shared = sharedMesh.Get();
    if (shared == nullptr) {
        into.Clear();
        return;
    }
    // All that is needed from the shared mesh is read before `into` is first written, so its own
    // arrays are never moved from or altered halfway.
    std::vector<Vector3> positions = shared->vertices;
    std::vector<Vector3> normals = shared->normals;
    std::vector<Vector4> tangents = shared->tangents;
    std::vector<Vector2> uv = shared->uv;
    std::vector<Color> colors = shared->colors;
    const IndexFormat format = shared->indexFormat;
    std::vector<std::vector<int>> parts;
    for (int s = 0; s < shared->subMeshCount(); ++s) parts.push_back(shared->GetTriangles(s));

    // Without exactly one weight entry per vertex the pose is ignored and the vertices are copied
    // as they stand.
    if (!shared->boneWeights.empty() && shared->boneWeights.size() == positions.size()) {
        // The renderer's frame folded into each bone's matrix once; the blend is linear, so the per-vertex
        // result is the same transform.
        const std::size_t boneCount = std::min(bones.size(), shared->bindPoses.size());
        const Matrix4x4 toLocal = transform().worldToLocalMatrix();
        std::vector<Matrix4x4> skin(boneCount);
        std::vector<char> live(boneCount, 0);
        for (std::size_t b = 0; b < boneCount; ++b) {
            const Transform* bone = bones[b].Get();
            if (bone == nullptr) continue;
            // Read from right to left: the bind pose takes a vertex into the bone's space, the
            // bone's matrix into the world, and toLocal into this renderer's space. Baked vertices
            // are therefore local to the renderer.
            skin[b] = toLocal * bone->localToWorldMatrix() * shared->bindPoses[b];
            live[b] = 1;
        }
        // A channel is transformed only when it has one entry per vertex, which keeps the indexing
        // below in range.
        const bool hasNormals = normals.size() == positions.size();
        const bool hasTangents = tangents.size() == positions.size();
        Matrix4x4 m;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // A vertex with no usable bone keeps its unposed position, normal and tangent.
            if (!BlendSkin(shared->boneWeights[i], skin, live, m)) continue;
            positions[i] = m.MultiplyPoint3x4(positions[i]);
            if (hasNormals) normals[i] = Renormalised(m.MultiplyVector(normals[i]));
            if (hasTangents) {
                const Vector4 t = tangents[i];
                const Vector3 d = Renormalised(m.MultiplyVector(Vector3(t.x, t.y, t.z)));
                // w is not part of the direction, so it is carried over unblended.
                tangents[i] = Vector4(d.x, d.y, d.z, t.w);
            }
        }
    }

    // The 32-bit format is in force while vertices and triangles are replaced; the shared mesh's
    // own format is set last.
    into.SetIndexFormat(IndexFormat::UInt32);
    // The vertices are already posed, so keeping weights would tie them to bones a second time.
    into.boneWeights.clear();
    into.bindPoses.clear();
    // The first setter to fail stops the chain: later channels and the submeshes are then not
    // assigned, and the format stays UInt32.
    bool ok = into.SetVertices(std::move(positions));
    ok = ok && into.SetNormals(std::move(normals));
    ok = ok && into.SetTangents(std::move(tangents));
    ok = ok && into.SetUV(std::move(uv));
    ok = ok && into.SetColors(std::move(colors));
    if (ok) {
        into.SetSubMeshCount(static_cast<int>(parts.size()));
        for (std::size_t s = 0; s < parts.size(); ++s) into.SetTriangles(std::move(parts[s]), static_cast<int>(s));
        into.SetIndexFormat(format);
    }
    // Runs on failure as well, and takes in the posed vertices, whose extent can differ from the
    // shared mesh's.
    into.RecalculateBounds();
}

Vector2 SpriteRenderer::size() const {
    // One nonzero axis is enough: (0, 2) is returned as it is. Only (0, 0) falls back to the
    // sprite, where a 64 x 32 rect at 100 pixels per unit gives 0.64 x 0.32.
    if (drawnSize.x != 0.0f || drawnSize.y != 0.0f) return drawnSize;
    const Sprite* shown = sprite.Get();
    if (shown == nullptr) return Vector2();
    const Vector3 bounds = shown->bounds().size();
    return Vector2(bounds.x, bounds.y);
}

void RegisterRenderTypes(TypeRegistry& types) {
    RegisterRenderRecordTypes(types);
    types.Class<Mesh>("engine.Mesh");
    AssetKinds::Register(".mesh", [](const AssetSource& source) -> LoadedAsset {
        auto mesh = std::make_unique<Mesh>(std::string(source.name));
        // A view over the source's bytes, not a copy, so they must stay in place until Parse
        // returns.
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (Status s = mesh->Parse(text); !s) return LoadedAsset::Failure(s.message());
        return LoadedAsset::Owned(std::move(mesh));
    });
    // The quoted names are separate from the C++ ones: renaming a member does not change the name
    // given to the registry.
    types.Component<Renderer>("engine.Renderer")
        .Field("sharedMaterials", &Renderer::sharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
    types.Component<MeshRenderer>("engine.MeshRenderer").Base<Renderer>();
    types.Component<SkinnedMeshRenderer>("engine.SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
    // "size" is bound to drawnSize, the explicit override, not to the value size() computes.
    types.Component<SpriteRenderer>("engine.SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::drawnSize)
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
