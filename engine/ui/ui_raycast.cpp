#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_cast.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr float kOverlayRayStart = -100.0f;
constexpr float kParallel = 1e-6f;

Ray ScreenRayFor(const Vector2& screenPoint, const Camera* camera) {
    if (camera != nullptr) return camera->ScreenRay(screenPoint.x, screenPoint.y);
    return Ray(Vector3(screenPoint.x, screenPoint.y, kOverlayRayStart), Vector3::forward);
}

bool InsideInclusive(const Rect& r, const Vector2& p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Where the ray meets the local z = 0 plane of localToWorld in front of its origin, in world and in
// local xy. Only the local x and y axes count, so a rect flattened in z (scale z = 0) still has its plane.
// Rays within float noise of the plane's direction count as parallel: a turned canvas seen edge-on would
// otherwise be met millions of units away.
bool MeetPlane(const Ray& ray, const Matrix4x4& localToWorld, Vector3& world, Vector2& local) {
    const Vector3 ax = localToWorld.MultiplyVector(Vector3::right);
    const Vector3 ay = localToWorld.MultiplyVector(Vector3::up);
    const Vector3 origin(localToWorld(0, 3), localToWorld(1, 3), localToWorld(2, 3));
    const Vector3 normal = Vector3::Cross(ax, ay);  // unnormalised: the meeting point ignores its length
    const float length = normal.magnitude();        // zero for a rect scaled to a line or a point
    const float along = Vector3::Dot(ray.direction(), normal);
    if (!(length > 0.0f) || std::fabs(along) < kParallel * length) return false;
    const float enter = Vector3::Dot(origin - ray.origin(), normal) / along;
    if (!(enter > 0.0f)) return false;
    world = ray.GetPoint(enter);
    // Local xy: the offset in the (possibly skewed) basis ax, ay.
    const Vector3 offset = world - origin;
    const float xx = Vector3::Dot(ax, ax), xy = Vector3::Dot(ax, ay), yy = Vector3::Dot(ay, ay);
    const float rx = Vector3::Dot(offset, ax), ry = Vector3::Dot(offset, ay);
    const float det = xx * yy - xy * xy;
    local = Vector2((yy * rx - xy * ry) / det, (xx * ry - xy * rx) / det);
    return true;
}

// What a canvas gives the graphics whose nearest canvas it is.
struct CanvasView {
    bool usable = false;  // enabled, with an enabled raycaster
    Camera* camera = nullptr;
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    Ray ray;
};

struct Candidate {
    RaycastResult result;
    bool overlay;
    float cameraDepth;
    int sortingOrder;
    std::size_t drawOrder;
};

// One pre-order walk that carries the world matrix, the nearest canvas and the blocking groups down, so
// each object is visited once however deep the UI is.
class Walk {
  public:
    explicit Walk(const Vector2& point) : point_(point) {}

    // parentSize: the parent's rect size (zero when the parent is not a rectangle), so that no rect is
    // measured up the tree again for each descendant.
    void Visit(const SceneObject& o, const Matrix4x4& parentMatrix, const Vector2& parentSize,
               const CanvasView* nearest, bool blocked) {
        if (!o.activeSelf()) return;
        const Transform& t = o.transform();
        const Matrix4x4 matrix =
            parentMatrix * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        // One cast chain per component, the most common kinds first: casts dominate the cost of a walk.
        const RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        graphics_.clear();
        for (Component* c : o.components()) {
            if (auto* r = detail::CastComponent<RectTransform>(c)) {
                if (rect == nullptr) rect = r;
            } else if (auto* g = detail::CastComponent<Graphic>(c)) {
                graphics_.push_back(g);
            } else if (auto* k = detail::CastComponent<Canvas>(c)) {
                if (canvas == nullptr) canvas = k;
            } else if (auto* group = detail::CastComponent<CanvasGroup>(c)) {
                if (group->enabled() && !group->blocksRaycasts) blocked = true;
            }
        }
        CanvasView here;
        if (canvas != nullptr) {
            here = ViewOf(*canvas);
            nearest = &here;
        }
        Vector2 size;
        if (rect != nullptr)
            size = Vector2::Scale(rect->anchorMax() - rect->anchorMin(), parentSize) + rect->sizeDelta();
        for (Graphic* g : graphics_) {  // done before the children reuse graphics_
            const std::size_t order = drawOrder_++;
            if (blocked || rect == nullptr || nearest == nullptr || !nearest->usable || !g->enabled() ||
                !g->raycastTarget())
                continue;
            Vector3 world;
            Vector2 local;
            if (!MeetPlane(nearest->ray, matrix, world, local)) continue;
            if (!InsideInclusive(Rect(-Vector2::Scale(rect->pivot(), size), size), local)) continue;
            Candidate hit;
            hit.result.object = Ref<SceneObject>(const_cast<SceneObject*>(&o));
            hit.result.camera = Ref<Camera>(nearest->camera);
            hit.result.screenPosition = point_;
            hit.result.worldPosition = world;
            hit.overlay = nearest->camera == nullptr;
            hit.cameraDepth = nearest->cameraDepth;
            hit.sortingOrder = nearest->sortingOrder;
            hit.drawOrder = order;
            hits_.push_back(hit);
        }
        for (int i = 0; i < t.childCount(); ++i)
            Visit(t.GetChild(i).object(), matrix, size, nearest, blocked);
    }

    std::vector<RaycastResult> Sorted() {
        std::sort(hits_.begin(), hits_.end(), [](const Candidate& a, const Candidate& b) {
            if (a.overlay != b.overlay) return a.overlay;
            if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            return a.drawOrder > b.drawOrder;
        });
        std::vector<RaycastResult> out;
        out.reserve(hits_.size());
        for (const Candidate& c : hits_) out.push_back(c.result);
        return out;
    }

  private:
    CanvasView ViewOf(Canvas& canvas) {
        CanvasView view;
        const auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
        view.usable = canvas.enabled() && raycaster != nullptr && raycaster->enabled();
        if (!view.usable) return view;
        view.camera = UiRaycast::EventCamera(canvas);
        view.cameraDepth = view.camera ? view.camera->depth : 0.0f;
        view.sortingOrder = canvas.sortingOrder();
        view.ray = ScreenRayFor(point_, view.camera);
        return view;
    }

    Vector2 point_;
    std::size_t drawOrder_ = 0;
    std::vector<Candidate> hits_;
    std::vector<Graphic*> graphics_;  // scratch, reused per object
};

}  // namespace

bool RectUtility::ScreenToWorldPointInRect(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera, Vector3& world) {
    Vector2 local;
    return MeetPlane(ScreenRayFor(screenPoint, camera), rect.transform().localToWorldMatrix(), world, local);
}

bool RectUtility::ScreenToLocalPointInRect(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera, Vector2& local) {
    Vector3 world;
    return MeetPlane(ScreenRayFor(screenPoint, camera), rect.transform().localToWorldMatrix(), world, local);
}

bool RectUtility::RectContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                          const Camera* camera) {
    Vector2 local;
    return ScreenToLocalPointInRect(rect, screenPoint, camera, local) && InsideInclusive(rect.rect(), local);
}

Camera* UiRaycast::EventCamera(Canvas& canvas) {
    Canvas& root = canvas.rootCanvas();
    switch (root.renderMode()) {
        case CanvasRenderMode::Overlay:
            return nullptr;
        case CanvasRenderMode::Camera:
            return root.worldCamera();
        case CanvasRenderMode::World:
            if (Camera* camera = root.worldCamera()) return camera;
            return Camera::main();
    }
    return nullptr;
}

std::vector<RaycastResult> UiRaycast::RaycastAll(const Vector2& screenPoint) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return {};
    Walk walk(screenPoint);
    auto visitScene = [&](const Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects())
            walk.Visit(*root, Matrix4x4::identity, Vector2(), nullptr, false);
    };
    for (const Scene* scene : world->Scenes()) visitScene(*scene);
    visitScene(world->persistentScene());
    return walk.Sorted();
}

void UiRaycast::Install() {
    EventSystem::SetRaycaster(&UiRaycast::RaycastAll);
}

}  // namespace engine
