#pragma once
// engine::Camera: a camera record with a real projection model, and the camera lookups.
//
//   auto& cam = world.CreateObject("Main Camera").AddComponent<engine::Camera>();
//   cam.object().SetTag(engine::Camera::kMainTag);
//   engine::Ray ray = engine::Camera::main()->ScreenRay(px, py);
//   engine::Vector3 screen = cam.WorldToScreen(target);          // z = depth along forward
//   engine::Vector3 world = cam.ScreenToWorld(screen.x, screen.y, screen.z);
//
// Contracts:
// - The viewport `rect` is normalised, origin bottom-left; pixelRect = rect x the screen size, or x the
//   target texture's size when there is one. aspect = pixelRect width / height (1 when the height is 0).
// - The view looks along the transform's forward (+z); position and rotation count, scale does not.
//   The projection is built with Matrix4x4::Perspective (vertical fieldOfView, aspect) or Ortho
//   (+-orthographicSize x aspect, +-orthographicSize), near and far clip planes, unless a matrix was set
//   with SetProjectionMatrix: that one drives WorldToScreen, ScreenToWorld and ScreenRay until
//   ResetProjectionMatrix.
// - WorldToScreen gives pixels (x, y) and z = the depth along forward in world units. ScreenToWorld(x, y,
//   depth) inverts it. ScreenRay starts on the near plane: perspective rays pass through the camera
//   position, orthographic ones are parallel to forward.
// - Render() adds to renderCount, marks the target texture rendered and clears: SolidColor and Skybox fill
//   pixelRect of the target (targetTexture, else RenderTexture::screen()) with backgroundColor (recorded,
//   painted when read; see render_records.h). At the render step (slot Render,
//   order kRenderOrder, after the layout rebuilds) every camera of allCameras() renders, with current()
//   naming it meanwhile; current() is none outside that.
// - main() is the first enabled camera, in creation order, on an active object tagged kMainTag: none
//   while that camera is disabled. allCameras() are the enabled cameras on active objects, by depth, then
//   creation.
// - CopyFrom copies every camera setting (projection, viewport, depth, clearing, culling, target, a set
//   projection matrix) but not the transform or the enabled flag.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;
class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Bits of Camera::depthTextureMode: which depth textures the camera would render (a record; nothing is drawn).
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera : public Component {
  public:
    static constexpr std::string_view kMainTag = "MainCamera";
    static constexpr int kRenderOrder = 1000;

    // Authored settings.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask = -1;
    int depthTextureMode = 0;  // DepthTextureMode bits
    Ref<RenderTexture> targetTexture;

    void Awake() override;

    Rect pixelRect() const;
    float aspect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix);
    void ResetProjectionMatrix();
    bool hasCustomProjection() const { return customProjection_.has_value(); }
    // World to view space (looking along -z, as the projection builders expect).
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToScreen(const Vector3& world) const;
    Vector3 ScreenToWorld(float x, float y, float depth) const;
    Vector3 ScreenToWorld(const Vector3& screen) const { return ScreenToWorld(screen.x, screen.y, screen.z); }
    Ray ScreenRay(float x, float y) const;
    Ray ScreenRay(const Vector2& screen) const { return ScreenRay(screen.x, screen.y); }
    Ray ScreenRay(const Vector3& screen) const { return ScreenRay(screen.x, screen.y); }

    void Render();
    std::int64_t renderCount() const { return renderCount_; }

    void CopyFrom(const Camera& other);

    static Camera* main();
    static Camera* current();
    static std::vector<Camera*> allCameras();

  private:
    // The near and far points of the pixel's line of sight, in world space.
    void LineOfSight(float x, float y, Vector3& nearPoint, Vector3& farPoint) const;

    std::optional<Matrix4x4> customProjection_;
    std::int64_t renderCount_ = 0;
};

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace engine
