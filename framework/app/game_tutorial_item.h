#pragma once
// GameTutorialItem: one tutorial hint as authored: the hint object, its key (also the preference key of its
// finished flag), the default hide rule and quiet spell, and the state of its current showing. Groups,
// the manager's map and its waiting list all point to the same item.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

enum class ETutorialHideType {
    None = 0,  // stays until hidden by code
    MouseDown = 1,
    MouseUp = 2,
    MouseMoved = 3,
    MouseDownFilterUI = 4,  // the same three, only for a touch that did not start on UI
    MouseUpFilterUI = 5,
    MouseMovedFilterUI = 6,
};

class GameTutorialItem {
  public:
    engine::Ref<engine::SceneObject> _gameObject;
    std::string _tutorialType = "None";
    ETutorialHideType _defHideType = ETutorialHideType::MouseDown;
    float _defWaitDuration = 2;

    ETutorialHideType HideType = ETutorialHideType::None;
    bool IsWaiting = false;
    float WaitDuration = -1;  // negative: _defWaitDuration
    float WaitTime = 0;

    engine::SceneObject* gameObject() const { return _gameObject.Get(); }
    const std::string& TutorialType() const { return _tutorialType; }
    ETutorialHideType DefHideType() const { return _defHideType; }
    float DefWaitDuration() const { return _defWaitDuration; }
};

// The holder of tutorial keys; a game derives its own list.
class BaseTutorialType {
  public:
    static constexpr const char* None = "None";
};

// The keys offered when authoring a hint.
class PopTutorialTypes {
  public:
    static const char* const* Types(int& count) {
        static const char* const types[] = {BaseTutorialType::None};
        count = 1;
        return types;
    }
};
