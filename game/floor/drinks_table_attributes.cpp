#include "game/floor/drinks_table_attributes.h"

#include "game/floor/drinks_chair.h"

DrinksChair* DrinksTableAttributes::GetDrinksChiar(int index) const {
    if (index < 0 || index >= GetChairCount()) return nullptr;
    return _drinksChairs[static_cast<std::size_t>(index)].Get();
}

DrinksChair* DrinksTableAttributes::FindChairInIdle() const {
    for (const auto& ref : _drinksChairs)
        if (DrinksChair* chair = ref.Get(); chair && !chair->DrinksCustomer) return chair;
    return nullptr;
}
