#pragma once
// ProductMediator: the product view's behaviour: the balance, the extra shelf slot for sale (shown only
// while affordable), the shop button back to the bar, the shop tutorial and shake, and the fly point handed
// to the production manager 0.1 s (real time) after each opening, once the layout has settled.
//
//   Game::UIManager::Instance().ShowUI(ProductMediator::s_view, {}, {}, true);
#include <any>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"
#include "game/app/views/view_listeners.h"

namespace Game {
class ProductView;
}

class ProductMediator : public Game::GameMediator, public std::enable_shared_from_this<ProductMediator> {
  public:
    static inline const std::string NameMediator = "ProductMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_productView;
    static constexpr float kFlyPointDelay = 0.1f;

    explicit ProductMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::ProductView> view;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;
    void WinClose() override;

    void RefreshGoldUI();
    void RefreshMaxBtn();
    void OnClickSetting();
    void OnClickMax();
    void OnClickShop();
    void OnMoneyChange(const std::any& data);
    void OnShowShopTutorial(const std::any& data);
    void OnPlayShopShake(const std::any& data);
    void OnShowIdleButtons(const std::any& data);

  private:
    Game::ViewListeners m_listeners;
};
