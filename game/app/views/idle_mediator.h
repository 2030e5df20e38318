#pragma once
// IdleMediator: the idle view's behaviour. It begins the bar on "idleStart", turns "idleReward" into the
// player's balance (stored at once; coins burst from the tapped heap while the label counts up), animates
// the experience bar towards the bar record and then pops the queued unlock notices, and reports the bar
// levels as missions.
//
//   Game::UIManager::Instance().ShowUI(IdleMediator::s_view, {}, {}, true);
//
// A scene without a bar has no IdleMgr or ProductMgr: the view then counts as not begun, shows only the
// balance and keeps the red dot hidden; the product button writes a warning and does nothing.
#include <any>
#include <cstdint>
#include <functional>
#include <gmpxx.h>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/views/game_views.h"
#include "game/app/views/view_listeners.h"

namespace Game {
class IdleView;
}

class IdleMediator : public Game::GameMediator, public std::enable_shared_from_this<IdleMediator> {
  public:
    static inline const std::string NameMediator = "IdleMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_idleView;
    // The most coins one reward flies.
    static constexpr std::int64_t kMaxCoins = 75;

    explicit IdleMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::IdleView> view;
    std::int32_t m_curLevel = 1;
    std::int32_t m_maxLevel = 1;
    std::int64_t m_curExp = 0;
    std::int64_t m_upgradeExp = 0;
    engine::tween::Tween m_pbTween;
    engine::tween::Tween m_addTween;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;
    void WinClose() override;

    void OnClickSetting();
    void OnClickProduct();

    void OnMoneyChange(const std::any& data);
    void OnIdleStart(const std::any& data);
    void OnIdleEnd(const std::any& data);
    void OnIdleLevelStart(const std::any& data);
    void OnIdleLevelEnd(const std::any& data);
    void OnIdleReward(const std::any& data);
    void OnVipOrder(const std::any& data);
    void OnShowProductRedpoint(const std::any& data);
    void OnShowIdleButtons(const std::any& data);

    void RefreshGoldUI(const mpz_class& gold);
    void RefreshProgress(bool sync);
    // Coins from `position` (world) to the balance; the money is stored at once. Without the coin template
    // the money is added at once as well.
    void PlayAddGold(std::int64_t reward, std::int32_t unit, const engine::Vector3& position,
                     std::function<void()> callback);
    // Adds `value` to the balance at once; the label counts up from the old balance after `delay`.
    void PlayAddGold(std::int64_t value, float delay, float duration);
    void KillPbTween();
    void KillAddTween();

    // The coins one reward flies: reward / unit (a unit below 2 divides by 1), within 1..kMaxCoins.
    static std::int64_t CoinCount(std::int64_t reward, std::int32_t unit);
    // The body of "idleReward" as a 64-bit integer: an int, a 64-bit integer or a decimal text; none else.
    static std::optional<std::int64_t> RewardOf(const std::any& body);
    // cur + (target - cur) * v / 1000, the product in 128 bits, truncating; v is held to 0..1000.
    static std::int64_t Towards(std::int64_t cur, std::int64_t target, int v);

  private:
    Game::ViewListeners m_listeners;
};
