/*
 * Turns a click or tap into an agent destination: Start picks agent and camera once, and Update
 * checks the pointer every frame.
 */
#include "framework/core/nav_agent_move.h"

#include <vector>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "framework/core/game_input_manager.h"

namespace Lum {

void NavAgentMove::Start() {
    agent = engine::Ref<engine::NavAgent>(GetComponent<engine::NavAgent>());
    if (engine::Camera* main = engine::Camera::main()) {
        cam = engine::Ref<engine::Camera>(main);
    } else if (cam == nullptr) {
        if (engine::Camera* current = engine::Camera::current()) {
            cam = engine::Ref<engine::Camera>(current);
        } else {
            const std::vector<engine::Camera*> all = engine::Camera::allCameras();
            if (!all.empty()) cam = engine::Ref<engine::Camera>(all.front());
        }
    }
    if (agent == nullptr) engine::Console().Info("error agent navmesh");
}

void NavAgentMove::Update() {
    // The camera is not searched for again here, so taps do nothing while cam is null.
    if (agent == nullptr || cam == nullptr) return;
    if (!GameInputManager::IsClickTouch() || GameInputManager::IsTouchedUI()) return;
    hitInfo = engine::Physics::Raycast(cam->ScreenRay(GameInputManager::TouchPostion()));
    // A miss empties hitInfo but leaves the agent on its earlier destination.
    if (hitInfo) agent->SetDestination(hitInfo->point);
}

}  // namespace Lum
