#pragma once
// DrinksTableAttributes: a drinks table's authored values, its purchase state and its chairs.
//
//   if (DrinksChair* chair = table.Attributes()->FindChairInIdle()) chair->...;   // first without a customer
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "game/floor/actor_attributes.h"

class DrinksChair;
class DrinksTable;
class MoneyHeap;
class TimeCounter;

class DrinksTableAttributes : public BuildingAttributes {
  public:
    std::int32_t _id = 1;  // key of the table's saved data
    engine::Ref<engine::Transform> modelPoint;
    engine::Ref<MoneyHeap> moneyHeap;
    engine::Ref<engine::Animator> showAnimator;
    std::string showAniName = "show";
    engine::Ref<TimeCounter> _timeCounter;  // template, copied once per chair
    engine::Ref<engine::Transform> viewPoint;
    engine::Ref<engine::Button> btnUnlock;
    engine::Ref<engine::Text> txtUnlockMoney;
    std::int32_t unlockMoney = 150;
    bool IsShowUI = false;
    bool IsUnlocked = false;
    std::vector<engine::Ref<DrinksChair>> _drinksChairs;  // in the order found under modelPoint

    std::int32_t ID() const { return _id; }
    int GetChairCount() const { return static_cast<int>(_drinksChairs.size()); }
    // None for an index outside the list.
    DrinksChair* GetDrinksChiar(int index) const;
    DrinksChair* FindChairInIdle() const;
    // Collects the active chairs under modelPoint, each with its own hidden copy of the time counter.
    void InitDrinksChairs(DrinksTable* table);
    // Writes the price label as the purchase button shows it.
    void EdtRefreshUnlockMoney();
};
