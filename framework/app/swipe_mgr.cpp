/*
 * Polls touches or the mouse once per Update and feeds both into the same pair of positions. A
 * press sets both positions alike, movement and release change only the current one, and
 * CheckSwipe compares the two and decides whether to report.
 */
#include "framework/app/swipe_mgr.h"

#include <cmath>

#include "engine/ui/input.h"
#include "framework/app/game_util.h"
#include "framework/core/game_input_manager.h"

namespace Lum {

namespace {

engine::Vector2 Flat(const engine::Vector3& p) {
    return {p.x, p.y};
}

}  // namespace

float SwipeMgr::VerticalMoveOffset() const {
    return std::abs(m_fingerDownPos.y - fingerUpPos.y);
}

float SwipeMgr::HorizontalMoveOffset() const {
    return std::abs(m_fingerDownPos.x - fingerUpPos.x);
}

void SwipeMgr::Update() {
    if (GameUtil::IsMobile()) {
        for (const engine::Touch& touch : engine::Input::touches()) {
            switch (touch.phase) {
                case engine::TouchPhase::Began:
                    m_fingerDownPos = touch.position;
                    // Starting the reference at the touch point makes the offset zero, so nothing
                    // left from an earlier touch counts towards this one.
                    fingerUpPos = touch.position;
                    break;
                case engine::TouchPhase::Moved:
                    if (!detectSwipeOnlyAfterRelease) {
                        m_fingerDownPos = touch.position;
                        CheckSwipe();
                    }
                    break;
                case engine::TouchPhase::Ended:
                    m_fingerDownPos = touch.position;
                    CheckSwipe();
                    break;
                default:
                    break;
            }
        }
        // Keeps the mouse path below from handling the same input a second time on mobile.
        return;
    }
    if (GameInputManager::IsTouchBegin()) {
        m_fingerDownPos = Flat(GameInputManager::TouchPostion());
        fingerUpPos = m_fingerDownPos;
        pressBeganOnUI_ = GameInputManager::IsTouchedUI();
    } else if (GameInputManager::IsTouchMoveing()) {
        if (!pressBeganOnUI_ && !detectSwipeOnlyAfterRelease) {
            m_fingerDownPos = Flat(GameInputManager::TouchPostion());
            CheckSwipe();
        }
    } else if (GameInputManager::IsTouchEnd()) {
        m_fingerDownPos = Flat(GameInputManager::TouchPostion());
        CheckSwipe();
    }
}

void SwipeMgr::CheckSwipe() {
    const float dx = m_fingerDownPos.x - fingerUpPos.x;
    const float dy = m_fingerDownPos.y - fingerUpPos.y;
    const float ax = std::abs(dx);
    const float ay = std::abs(dy);
    ESwipeDir dir = ESwipeDir::kNone;
    float distance = 0;
    // Both comparisons are strict, so an exact diagonal reports nothing. With threshold 20, a move
    // from (100, 100) to (110, 135) gives ax 10 and ay 35, hence kUp with distance 35.
    if (ay > threshold && ay > ax) {
        dir = dy > 0 ? ESwipeDir::kUp : ESwipeDir::kDown;
        distance = ay;
    } else if (ax > threshold && ax > ay) {
        dir = dx > 0 ? ESwipeDir::kRight : ESwipeDir::kLeft;
        distance = ax;
    }
    if (dir == ESwipeDir::kNone) return;
    if (swipeAction) swipeAction(dir, distance);
    // Moved only after a report, so slow movement adds up: at threshold 20, steps of 10 pixels
    // report once at 30. The callback still sees the old reference through the offset methods.
    fingerUpPos = m_fingerDownPos;
}

}  // namespace Lum
