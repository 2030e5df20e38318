// The money heap and the player record's balance.
//   coin piling: one heap of 30 places with overlay 6 in Multi mode at unit 10 takes a payment of 300 (30
//   coins), frames of 1/30 s are stepped until the last coin lands, then it is collected; against 30 coins
//   spawned from the same pool, each moved by one value tween of the same delay and duration along a line,
//   the same frames, then released (target 2x)
//   balance: GameData::AddCurMoney on a 40-digit balance over the memory store, against mpz_add,
//   mpz_get_str, Preferences::SetString and PubEvt written directly (target 1.5x)
#include <benchmark/benchmark.h>

#include <gmp.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/animation/tween.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/register_game_app_types.h"
#include "game/idle/fly_to_target.h"
#include "game/idle/item_heap.h"
#include "game/idle/money_heap.h"
#include "game/idle/register_game_idle_types.h"

namespace {

// Four cases form two pairs, and main prints one ratio for each pair. The coin cases share the
// Scene fixture, the timing constants and the frame count, so both sides simulate the same stretch
// of time and differ in who places and moves the coins. The balance cases start from the same
// digits and write the same preference key, one through the player record and one through direct
// calls. Global state such as tweens, the pool and the record is reset around the cases, so one
// does not inherit from another.
constexpr double kDt = 1.0 / 30;
// This matches the payment in BM_CoinPiling: 300 at unit 10 gives 30 coins. Changing one without
// the other would make the pair unequal.
constexpr int kCoins = 30;
constexpr float kInterval = 0.1f;
constexpr float kDuration = 0.5f;
// The last coin departs at 29 x 0.1 s and flies 0.5 s: 3.4 s, a few frames more for the rounding.
constexpr int kFrames = 105;

// Both coin cases call this before building their Scene, because that creates objects and uses the
// pool.
void Register() {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    Lum::RegisterAppTypes(engine::TypeRegistry::Global());
    RegisterGameAppTypes(engine::TypeRegistry::Global());
    RegisterGameIdleTypes(engine::TypeRegistry::Global());
}

// Holds the world, the coin prefab and the point the coins fly from. The world is a member, so it
// exists before the constructor body runs and outlives the destructor body.
struct Scene {
    engine::World world;
    engine::SceneObject* coin = nullptr;
    engine::SceneObject* born = nullptr;
    std::vector<engine::Transform*> places;

    Scene() {
        // Singletons left by an earlier case are cleared before the tween system is set up and the
        // prefab is made.
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
        engine::tween::Init({});
        coin = &world.CreateObject("coin");
        // The prefab stays inactive because it serves as the source for spawned coins and not as a
        // coin itself.
        coin->SetActive(false);
        born = &world.CreateObject("born");
        born->transform().SetPosition({0, 1, -1});
    }
    ~Scene() {
        // Tweens are killed while the world still exists, since their callbacks hold raw pointers
        // to transforms in it.
        engine::tween::KillAll();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    }
};

void BM_CoinPiling(benchmark::State& state) {
    Register();
    Scene scene;
    engine::SceneObject& object = scene.world.CreateObject("heap");
    // The object stays inactive until both components have their fields, so it is not activated
    // half configured.
    object.SetActive(false);
    engine::SceneObject& root = scene.world.CreateObject("Points", &object.transform());
    ItemHeap& items = object.AddComponent<ItemHeap>();
    items._pointRoot = engine::Ref<engine::Transform>(&root.transform());
    items._overlayCount = 6;
    // 3 x 2 equals the overlay count of 6, and 30 places make five groups of 6. The baseline
    // mirrors this with i / 6 as the height.
    items._xCount = 3;
    items._zCount = 2;
    items._count = 30;
    items._space = {0.25f, 0.05f, 0.25f};
    // Called after the root, counts and spacing are set, as those describe the points to create.
    items.CreatePoints();
    MoneyHeap& heap = object.AddComponent<MoneyHeap>();
    heap._moneyPrefab = engine::Ref<engine::SceneObject>(scene.coin);
    heap._bornPoint = engine::Ref<engine::Transform>(&scene.born->transform());
    heap._bornMode = MoneyHeap::EBornMode::Multi;
    heap._bornInterval = kInterval;
    heap._bornDuration = kDuration;
    object.SetActive(true);
    heap.Init(0, 0, 10);
    // One frame passes before timing starts, so first-frame work stays out of the loop. The
    // baseline does the same.
    scene.world.Step(kDt);
    for (auto _ : state) {
        heap.AddMoney(300);
        // 105 frames of 1/30 s make 3.5 s, past the 3.4 s at which the last coin lands. With a
        // longer interval or duration, PickMoney would run while coins are still in flight.
        for (int f = 0; f < kFrames; ++f) scene.world.Step(kDt);
        heap.PickMoney();
    }
}

void BM_CoinPilingBaseline(benchmark::State& state) {
    Register();
    Scene scene;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < kCoins; ++i) {
        targets.push_back(&scene.world.CreateObject("p", nullptr).transform());
        // The remainders by 3 and 2 give six distinct spots per layer, and i / 6 raises the layer.
        // Coin 7 goes to x 0.25, y 0.05, z 0.25.
        targets.back()->SetPosition({0.25f * float(i % 3), 0.05f * float(i / 6), 0.25f * float(i % 2)});
    }
    scene.world.Step(kDt);
    std::vector<engine::Ref<engine::SceneObject>> coins(kCoins);
    for (auto _ : state) {
        const engine::Vector3 from = scene.born->transform().position();
        for (int i = 0; i < kCoins; ++i) {
            coins[i] = Lum::PoolManager::Instance()->SpawnObject(engine::Ref<engine::SceneObject>(scene.coin));
            // The callback keeps this raw pointer, which is sound as long as the coin is not
            // released before its tween ends.
            engine::Transform* moved = &coins[i]->transform();
            const engine::Vector3 to = targets[i]->position();
            // The tween runs from 0 to 1 and the callback interpolates the position itself. Coin
            // 29 waits 2.9 s and lands at 3.4 s.
            engine::tween::Value(0, 1, kDuration, [moved, from, to](float t) { moved->SetPosition(from + (to - from) * t); })
                .SetDelay(kInterval * float(i))
                .SetEase(engine::tween::Ease::Linear)
                .SetTarget(engine::Ref<engine::Object>(&coins[i].Get()->transform().object()));
        }
        for (int f = 0; f < kFrames; ++f) scene.world.Step(kDt);
        // Coins go back after the frames have run, so no tween still moves a released coin and the
        // next iteration can spawn from the pool again.
        for (auto& coin : coins) Lum::PoolManager::Instance()->ReleaseObject(coin, 0);
    }
}

// Forty digits are far beyond 64 bits, so both sides need arbitrary-precision addition and a
// decimal conversion.
const char* const kBalance = "1234567890123456789012345678901234567890";

void BM_Balance(benchmark::State& state) {
    engine::World world;
    engine::Preferences::Install(nullptr);
    Lum::CoreTesting::ResetAll();
    GameData::ResetForTests();
    // The starting balance is stored after the old record is reset and before Instance() is
    // called, so the record is obtained with the balance already in place.
    engine::Preferences::SetString("curMoney", kBalance);
    GameData& record = GameData::Instance();
    // Built once, so constructing the addend is not timed.
    const mpz_class one(1);
    for (auto _ : state) benchmark::DoNotOptimize(record.AddCurMoney(one));
    GameData::ResetForTests();
}

void BM_BalanceBaseline(benchmark::State& state) {
    engine::World world;
    engine::Preferences::Install(nullptr);
    Lum::CoreTesting::ResetAll();
    mpz_t balance, one;
    mpz_init_set_str(balance, kBalance, 10);
    mpz_init_set_ui(one, 1);
    // Room for the 40 digits, a sign and the terminating zero, with space left for growth.
    // mpz_get_str does not check the size.
    std::vector<char> text(64);
    for (auto _ : state) {
        mpz_add(balance, balance, one);
        mpz_get_str(text.data(), 10, balance);
        engine::Preferences::SetString("curMoney", text.data());
        // The notification carries an empty payload, and publishing it is part of the work being
        // compared.
        Lum::CrossCtxEvtManager::PubEvt("moneyChangeNotify", std::any{});
    }
    mpz_clear(balance);
    mpz_clear(one);
}

}  // namespace

BENCHMARK(BM_CoinPiling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinPilingBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Balance)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BalanceBaseline)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names must equal the benchmark function names, because the reporter looks the times up
    // by them.
    bench::ReportFigure("coin piling and collecting / pooled coins on plain tweens",
                        reporter.Ratio("BM_CoinPiling", "BM_CoinPilingBaseline"), bench::Goal::AtMost, 2);
    bench::ReportFigure("balance AddCurMoney / GMP C calls", reporter.Ratio("BM_Balance", "BM_BalanceBaseline"),
                        bench::Goal::AtMost, 1.5);
    return 0;
}
