#pragma once
// AvatarRenderTextureScript: shows a 3D model inside the UI raw image on its object. An off-screen set
// (`AvatarRenderGO`) holds a camera on its child "RenderTextureCamera" and the model's mount point, its
// child "Container"; the camera renders into a texture made here and shown by the raw image. The texture is
// the image's size plus a margin of a quarter of the width on both sides (w + ⌊w/4⌋ by h + ⌊w/4⌋). With
// exactly one touch held since a press on the image, the model turns about the vertical axis by the drag,
// at most 50 px per physics step.
//
//   auto& avatar = portrait.AddComponent<AvatarRenderTextureScript>();   // portrait has a RawImage
//   avatar.AvatarRenderGO = studio;
//   avatar.ModelGO = hero;
//   avatar.ClickCallBack = [](engine::SceneObject& model) { ShowDetails(model); };
#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"

class AvatarRenderTextureScript : public engine::Component {
  public:
    static constexpr float kMaxDragPerStep = 50.0f;

    engine::Ref<engine::SceneObject> AvatarRenderGO;
    engine::Ref<engine::SceneObject> ModelGO;
    std::function<void(engine::SceneObject&)> ClickCallBack;
    bool CanRotModel = true;
    engine::Ref<engine::RawImage> m_texture;
    engine::Ref<engine::RenderTexture> m_renderTexture;
    engine::Ref<engine::Camera> m_camera;
    bool m_Click = false;
    float m_LastX = 0.0f;
    float mX = 180.0f;      // the model's yaw, degrees
    float SpeedX = -30.0f;  // degrees per pixel per second

    ~AvatarRenderTextureScript() override;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Destroys the current model and mounts go (when set) in its place.
    void ResetModle(engine::SceneObject* go);
    // Drops the image, destroys the off-screen set and this component.
    void Dispose();

  private:
    // Parents the model under "Container" with a zero local pose; false (logged) when there is none.
    bool Mount(engine::SceneObject& model);
    void ReleaseTexture();

    std::unique_ptr<engine::RenderTexture> ownTexture_;
};
