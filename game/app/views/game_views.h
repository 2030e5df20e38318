#pragma once
// The records of the game's views, built once and shared: each view's mediator names its record as s_view,
// and views are opened and closed only through them. A record names its view class through the type
// registry, so a view can be opened by record before its class exists; until then the UI manager refuses
// it with its error line.
#include <memory>

#include "framework/app/ui.h"
#include "framework/app/ui_info.h"

namespace Game {

struct GameViews {
    using Record = std::shared_ptr<UIInfo>;
    static Record Make(const char* bundle, const char* asset, const char* viewClass,
                       const std::shared_ptr<UIViewInfo>& preset, bool needAni, EnumMaskStatus mask) {
        return std::make_shared<UIInfo>(bundle, asset, ViewClass::Of(viewClass), preset, false, needAni, mask);
    }

    static inline const Record s_idleView =
        Make("Idle", "idleView", "Game.IdleView", UI::s_fullWindow, false, EnumMaskStatus::kNone);
    static inline const Record s_productView =
        Make("Idle", "productView", "Game.ProductView", UI::s_fullWindow, false, EnumMaskStatus::kNone);
    static inline const Record s_unlockView =
        Make("Idle", "unlockView", "Game.UnlockView", UI::s_popWin, true, EnumMaskStatus::kOnlyShow);
    static inline const Record s_loadingView =
        Make("Loading", "loadingView", "Game.LoadingView", UI::s_loading, false, EnumMaskStatus::kNone);
    static inline const Record s_levelView =
        Make("Level", "levelView", "Game.LevelView", UI::s_fullWindow, false, EnumMaskStatus::kNone);
    static inline const Record s_gameManagerView = Make("GameManager", "gameManagerView", "Game.GameManagerView",
                                                        UI::s_popWin, true, EnumMaskStatus::kTouchClose);
    static inline const Record s_resultView =
        Make("Result", "resultView", "Game.ResultView", UI::s_popWinMid, false, EnumMaskStatus::kNone);
    static inline const Record s_settingView =
        Make("Setting", "settingView", "Game.SettingView", UI::s_popWin, true, EnumMaskStatus::kOnlyShow);

    static const Record* All() {
        static const Record all[] = {s_idleView,  s_productView,     s_unlockView,  s_loadingView,
                                     s_levelView, s_gameManagerView, s_resultView, s_settingView};
        return all;
    }
    static constexpr int kCount = 8;
};

}  // namespace Game
