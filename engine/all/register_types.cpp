/*
 * Fills a type registry with the engine's types and connects the few services that need more than
 * a registry entry. The core object and asset classes are registered directly; each further module
 * adds its own through a function that receives the same registry. The two Install calls and the
 * shader lookup take no registry, so they act on shared state whichever registry is passed in.
 */
#include "engine/all/register_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/path_tween.h"
#include "engine/audio/audio.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/core/component.h"
#include "engine/bundles/data_asset.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/render/shader.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/scene/resource_store.h"
#include "engine/render/sprite_atlas.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_raycast.h"
#include "engine/render/virtual_camera.h"

namespace engine {

void RegisterTypes(TypeRegistry& types) {
    types.Class<SceneObject>("engine.SceneObject");
    types.Class<Transform>("engine.Transform");
    types.Component<engine::Component>("engine.Component");
    // Loaded assets; typed data assets register with Base<DataAsset>().
    types.Class<TextAsset>("engine.TextAsset");
    types.Class<DataAsset>("engine.DataAsset");
    types.Class<BundleManifest>("engine.BundleManifest");
    types.Class<BundleFile>("engine.BundleFile");
    RegisterCameraTypes(types);
    RegisterVirtualCameraTypes(types);
    RegisterCameraBrainTypes(types);
    RegisterPhysicsTypes(types);
    RegisterPhysicsRaycasterTypes(types);
    RegisterPolygonColliderTypes(types);
    // Installed here so that a caller of RegisterTypes gets the physics raycaster without a
    // further call.
    PhysicsRaycaster::Install();
    RegisterNavAgentTypes(types);
    RegisterNavObstacleTypes(types);
    RegisterNavSourceTypes(types);
    RegisterNavMeshBakerTypes(types);
    RegisterUiTypes(types);
    UiRaycast::Install();
    RegisterAnimationTypes(types);
    RegisterPathTweenTypes(types);
    RegisterAudioTypes(types);
    RegisterRenderTypes(types);
    RegisterSpriteAtlasTypes(types);
    RegisterShaderVariantCollectionTypes(types);
    RegisterShaderTypes(types);
    // The resources live above the render module, so Shader::Find reaches them through this lookup.
    Shader::SetResourceLookup([](std::string_view name) -> Ref<Shader> {
        // Every lookup asks the store for all shaders and compares names one by one, so its cost
        // grows with their number. The first match wins when two share a name.
        for (const Ref<Object>& object : ResourceStore::LoadAll(AssetType::Of<Shader>(), ".shader"))
            if (auto shader = RefCast<Shader>(object); shader && shader->name() == name) return shader;
        // An unknown name gives an empty Ref, not an error.
        return {};
    });
}

}  // namespace engine
