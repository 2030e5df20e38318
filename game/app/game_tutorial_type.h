#pragma once
// The game's tutorial keys: each is the key a hint registers under and the preference that stores its
// finished flag.
#include "framework/app/game_tutorial_item.h"

class GameTutorialType : public BaseTutorialType {
  public:
    static constexpr const char* ClickUnlockDressing = "ClickUnlockDressing";
    static constexpr const char* ClickEmployeWaiter = "ClickEmployeWaiter";
    static constexpr const char* ClickVipCustomer = "ClickVipCustomer";
};
