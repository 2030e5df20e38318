// One frame of a busy bar floor built in code: drinks tables of four chairs, a dance floor, a long queue,
// waiters and a counter fed with drinks, warmed for 100 s of game time so customers stand in every state.
//   BarFloor: the bar of 8 tables, 16 seats, a 24-place queue and 8 waiters, against one frame of a World
//   with as many roots as the bar had customers and waiters, each with an empty Update (at most 50x).
//   BarFloorScale: the same bar at 4x every count, against BarFloor (at most 6x: linear in the actors).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/animation/animation.h"
#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_source.h"
#include "engine/physics/collider.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/core/core_testing.h"
#include "game/app/register_game_app_types.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/register_game_floor_types.h"
#include "game/floor/waiter.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "game/idle/time_counter.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Warming and measuring use the same step: 100 s of warming is about 3,000 frames.
constexpr double kFrame = 1.0 / 30;

// Each case calls this, and the library calls a case again for each repetition, but the registry
// is global to the process, so the flag lets the types in only once.
void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    Lum::RegisterAppTypes(types);
    RegisterGameAppTypes(types);
    RegisterGameIdleTypes(types);
    RegisterGameFloorTypes(types);
}

// The managers are reached through static instances that can outlive a World, so this runs before
// a new bar is built and after an old one is destroyed.
void ResetSingletons() {
    Lum::CoreTesting::ResetAll();
    Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    Lum::CoreTesting::ResetSingletonComponent<BuildingMgr>();
    Lum::CoreTesting::ResetSingletonComponent<EmployeeMgr>();
    Lum::CoreTesting::ResetSingletonComponent<CustomerMgr>();
    Lum::CoreTesting::ResetSingletonComponent<ProductMgr>();
}

// The bar at `scale` times every count, stepped until `warm` seconds of game time have passed.
class Bar {
  public:
    // Builds in dependency order: the navigation sources, the managers, the furniture, the
    // templates and the waiters copied from them, and then Begin on the finished bar. Everything
    // here happens before a case starts its timed loop.
    Bar(int scale, double warm) {
        ResetSingletons();
        world = std::make_unique<engine::World>();
        world->console().SetCapture(false);
        world->random().Seed(21);
        // Tables grow by side in both directions, so scale has to be a perfect square for their
        // count to match: 4 gives side 2 and 8 x 4 = 32 tables, four times the 4 x 2 = 8 at scale
        // 1.
        const int side = scale == 1 ? 1 : static_cast<int>(std::lround(std::sqrt(scale)));
        columns_ = 4 * side;
        const int rows = 2 * side;
        width_ = columns_ * 4.0f + 4;
        const float depth = rows * 4.0f + 30;
        // The centre moves with the depth so that the front edge stays at z = -20: at scale 1 the
        // depth is 38 and the floor runs from -20 to 18. The street points at -19 and -19.5 rely
        // on this.
        Floor({0, -0.1f, depth * 0.5f - 20}, {width_, 0.2f, depth});
        // The dance strip along the front of the tables.
        const int seats = 16 * scale;
        const int perRow = 8 * side;
        const float danceDepth = std::ceil(seats / float(perRow)) * 1.0f + 1;
        // The strip ends at z = -2, just in front of the tables. At scale 1, 16 seats in rows of 8
        // need a depth of 3, so it covers z from -5 to -2, and the seat rows at -4.5 and -3.5 fall
        // inside it.
        Source("dance", engine::NavSource::Mode::AreaVolume, {0, 0, -2 - danceDepth * 0.5f},
               {perRow * 1.0f + 1, 1, danceDepth}, "Dance");
        SceneObject& nav = Make("Navigation");
        // Held inactive until the area list is filled in, so the baker is never active without it.
        // The floor and dance sources already exist by then.
        nav.SetActive(false);
        nav.AddComponent<engine::NavMeshBaker>().areas = {{1, "Dance", 1}};
        nav.SetActive(true);

        Make("BuildingMgr").AddComponent<BuildingMgr>();
        Make("ProductMgr").AddComponent<ProductMgr>();
        employees = &Make("EmployeeMgr").AddComponent<EmployeeMgr>();
        // Ids start at 1 and run along each row: at scale 1, row 1, column 2 is table 7, at x = 2,
        // z = 6.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns_; ++c) Table(r * columns_ + c + 1, {-width_ * 0.5f + 4 + c * 4.0f, 0, 2 + r * 4.0f});
        Counter(8 * scale, {0, 0, 2 + rows * 4.0f + 2});
        DanceFloorOf(seats, perRow, -2 - danceDepth + 0.5f);
        Manager(24 * scale);
        WaiterTemplate();
        // Waiters start evenly spaced on the line z = 0, between the dance strip and the tables:
        // at scale 1 they are 17 / 8 = 2.125 apart, from x = -8.5.
        for (int i = 0; i < 8 * scale; ++i)
            employees->CreateEmployeeFrom<Waiter>(engine::Ref<SceneObject>(waiter_), nullptr, "Role/waiter_01",
                                                  {-width_ * 0.5f + 1.5f + i * (width_ - 3) / (8 * scale), 0, 0},
                                                  engine::Quaternion::identity);
        BuildingMgr::Instance()->Begin();
        customers->Begin();
        while (engine::Time().time() < warm) Frame();
    }
    // The world goes first, while the singletons its objects may use are still set. Left to the
    // member's own destructor, it would go after the reset.
    ~Bar() {
        world.reset();
        ResetSingletons();
    }

    // One frame, with a drink made whenever the counter has a free place.
    void Frame() {
        // At most one drink is made per frame, before the step, so the counter is refilled at the
        // rate of the frames. The null test covers a spawn that returns nothing.
        if (counter->GetEmptyTiePoint()) {
            engine::Ref<SceneObject> drink = Lum::PoolManager::Instance()->SpawnObject(engine::Ref<SceneObject>(drink_));
            if (ProductItem* item = drink ? drink->GetComponent<ProductItem>() : nullptr) counter->QueueItem(item);
        }
        world->Step(kFrame);
    }
    // The customers out of the pool (guests and passers-by) and the waiters.
    int Actors() const {
        // The manager's children also include the born, leave and queue roots, so a child counts
        // only if it is active and carries a Customer.
        int count = 0;
        for (int i = 0; i < customers->transform().childCount(); ++i) {
            const SceneObject& child = customers->transform().GetChild(i).object();
            if (child.activeSelf() && child.GetComponent<Customer>()) ++count;
        }
        return count + static_cast<int>(employees->GetEmployeesByType<Waiter>(EEmployeeType::Waiter).size());
    }

    // Owns every object of the bar. The raw pointers below and the private template pointers point
    // into it and are dead once it is reset.
    std::unique_ptr<engine::World> world;
    CustomerMgr* customers = nullptr;
    EmployeeMgr* employees = nullptr;
    LiquorCounter* counter = nullptr;

  private:
    // The position is in world space even when there is a parent, which is why callers add the
    // parent's own position to each child's offset.
    SceneObject& Make(const std::string& name, Transform* parent = nullptr, Vector3 at = {}) {
        SceneObject& object = world->CreateObject(name, parent);
        object.transform().SetPosition(at);
        return object;
    }
    void Source(const std::string& name, engine::NavSource::Mode mode, Vector3 center, Vector3 size,
                const std::string& area = "") {
        auto& source = Make(name).AddComponent<engine::NavSource>();
        source.mode = mode;
        source.center = center;
        source.size = size;
        source.area = area;
    }
    void Floor(Vector3 center, Vector3 size) { Source("floor", engine::NavSource::Mode::Walkable, center, size); }
    TimeCounter& CounterTemplate(Transform& parent, Vector3 at) {
        return Make("timeCounter", &parent, at).AddComponent<TimeCounter>();
    }
    // The object stays inactive until its chairs, attributes and references are all in place, then
    // it is switched on as a whole. The counter, the dance floor and the customer manager are
    // built the same way.
    void Table(int id, Vector3 at) {
        SceneObject& object = Make("Table", nullptr, at);
        object.SetActive(false);
        SceneObject& model = Make("Model", &object.transform(), at);
        const float sides[] = {-1, 1};
        for (float x : sides)
            for (float z : {-0.5f, 0.5f}) {
                // Two chairs stand on each side, with the waiter's point 0.8 further out: for
                // table 1 at (-6, 0, 2), the first chair is at (-7.1, 0, 1.5) and its waiter point
                // at (-7.9, 0, 1.5). The two sides are turned in opposite directions.
                SceneObject& chair = Make("chair", &model.transform(), at + Vector3(x * 1.1f, 0, z));
                SceneObject& sit = Make("customerPoint", &chair.transform(), at + Vector3(x * 1.1f, 0, z));
                sit.transform().SetRotation(engine::Quaternion::Euler(0, x < 0 ? 90.0f : 270.0f, 0));
                SceneObject& stand = Make("waiterPoint", &chair.transform(), at + Vector3(x * 1.9f, 0, z));
                stand.transform().SetRotation(engine::Quaternion::Euler(0, x < 0 ? 90.0f : 270.0f, 0));
                auto& seat = chair.AddComponent<DrinksChair>();
                seat.customerPoint = engine::Ref<Transform>(&sit.transform());
                seat.waiterPoint = engine::Ref<Transform>(&stand.transform());
            }
        auto& attributes = object.AddComponent<DrinksTableAttributes>();
        attributes._id = id;
        attributes.unlockMoney = 0;
        attributes.modelPoint = engine::Ref<Transform>(&model.transform());
        attributes._timeCounter = engine::Ref<TimeCounter>(&CounterTemplate(object.transform(), at + Vector3(0, 2, 0)));
        attributes.moneyHeap = engine::Ref<MoneyHeap>(&Make("heap", &object.transform(), at).AddComponent<MoneyHeap>());
        object.AddComponent<DrinksTable>().initState = EDrinksTableState::Idle;
        object.SetActive(true);
    }
    void Counter(int places, Vector3 at) {
        SceneObject& object = Make("Counter", nullptr, at);
        object.SetActive(false);
        auto& attributes = object.AddComponent<LiquorCounterAttributes>();
        SceneObject& root = Make("liquorRoot", &object.transform(), at);
        // Places are 0.5 apart: eight of them run from x = -2 to 1.5. The pick box below is 8 *
        // 0.5 + 1 = 5 wide, so it reaches past both ends of the row.
        for (int i = 0; i < places; ++i)
            Make("place", &root.transform(), at + Vector3(-places * 0.25f + i * 0.5f, 1, 0.5f));
        attributes.liquorRoot = engine::Ref<Transform>(&root.transform());
        SceneObject& pick = Make("pick", &object.transform(), at + Vector3(0, -0.25f, -0.5f));
        pick.AddComponent<engine::BoxCollider>().size = {places * 0.5f + 1, 0.5f, 1};
        attributes.liquorPickPoint = engine::Ref<Transform>(&pick.transform());
        counter = &object.AddComponent<LiquorCounter>();
        counter->initState = ELiquorCounterState::Idle;
        object.SetActive(true);
        // This one drink is the template that Frame hands to the pool. It stays inactive, so it
        // takes no part in the bar itself.
        drink_ = &Make("beer");
        drink_->SetActive(false);
        drink_->AddComponent<ProductItem>();
    }
    void DanceFloorOf(int seats, int perRow, float frontZ) {
        SceneObject& object = Make("DanceFloor");
        object.SetActive(false);
        SceneObject& model = Make("model", &object.transform());
        for (int i = 0; i < seats; ++i) {
            // The remainder gives the place in the row and the integer division gives the row.
            // With 8 per row, seat 9 is the second place of the second row: x = -2.5, and z = -3.5
            // when frontZ is -4.5.
            const Vector3 at(-perRow * 0.5f + 0.5f + (i % perRow), 0, frontZ + (i / perRow));
            SceneObject& seatObject = Make("seat", &model.transform(), at);
            auto& seat = seatObject.AddComponent<DanceSeat>();
            seat.moneyHeap = engine::Ref<MoneyHeap>(&Make("heap", &seatObject.transform(), at).AddComponent<MoneyHeap>());
        }
        auto& attributes = object.AddComponent<DanceFloorAttributes>();
        attributes.modelPoint = engine::Ref<Transform>(&model.transform());
        attributes._timeCounter = engine::Ref<TimeCounter>(&CounterTemplate(object.transform(), {0, 2, 0}));
        object.AddComponent<DanceFloor>().initState = EDanceFloorState::Idle;
        object.SetActive(true);
    }
    // The queue snakes in columns of 12 at the right-hand front, head first; the street runs along the front.
    void Manager(int places) {
        SceneObject& object = Make("CustomerMgr");
        object.SetActive(false);
        customers = &object.AddComponent<CustomerMgr>();
        SceneObject& born = Make("born", &object.transform());
        Make("born1", &born.transform(), {-width_ * 0.5f + 0.5f, 0, -19}).transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        Make("born2", &born.transform(), {width_ * 0.5f - 0.5f, 0, -19.5f}).transform().SetRotation(engine::Quaternion::Euler(0, 270, 0));
        SceneObject& leave = Make("leave", &object.transform());
        Make("exit1", &leave.transform(), {-width_ * 0.5f + 0.5f, 0, -18});
        Make("exit2", &leave.transform(), {width_ * 0.5f - 0.5f, 0, -18});
        SceneObject& queue = Make("queue", &object.transform());
        for (int i = 0; i < places; ++i) {
            const int column = i / 12, row = i % 12;
            // Odd columns run backwards so that neighbours in the queue stay close: place 11 ends
            // column 0 at z = -11.2, and place 12 starts column 1 at the same z, only 0.8 to the
            // side.
            const float z = -3.5f - (column % 2 == 0 ? row : 11 - row) * 0.7f;
            Make("wait", &queue.transform(), {width_ * 0.5f - 1.5f - column * 0.8f, 0, z});
        }
        SceneObject& vip = Make("vipQueue", &object.transform());
        Make("vip1", &vip.transform(), {width_ * 0.5f - 1.5f, 0, -1});
        customers->_bornRoot = engine::Ref<Transform>(&born.transform());
        customers->_leaveRoot = engine::Ref<Transform>(&leave.transform());
        customers->_norWaitRoot = engine::Ref<Transform>(&queue.transform());
        customers->_vipWaitRoot = engine::Ref<Transform>(&vip.transform());
        // The same name has to be used for the prefab added below, since the two are matched by
        // name.
        customers->_norCustomerNames = {"customer_01"};
        object.SetActive(true);
        customers->AddPrefab("customer_01", engine::Ref<SceneObject>(&CustomerTemplate()));
    }
    // The root is left inactive, so the template does not act as a customer of its own and Actors
    // does not count it, as it is not a child of the manager either.
    SceneObject& CustomerTemplate() {
        SceneObject& root = Make("customer_01");
        root.SetActive(false);
        root.SetLayer(8);
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = 2.5f;
        agent.angularSpeed = 540;
        agent.acceleration = 20;
        agent.radius = 0.25f;
        // Clears the bit of area 1, which the baker's list names Dance, so a customer's agent
        // leaves the dance strip out of its paths.
        agent.areaMask = engine::NavMesh::kAllAreas & ~(1 << 1);
        auto& obstacle = root.AddComponent<engine::NavObstacle>();
        obstacle.radius = 0.25f;
        auto& attributes = root.AddComponent<CustomerAttributes>();
        // The names between the # signs have to match the dance clips given to the model's player
        // below.
        attributes.danceAnim = "dance_a#dance_b#dance_c";
        attributes.nmObstacle = engine::Ref<engine::NavObstacle>(&obstacle);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.center = {0, 0.9f, 0};
        SceneObject& model = Make("model", &root.transform());
        model.AddComponent<engine::MeshAnimationPlayer>().clips = {
            {"idle", 1, true}, {"move", 1, true}, {"sit", 1, true}, {"drink", 1, true},
            {"dance_a", 1, true}, {"dance_b", 1, true}, {"dance_c", 1, true}};
        Make("cup", &model.transform(), {0, 1, 0.3f});
        root.AddComponent<Customer>();
        return root;
    }
    // Has to run before the constructor's loop over CreateEmployeeFrom, which takes waiter_ as its
    // source.
    void WaiterTemplate() {
        waiter_ = &Make("waiter_01");
        waiter_->SetActive(false);
        auto& agent = waiter_->AddComponent<engine::NavAgent>();
        agent.speed = 3;
        agent.angularSpeed = 540;
        agent.acceleration = 30;
        agent.radius = 0.25f;
        waiter_->AddComponent<WaiterAttributes>().drinksDuration = 5;
        SceneObject& model = Make("Model", &waiter_->transform());
        model.AddComponent<engine::MeshAnimationPlayer>();
        Make("cup", &model.transform(), {0, 1, 0.3f});
        waiter_->AddComponent<Waiter>().initState = EWaiterState::Idle;
    }

    // The constructor replaces both values for every scale before anything is placed by them.
    int columns_ = 4;
    float width_ = 20;
    SceneObject* drink_ = nullptr;
    SceneObject* waiter_ = nullptr;
};

// Leaves only the engine's own cost of visiting and calling a component, which is the base of the
// bar floor ratio.
class Empty : public engine::Component {
  public:
    void Update() override {}
};

int g_actors = 0;  // the BarFloor bar's customers and waiters when its measuring began

// The count is taken after warming and before the timed frames, and is kept for BM_EmptyRoots,
// which builds one root for each actor.
void BM_BarFloor(benchmark::State& state) {
    RegisterAll();
    Bar bar(1, 100);
    g_actors = bar.Actors();
    for (auto _ : state) bar.Frame();
    state.counters["actors"] = g_actors;
}

// Here the actors are counted after the measured frames, so the counter shows the bar as the run
// left it.
void BM_BarFloorScale(benchmark::State& state) {
    RegisterAll();
    Bar bar(4, 100);
    for (auto _ : state) bar.Frame();
    state.counters["actors"] = bar.Actors();
}

void BM_EmptyRoots(benchmark::State& state) {
    RegisterAll();
    ResetSingletons();
    engine::World world;
    world.console().SetCapture(false);
    // If BM_BarFloor was filtered out, g_actors is still 0, and one root is made so that there is
    // something to step.
    for (int i = 0; i < std::max(g_actors, 1); ++i) world.CreateObject("root").AddComponent<Empty>();
    // One step off the clock, so that first-frame work on the new components is not measured.
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.counters["roots"] = std::max(g_actors, 1);
}

}  // namespace

// A fixed count of frames (20 s of game time), so each bar is built and warmed once per run. Each case runs
// three times and the ratios take the fastest run of each: one run of the bar is only a few tens of
// milliseconds, which a busy machine can double.
BENCHMARK(BM_BarFloor)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);
// Has to be registered after BM_BarFloor, since it reads the count that case stores. The library
// chooses the iterations here, so the reported name carries no iterations part.
BENCHMARK(BM_EmptyRoots)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_BarFloorScale)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Names are looked up with their iterations and repeats suffixes, so a change to Iterations or
    // Repetitions above has to be repeated in these strings.
    bench::ReportFigure(fmt::format("bar floor frame ({} customers and waiters) / empty roots frame", g_actors),
                        reporter.Ratio("BM_BarFloor/iterations:600/repeats:3", "BM_EmptyRoots/repeats:3"), bench::Goal::AtMost, 50);
    bench::ReportFigure("bar floor frame at 4x / at 1x", reporter.Ratio("BM_BarFloorScale/iterations:600/repeats:3", "BM_BarFloor/iterations:600/repeats:3"),
                        bench::Goal::AtMost, 6);
    return 0;
}
