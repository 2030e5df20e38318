/*
 * Fills the caller's TypeRegistry with the engine's types under names that begin with "engine.".
 * The base object, component and asset types are registered in place first. The subsystems then
 * add their own through their Register functions, so a new camera field, for example, belongs in
 * RegisterCameraTypes and needs no change here.
 */
#include "engine/register_types.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/bundle_file.h"
#include "engine/bundle_manifest.h"
#include "engine/camera.h"
#include "engine/camera_brain.h"
#include "engine/component.h"
#include "engine/data_asset.h"
#include "engine/nav_agent.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/shader_variant_collection.h"
#include "engine/sprite_atlas.h"
#include "engine/text_asset.h"
#include "engine/transform.h"
#include "engine/ui_frame.h"
#include "engine/ui_raycast.h"
#include "engine/virtual_camera.h"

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
    RegisterNavAgentTypes(types);
    RegisterUiTypes(types);
    // Unlike its neighbours this call is not handed the registry, so what it sets up is not passed
    // through types; it comes right after the UI types.
    UiRaycast::Install();
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterRenderTypes(types);
    RegisterSpriteAtlasTypes(types);
    RegisterShaderVariantCollectionTypes(types);
}

}  // namespace engine
