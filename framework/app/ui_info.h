#pragma once
// Game::UIInfo: one window kind. The record is shared and compared by identity; while the window exists
// it also holds the window's runtime state (binder, objects, view).
//
//   static inline auto s_shopView = std::make_shared<Game::UIInfo>(
//       "Shop", "shopView", Game::ViewClass::Of("Game.ShopView"), UI::s_popWin, false, true,
//       Game::EnumMaskStatus::kOnlyShow);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_view.h"
#include "framework/app/ui_view_info.h"
#include "framework/app/view_binder.h"

namespace Game {

enum class EnumMaskStatus { kNone = 0, kOnlyShow = 1, kTouchClose = 2, kTouchCloseAlpha = 3 };

// A GameView subclass by its registered full name ("Ns.Class"): the cache key, the mask's short name and,
// through the type registry, its factory.
struct ViewClass {
    std::string fullName;

    static ViewClass Of(std::string fullName) { return ViewClass{std::move(fullName)}; }
    std::string_view shortName() const;
    // A new view of the class; none (with a console error) when it is not a registered GameView.
    std::shared_ptr<Lum::GameView> Create() const;
    bool operator==(const ViewClass&) const = default;
};

struct UIInfo {
    std::string assetBundle;
    std::string assetName;
    std::shared_ptr<UIViewInfo> info;
    ViewClass viewClass;
    engine::Ref<Lum::ViewBinder> gameView;
    engine::Ref<engine::SceneObject> uiObj;
    engine::Ref<engine::SceneObject> maskObj;
    EnumMaskStatus maskStatus = EnumMaskStatus::kNone;
    bool needAni = false;
    bool fullScreenWindow = false;
    bool IsCommon = false;
    std::vector<std::shared_ptr<UIInfo>> linkUI;
    // The view made for the window, kept while the window exists.
    std::shared_ptr<Lum::GameView> view;

    UIInfo(std::string bundle, std::string asset, ViewClass cls, std::shared_ptr<UIViewInfo> viewInfo,
           bool fullScreen = false, bool ani = false, EnumMaskStatus mask = EnumMaskStatus::kNone,
           std::vector<std::shared_ptr<UIInfo>> uiInfos = {}, bool isCommon = false);

    // Drops the runtime state (binder, objects, view).
    void ClearRuntime();
};

}  // namespace Game
