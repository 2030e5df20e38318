/*
 * Keeps a table hidden until IsShowUI is set, then offers the purchase once per entry.
 */
#include "game/floor/drinks_table_lock.h"

#include "game/floor/building_mgr.h"
#include "game/floor/drinks_table.h"
#include "game/floor/state_log.h"
#include "game/idle/idle_mgr.h"

void DrinksTableLock::Enter() {
    LogStateEnter(*entity, StateID());
    entity->ShowModel(false);
    entity->ShowUI(false, nullptr);
    _isUnlockVisible = false;
}

void DrinksTableLock::Execute() {
    DrinksTableAttributes* attributes = entity->Attributes();
    // The flag stops Execute from setting the handler again on each later step.
    if (!attributes || !attributes->IsShowUI || _isUnlockVisible) return;
    entity->ShowUI(true, [this] { OnUnlock(); });
    _isUnlockVisible = true;
}

void DrinksTableLock::OnUnlock() {
    // Set before the change to Idle, whose ShowUI would otherwise keep the purchase button active.
    if (DrinksTableAttributes* attributes = entity->Attributes()) attributes->IsUnlocked = true;
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnDrinksTableUnlocked(entity);
    if (BuildingMgr* mgr = BuildingMgr::Instance()) mgr->ShowNextDrinksTable();
    entity->AI()->ChangeState(EDrinksTableState::Idle);
}
