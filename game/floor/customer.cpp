/*
 * Sets up a bar customer and supplies the actions and queries for its behaviour. Awake prepares
 * the animation player, creates the AI with its states and attaches the display loaded from the
 * role assets. The Do methods change pose and switch between navigation agent and obstacle, while
 * the lookup methods search the BuildingMgr for a free chair or dance seat. The customer's
 * attributes hold the chair, seat and drink it is tied to, and LeaveWithout undoes those ties
 * before sending it away.
 */
#include "game/floor/customer.h"

#include <cfloat>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/game_object_extention.h"
#include "framework/core/log.h"
#include "game/app/game_tutorial_type.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer_dancing.h"
#include "game/floor/customer_disappear.h"
#include "game/floor/customer_drinking.h"
#include "game/floor/customer_enter_waiting.h"
#include "game/floor/customer_idle.h"
#include "game/floor/customer_leave.h"
#include "game/floor/customer_ui.h"
#include "game/floor/customer_walk_pass.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/app/game_sound_mgr.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/render_order_modify.h"

// Without an IdleMgr the answer is true, so customers in a scene that has none behave as in idle.
bool CustomerInIdle() {
    const IdleMgr* idle = IdleMgr::Instance();
    return !idle || idle->IsInIdle();
}

void Customer::Awake() {
    MeshActor::Awake();
    if (engine::MeshAnimationPlayer* player = GetComponentInChildren<engine::MeshAnimationPlayer>(true)) {
        SetMeshAnimator(player);
        player->updateWhenOffscreen = true;
        player->playAutomatically = false;
        GameObjectExtention::AddMissingComponent<RenderOrderModify>(player->object())
            .Set(RenderOrderModify::EMode::Auto, true);
    }
    // The AI has to exist before the states can be registered with it, and a state must be
    // registered before ChangeState can usefully name it, as LeaveWithout does with Leave.
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<CustomerIdle>());
    AI()->RegisterState(std::make_unique<CustomerWalkPass>());
    AI()->RegisterState(std::make_unique<CustomerEnterWaiting>());
    AI()->RegisterState(std::make_unique<CustomerDrinking>());
    AI()->RegisterState(std::make_unique<CustomerDancing>());
    AI()->RegisterState(std::make_unique<CustomerLeave>());
    AI()->RegisterState(std::make_unique<CustomerDisappear>());
    if (engine::NavAgent* agent = NMAgent()) agent->updateRotation = false;
    // The obstacle starts off and is switched on by DoSit and DoDance, when the customer stays in
    // one place.
    SetObstacle(false);
    LoadView();
}

void Customer::LoadView() {
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "customer_ui");
    const engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    // A failed load is reported and leaves the customer working without a display, so View may be
    // unset and its users have to check it.
    if (!prefab) {
        engine::Console().Error(name() + ": could not load its display Role/customer_ui; it shows none");
        return;
    }
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab);
    if (!copy) return;
    // Ties the asset handle to the copy, so the prefab's asset is released with the copy and not
    // when this method returns.
    Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
    copy->transform().SetParent(&transform(), false);
    // The local values are reset after parenting, so the display sits at the customer's origin
    // whatever transform the prefab was saved with.
    copy->transform().SetLocalPosition(engine::Vector3::zero);
    copy->transform().SetLocalRotation(engine::Quaternion::identity);
    copy->transform().SetLocalScale(engine::Vector3::one);
    if (CustomerAttributes* attributes = Attributes())
        attributes->View = engine::Ref<CustomerUI>(copy->GetComponent<CustomerUI>());
}

void Customer::OnIdle() {
    MeshActor::OnIdle();
    if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(false);
}

void Customer::SetObstacle(bool on) {
    CustomerAttributes* attributes = Attributes();
    if (engine::NavObstacle* obstacle = attributes ? attributes->nmObstacle.Get() : nullptr) obstacle->SetEnabled(on);
}

void Customer::DoSit() {
    // The agent goes off before the obstacle comes on, so the customer is not steered and blocking
    // at the same time.
    if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(false);
    if (CustomerAttributes* attributes = Attributes()) CrossAni(attributes->sitAnim, 1, 0.1f, 0, nullptr);
    SetObstacle(true);
}

void Customer::DoStand() {
    if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(false);
    if (CustomerAttributes* attributes = Attributes()) CrossAni(attributes->idleAnim, 1, 0.1f, 0, nullptr);
    SetObstacle(false);
}

void Customer::DoDance() {
    if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(false);
    CustomerAttributes* attributes = Attributes();
    if (attributes && !attributes->danceAnim.empty()) {
        // danceAnim may list several animations separated by '#'. "a#b#c" splits into a, b and c,
        // and a draw of 47 picks index 47 % 3 = 2, which is c. A text without '#' gives one name,
        // so the list is never empty and the modulo is valid.
        std::vector<std::string> names;
        std::string::size_type start = 0;
        for (;;) {
            const std::string::size_type hash = attributes->danceAnim.find('#', start);
            // For the last name hash is npos; the count is then larger than what remains, and
            // substr stops at the end of the text.
            names.push_back(attributes->danceAnim.substr(start, hash - start));
            if (hash == std::string::npos) break;
            start = hash + 1;
        }
        const int r = engine::World::Current().random().Range(0, 100);
        CrossAni(names[static_cast<std::size_t>(r) % names.size()], 1, 0.1f, 0, nullptr);
    }
    SetObstacle(true);
}

// Null without an animation player, so callers have to allow for a customer with no drink point.
engine::Transform* Customer::FindDrinkPoint() {
    engine::MeshAnimationPlayer* player = MeshAnimator();
    return player ? IdleMgr::FindChild(&player->transform(), "cup") : nullptr;
}

void Customer::DoDrink(ProductItem* item) {
    if (CustomerAttributes* attributes = Attributes()) {
        attributes->DrinkItem = engine::Ref<ProductItem>(item);
        CrossAni(attributes->drinkAnim, 1, 0.1f, 0, nullptr);
    }
}

DrinksChair* Customer::GetDrinksChairInIdle() {
    BuildingMgr* buildings = BuildingMgr::Instance();
    if (!buildings) return nullptr;
    // Tables are tried in registration order and the first idle chair wins. A table is passed over
    // while locked, without an AI, or in a state other than Idle.
    for (DrinksTable* table : buildings->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable)) {
        DrinksTableAttributes* attributes = table->Attributes();
        if (!attributes || !attributes->IsUnlocked) continue;
        if (!table->AI() || table->AI()->GetCurrentState() != EDrinksTableState::Idle) continue;
        if (DrinksChair* chair = attributes->FindChairInIdle()) return chair;
    }
    return nullptr;
}

DanceSeat* Customer::GetDanceSeatInIdle() {
    BuildingMgr* buildings = BuildingMgr::Instance();
    DanceFloor* floor = buildings ? buildings->GetBuildingByType<DanceFloor>(EBuildingType::DanceFloor) : nullptr;
    // The floor itself has to be idle before its seats are considered; a missing floor, AI or
    // attributes all give null, the same answer as no free seat.
    if (!floor || !floor->AI() || floor->AI()->GetCurrentState() != EDanceFloorState::Idle) return nullptr;
    DanceFloorAttributes* attributes = floor->Attributes();
    return attributes ? attributes->FindSeatInIdle() : nullptr;
}

ECustomerState Customer::CurrentState() const { return AI() ? AI()->GetCurrentState() : ECustomerState::None; }

// True for a customer that wants a drink after dancing, whose dance time is up, and that is still
// in the Dancing state on its seat because it has no chair yet.
bool Customer::IsWaitDrinksChairWhenDancing() {
    CustomerAttributes* attributes = Attributes();
    if (!attributes || !attributes->IfDrinkAfterDance) return false;
    const DanceSeat* seat = attributes->DanceSeat.Get();
    return seat && seat->IsDanceTimeout && CurrentState() == ECustomerState::Dancing && !attributes->DrinksChair;
}

void Customer::OnClickVip() {
    CustomerAttributes* attributes = Attributes();
    if (!attributes || !attributes->IsVip()) return;
    Log::VAX("Click VIP: " + name());
    if (attributes->IsVipWaiting)
        GameTutorialMgr::Instance()->HideTutorial(GameTutorialType::ClickVipCustomer, false, -1, true);
}

void Customer::ShowVipTutorial() {
    CustomerAttributes* attributes = Attributes();
    if (!attributes || !attributes->IsVip()) return;
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    if (tutorials->IsFinished(GameTutorialType::ClickVipCustomer)) return;
    GameTutorialItem* item = tutorials->GetTutorial(GameTutorialType::ClickVipCustomer);
    // An item that is already active is being shown, so no second delayed call is started for it.
    if (!item || !item->gameObject() || item->gameObject()->activeSelf()) return;
    // The customer may be destroyed during the 0.15 s delay, so the callback keeps a reference it
    // can test and looks the tutorial item up again.
    const engine::Ref<Customer> self(this);
    engine::tween::DelayedCall(
        0.15f,
        [self] {
            GameTutorialMgr* mgr = GameTutorialMgr::Instance();
            GameTutorialItem* hint = mgr->GetTutorial(GameTutorialType::ClickVipCustomer);
            if (!self || !hint || !hint->gameObject()) return;
            // Placed one unit above the customer's position, and before ShowTutorial, so the hint
            // does not appear at its old place first.
            IdleMgr::SetUITutorialPosByWorldPos(GameTutorialType::ClickVipCustomer,
                                                self->transform().position() + engine::Vector3(0, 1, 0), true);
            mgr->ShowTutorial(GameTutorialType::ClickVipCustomer, ETutorialHideType::None, true, -1, "");
        },
        true);
}

void Customer::SetDanceArea(bool allowed) {
    engine::NavAgent* agent = NMAgent();
    if (!agent) return;
    const int index = engine::NavMesh::AreaIndex("Dance");
    if (index < 0) {
        // The flag keeps the error from being repeated on later calls.
        if (!_danceAreaReported)
            engine::Console().Error(name() + ": the navigation mesh has no area \"Dance\"; its area mask is left as it is");
        _danceAreaReported = true;
        return;
    }
    // One bit stands for one area: index 3 gives 8, so a mask of 7 becomes 15 when allowed and 15
    // goes back to 7 when not. The other areas keep their bits. Unsigned arithmetic keeps the
    // shift to bit 31 well defined.
    const unsigned bit = 1u << (index % 32);
    const unsigned mask = static_cast<unsigned>(agent->areaMask);
    agent->areaMask = static_cast<int>(allowed ? (mask | bit) : (mask & ~bit));
}

// Meant to be called repeatedly until it returns true. With beganAt 10.0, a call at 10.2 returns
// false; one at 10.3 goes on to look for the navigation mesh within 0.001 of the customer, and a
// miss also returns false and leaves the position as it is.
bool Customer::FinishStandUp(float beganAt) {
    if (engine::Time().time() - beganAt < 0.25f) return false;
    const std::optional<engine::NavSample> hit =
        engine::NavMesh::Sample(transform().position(), 0.001f, engine::NavMesh::kAllAreas);
    if (!hit) return false;
    transform().SetPosition(hit->position);
    return true;
}

void Customer::PlayPaySound() {
    // Payments made outside idle stay silent.
    if (CustomerInIdle()) GameSoundMgr::Instance()->PlayAudio(AudioType::DropMoney, 1, false, FLT_MAX);
}

void Customer::LeaveWithout(const char* partner) {
    engine::Console().Error(name() + ": its " + partner + " is gone; it leaves");
    // What it still holds is given back, so no chair or seat stays reserved for a customer gone.
    if (CustomerAttributes* attributes = Attributes()) {
        // Released only if the chair still names this customer, so a chair that has since gone to
        // someone else keeps its new guest. The seat below follows the same rule.
        if (DrinksChair* chair = attributes->DrinksChair.Get(); chair && chair->DrinksCustomer.Get() == this)
            chair->SetDrinkCustomer(nullptr);
        if (DanceSeat* seat = attributes->DanceSeat.Get(); seat && seat->DanceCustomer.Get() == this)
            seat->SetDanceCustomer(nullptr, 1, 999);
        // Cleared before the state change, so the Leave state starts with no chair or seat
        // attached.
        attributes->DrinksChair = nullptr;
        attributes->DanceSeat = nullptr;
        attributes->IsReachChair = false;
        attributes->IsReachSeat = false;
    }
    if (AI()) AI()->ChangeState(ECustomerState::Leave);
}
