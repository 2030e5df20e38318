/*
 * Builds and hands out a table's chair list. InitDrinksChairs fills it once the authored
 * references prove present, giving each listed chair its table and a time counter of its own; the
 * lookups then read that list.
 */
#include "game/floor/drinks_table_attributes.h"

#include "game/floor/drinks_chair.h"

#include <vector>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_util.h"
#include "game/floor/drinks_table.h"
#include "game/idle/time_counter.h"

DrinksChair* DrinksTableAttributes::GetDrinksChiar(int index) const {
    if (index < 0 || index >= GetChairCount()) return nullptr;
    return _drinksChairs[static_cast<std::size_t>(index)].Get();
}

// Goes through the chairs in list order and skips empty references, so null means no chair is
// listed or each live one is taken.
DrinksChair* DrinksTableAttributes::FindChairInIdle() const {
    for (const auto& ref : _drinksChairs)
        if (DrinksChair* chair = ref.Get(); chair && !chair->DrinksCustomer) return chair;
    return nullptr;
}

void DrinksTableAttributes::InitDrinksChairs(DrinksTable* table) {
    // Emptied before the checks, so a failed setup leaves no chairs from an earlier call.
    _drinksChairs.clear();
    TimeCounter* counter = _timeCounter.Get();
    // The template is hidden even when the setup fails below; only its copies serve chairs.
    if (counter) counter->object().SetActive(false);
    if (!modelPoint || !counter || !moneyHeap) {
        engine::Console().Error(name() + ": a drinks table needs modelPoint, a time counter template and a money heap; no chairs");
        return;
    }
    const std::vector<DrinksChair*> found = modelPoint->object().GetComponentsInChildren<DrinksChair>(false);
    for (DrinksChair* chair : found) {
        if (!chair->customerPoint || !chair->waiterPoint) {
            engine::Console().Error(chair->name() + ": a drinks chair needs customerPoint and waiterPoint; left out");
            continue;
        }
        chair->DrinksTable = engine::Ref<DrinksTable>(table);
        engine::Transform* parent = counter->transform().parent();
        engine::Ref<engine::SceneObject> copy = parent ? engine::Instantiate(engine::Ref<engine::SceneObject>(&counter->object()), *parent)
                                                       : engine::Instantiate(engine::Ref<engine::SceneObject>(&counter->object()));
        // A chair whose counter could not be copied stays out of the list, so customers are not
        // sent to it through the lookups.
        if (!copy) continue;
        // The copy shares the template's parent, so equal local values put it exactly where the
        // template stands.
        copy->transform().SetLocalPosition(counter->transform().localPosition());
        copy->transform().SetLocalRotation(counter->transform().localRotation());
        copy->transform().SetLocalScale(counter->transform().localScale());
        copy->SetActive(false);
        chair->TimeCounter = engine::Ref<TimeCounter>(copy->GetComponent<TimeCounter>());
        _drinksChairs.emplace_back(chair);
    }
}

void DrinksTableAttributes::EdtRefreshUnlockMoney() {
    if (txtUnlockMoney) txtUnlockMoney->SetText("$" + GameUtil::FormatCurrencyNum(unlockMoney));
}
