#pragma once
// MoneyHeap: a drinks table's or dance seat's pile of uncollected money. The total is told to the economy
// (IdleMgr::OnTableMoneyChanged) on every addition.
//
//   heap.Init(table.ID(), saved.money, config.UnitMoney());   // saved money is added when the heap starts
//   heap.AddMoney(120);                                        // 0 or less: refused with a warning
#include <cstdint>

#include "engine/core/component.h"

class MoneyHeap : public engine::Component {
  public:
    // Sets the table id, clears the total, remembers `money` for the heap's start and the coin unit (below 2
    // counts as 1). After the heap has started the remembered money is added at once.
    void Init(std::int32_t id, std::int64_t money, std::int32_t unit);
    void AddMoney(std::int64_t price);

    std::int32_t TableID() const { return tableId_; }
    std::int64_t TotalPrice() const { return totalPrice_; }
    std::int32_t Unit() const { return unit_; }

    void Start() override;

  private:
    void AddRemembered();

    std::int32_t tableId_ = 0;
    std::int64_t totalPrice_ = 0;
    std::int64_t remembered_ = 0;
    std::int32_t unit_ = 1;
    bool started_ = false;
};
