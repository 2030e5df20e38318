#include "game/idle/money_heap.h"

#include "engine/core/console.h"
#include "game/idle/idle_mgr.h"

void MoneyHeap::Init(std::int32_t id, std::int64_t money, std::int32_t unit) {
    tableId_ = id;
    totalPrice_ = 0;
    remembered_ = money;
    unit_ = unit < 2 ? 1 : unit;
    if (started_) AddRemembered();
}

void MoneyHeap::Start() {
    started_ = true;
    AddRemembered();
}

void MoneyHeap::AddRemembered() {
    const std::int64_t money = remembered_;
    remembered_ = 0;
    if (money > 0) AddMoney(money);
}

void MoneyHeap::AddMoney(std::int64_t price) {
    if (price <= 0) {
        engine::Console().Warning("增加的金币值需要大于0");
        return;
    }
    totalPrice_ += price;
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnTableMoneyChanged(tableId_, totalPrice_);
}
