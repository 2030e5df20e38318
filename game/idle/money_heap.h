#pragma once
// MoneyHeap: a drinks table's or dance seat's pile of uncollected money. Every payment adds to the total,
// which is told to the economy (IdleMgr::OnTableMoneyChanged), and spawns pooled coins that fly in an arc
// from the born point onto the pile's free places (ItemHeap on the same object). A tap on the heap's own
// collider, in a begun bar in idle mode, collects: the coins go back to the pool and the total goes to the
// economy (IdleMgr::OnTableMoneyReward).
//
//   heap.Init(table.ID(), saved.money, config.UnitMoney());   // saved money is added when the heap starts
//   heap.AddMoney(120);                                        // 0 or less: refused with a warning
//
// Without an IdleMgr in the scene payments still pile coins, and PickMoney still empties the heap. A heap
// without an ItemHeap, a coin template or a born point writes one console error naming the missing field;
// its payments are still counted and told, and no coin is spawned. Coins that find no room go straight
// back to the pool.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class FlyToTarget;
class ItemHeap;

class MoneyHeap : public engine::Component {
  public:
    enum class EBornMode : std::int32_t { Single = 0, Multi = 1 };

    // One spawned coin: the pile node it went to, its flight and the coin itself.
    struct BornInfo {
        int node = -1;
        engine::Ref<FlyToTarget> fly;
        engine::Ref<engine::SceneObject> coin;
    };

    // Authored.
    engine::Ref<engine::SceneObject> _moneyPrefab;  // the coin template, spawned from the pool
    engine::Ref<engine::Transform> _bornPoint;
    EBornMode _bornMode = EBornMode::Single;
    float _bornHeight = 1;
    std::int32_t _maxCount = 30;  // most coins of one payment in Multi mode
    float _bornInterval = 0.1f;   // between the departures of one payment's coins
    float _bornDuration = 0.5f;
    std::int32_t _pickMask = 0;  // layers the tap ray tests

    // Sets the table id, clears the total, remembers `money` for the heap's start and the coin unit (below 2
    // counts as 1); the coin scale is the template's. After the heap has started the money is added at once.
    void Init(std::int32_t id, std::int64_t money, std::int32_t unit);
    void AddMoney(std::int64_t price);
    // Collects everything (nothing while the total is 0 or less).
    void PickMoney();

    std::int32_t TableID() const { return tableId_; }
    std::int64_t TotalPrice() const { return totalPrice_; }
    std::int32_t Unit() const { return _unit; }
    const engine::Vector3& MoneyScale() const { return _moneyScale; }
    const std::vector<BornInfo>& BornInfos() const { return _bornInfos; }
    ::ItemHeap* ItemHeap();

    void Start() override;
    void Update() override;

  private:
    void AddRemembered();
    // Spawns, places and flies one coin; false when no coin could be placed.
    bool BornMoney(float delay);
    void Landed(const engine::Ref<engine::SceneObject>& coin, int node);
    bool CanSpawn();

    std::int32_t tableId_ = 0;
    std::int64_t totalPrice_ = 0;
    engine::Ref<::ItemHeap> _itemHeap;
    std::vector<BornInfo> _bornInfos;
    std::int64_t _money = 0;
    std::int32_t _unit = 1;
    engine::Vector3 _moneyScale = engine::Vector3::one;
    bool started_ = false;
    bool reportedGaps_ = false;
};
