#include "framework/core/game_input_manager.h"

#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace Lum {

namespace {

bool FirstTouchIn(engine::TouchPhase phase) {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == phase;
}

}  // namespace

bool GameInputManager::IsTouchBegin() {
    if (engine::Application::isMobile()) return FirstTouchIn(engine::TouchPhase::Began);
    return engine::Input::GetMouseButtonDown(0);
}

bool GameInputManager::IsTouchEnd() {
    if (engine::Application::isMobile()) return FirstTouchIn(engine::TouchPhase::Ended);
    return engine::Input::GetMouseButtonUp(0);
}

bool GameInputManager::IsTouchMoveing() {
    if (engine::Application::isMobile()) return FirstTouchIn(engine::TouchPhase::Moved);
    return engine::Input::GetMouseButton(0);
}

bool GameInputManager::IsClickTouch() {
    if (engine::Application::isMobile())
        return engine::Input::touchCount() == 1 &&
               engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    return engine::Input::GetMouseButtonUp(0);
}

bool GameInputManager::IsTouchedUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    if (!engine::Application::isMobile()) return events->IsPointerOverUI(-1);
    if (engine::Input::touchCount() == 0) return false;
    return events->IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
}

engine::Vector3 GameInputManager::TouchPostion() {
    if (!engine::Application::isMobile()) return engine::Input::mousePosition();
    if (engine::Input::touchCount() == 0) return {};
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0.0f};
}

float GameInputManager::GetAxisX() {
    return engine::Input::GetAxis("Mouse X");
}
float GameInputManager::GetAxisY() {
    return engine::Input::GetAxis("Mouse Y");
}
bool GameInputManager::IsTouchMoved() {
    return GetAxisX() != 0.0f || GetAxisY() != 0.0f;
}

}  // namespace Lum
