#pragma once
// Lum::SwipeMgr: turns touch or mouse movement into swipes (left, right, up, down) with the distance moved
// in screen pixels. A swipe is reported when the dominant axis has moved strictly more than `threshold`
// since the reference position; the reference then moves to the current position (callback or not), so a
// long drag reports again each time it passes the threshold anew. With detectSwipeOnlyAfterRelease only
// the end of a touch tests. Made on first use.
//
//   Lum::SwipeMgr::Instance()->swipeAction = [](Lum::SwipeMgr::ESwipeDir dir, float distance) { ... };
//
// On a mobile platform kind every touch is read; elsewhere the mouse through Lum::GameInputManager, where a
// press that began over the UI tests nothing while it moves (its release still tests).
#include <functional>

#include "engine/math/vector2.h"
#include "framework/core/singleton_mono_behavior_auto_create.h"

namespace Lum {

class SwipeMgr : public SingletonMonoBehaviorAutoCreate<SwipeMgr> {
  public:
    enum class ESwipeDir { kNone = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4 };

    std::function<void(ESwipeDir, float)> swipeAction;
    engine::Vector2 m_fingerDownPos;  // the pointer's current position
    engine::Vector2 fingerUpPos;      // the reference: where the touch began or the last swipe was reported
    bool detectSwipeOnlyAfterRelease = false;
    float threshold = 20;

    float VerticalMoveOffset() const;
    float HorizontalMoveOffset() const;

    void Update() override;

  private:
    void CheckSwipe();

    bool pressBeganOnUI_ = false;
};

}  // namespace Lum
