/*
 * Projects between world space and pixels, and runs the render step that records each camera's
 * clear. The pixel rectangle gives the aspect, the aspect feeds the projection, and projection
 * times view drives both WorldToScreen and its inverse path through LineOfSight. One shared state
 * holds the camera list and the camera now rendering; Awake enters a camera there and installs the
 * render system, which then walks the enabled cameras by depth.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_list.h"
#include "engine/render/render_records.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector4.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct CameraState {
    ComponentList<Camera> cameras;
    Ref<Camera> current;
};

// Built on first use, so it is ready whenever the first camera wakes, whatever the order of static
// initialisation.
CameraState& State() {
    static CameraState state;
    return state;
}

// The list is taken once before the loop, so a camera enabled or given a new depth by a render
// keeps its old place until the next pass.
void RenderAll() {
    for (Camera* camera : Camera::allCameras()) {
        Ref<Camera> ref(camera);
        if (!ref || !camera->isActiveAndEnabled()) continue;  // an earlier render may have changed it
        State().current = ref;
        camera->Render();
    }
    State().current.Reset();
}

}  // namespace

void Camera::Awake() {
    // The render system is added only when Add returns true. Adding it for each camera would run
    // RenderAll several times a frame and render each camera again.
    if (!State().cameras.Add(*this)) return;
    State().current.Reset();
    World::Current().AddSystem(FrameSlot::Render, kRenderOrder, "camera renders", [] { RenderAll(); });
}

// Values stay fractional here; Render does the rounding. A rect of {0.5, 0, 0.5, 1} on a 1920 x
// 1080 screen gives {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    if (const RenderTexture* target = targetTexture.Get()) {
        width = static_cast<float>(target->width());
        height = static_cast<float>(target->height());
    }
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height == 0.0f ? 1.0f : pixels.width / pixels.height;
}

Matrix4x4 Camera::projectionMatrix() const {
    // A set matrix is returned as it is, so changes to the field of view, clip planes or viewport
    // shape do not reach the projection while it is set.
    if (customProjection_) return *customProjection_;
    const float a = aspect();
    // orthographicSize is half the visible height: size 5 at aspect 2 spans -10 to 10 across and
    // -5 to 5 up.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
    customProjection_ = matrix;
}

void Camera::ResetProjectionMatrix() {
    customProjection_.reset();
}

// Inverts the pose with unit scale, then flips z: a point 10 units ahead of the camera ends at z =
// -10.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Pose only; view space looks along -z, the world camera along its forward (+z).
    return Matrix4x4::Scale(Vector3(1, 1, -1)) *
           Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).inverse();
}

Vector3 Camera::WorldToScreen(const Vector3& world) const {
    const Vector4 clip =
        projectionMatrix() * (worldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f));
    const Rect pixels = pixelRect();
    // Dividing by w brings the visible range to -1..1, which is then stretched over the viewport:
    // x = 0 in a viewport 800 wide starting at 0 lands on pixel 400.
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    // Depth is measured in world units instead of taken from clip z, so ScreenToWorld can use it
    // directly; it is negative behind the camera.
    const float depthAlong = Vector3::Dot(world - transform().position(), transform().forward());
    return {pixels.x + (x + 1.0f) * 0.5f * pixels.width, pixels.y + (y + 1.0f) * 0.5f * pixels.height,
            depthAlong};
}

// Undoes the pixel mapping of WorldToScreen, then unprojects the two ends of the clip range, z =
// -1 and z = 1. Pixel 200 of an 800 wide viewport at 0 gives nx = -0.5. A viewport without width
// or height uses the centre on that axis instead of dividing by zero.
void Camera::LineOfSight(float x, float y, Vector3& nearPoint, Vector3& farPoint) const {
    const Rect pixels = pixelRect();
    const float nx = pixels.width == 0.0f ? 0.0f : (x - pixels.x) / pixels.width * 2.0f - 1.0f;
    const float ny = pixels.height == 0.0f ? 0.0f : (y - pixels.y) / pixels.height * 2.0f - 1.0f;
    const Matrix4x4 clipToWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    nearPoint = clipToWorld.MultiplyPoint(Vector3(nx, ny, -1.0f));
    farPoint = clipToWorld.MultiplyPoint(Vector3(nx, ny, 1.0f));
}

Vector3 Camera::ScreenToWorld(float x, float y, float depthAlong) const {
    Vector3 nearPoint, farPoint;
    LineOfSight(x, y, nearPoint, farPoint);
    const Vector3 origin = transform().position();
    const Vector3 forward = transform().forward();
    const Vector3 along = farPoint - nearPoint;
    const float rate = Vector3::Dot(along, forward);
    // A line at right angles to forward never changes depth, so no t can reach depthAlong.
    if (rate == 0.0f) return nearPoint;
    // The point of the line of sight whose depth along forward is depthAlong.
    const float t = (depthAlong - Vector3::Dot(nearPoint - origin, forward)) / rate;
    return nearPoint + along * t;
}

Ray Camera::ScreenRay(float x, float y) const {
    Vector3 nearPoint, farPoint;
    LineOfSight(x, y, nearPoint, farPoint);
    return Ray(nearPoint, farPoint - nearPoint);
}

void Camera::Render() {
    ++renderCount_;
    RenderTexture* target = targetTexture.Get();
    // Done before the clear flags are tested, so a camera that clears nothing still marks its
    // target and still counts the render.
    if (target != nullptr) target->MarkRendered();
    // Clears are all this renderer draws.
    if (clearFlags != CameraClearFlags::SolidColor && clearFlags != CameraClearFlags::Skybox) return;
    RenderTexture& surface = target != nullptr ? *target : RenderTexture::screen();
    const Rect pixels = pixelRect();
    // Rounds the edges, not the size, so neighbouring viewports meet without gap or overlap: two
    // halves of a width of 101 become 0 to 51 and 51 to 101.
    surface.RecordClear(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)),
                        static_cast<int>(std::lround(pixels.x + pixels.width)),
                        static_cast<int>(std::lround(pixels.y + pixels.height)), backgroundColor);
}

void Camera::CopyFrom(const Camera& other) {
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    rect = other.rect;
    depth = other.depth;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    cullingMask = other.cullingMask;
    depthTextureMode = other.depthTextureMode;
    targetTexture = other.targetTexture;
    // Copies the absence too: when other has no set matrix, this camera loses its own.
    customProjection_ = other.customProjection_;
}

Camera* Camera::main() {
    for (Camera* camera : State().cameras.Live())
        if (camera->isActiveAndEnabled() && camera->object().CompareTag(kMainTag)) return camera;
    return nullptr;
}

Camera* Camera::current() {
    return State().current.Get();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : State().cameras.Live())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    // The stable sort keeps creation order among equal depths: A, B, C with depths 1, 0, 1 come
    // out as B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void RegisterCameraTypes(TypeRegistry& types) {
    types.Component<Camera>("engine.Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
