/*
 * Turns a screen point into a list of collider hits by casting one ray through the camera of each
 * usable raycaster. Raycasters enter and leave a shared static list as they are enabled and
 * disabled, and the static Raycast reads that list. Install must hand Raycast to the event system
 * before pointer events can reach colliders this way.
 */
#include "engine/physics/physics_raycaster.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

std::vector<Ref<PhysicsRaycaster>>& Enabled() {
    static std::vector<Ref<PhysicsRaycaster>> raycasters;
    return raycasters;
}

}  // namespace

void PhysicsRaycaster::OnEnable() {
    auto& all = Enabled();
    // Clears references to destroyed raycasters, then appends, so the list stays in enabling
    // order, which later decides between cameras of equal depth.
    std::erase_if(all, [](const Ref<PhysicsRaycaster>& r) { return r == nullptr; });
    all.emplace_back(this);
}

void PhysicsRaycaster::OnDisable() {
    std::erase_if(Enabled(),
                  [this](const Ref<PhysicsRaycaster>& r) { return r == nullptr || r.Get() == this; });
}

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

std::vector<RaycastResult> PhysicsRaycaster::Raycast(const Vector2& screenPoint) {
    std::vector<PhysicsRaycaster*> casters;
    for (const Ref<PhysicsRaycaster>& r : Enabled()) {
        PhysicsRaycaster* caster = r.Get();
        if (caster == nullptr || !caster->isActiveAndEnabled()) continue;
        Camera* camera = caster->eventCamera();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        casters.push_back(caster);
    }
    // The stable sort keeps enabling order for equal depths. The comparison may dereference the
    // cameras because casters without one were left out above.
    std::stable_sort(casters.begin(), casters.end(), [](PhysicsRaycaster* a, PhysicsRaycaster* b) {
        return a->eventCamera()->depth > b->eventCamera()->depth;
    });
    std::vector<RaycastResult> results;
    for (PhysicsRaycaster* caster : casters) {
        Camera* camera = caster->eventCamera();
        const float distance = camera->farClipPlane - camera->nearClipPlane;
        // Hits stay grouped by camera: a far hit of a higher camera comes before a near hit of a
        // lower one.
        for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenRay(screenPoint), distance,
                                                         caster->eventMask)) {
            RaycastResult result;
            result.object = hit.object;
            result.camera = camera;
            result.screenPosition = screenPoint;
            result.worldPosition = hit.point;
            results.push_back(result);
        }
    }
    return results;
}

void PhysicsRaycaster::Install() {
    EventSystem::SetSceneRaycaster(&PhysicsRaycaster::Raycast);
}

void RegisterPhysicsRaycasterTypes(TypeRegistry& types) {
    types.Component<PhysicsRaycaster>("engine.PhysicsRaycaster").Field("eventMask", &PhysicsRaycaster::eventMask);
}

}  // namespace engine
