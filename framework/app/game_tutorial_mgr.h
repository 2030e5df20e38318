#pragma once
// GameTutorialMgr: tutorial hints by key. It shows a hint, hides it, makes it vanish on the player's next
// touch (by its hide rule), brings a waiting hint back after a quiet spell without touches, and remembers
// finished steps in the preference store (int 1 under the key; any non-zero value reads finished).
//
//   GameTutorialMgr::Instance()->ShowTutorial("ClickShopButton", ETutorialHideType::None, true, -1, "");
//   GameTutorialMgr::Instance()->HideTutorial("ClickShopButton", false, -1, true);   // finished for good
//
// Items are registered by pointer and must outlive their registration (GameTutorialGroup unregisters its
// own when destroyed). An item whose hint object was destroyed counts as hidden and is skipped. Main thread.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/game_tutorial_item.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

class GameTutorialMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<GameTutorialMgr> {
  public:
    void RegisterTutorial(GameTutorialItem* item);
    void UnregisterTutorial(GameTutorialItem* item);
    bool HasTutorial(std::string_view tutorialType) const;
    GameTutorialItem* GetTutorial(std::string_view tutorialType) const;

    void ShowTutorial(std::string_view tutorialType, std::string_view preTutorialType = "");
    void ShowTutorial(std::string_view tutorialType, ETutorialHideType hideType, bool waitForShow,
                      float waitDuration, std::string_view preTutorialType = "");
    void ShowTutorial(GameTutorialItem& item, ETutorialHideType hideType, bool waitForShow,
                      float waitDuration, std::string_view preTutorialType = "");
    void HideTutorial(std::string_view tutorialType, bool waitForShow, float waitDuration, bool finish);
    void HideTutorial(GameTutorialItem& item, bool waitForShow, float waitDuration, bool finish);

    bool IsFinished(std::string_view tutorialType) const;
    void SetFinished(std::string_view tutorialType);
    void HideAllTutorials();
    void ClearWaits() { _waits.clear(); }
    void ClearAll();

    const std::vector<GameTutorialItem*>& Waits() const { return _waits; }
    bool IsTouchUI() const { return _isTouchUI; }

    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateWaitTutorals();
    void AutoHideTutorials();
    void HideWhere(ETutorialHideType type);
    static bool IsBlankKey(std::string_view key) { return key.empty() || key == BaseTutorialType::None; }

    nlohmann::ordered_map<std::string, GameTutorialItem*> _items;  // registration order
    std::vector<GameTutorialItem*> _waits;
    std::vector<GameTutorialItem*> _tmps;
    bool _isTouchUI = false;
};

// Registers its authored hints for as long as it exists.
class GameTutorialGroup : public engine::Component {
  public:
    std::vector<GameTutorialItem> _tutorials;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<GameTutorialMgr> _mgr;
};
