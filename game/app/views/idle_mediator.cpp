/*
 * Runs the bar's idle view on events: the listeners added in InitData and two button clicks drive
 * the bar manager, the stored balance, the mission reports and the labels. A reward takes the
 * longest path: OnIdleReward stores the money, a coin burst and a label count follow, and a second
 * tween moves the experience bar. The stored balance and the bar record hold the truth, while
 * m_curExp, m_curLevel, m_upgradeExp and m_maxLevel are display copies that may lag behind during
 * a tween. RefreshProgress(true) brings these copies back into step, so each animation of the bar
 * ends with it.
 */
#include "game/app/views/idle_mediator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "engine/core/console.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_util.h"
#include "framework/app/ui_currency_collect.h"
#include "framework/app/ui_manager.h"
#include "framework/core/integer_parse.h"
#include "game/app/audio_type.h"
#include "game/app/game_data.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/views/idle_view.h"
#include "game/app/views/product_calls.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/sdk/sdk_center.h"

namespace {

// Products of 64-bit values, exact (signed 64-bit overflow is undefined).
__extension__ typedef __int128 Wide;

constexpr const char* kFlyCurrencyPath = "center/fly_currency";
constexpr float kProgressDuration = 0.5f;

// Fetches the manager afresh for each report and returns null when the centre or its manager is
// absent, so callers must test the result. `what` only completes the warning text.
AnalysisManager* Analysis(const char* what) {
    SdkCenter* centre = SdkCenter::Instance();
    AnalysisManager* manager = centre != nullptr ? centre->analysisMgr.Get() : nullptr;
    if (manager == nullptr)
        engine::Console().Warning(fmt::format("IdleMediator: no analytics manager; {} is not reported", what));
    return manager;
}

}  // namespace

IdleMediator::IdleMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

// weak_from_this() yields an empty pointer until a shared_ptr owns the mediator, so this
// registration cannot move into the constructor.
void IdleMediator::InitData() {
    const std::weak_ptr<IdleMediator> self = weak_from_this();
    m_listeners.Add("moneyChangeNotify", self, &IdleMediator::OnMoneyChange);
    m_listeners.Add("idleStart", self, &IdleMediator::OnIdleStart);
    m_listeners.Add("idleEnd", self, &IdleMediator::OnIdleEnd);
    m_listeners.Add("idleLevelStart", self, &IdleMediator::OnIdleLevelStart);
    m_listeners.Add("idleLevelEnd", self, &IdleMediator::OnIdleLevelEnd);
    m_listeners.Add("idleReward", self, &IdleMediator::OnIdleReward);
    m_listeners.Add("vipOrder", self, &IdleMediator::OnVipOrder);
    m_listeners.Add("showProductRedpoint", self, &IdleMediator::OnShowProductRedpoint);
    m_listeners.Add("showIdleButtons", self, &IdleMediator::OnShowIdleButtons);
}

// Listeners go first, so no later "idleReward" can start a new tween once both have been killed.
void IdleMediator::WinClose() {
    m_listeners.RemoveAll();
    KillPbTween();
    KillAddTween();
}

// Draws the state that was reached before the view opened, since events sent earlier were not
// heard. The experience bar waits until the bar has begun, and the red dot handler ignores its
// argument, so an empty one will do.
void IdleMediator::BindUIData() {
    RefreshGoldUI(GameData::Instance().GetCurMoney());
    if (IdleMgr* idle = IdleMgr::Instance(); idle != nullptr && idle->IsBegan) RefreshProgress(true);
    OnShowProductRedpoint({});
}

void IdleMediator::BindUIEvent() {
    if (!view) return;
    Game::BindClick(view->m_btn_set, weak_from_this(), &IdleMediator::OnClickSetting);
    Game::BindClick(view->m_btn_product, weak_from_this(), &IdleMediator::OnClickProduct);
}

void IdleMediator::OnClickSetting() {
    GameData::Instance().AudioEffectButton();
    Game::UIManager::Instance().ShowUI(Game::GameViews::s_settingView);
}

void IdleMediator::OnClickProduct() {
    IdleMgr* idle = IdleMgr::Instance();
    ProductMgr* products = ProductMgr::Instance();
    // Tested before anything is closed: without a bar the player keeps the idle view instead of
    // landing in an empty production view.
    if (idle == nullptr || products == nullptr) {
        engine::Console().Warning("IdleMediator: no bar here (no idle or product manager); production is not entered");
        return;
    }
    GameTutorialMgr::Instance()->HideTutorial("ClickProductButton", false, -1, false);
    GameSoundMgr::Instance()->PlayAudio(AudioType::ClickProductBtn, 1, false, FLT_MAX);
    Game::UIManager::Instance().CloseUI(s_view);
    Game::UIManager::Instance().ShowUI(Game::GameViews::s_productView, {}, {}, true);
    // The managers are scene objects: the calls above may not remove them, but read them afresh anyway.
    if (ProductMgr* mgr = ProductMgr::Instance()) Game::ProductCalls::Enter(*mgr);
    if (IdleMgr* mgr = IdleMgr::Instance()) mgr->PopUnlockInfo();
}

void IdleMediator::OnMoneyChange(const std::any&) { RefreshGoldUI(GameData::Instance().GetCurMoney()); }

void IdleMediator::OnIdleStart(const std::any&) {
    IdleMgr* idle = IdleMgr::Instance();
    if (idle == nullptr) {
        engine::Console().Warning("IdleMediator: \"idleStart\" with no idle manager; no bar begins");
        return;
    }
    idle->Begin(GameData::Instance().GetCurId());
}

void IdleMediator::OnIdleEnd(const std::any&) {}

void IdleMediator::OnVipOrder(const std::any&) {}

// The body must hold exactly an int; for another type, or an empty body, any_cast gives null and
// nothing is reported. A mission whose start type is "retry" is not started again. Level 3 is
// reported under the name "ReachLevel3", with the balance as decimal text because it may exceed 64
// bits.
void IdleMediator::OnIdleLevelStart(const std::any& data) {
    const int* level = std::any_cast<int>(&data);
    if (level == nullptr) return;
    AnalysisManager* analysis = Analysis("the level start");
    if (analysis == nullptr) return;
    const int missionId = *level;
    const std::string type = analysis->GetMissionStartType(missionId);
    if (type == "retry") return;
    AnalysisArgs args;
    args["missionStartedType"] = type;
    args["balance"] = GameData::Instance().GetCurMoney().get_str();
    args["missionName"] = fmt::format("ReachLevel{0}", missionId);
    analysis->StartMission(missionId, args);
}

void IdleMediator::OnIdleLevelEnd(const std::any&) {
    if (AnalysisManager* analysis = Analysis("the level end")) analysis->FinishMission();
}

// The event is only a prompt: whether the arrow shows is worked out from the product manager at
// this moment, never from the body.
void IdleMediator::OnShowProductRedpoint(const std::any&) {
    if (!view || !view->m_img_arrow) return;
    const ProductMgr* products = ProductMgr::Instance();
    view->m_img_arrow->object().SetActive(products != nullptr && Game::ProductCalls::IsProductPicking(*products));
}

// Takes a bool and nothing else; an int 1, for instance, does not match and leaves the button as
// it is.
void IdleMediator::OnShowIdleButtons(const std::any& data) {
    const bool* show = std::any_cast<bool>(&data);
    if (show == nullptr || !view || !view->m_btn_product) return;
    view->m_btn_product->object().SetActive(*show);
}

// any_cast matches exact types without conversion, so long and long long are both tried, whichever
// of them std::int64_t happens to be. A string literal put into std::any is stored as const char*,
// hence the last case, whose null test must come before the text is parsed.
std::optional<std::int64_t> IdleMediator::RewardOf(const std::any& body) {
    if (const auto* v = std::any_cast<int>(&body)) return *v;
    if (const auto* v = std::any_cast<long>(&body)) return static_cast<std::int64_t>(*v);
    if (const auto* v = std::any_cast<long long>(&body)) return static_cast<std::int64_t>(*v);
    if (const auto* v = std::any_cast<std::string>(&body)) return Lum::TryParseInt64(*v);
    if (const auto* v = std::any_cast<const char*>(&body); v != nullptr && *v != nullptr)
        return Lum::TryParseInt64(*v);
    return std::nullopt;
}

std::int64_t IdleMediator::Towards(std::int64_t cur, std::int64_t target, int v) {
    v = std::clamp(v, 0, 1000);
    // The difference of two 64-bit values can itself exceed 64 bits, so the widening comes before
    // the subtraction. From 200 to 100 at v = 333 the step is -33.3, cut to -33, giving 167; at
    // 1000 the result is exactly the target.
    const Wide step = (static_cast<Wide>(target) - cur) * v / 1000;
    // Between cur and target, so within the 64-bit range.
    return static_cast<std::int64_t>(cur + step);
}

// With unit 10, a reward of 250 flies 25 coins, 5 flies 1 and 10000 is held to 75. Replacing units
// below 2 also keeps zero out of the division.
std::int64_t IdleMediator::CoinCount(std::int64_t reward, std::int32_t unit) {
    const std::int64_t divisor = unit < 2 ? 1 : unit;
    return std::clamp<std::int64_t>(reward / divisor, 1, kMaxCoins);
}

void IdleMediator::OnIdleReward(const std::any& data) {
    // Stops the running bar tween before anything else, as it would go on writing m_curExp towards
    // an outdated target.
    KillPbTween();
    const std::optional<std::int64_t> reward = RewardOf(data);
    if (!reward || *reward <= 0) {
        // The tween just stopped may have left the bar halfway, so it is redrawn from the record.
        RefreshProgress(true);
        return;
    }
    IdleMgr* idle = IdleMgr::Instance();
    if (idle == nullptr || !idle->RewardPoint) {
        GameData::Instance().AddCurMoney(mpz_class(static_cast<long>(*reward)));
    } else {
        const std::int32_t unit = idle->Configuration ? idle->Configuration->UnitMoney() : 1;
        PlayAddGold(*reward, unit, idle->RewardPoint->position(), {});
    }
    // At the top level there is no progress to animate. Both levels start at 1, so this also
    // returns until a first sync has filled them in.
    if (idle == nullptr || !idle->Data || m_curLevel >= m_maxLevel) return;

    // Experience is only read here, not added: the record as it stands now is the target of the
    // tween.
    const std::int64_t tarExp = idle->Data->Exp;
    const std::int32_t tarLevel = idle->Data->Level;
    const std::weak_ptr<IdleMediator> weak = weak_from_this();
    m_pbTween = engine::tween::ValueInt(0, 1000, kProgressDuration, [weak, tarExp, tarLevel](int v) {
        auto self = weak.lock();
        if (!self) return;
        // Each step starts from the value the last one left, so the bar closes in faster than
        // linearly: from 100 to 200, v = 500 gives 150 and a following v = 600 gives 180, not 160.
        self->m_curExp = Towards(self->m_curExp, tarExp, v);
        // On reaching the old threshold the display jumps straight to the final level, even across
        // several levels, and takes the manager's current threshold with it.
        if (self->m_curExp >= self->m_upgradeExp) {
            self->m_curLevel = tarLevel;
            if (IdleMgr* mgr = IdleMgr::Instance()) self->m_upgradeExp = mgr->UpgradeExp;
        }
        self->RefreshProgress(false);
    });
    m_pbTween.OnComplete([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_pbTween = {};
        // Syncs with the record, which may have changed since the target was captured; unlock
        // notices wait until the bar has arrived.
        self->RefreshProgress(true);
        if (IdleMgr* mgr = IdleMgr::Instance()) mgr->PopUnlockInfo();
    });
}

void IdleMediator::RefreshGoldUI(const mpz_class& gold) {
    if (view && view->m_lbl_gold) view->m_lbl_gold->SetText(GameUtil::FormatCurrencyNum(gold));
}

// With `sync` the display copies are first reloaded from the bar record; without it the values set
// by the running tween are drawn.
void IdleMediator::RefreshProgress(bool sync) {
    IdleMgr* idle = IdleMgr::Instance();
    if (sync) {
        // Not begun (or no bar here): nothing of the bar to show.
        if (idle == nullptr || !idle->Data) return;
        m_maxLevel = idle->MaxLevel;
        m_upgradeExp = idle->UpgradeExp;
        m_curExp = idle->Data->Exp;
        m_curLevel = idle->Data->Level;
    }
    if (!view) return;
    if (view->m_lbl_curr_level) view->m_lbl_curr_level->SetText(std::to_string(m_curLevel));
    if (m_curLevel < m_maxLevel) {
        // Progress is shown within the level: at level 3 with GetUpgradeExp(2) = 100, a threshold
        // of 250 and 160 experience, the label reads 60/150 and the fill is 0.4. After a jump
        // across levels m_curExp can still lie below the new base, which shows as 0. A total of
        // zero or less becomes 1, so the fill never divides by zero.
        const Wide base = idle != nullptr ? idle->GetUpgradeExp(m_curLevel - 1) : 0;
        const Wide shownWide = m_curExp - base;
        const Wide totalWide = m_upgradeExp - base;
        const std::int64_t shown = shownWide > 0 ? static_cast<std::int64_t>(shownWide) : 0;
        const std::int64_t total = totalWide > 0 ? static_cast<std::int64_t>(totalWide) : 1;
        if (view->m_lbl_next_level) view->m_lbl_next_level->SetText(std::to_string(m_curLevel + 1));
        if (view->m_lbl_progress) view->m_lbl_progress->SetText(fmt::format("{0}/{1}", shown, total));
        if (view->m_img_progress)
            view->m_img_progress->SetFillAmount(static_cast<float>(shown) / static_cast<float>(total));
    } else {
        if (view->m_lbl_next_level) view->m_lbl_next_level->SetText("MAX");
        if (view->m_lbl_progress) view->m_lbl_progress->SetText("");
        if (view->m_img_progress) view->m_img_progress->SetFillAmount(1);
    }
}

void IdleMediator::PlayAddGold(std::int64_t reward, std::int32_t unit, const engine::Vector3& position,
                               std::function<void()> callback) {
    UICurrencyCollect* flyTemplate = view ? view->m_fly_currency.Get() : nullptr;
    engine::Transform* parent = flyTemplate != nullptr ? flyTemplate->transform().parent() : nullptr;
    if (flyTemplate == nullptr || parent == nullptr) {
        engine::Console().Error(fmt::format("IdleMediator: no coin template {}; the money is added at once",
                                            kFlyCurrencyPath));
        GameData::Instance().AddCurMoney(mpz_class(static_cast<long>(reward)));
        if (callback) callback();
        return;
    }
    const engine::Ref<engine::SceneObject> clone =
        engine::Instantiate(engine::Ref<engine::SceneObject>(flyTemplate->object()), flyTemplate->transform());
    UICurrencyCollect* collect = clone ? clone->GetComponent<UICurrencyCollect>() : nullptr;
    if (collect == nullptr) {
        if (clone) engine::Destroy(*clone);
        engine::Console().Error(fmt::format("IdleMediator: the coin template {} did not copy; the money is added "
                                            "at once",
                                            kFlyCurrencyPath));
        GameData::Instance().AddCurMoney(mpz_class(static_cast<long>(reward)));
        if (callback) callback();
        return;
    }
    // The local pose is relative to the current parent, so it is reset before SetParent moves the
    // clone beside the template.
    engine::Transform& t = clone->transform();
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(engine::Vector3::one);
    t.SetParent(parent, true);

    // The label starts counting when the first coin can arrive and ends with the last: stop 0.5,
    // minimum 1 and maximum 1.5 give a delay of 1.5 and a duration of 0.5.
    const float delay = collect->timeToStop + collect->minTimeToCollect;
    const float duration = std::max(0.0f, collect->maxTimeToCollect - collect->minTimeToCollect);
    PlayAddGold(reward, delay, duration);

    // Placement is optional: if the camera, a rectangle or the conversion fails, the coins fly
    // from the reset pose and the money is already stored.
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreen(position);
        engine::RectTransform* parentRect = parent->object().GetComponent<engine::RectTransform>();
        engine::RectTransform* ownRect = clone->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = parent->object().GetComponentInParent<engine::Canvas>();
        engine::Vector2 local;
        if (parentRect != nullptr && ownRect != nullptr &&
            engine::RectUtility::ScreenToLocalPointInRect(
                *parentRect, engine::Vector2(screen.x, screen.y),
                canvas != nullptr ? engine::UiRaycast::EventCamera(*canvas) : nullptr, local))
            ownRect->SetAnchoredPosition(local);
    }

    collect->cnt = static_cast<int>(CoinCount(reward, unit));
    // The callback holds the clone and not the mediator, so it can clean up after the view has
    // gone.
    collect->PlayCurrencyFly([clone, callback = std::move(callback)] {
        if (clone) engine::Destroy(*clone);
        if (callback) callback();
    });
}

void IdleMediator::PlayAddGold(std::int64_t value, float delay, float duration) {
    // An interrupted count loses no money: its value was stored at the start, so `from` already
    // includes it.
    KillAddTween();
    GameData& data = GameData::Instance();
    const mpz_class from = data.GetCurMoney();
    data.AddCurMoney(mpz_class(static_cast<long>(value)));
    // Written after the store, so a balance notice sent meanwhile cannot leave the new amount on
    // the label before the count begins.
    RefreshGoldUI(from);
    const std::weak_ptr<IdleMediator> weak = weak_from_this();
    m_addTween = engine::tween::ValueInt(0, 1000, duration, [weak, from, value](int n) {
        auto self = weak.lock();
        if (!self) return;
        GameShakeMgr::Instance()->Shake(4, false);
        // For a value of 250, n = 500 adds 125 to the old balance on the label.
        const Wide part = static_cast<Wide>(value) * std::clamp(n, 0, 1000) / 1000;
        self->RefreshGoldUI(from + mpz_class(static_cast<long>(part)));
    });
    m_addTween.SetDelay(delay).SetEase(engine::tween::Ease::Linear).OnComplete([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_addTween = {};
        // Ends on the stored balance rather than from + value, as money may have been spent or
        // earned during the count.
        self->RefreshGoldUI(GameData::Instance().GetCurMoney());
    });
}

// Harmless without a tween and when called twice, because the handle is emptied each time.
void IdleMediator::KillPbTween() {
    if (m_pbTween) m_pbTween.Kill(false);
    m_pbTween = {};
}

void IdleMediator::KillAddTween() {
    if (m_addTween) m_addTween.Kill(false);
    m_addTween = {};
}
