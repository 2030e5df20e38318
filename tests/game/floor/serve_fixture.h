/*
 * Builds the pieces of a serving bar on demand, so that a test sets up just the part it needs. The
 * constructor bakes the floor and makes the managers and the waiter template; MakeCounter and
 * MakeTable add buildings and remember them in counter and table, which Seat and the tests then
 * use. Each builder sets up attributes and child objects before adding the main component, which
 * reads them. The objects belong to the test world, and the fixture keeps plain pointers to them.
 */
#pragma once
// A bar floor with the order road: a walkable floor, the building registry, a liquor counter with four
// places in a row and a pick-up box in front of them, the employee manager with an inactive waiter
// template, and a table whose chairs take seated customers.
//
//   ServeFixture: counter->QueueItem(MakeDrink()); Waiter* w = Hire({0, 0, 0}); DrinksChair* c = Seat(0);
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/floor/customer.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"
#include "game/idle/time_counter.h"
#include "tests/engine/nav_fixtures.h"
#include "tests/game/floor/floor_fixture.h"

class ServeFixture : public FloorFixture {
  public:
    // The floor is built on the world that the base fixture has already created.
    ServeFixture() : floor(*world) {
        // The singleton outlives a single test, so it is reset before a new manager is made and
        // again in the destructor. Otherwise one test could meet the manager of another.
        Lum::CoreTesting::ResetSingletonComponent<EmployeeMgr>();
        floor.Bake();
        Make("BuildingMgr").AddComponent<BuildingMgr>();
        employees = &Make("EmployeeMgr").AddComponent<EmployeeMgr>();
        waiterTemplate = &MakeWaiterTemplate();
    }
    ~ServeFixture() override { Lum::CoreTesting::ResetSingletonComponent<EmployeeMgr>(); }

    // Places at x = -1.5, -0.5, 0.5, 1.5 on the counter top (y 1, z 5); the pick box spans x -3..3,
    // y -0.5..0, z 3.5..4.5, so a place's pick position is (x, 0, 4.5) on the floor.
    LiquorCounter& MakeCounter(bool withPickBox = true, int places = 4) {
        engine::SceneObject& object = Make("Counter");
        auto& attributes = object.AddComponent<LiquorCounterAttributes>();
        engine::SceneObject& root = Make("liquorRoot", &object.transform());
        for (int i = 0; i < places; ++i) Make("place" + std::to_string(i), &root.transform(), {-1.5f + i, 1, 5});
        attributes.liquorRoot = engine::Ref<engine::Transform>(&root.transform());
        // Make takes world positions even for children. The object's centre at y -0.25 and a box
        // height of 0.5 put the top of the box level with the floor at y 0.
        engine::SceneObject& pick = Make("pick", &object.transform(), {0, -0.25f, 4});
        // Without the box the pick object still exists and is still assigned, so a test of that
        // case lacks the collider alone.
        if (withPickBox) pick.AddComponent<engine::BoxCollider>().size = {6, 0.5f, 1};
        attributes.liquorPickPoint = engine::Ref<engine::Transform>(&pick.transform());
        // Adding the counter collects its places, so the root and the pick point must be assigned
        // by now. A second call makes another counter and points the member at that one.
        counter = &object.AddComponent<LiquorCounter>();
        counter->initState = ELiquorCounterState::Idle;
        return *counter;
    }

    // The drink is just created, neither queued nor placed; the caller decides where it goes.
    ProductItem* MakeDrink(const std::string& name = "beer") {
        return &Make(name).AddComponent<ProductItem>();
    }

    engine::SceneObject& MakeWaiterTemplate() {
        engine::SceneObject& root = Make("waiter_01");
        // The template is switched off before its components are added, so it does not act as a
        // waiter itself while copies of it are hired.
        root.SetActive(false);
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = 2.5f;
        agent.angularSpeed = 360;
        // At this rate the speed of 2.5 is reached in 0.025 s, so walking times are close to
        // distance divided by speed: 5 units take about 2 s.
        agent.acceleration = 100;
        // The agent walks right up to its target, so tests can compare its position with the
        // target point.
        agent.stoppingDistance = 0;
        agent.radius = 0.25f;
        root.AddComponent<WaiterAttributes>();
        engine::SceneObject& model = Make("Model", &root.transform());
        model.AddComponent<engine::MeshAnimationPlayer>();
        Make("cup", &model.transform(), {0, 1, 0.3f});
        root.AddComponent<Waiter>().initState = EWaiterState::Idle;
        return root;
    }
    // Hiring goes through the employee manager, as a test needs for a waiter the manager knows
    // about. The template made in the constructor is the source, so it can be called any number of
    // times.
    Waiter* Hire(engine::Vector3 position) {
        return employees->CreateEmployeeFrom<Waiter>(engine::Ref<engine::SceneObject>(waiterTemplate), nullptr,
                                                     "Role/waiter_01", position, engine::Quaternion::identity);
    }

    // A table at z -4 whose chairs sit along x (customer at z -4.6, waiter point at z -3.4 facing -z); free
    // and open from the start unless `author` changes its values before the table is created.
    DrinksTable& MakeTable(int chairs = 2, const std::function<void(DrinksTableAttributes&)>& author = {}) {
        engine::SceneObject& object = Make("Table", nullptr, {0, 0, -4});
        // The model is given the table's own world position, not an offset of zero; an offset here
        // would put it and its chairs at the wrong place.
        engine::SceneObject& model = Make("Model", &object.transform(), {0, 0, -4});
        for (int i = 0; i < chairs; ++i) {
            // Chairs are 2 apart starting at x 0, so the default two stand at x 0 and x 2.
            engine::SceneObject& chairObject = Make("chair" + std::to_string(i), &model.transform(), {i * 2.0f, 0, -4});
            engine::SceneObject& sit = Make("customerPoint", &chairObject.transform(), {i * 2.0f, 0, -4.6f});
            engine::SceneObject& stand = Make("waiterPoint", &chairObject.transform(), {i * 2.0f, 0, -3.4f});
            // Turned half round, the waiter at z -3.4 faces the chair at z -4 and the customer
            // behind it.
            stand.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
            auto& chair = chairObject.AddComponent<DrinksChair>();
            chair.customerPoint = engine::Ref<engine::Transform>(&sit.transform());
            chair.waiterPoint = engine::Ref<engine::Transform>(&stand.transform());
        }
        engine::SceneObject& counterTemplate = Make("timeCounter", &object.transform(), {0, 2, -4});
        auto& time = counterTemplate.AddComponent<TimeCounter>();
        auto& attributes = object.AddComponent<DrinksTableAttributes>();
        attributes.modelPoint = engine::Ref<engine::Transform>(&model.transform());
        attributes._timeCounter = engine::Ref<TimeCounter>(&time);
        attributes.moneyHeap = engine::Ref<MoneyHeap>(&Make("MoneyHeap", &object.transform()).AddComponent<MoneyHeap>());
        // A price of zero makes the table open from the start. A test of the purchase gives a
        // price through author.
        attributes.unlockMoney = 0;
        // Runs after the defaults and before DrinksTable is added, so it can override each of them
        // and the table still starts with the new values. An empty function is skipped.
        if (author) author(attributes);
        table = &object.AddComponent<DrinksTable>();
        table->initState = EDrinksTableState::Idle;
        return *table;
    }

    Customer& MakeCustomer(bool seated = true) {
        engine::SceneObject& object = Make("Customer", nullptr, {0, 0, -5});
        object.AddComponent<engine::NavAgent>();
        // The flag stands in for the walk to the chair: with true the customer counts as arrived
        // from the first frame, with false a test can examine one still on the way.
        object.AddComponent<CustomerAttributes>().IsReachChair = seated;
        engine::SceneObject& model = Make("Model", &object.transform());
        model.AddComponent<engine::MeshAnimationPlayer>();
        Make("cup", &model.transform(), {0, 1, 0.3f});
        return object.AddComponent<Customer>();
    }
    // Needs MakeTable first, since table is null until then. Each call makes a new customer and
    // assigns it to the chair, even if the chair has one already.
    DrinksChair* Seat(int chair, bool seated = true) {
        DrinksChair* target = table->Attributes()->GetDrinksChiar(chair);
        target->SetDrinkCustomer(&MakeCustomer(seated));
        return target;
    }
    // Left to the test, so that counters and tables can be made before the bar begins.
    void BeginBar() { BuildingMgr::Instance()->Begin(); }

    // Both helpers dereference the waiter, so a null result from Hire must be caught before they
    // are used.
    WaiterAttributes& Of(Waiter* waiter) { return *waiter->Attributes(); }
    EWaiterState StateOf(Waiter* waiter) { return waiter->AI()->GetCurrentState(); }

    NavFloor floor;
    EmployeeMgr* employees = nullptr;
    engine::SceneObject* waiterTemplate = nullptr;
    LiquorCounter* counter = nullptr;
    DrinksTable* table = nullptr;
};
