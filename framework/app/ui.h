#pragma once
// UI: the framework's window behaviours and the records of its own windows. The toast record names the
// bundle "Alert" and the alert record "Toast"; records' bundle names are never read (each view loads its
// own template).
#include <memory>

#include "framework/app/ui_info.h"
#include "framework/app/ui_view_info.h"

struct UI {
    using L = UILayer;
    static std::shared_ptr<UIViewInfo> Preset(UIViewType t, L l, UIAddMode a, UICloseMode c) {
        return std::make_shared<UIViewInfo>(t, l, a, c);
    }

    static inline const auto s_loading =
        Preset(UIViewType::FullView, L::HighLayer, UIAddMode::Replace, UICloseMode::Hide);
    static inline const auto s_story =
        Preset(UIViewType::FullView, L::MidLayer, UIAddMode::Replace, UICloseMode::Hide);
    static inline const auto s_chat =
        Preset(UIViewType::Fix, L::MidLayer, UIAddMode::Replace, UICloseMode::Hide);
    static inline const auto s_tip =
        Preset(UIViewType::Fix, L::HighLayer, UIAddMode::Stack, UICloseMode::Recycle);
    static inline const auto s_bg =
        Preset(UIViewType::Fix, L::LowLayer, UIAddMode::Stack, UICloseMode::PopWin);
    static inline const auto s_fullWindow =
        Preset(UIViewType::FullView, L::MidLayer, UIAddMode::Replace, UICloseMode::PopWin);
    static inline const auto s_popWin =
        Preset(UIViewType::Window, L::HighLayer, UIAddMode::Stack, UICloseMode::PopWin);
    static inline const auto s_popFullWin =
        Preset(UIViewType::FullView, L::MidLayer, UIAddMode::Stack, UICloseMode::PopWin);
    static inline const auto s_popAllWin =
        Preset(UIViewType::Window, L::MidLayer, UIAddMode::Stack, UICloseMode::PopAll);
    static inline const auto s_topWin =
        Preset(UIViewType::Window, L::HighestLayer, UIAddMode::Stack, UICloseMode::PopWin);
    static inline const auto s_popWinMid =
        Preset(UIViewType::Window, L::MidLayer, UIAddMode::Stack, UICloseMode::PopWin);

    static inline const auto s_updateInfo =
        std::make_shared<Game::UIInfo>("Update", "updateView", Game::ViewClass::Of("UpdateView"),
                                       s_fullWindow, false, false, Game::EnumMaskStatus::kNone);
    static inline const auto s_toastView =
        std::make_shared<Game::UIInfo>("Alert", "toastView", Game::ViewClass::Of("ToastView"), s_popWin,
                                       false, false, Game::EnumMaskStatus::kNone);
    static inline const auto s_alertView =
        std::make_shared<Game::UIInfo>("Toast", "alertView", Game::ViewClass::Of("AlertView"), s_popWin,
                                       false, false, Game::EnumMaskStatus::kOnlyShow);
    // Declared and left empty; the update mediators read it.
    static inline const std::shared_ptr<Game::UIInfo> s_loginView;

    // Drops the runtime state the framework's records hold. Test fixtures only.
    static void ResetForTests() {
        for (const auto& record : {s_updateInfo, s_toastView, s_alertView}) record->ClearRuntime();
    }
};
