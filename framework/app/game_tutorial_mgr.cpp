/*
 * Keeps registered hints in a map by key, plus a list of hidden items that are due back, and
 * drives both from Update. Showing an item takes it off the waiting list and stores its hide rule;
 * hiding it puts it on that list if asked to, or writes the finished mark. Update first lets
 * waiting items return, then applies the touch rules to the hints visible at that moment, so a
 * hint can return and vanish in the same frame. Items are borrowed by raw pointer, which is why a
 * group registers them in Awake and withdraws them in OnDestroy.
 */
#include "framework/app/game_tutorial_mgr.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/ui/input.h"
#include "engine/platform/preferences.h"
#include "engine/core/time.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/log.h"

namespace {

void SetActiveIfAlive(GameTutorialItem& item, bool active) {
    if (engine::SceneObject* hint = item.gameObject(); hint && hint->activeSelf() != active)
        hint->SetActive(active);
}

}  // namespace

void GameTutorialMgr::RegisterTutorial(GameTutorialItem* item) {
    if (!item) {
        engine::Console().Error("注册的引导项不能为空！！！");
        return;
    }
    if (IsBlankKey(item->TutorialType())) {
        engine::Console().Error("注册的引导项类型不能为空！！！");
        return;
    }
    // The first item under a key wins; a later one is refused before its hint is touched.
    if (_items.find(item->TutorialType()) != _items.end()) {
        engine::Console().Error("注册的引导项类型已存在！！！");
        return;
    }
    SetActiveIfAlive(*item, false);
    _items[item->TutorialType()] = item;
    Log::VAX("注册引导：" + item->TutorialType());
}

void GameTutorialMgr::UnregisterTutorial(GameTutorialItem* item) {
    if (!item) {
        engine::Console().Error("注销的引导项不能为空！！！");
        return;
    }
    auto it = _items.find(item->TutorialType());
    // Only the item registered under the key: a refused duplicate must not take the first one's place away.
    if (it == _items.end() || it->second != item) return;
    // The waiting list holds the same raw pointer, so it must be cleaned too, or
    // UpdateWaitTutorals would keep using an item its owner may have freed.
    std::erase(_waits, item);
    _items.erase(it);
    Log::VAX("注销引导：" + item->TutorialType());
}

bool GameTutorialMgr::HasTutorial(std::string_view tutorialType) const {
    if (IsBlankKey(tutorialType)) return false;
    return _items.find(std::string(tutorialType)) != _items.end();
}

GameTutorialItem* GameTutorialMgr::GetTutorial(std::string_view tutorialType) const {
    if (IsBlankKey(tutorialType)) return nullptr;
    auto it = _items.find(std::string(tutorialType));
    return it == _items.end() ? nullptr : it->second;
}

void GameTutorialMgr::ShowTutorial(std::string_view tutorialType, std::string_view preTutorialType) {
    GameTutorialItem* item = GetTutorial(tutorialType);
    if (!item) {
        engine::Console().Warning("显示的引导项不存在！！！");
        return;
    }
    // A duration of -1 selects the item's own default. Only a hint with a hide rule is marked to
    // wait, since without one no touch sends it away.
    ShowTutorial(*item, item->DefHideType(), item->DefHideType() != ETutorialHideType::None, -1,
                 preTutorialType);
}

void GameTutorialMgr::ShowTutorial(std::string_view tutorialType, ETutorialHideType hideType,
                                   bool waitForShow, float waitDuration, std::string_view preTutorialType) {
    GameTutorialItem* item = GetTutorial(tutorialType);
    if (!item) {
        engine::Console().Warning("显示的引导项不存在！！！");
        return;
    }
    ShowTutorial(*item, hideType, waitForShow, waitDuration, preTutorialType);
}

void GameTutorialMgr::ShowTutorial(GameTutorialItem& item, ETutorialHideType hideType, bool waitForShow,
                                   float waitDuration, std::string_view preTutorialType) {
    // Leaving the list comes before the checks, so an item that is finished or still blocked by
    // its prerequisite is dropped instead of being retried every frame.
    std::erase(_waits, &item);
    if (!item.gameObject()) return;  // its hint is gone: it counts as hidden
    const bool preDone = IsBlankKey(preTutorialType) || IsFinished(preTutorialType);
    if (!preDone || IsFinished(item.TutorialType())) return;
    SetActiveIfAlive(item, true);
    item.HideType = hideType;
    item.IsWaiting = waitForShow;
    item.WaitDuration = waitDuration;
}

void GameTutorialMgr::HideTutorial(std::string_view tutorialType, bool waitForShow, float waitDuration,
                                   bool finish) {
    if (IsFinished(tutorialType)) return;
    if (GameTutorialItem* item = GetTutorial(tutorialType))
        HideTutorial(*item, waitForShow, waitDuration, finish);
}

void GameTutorialMgr::HideTutorial(GameTutorialItem& item, bool waitForShow, float waitDuration,
                                   bool finish) {
    // Finishing overrides a request to wait, because ShowTutorial refuses finished keys.
    if (finish) {
        SetFinished(item.TutorialType());
        waitForShow = false;
    }
    if (waitForShow) {
        // One entry per item: a second would advance its WaitTime twice per frame.
        if (std::find(_waits.begin(), _waits.end(), &item) == _waits.end()) _waits.push_back(&item);
    } else {
        std::erase(_waits, &item);
    }
    SetActiveIfAlive(item, false);
    item.IsWaiting = waitForShow;
    item.WaitDuration = waitDuration;
    item.WaitTime = 0;
}

bool GameTutorialMgr::IsFinished(std::string_view tutorialType) const {
    if (tutorialType.empty()) return false;
    return engine::Preferences::GetInt(tutorialType, 0) != 0;
}

void GameTutorialMgr::SetFinished(std::string_view tutorialType) {
    if (!tutorialType.empty()) engine::Preferences::SetInt(tutorialType, 1);
}

void GameTutorialMgr::HideAllTutorials() {
    // The waiting list is left as it is, so items on it count again from zero and can still
    // return.
    for (auto& [key, item] : _items) {
        SetActiveIfAlive(*item, false);
        item->WaitTime = 0;
    }
}

void GameTutorialMgr::ClearAll() {
    ClearWaits();
    _items.clear();
}

void GameTutorialMgr::Update() {
    UpdateWaitTutorals();
    AutoHideTutorials();
}

void GameTutorialMgr::OnDestroy() {
    SingletonMonoBehaviorAutoCreateNoDestroy<GameTutorialMgr>::OnDestroy();
    ClearAll();
}

void GameTutorialMgr::UpdateWaitTutorals() {
    const bool held = engine::Input::GetMouseButton(0);
    const float dt = engine::Time().deltaTime();
    // Backwards: showing an item takes it out of the list.
    for (std::size_t i = _waits.size(); i-- > 0;) {
        if (i >= _waits.size()) continue;
        GameTutorialItem* item = _waits[i];
        if (!item->gameObject()) continue;
        // A touch pauses the count but does not reset it. With a duration of 5, three seconds
        // untouched, a long hold and two more untouched seconds bring the hint back.
        if (!held) item->WaitTime += dt;
        const float duration = item->WaitDuration < 0 ? item->DefWaitDuration() : item->WaitDuration;
        // The empty prerequisite means none is checked on a return; it only mattered for the first
        // show.
        if (item->WaitTime >= duration)
            ShowTutorial(*item, item->HideType, item->IsWaiting, item->WaitDuration, "");
    }
}

void GameTutorialMgr::HideWhere(ETutorialHideType type) {
    // HideTutorial leaves HideType alone, so a hint that comes back obeys the same touch rule as
    // before.
    for (GameTutorialItem* item : _tmps)
        if (item->HideType == type) HideTutorial(*item, item->IsWaiting, item->WaitDuration, false);
}

void GameTutorialMgr::AutoHideTutorials() {
    _tmps.clear();
    for (auto& [key, item] : _items) {
        engine::SceneObject* hint = item->gameObject();
        if (hint && hint->activeSelf() && item->HideType != ETutorialHideType::None) _tmps.push_back(item);
    }
    if (_tmps.empty()) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        HideWhere(ETutorialHideType::MouseDown);
        // Judged at the press and kept through drag and release, so a gesture that began on UI
        // spares the FilterUI hints even if it ends elsewhere.
        _isTouchUI = Lum::GameInputManager::IsTouchedUI();
        if (!_isTouchUI) HideWhere(ETutorialHideType::MouseDownFilterUI);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        HideWhere(ETutorialHideType::MouseUp);
        if (!_isTouchUI) HideWhere(ETutorialHideType::MouseUpFilterUI);
        _isTouchUI = false;
    } else if (engine::Input::GetMouseButton(0) && Lum::GameInputManager::IsTouchMoved()) {
        HideWhere(ETutorialHideType::MouseMoved);
        if (!_isTouchUI) HideWhere(ETutorialHideType::MouseMovedFilterUI);
    }
}

void GameTutorialGroup::Awake() {
    _mgr = engine::Ref<GameTutorialMgr>(GameTutorialMgr::Instance());
    // The manager stores addresses of vector elements, so _tutorials must not grow, shrink or be
    // reordered while registered.
    for (GameTutorialItem& item : _tutorials) _mgr->RegisterTutorial(&item);
}

void GameTutorialGroup::OnDestroy() {
    GameTutorialMgr* mgr = _mgr.Get();
    if (!mgr || mgr->IsPendingDestroy()) return;
    for (GameTutorialItem& item : _tutorials) mgr->UnregisterTutorial(&item);
}
