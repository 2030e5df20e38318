/*
 * Sells waiters one at a time and records each hire. RefreshWaiterInfo uses the number hired so
 * far as an index into the configured list, shows that entry's price and installs the handler that
 * leads to OnEmployWaiter. A successful hire refreshes again, which moves the button on to the
 * next entry.
 */
#include "game/floor/waiter_area_idle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "game/app/game_data.h"
#include "game/floor/building_mgr.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/state_log.h"
#include "game/floor/waiter.h"
#include "game/floor/waiter_area.h"
#include "game/idle/idle_mgr.h"

void WaiterAreaIdle::Enter() {
    LogStateEnter(*entity, StateID());
    RefreshWaiterInfo();
}

void WaiterAreaIdle::Execute() {
    IdleMgr* idle = IdleMgr::Instance();
    if (!idle || !idle->IsBegan || !idle->IsInIdle() || !entity->Visible) return;
    // The hired count doubles as the next list index, so any value but 0 means the hint is no
    // longer due.
    if (!idle->Data || idle->Data->EmployWaiterIndex != 0) return;
    BuildingMgr* buildings = BuildingMgr::Instance();
    LiquorCounter* counter =
        buildings ? buildings->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter) : nullptr;
    if (counter && counter->HasItemAtPoints()) entity->ShowTutorial();
}

// The handler captures this state, so it is taken off the button when the state is left.
void WaiterAreaIdle::Exit() { entity->SetEmployHandler(false, nullptr); }

void WaiterAreaIdle::RefreshWaiterInfo() {
    // Entered before the economy has begun the bar, the area waits for its Begin.
    IdleMgr* idle = IdleMgr::Instance();
    if (!idle || !idle->Data || !idle->Configuration) return;
    // A negative record counts as none hired. With three configured waiters, a count of 1 offers
    // the second entry and a count of 3 takes the "MAX" path.
    const std::int32_t hired = std::max<std::int32_t>(idle->Data->EmployWaiterIndex, 0);
    const std::vector<WaiterInfo>& infos = idle->Configuration->WaiterInfos();
    if (hired < static_cast<std::int32_t>(infos.size())) {
        // Kept as a copy, so the hire creates the same entry whose price was shown.
        _employInfo = infos[static_cast<std::size_t>(hired)];
        entity->SetEmployMoney(_employInfo.EmployPrice(), false);
        entity->SetEmployHandler(true, [this] { OnEmployWaiter(); });
        return;
    }
    entity->SetEmployMoney(0, true);
    entity->SetEmployHandler(false, nullptr);
    entity->object().SetActive(false);
}

void WaiterAreaIdle::OnEmployWaiter() {
    EmployeeMgr* employees = EmployeeMgr::Instance();
    Waiter* waiter = nullptr;
    if (employees)
        waiter = employees->CreateWaiter(_employInfo.ResPath(), entity->SpawnPosition(), entity->SpawnRotation());
    else
        engine::Console().Error(entity->name() + ": the bar scene has no EmployeeMgr");
    if (!waiter) {
        engine::Console().Error("创建服务员失败: " + _employInfo.ResPath());
        // Paid for a waiter who never came: the money goes back and the price stays.
        GameData::Instance().AddCurMoney(entity->EmployMoney());
        return;
    }
    // The hire is recorded before the refresh, which reads the count again to pick the next price.
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnWaiterEmployed(waiter);
    RefreshWaiterInfo();
}
