#pragma once
// The game's tutorial keys: each is the key a hint registers under and the preference that stores its
// finished flag, so every value equals its name.
//
//   GameTutorialMgr::Instance()->HideTutorial(GameTutorialType::ClickEmployeWaiter, false, -1, false);
#include "framework/app/game_tutorial_item.h"

class GameTutorialType : public BaseTutorialType {
  public:
    static constexpr const char* Pick = "Pick";
    static constexpr const char* PickLong = "PickLong";
    static constexpr const char* Drag = "Drag";
    static constexpr const char* DragDown = "DragDown";
    static constexpr const char* DragUp = "DragUp";
    static constexpr const char* Select = "Select";
    static constexpr const char* DragToTie = "DragToTie";
    static constexpr const char* SlideDecorate = "SlideDecorate";
    static constexpr const char* ClickUnlockDressing = "ClickUnlockDressing";
    static constexpr const char* ClickEmployeWaiter = "ClickEmployeWaiter";
    static constexpr const char* ClickProductButton = "ClickProductButton";
    static constexpr const char* ClickProductPoint = "ClickProductPoint";
    static constexpr const char* ClickPickProduct = "ClickPickProduct";
    static constexpr const char* ClickProductPoint2 = "ClickProductPoint2";
    static constexpr const char* ClickShopButton = "ClickShopButton";
    static constexpr const char* ClickVipCustomer = "ClickVipCustomer";
};
