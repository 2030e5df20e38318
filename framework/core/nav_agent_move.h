#pragma once
// Lum::NavAgentMove: tap-to-move. A click or tap that ended this frame away from the UI casts a ray from the
// chosen camera through the pointer; the agent on this object heads for the point hit. The camera is the
// main one, else the assigned `cam`, else the current one (none outside rendering), else the first of all
// cameras. Without an agent it logs "error agent navmesh" and does nothing.
//
//   floorActor.AddComponent<engine::NavAgent>();
//   floorActor.AddComponent<Lum::NavAgentMove>();
#include <optional>

#include "engine/render/camera.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/core/ref.h"

namespace Lum {

class NavAgentMove : public engine::Component {
  public:
    std::optional<engine::RaycastHit> hitInfo;  // the last hit, none at creation
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Camera> cam;  // the camera used for taps; may be assigned before the first frame

    void Start() override;
    void Update() override;
};

}  // namespace Lum
