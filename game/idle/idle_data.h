#pragma once
// IdleData: the player's saved record of one bar. Records of owned drinks are shared and compared by
// identity: two equal records are still two drinks.
//
//   auto data = std::make_shared<IdleData>();
//   data->SetOwnDrinksTable(2, 0);                    // ids <= 0 are ignored
//   if (IdleData::TabelData* table = data->GetOwnDrinksTable(2)) table->money += 50;
//   data->Save();
#include <cstdint>
#include <memory>
#include <vector>

class IdleData {
  public:
    struct TabelData {
        std::int32_t id = 0;
        std::int64_t money = 0;  // the table's uncollected money
    };
    struct ItemData {
        std::int32_t index = 0;  // the product's index in the configuration's ProductInfos
    };

    std::int32_t Level = 1;
    std::int32_t EmployWaiterIndex = 0;
    bool IsFirstUsed = true;

    bool IsProductUnlocked(std::int32_t index) const;
    void SetProductUnlocked(std::int32_t index);

    // The first owned-table record with that id, or none.
    TabelData* GetOwnDrinksTable(std::int32_t id);
    // Records (or updates) an owned table's money; ids of 0 or less are ignored.
    void SetOwnDrinksTable(std::int32_t id, std::int64_t money);
    const std::vector<TabelData>& OwnTableDatas() const { return ownTableDatas_; }

    const std::vector<std::shared_ptr<ItemData>>& OwnItemDatas() const { return ownItemDatas_; }
    void AddItemData(std::shared_ptr<ItemData> item);
    // Removes that very record; false when it is not held.
    bool RemoveItemData(const std::shared_ptr<ItemData>& item);

    // Writes the record to the preference store.
    virtual void Save();
    virtual ~IdleData() = default;

  private:
    std::vector<std::int32_t> unlockProductIndices_;
    std::vector<TabelData> ownTableDatas_;
    std::vector<std::shared_ptr<ItemData>> ownItemDatas_;
};
