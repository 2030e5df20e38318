/*
 * Picks the live virtual camera out of one process-wide list that cameras join in Awake. Enabling
 * a camera or moving it to the top gives it a new number from a shared counter. Live() compares
 * priority first and that number second.
 */
#include "engine/render/virtual_camera.h"

#include "engine/core/component_list.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

ComponentList<VirtualCamera>& Cameras() {
    static ComponentList<VirtualCamera> cameras;
    return cameras;
}

std::uint64_t NextStamp() {
    // The first stamp handed out is 1, above the 0 a camera holds before its first OnEnable.
    static std::uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

void VirtualCamera::Awake() {
    Cameras().Add(*this);
}

void VirtualCamera::OnEnable() {
    topStamp_ = NextStamp();
}

void VirtualCamera::MoveToTopOfPriorityQueue() {
    topStamp_ = NextStamp();
}

std::vector<VirtualCamera*> VirtualCamera::Active() {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* c : Cameras().Live())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// With priorities 10, 11, 11 and stamps 5, 2, 3 the third camera wins: 11 beats 10 whatever the
// stamps, then 3 beats 2. Gives null when no camera is active.
VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Active())
        if (best == nullptr || c->priority > best->priority ||
            (c->priority == best->priority && c->topStamp_ > best->topStamp_))
            best = c;
    return best;
}

void RegisterVirtualCameraTypes(TypeRegistry& types) {
    types.Record<LensSettings>("engine.LensSettings")
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    types.Component<VirtualCamera>("engine.VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lens", &VirtualCamera::lens);
}

}  // namespace engine
