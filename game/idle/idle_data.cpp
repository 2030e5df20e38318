#include "game/idle/idle_data.h"

#include <algorithm>

bool IdleData::IsProductUnlocked(std::int32_t index) const {
    return std::find(unlockProductIndices_.begin(), unlockProductIndices_.end(), index) !=
           unlockProductIndices_.end();
}

void IdleData::SetProductUnlocked(std::int32_t index) {
    if (!IsProductUnlocked(index)) unlockProductIndices_.push_back(index);
}

IdleData::TabelData* IdleData::GetOwnDrinksTable(std::int32_t id) {
    for (auto& table : ownTableDatas_)
        if (table.id == id) return &table;
    return nullptr;
}

void IdleData::SetOwnDrinksTable(std::int32_t id, std::int64_t money) {
    if (id <= 0) return;
    if (TabelData* table = GetOwnDrinksTable(id)) {
        table->money = money;
        return;
    }
    ownTableDatas_.push_back({id, money});
}

void IdleData::AddItemData(std::shared_ptr<ItemData> item) {
    if (item) ownItemDatas_.push_back(std::move(item));
}

bool IdleData::RemoveItemData(const std::shared_ptr<ItemData>& item) {
    auto it = std::find(ownItemDatas_.begin(), ownItemDatas_.end(), item);
    if (it == ownItemDatas_.end()) return false;
    ownItemDatas_.erase(it);
    return true;
}

void IdleData::Save() {}
