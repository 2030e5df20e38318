#pragma once
// IdleData: the player's saved record of one bar, one compact JSON text under "sd_idle_{id}" in the
// preference store. Setters change memory only; Save writes the whole text with one set, so the store
// holds either the old text or the new one, never a torn one. Records of owned drinks are shared with the
// drink items and compared by identity: two equal records are still two drinks.
//
//   auto data = std::make_shared<IdleData>();
//   data->Init(10001);                                // reads "sd_idle_10001"; none: a fresh record
//   data->Level += 1;
//   data->SetOwnDrinksTable(2, 0);                    // ids <= 0 are ignored
//   if (auto table = data->GetOwnDrinksTable(2)) money = table->money;
//   data->Save();
//
// A stored text that cannot be read (not JSON, not an object, a known key of the wrong type or out of
// range) is copied to "sd_idle_{id}.unreadable" and the record starts from the defaults with isFirstEnter
// false: the bar was entered before, so the first-entry reward must not replace the player's balance.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IdleData {
  public:
    struct TabelData {
        std::int32_t id = 0;
        std::int64_t money = 0;  // the table's uncollected money
    };
    struct ItemData {
        std::int32_t index = 0;  // the product's index in the configuration's ProductInfos
        bool add = false;        // fills a bought or granted extra shelf slot
    };
    // The stored object, its fields in stored order.
    struct JsonData {
        bool isFirstEnter = true;
        std::int32_t level = 1;
        std::int64_t exp = 0;
        std::int32_t employWaiterIndex = 0;
        std::int32_t addMaxCount = 0;
        bool isFirstUsed = true;
        std::vector<std::int32_t> unlockProductIndices;
        std::vector<std::int32_t> unlockPointIndices;
        std::vector<TabelData> ownTableDatas;
        std::vector<std::shared_ptr<ItemData>> ownItemDatas;
    };

  private:
    struct Document;
    std::string _key;
    JsonData _data;
    mutable std::unique_ptr<Document> _document;

  public:
    IdleData();
    // The properties below refer into this record's own data.
    IdleData(const IdleData&) = delete;
    IdleData& operator=(const IdleData&) = delete;
    virtual ~IdleData();

    // The stored fields under their property names.
    bool& IsFirstEnter = _data.isFirstEnter;
    std::int32_t& Level = _data.level;
    std::int64_t& Exp = _data.exp;
    std::int32_t& EmployWaiterIndex = _data.employWaiterIndex;
    std::int32_t& AddMaxCount = _data.addMaxCount;
    bool& IsFirstUsed = _data.isFirstUsed;

    static std::string KeyOf(std::int32_t id);
    // Loads the record of bar `id`; an empty or missing text gives a fresh record.
    void Init(std::int32_t id);
    // Writes the whole record under its key (nothing before Init).
    virtual void Save();
    // The stored text: compact, fields in stored order.
    std::string ToJson() const;
    const std::string& Key() const { return _key; }
    const JsonData& Json() const { return _data; }

    bool IsProductUnlocked(std::int32_t index) const;
    void SetProductUnlocked(std::int32_t index);
    bool IsPointUnlocked(std::int32_t index) const;
    void SetPointUnlocked(std::int32_t index);
    const std::vector<std::int32_t>& UnlockProductIndices() const { return _data.unlockProductIndices; }
    const std::vector<std::int32_t>& UnlockPointIndices() const { return _data.unlockPointIndices; }

    // A copy of the first owned-table entry with that id, or none.
    std::optional<TabelData> GetOwnDrinksTable(std::int32_t id) const;
    // Records (or updates) an owned table's money; ids of 0 or less are ignored.
    void SetOwnDrinksTable(std::int32_t id, std::int64_t money);
    const std::vector<TabelData>& OwnTableDatas() const { return _data.ownTableDatas; }

    const std::vector<std::shared_ptr<ItemData>>& OwnItemDatas() const { return _data.ownItemDatas; }
    // Ignores none and a record already held (that very record).
    void AddOwnProductItem(std::shared_ptr<ItemData> item);
    // Removes that very record; false when it is not held.
    bool RemoveOwnProductItem(const std::shared_ptr<ItemData>& item);
    void AddItemData(std::shared_ptr<ItemData> item) { AddOwnProductItem(std::move(item)); }
    bool RemoveItemData(const std::shared_ptr<ItemData>& item) { return RemoveOwnProductItem(item); }
};
