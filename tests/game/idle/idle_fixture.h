/*
 * Test classes derive from IdleFixture, which clears the economy's class-wide state before it
 * registers the types and again after the World is gone, so a floor, hook or store installed by
 * one test does not reach the next. RecordingFloor and RecordingProductMgr take the place of the
 * real collaborators and append short words to one vector, which lets a test compare the order of
 * calls across both. CountingStore covers persistence by counting writes per key.
 * MakeConfiguration builds the level, drink and waiter tables, and BegunIdle sets a manager with a
 * fresh record on top of them.
 */
#pragma once
// A World with the economy's types registered and its scene singletons, hooks and floor reset around each
// test; a recording floor and product manager; the idle_001 configuration built in code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/app/game_data.h"
#include "game/idle/i_bar_floor.h"
#include "game/idle/idle_hooks.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/app_fixture.h"

// Every call into the floor, in order, as one log shared with the product manager.
class RecordingFloor : public IBarFloor {
  public:
    explicit RecordingFloor(std::shared_ptr<std::vector<std::string>> log) : log(std::move(log)) {}
    std::shared_ptr<std::vector<std::string>> log;
    // The answer for whatever table is asked about, so a test can recognise 7 in the record
    // without building a table.
    int tableId = 7;
    ProductItem* drink = nullptr;
    bool hasCounter = true;
    // The callback handed to InitCameraMover, kept so that a test can fire the camera movement
    // itself.
    std::function<void()> moved;

    void BeginBuildings() override { log->push_back("buildings"); }
    // This query and CustomerDrink answer from the fields and leave no entry in the log, so
    // expected call lists hold only the actions.
    int DrinksTableId(DrinksTable*) override { return tableId; }
    ProductItem* CustomerDrink(Customer*) override { return drink; }
    // The attempt is logged even when hasCounter is false; only the returned value tells the
    // caller that no counter took the drink.
    bool QueueMadeDrink(ProductItem*) override {
        log->push_back("queue");
        return hasCounter;
    }
    void SetWaiterAreaVisible(bool visible) override { log->push_back(visible ? "waiterArea on" : "waiterArea off"); }
    void BeginCustomers() override { log->push_back("customers"); }
    void ShowWaitingVipTutorial() override { log->push_back("vip"); }
    void InitCameraMover(engine::Component*, std::function<void()> onMoved) override {
        log->push_back("mover");
        moved = std::move(onMoved);
    }
};

// The overrides log without calling ProductMgr's own versions, so no production runs behind a
// test.
class RecordingProductMgr : public ProductMgr {
  public:
    // Starts with a vector of its own because the component is default-constructed; AddProductMgr
    // swaps in the fixture's log afterwards.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    void Begin() override { log->push_back("production"); }
    void Enter() override { log->push_back("enter"); }
    void AddProducts() override { log->push_back("refill"); }
};

// Counts the sets of each key, over a memory store.
class CountingStore : public engine::PreferenceStore {
  public:
    // The transparent comparator lets SetsOf search by string_view without building a string.
    std::map<std::string, int, std::less<>> sets;
    int SetsOf(std::string_view key) const {
        auto found = sets.find(key);
        return found == sets.end() ? 0 : found->second;
    }
    std::optional<engine::PreferenceValue> Get(std::string_view key) const override { return inner.Get(key); }
    void Set(std::string_view key, engine::PreferenceValue value) override {
        // Counts each Set, also one that stores the value already there, so a redundant write
        // shows up in a test.
        ++sets[std::string(key)];
        inner.Set(key, std::move(value));
    }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    void Save() override {}
    void Close() override {}

  private:
    engine::MemoryPreferenceStore inner;
};

// The economy's class-wide state: its scene singletons, floor, hooks, anchors, the balance and the store.
inline void ResetIdleState() {
    // Both singletons are cleared along with the statics because a later test's manager must not
    // meet the instance of an earlier one.
    Lum::CoreTesting::ResetSingletonComponent<IdleMgr>();
    Lum::CoreTesting::ResetSingletonComponent<ProductMgr>();
    IBarFloor::Install(nullptr);
    IdleHooks::ResetForTests();
    GameData::ResetForTests();
    IdleMgr::TutorialAnchors().clear();
    engine::Preferences::Install(nullptr);
}

class IdleFixture : public AppFixture {
  protected:
    IdleFixture() {
        // Starts from clean state even if something that ran before this fixture left statics
        // behind.
        ResetIdle();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
    }
    ~IdleFixture() override {
        // The World goes first, so components are torn down while the floor, hooks and store they
        // may use are still installed.
        world.reset();
        ResetIdle();
    }
    void TearDown() override {
        // Runs before the destructor, while the World still exists. Each configuration is released
        // from the World before clear() frees it; otherwise the World would keep a reference to
        // freed memory.
        for (auto& config : configs) world->ReleaseOwned(*config);
        configs.clear();
    }
    static void ResetIdle() { ResetIdleState(); }
    engine::SceneObject& Make(const std::string& name, engine::Transform* parent = nullptr,
                              engine::Vector3 position = {}) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    // An IdleMgr whose authored fields are set before it wakes.
    IdleMgr& AddIdle(engine::Transform* wayRoot = nullptr, const std::function<void(IdleMgr&)>& author = {}) {
        engine::SceneObject& host = world->CreateObject("IdleMgr");
        // Inactive while the component is added, since on an active object it would wake with its
        // fields still empty.
        host.SetActive(false);
        IdleMgr& idle = host.AddComponent<IdleMgr>();
        idle._wayRoot = engine::Ref<engine::Transform>(wayRoot);
        // Runs after _wayRoot is set, so the callback may replace that as well.
        if (author) author(idle);
        host.SetActive(true);
        return idle;
    }
    std::shared_ptr<RecordingFloor> InstallFloor() {
        auto floor = std::make_shared<RecordingFloor>(log);
        IBarFloor::Install(floor);
        return floor;
    }
    RecordingProductMgr& AddProductMgr() {
        auto& products = world->CreateObject("ProductMgr").AddComponent<RecordingProductMgr>();
        // From here on production entries land in the same vector as the floor's, in call order.
        products.log = log;
        return products;
    }

    // idle_001's values: five levels, three drinks (beer, mojito at level 2, royal at the first special
    // point), three waiters. The World owns it.
    IdleConfiguration& MakeConfiguration() {
        auto config = std::make_unique<IdleConfiguration>();
        config->SetName("idle_001");
        struct Level {
            int exp, addMaxPrice, addPrice;
            bool isAddMax;
        };
        // Row n holds level n. The flags on levels 2 and 4 count from the following level, so
        // GetUpgradeAddMax gives 1 at level 3 and 2 at level 5.
        const Level levels[] = {{1000, 0, 0, false}, {3000, 200, 20, true}, {6000, 300, 40, false},
                                {10000, 400, 60, true}, {15000, 500, 80, false}};
        for (const Level& level : levels) {
            config->AddUpgradeInfo();
            // Taken afresh in each pass, because the next append may move the elements.
            UpgradeInfo& info = config->_upgradeInfos.back();
            info._upgradeExp = level.exp;
            info._addMaxPrice = level.addMaxPrice;
            info._upgradeAddPrice = level.addPrice;
            info._isAddMax = level.isAddMax;
        }
        using U = ProductInfo::EUnlockType;
        struct Drink {
            const char* path;
            U unlock;
            int value;
            ProductInfo::EProductType type;
            int price;
        };
        // The order fixes the indices that tests rely on: beer 0, mojito 1, royal 2.
        const Drink drinks[] = {{"Drinks/beer", U::Default, 0, ProductInfo::EProductType::Normal, 100},
                                {"Drinks/mojito", U::IdleLevel, 2, ProductInfo::EProductType::Normal, 180},
                                {"Drinks/royal", U::FirstSpecialPoint, 0, ProductInfo::EProductType::Special, 500}};
        for (const Drink& drink : drinks) {
            ProductInfo info;
            info._resPath = drink.path;
            info._unlockType = drink.unlock;
            info._unlockValue = drink.value;
            info._productType = drink.type;
            info._productPrice = drink.price;
            config->_productInfos.push_back(info);
        }
        for (int price : {100, 300, 600}) {
            WaiterInfo waiter;
            waiter._resPath = "Role/waiter_01";
            waiter._employePrice = price;
            config->_waiterInfos.push_back(waiter);
        }
        // Called once the lists are complete; tests that edit the configuration afterwards work on
        // an initialised one.
        config->Init();
        // Registers the heap object, whose address stays the same when the unique_ptr moves into
        // configs. After that move config is empty, hence the return through configs.back().
        world->RegisterOwned(*config);
        configs.push_back(std::move(config));
        return *configs.back();
    }
    // An idle manager on a record of bar `id` and the given configuration, as Begin leaves it, without
    // loading anything.
    IdleMgr& BegunIdle(IdleConfiguration& config, std::int32_t level = 1, std::int32_t id = 1) {
        IdleMgr& idle = AddIdle();
        idle.ID = id;
        idle.Data = std::make_shared<IdleData>();
        idle.Data->Init(id);
        idle.Data->Level = level;
        // Must be set before the GetUpgrade calls below, which compute from it.
        idle.Configuration = engine::Ref<IdleConfiguration>(&config);
        idle.MaxLevel = static_cast<std::int32_t>(config.UpgradeInfos().size());
        // These three cache the current level's values as a level-up would; with the standard
        // tables level 1 gives 1000, 0 and 0.
        idle.UpgradeExp = idle.GetUpgradeExp(level);
        idle.UpgradeAddMax = idle.GetUpgradeAddMax(level);
        idle.UpgradeAddPrice = idle.GetUpgradeAddPrice(level);
        return idle;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::unique_ptr<IdleConfiguration>> configs;
};
