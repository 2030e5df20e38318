/*
 * Runs the hiring spot for waiters: it shows a price, takes payment on a click and recreates the
 * waiters already hired. Awake wires the button and hides the UI. Begin does nothing until the
 * economy's data and configuration exist, so it has to be called after they do. SetEmployMoney and
 * SetEmployHandler store the price and the hire action that OnClickEmploy then uses.
 */
#include "game/floor/waiter_area.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_util.h"
#include "game/app/game_tutorial_type.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/floor_purchase.h"
#include "game/floor/waiter.h"
#include "game/floor/waiter_area_idle.h"
#include "game/idle/idle_mgr.h"

void WaiterArea::Awake() {
    Building::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<WaiterAreaIdle>());
    WaiterAreaAttributes* attributes = Attributes();
    if (attributes && attributes->btnEmploy) {
        // Remembers the very button subscribed to: the callback captures this, so OnDestroy has to
        // remove it from that same button.
        _clickButton = attributes->btnEmploy;
        _clickToken = _clickButton->onClick.Add([this] { OnClickEmploy(); });
    }
    if (!attributes || !attributes->waiterPoint)
        engine::Console().Error(name() + ": the waiter area has no waiterPoint, waiters appear at the area itself");
    // Hidden until Begin finds hired waiters or another caller shows it.
    SetVisible(false);
}

void WaiterArea::OnDestroy() {
    // The button may be destroyed first; the Ref then gives null and there is nothing to
    // unsubscribe from.
    if (engine::Button* button = _clickButton.Get()) button->onClick.Remove(_clickToken);
    _clickButton = nullptr;
    _handler = nullptr;
}

engine::Vector3 WaiterArea::SpawnPosition() {
    WaiterAreaAttributes* attributes = Attributes();
    return attributes && attributes->waiterPoint ? attributes->waiterPoint->position() : transform().position();
}

engine::Quaternion WaiterArea::SpawnRotation() {
    WaiterAreaAttributes* attributes = Attributes();
    return attributes && attributes->waiterPoint ? attributes->waiterPoint->rotation() : transform().rotation();
}

void WaiterArea::Begin() {
    IdleMgr* idle = IdleMgr::Instance();
    if (!idle || !idle->Data || !idle->Configuration) return;
    // The state was entered before the economy had begun; the price is read again now that it has.
    if (auto* state = dynamic_cast<WaiterAreaIdle*>(AI() ? AI()->CurrentState() : nullptr)) state->RefreshWaiterInfo();
    const std::int32_t hired = idle->Data->EmployWaiterIndex;
    const std::vector<WaiterInfo>& infos = idle->Configuration->WaiterInfos();
    const auto configured = static_cast<std::int32_t>(infos.size());
    if (hired > 0) {
        SetVisible(true);
        EmployeeMgr* employees = EmployeeMgr::Instance();
        if (!employees) engine::Console().Error(name() + ": the bar scene has no EmployeeMgr, hired waiters are not restored");
        struct Drawn {
            engine::Ref<engine::Transform> point;
            engine::Vector3 position;
        };
        // Lives on the heap and is shared with the creation callbacks, which may run after Begin
        // has returned.
        auto shared = std::make_shared<Drawn>();
        // Bounded by both counts: with 7 hired and 5 configured, five waiters are requested and
        // infos is not indexed past its end.
        for (std::int32_t i = 0; employees && i < hired && i < configured; ++i) {
            engine::Transform* point = nullptr;
            engine::Vector3 position;
            // The point drawn for the previous waiter goes into the next draw; on the first pass
            // it is null.
            idle->RandomWayPosition(SpawnPosition(), shared->point.Get(), point, position);
            shared->point = engine::Ref<engine::Transform>(point);
            shared->position = position;
            // Too few way points give none: that waiter starts at the spawn point instead.
            const engine::Vector3 at = point ? position : SpawnPosition();
            const engine::Quaternion rotation = point ? point->rotation() : SpawnRotation();
            const std::string path = infos[static_cast<std::size_t>(i)].ResPath();
            employees->CreateWaiterAsync(path, at, rotation, [shared, path](Waiter* waiter) {
                if (!waiter) {
                    engine::Console().Error("服务员创建失败：" + path);
                    return;
                }
                if (WaiterAttributes* attributes = waiter->Attributes()) {
                    attributes->FreeTargetPoint = shared->point;
                    attributes->FreeTargetPosition = shared->position;
                }
            });
        }
    }
    // Nobody is left to hire, for example 5 hired of 5 configured, so the whole area object is
    // switched off, even if it was made visible above.
    if (hired >= configured) object().SetActive(false);
}

// Toggles only the UI object; the area's own object stays as it is. Visible records the request
// even when there is no uiPoint.
void WaiterArea::SetVisible(bool visible) {
    Visible = visible;
    WaiterAreaAttributes* attributes = Attributes();
    if (attributes && attributes->uiPoint) attributes->uiPoint->object().SetActive(visible);
}

void WaiterArea::OnClickEmploy() {
    // A negative price means none has been set, so the click ends before any payment is tried.
    if (_money < 0) {
        engine::Console().Error("未设置雇佣价格！");
        return;
    }
    if (!FloorPurchase::TryPay(_money, transform().position())) return;
    if (!_handler) return;
    // The hire refreshes the price, which replaces _handler while it runs.
    const Handler handler = _handler;
    handler();
}

// max affects only the label, which then reads MAX; money is stored either way and is what the
// next click charges.
void WaiterArea::SetEmployMoney(std::int32_t money, bool max) {
    _money = money;
    WaiterAreaAttributes* attributes = Attributes();
    if (attributes && attributes->txtMoney)
        attributes->txtMoney->SetText(max ? std::string("MAX") : "$" + GameUtil::FormatCurrencyNum(money));
}

void WaiterArea::SetEmployHandler(bool enable, Handler handler) {
    WaiterAreaAttributes* attributes = Attributes();
    if (attributes && attributes->btnEmploy) attributes->btnEmploy->SetEnabled(enable);
    // Disabling drops the action even if the caller passed one.
    _handler = enable ? std::move(handler) : nullptr;
}

void WaiterArea::ShowTutorial() {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    GameTutorialItem* item = tutorials ? tutorials->GetTutorial(GameTutorialType::ClickEmployeWaiter) : nullptr;
    // An active item means the hint is already up, so it is not started a second time.
    if (!item || !item->gameObject() || item->gameObject()->activeSelf()) return;
    engine::Ref<WaiterArea> self(this);
    engine::tween::DelayedCall(0.15f, [self] {
        // Everything is looked up again because the manager, the item or this area may be gone
        // once the 0.15 delay has passed; self is a Ref and then tests false.
        GameTutorialMgr* mgr = GameTutorialMgr::Instance();
        GameTutorialItem* hint = mgr ? mgr->GetTutorial(GameTutorialType::ClickEmployeWaiter) : nullptr;
        if (!hint || !hint->gameObject() || !self) return;
        IdleMgr::SetUITutorialPosByWorldPos(GameTutorialType::ClickEmployeWaiter, self->transform().position(), true);
        mgr->ShowTutorial(*hint, ETutorialHideType::None, true, -1, "");
    });
}
