#pragma once
// A small bar for the customers, on the serving floor: a "Dance" strip (area 1) with a dance floor of two
// seats, a four-place normal queue and a two-place VIP queue, two spawn points, two exits and the customer
// manager with a normal and a VIP template built in code (inactive objects of the scene, handed to the
// manager as if loaded). Tables and the counter come from ServeFixture when a test asks for them.
//
//   CustomerFixture: Customer* guest = Guest(0);   // a guest holding queue place 0, spawned and started
//   OpenTable(MakeTable());                        // unlocked and Idle, so its chairs are offered
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "framework/core/fsm_state.h"
#include "game/app/game_layers.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_seat.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "tests/game/floor/serve_fixture.h"

// A table state Idle for tables that do not bring their own state machine.
class TestTableIdle : public FSMState<DrinksTable*, EDrinksTableState> {
  public:
    EDrinksTableState StateID() const override { return EDrinksTableState::Idle; }
};

class CustomerFixture : public ServeFixture {
  public:
    static constexpr int kDanceArea = 1;

    CustomerFixture() {
        Lum::CoreTesting::ResetSingletonComponent<CustomerMgr>();
        GameLayers::Apply();
        // The dance floor's strip at x 4.5..7.5; the rest of the floor is Default.
        floor.Volume({6, 0, 0}, {3, 1, 6}, "Dance");
        floor.baker()->areas = {{kDanceArea, "Dance", 1}};
        floor.baker()->Build();
    }
    ~CustomerFixture() override { Lum::CoreTesting::ResetSingletonComponent<CustomerMgr>(); }

    // The manager: spawn points at (-9, 0, 8) and (-9, 0, 6) facing +x, exits at (9, 0, 8) and (9, 0, 6),
    // the normal queue along x -4 from z -1 (head) to z 2, facing -z, the VIP queue along x -7.
    CustomerMgr& MakeManager(int bornPoints = 2, int exits = 2, int places = 4) {
        engine::SceneObject& object = Make("CustomerMgr");
        object.SetActive(false);
        mgr = &object.AddComponent<CustomerMgr>();
        engine::SceneObject& born = Make("born", &object.transform());
        for (int i = 0; i < bornPoints; ++i)
            Make("born" + std::to_string(i), &born.transform(), {-9, 0, 8.0f - 2 * i})
                .transform()
                .SetRotation(engine::Quaternion::Euler(0, 90, 0));
        engine::SceneObject& leave = Make("leave", &object.transform());
        for (int i = 0; i < exits; ++i) Make("exit" + std::to_string(i), &leave.transform(), {9, 0, 8.0f - 2 * i});
        mgr->_bornRoot = engine::Ref<engine::Transform>(&born.transform());
        mgr->_leaveRoot = engine::Ref<engine::Transform>(&leave.transform());
        mgr->_norWaitRoot = engine::Ref<engine::Transform>(&Queue("norWait", -4, places).transform());
        mgr->_vipWaitRoot = engine::Ref<engine::Transform>(&Queue("vipWait", -7, 2).transform());
        object.SetActive(true);
        normalTemplate = &MakeCustomerTemplate("customer_01", false);
        vipTemplate = &MakeCustomerTemplate("customer_vip_01", true);
        mgr->_norCustomerNames = {"customer_01"};
        mgr->_vipCustomerNames = {"customer_vip_01"};
        mgr->AddPrefab("customer_01", engine::Ref<engine::SceneObject>(normalTemplate));
        mgr->AddPrefab("customer_vip_01", engine::Ref<engine::SceneObject>(vipTemplate));
        return *mgr;
    }
    engine::SceneObject& Queue(const std::string& name, float x, int places) {
        engine::SceneObject& root = Make(name);
        for (int i = 0; i < places; ++i)
            Make(name + std::to_string(i), &root.transform(), {x, 0, -1.0f + i})
                .transform()
                .SetRotation(engine::Quaternion::Euler(0, 180, 0));
        return root;
    }

    // Inactive, on the layer "Customer": agent, attributes, obstacle and capsule on the root; a "model"
    // with the mesh player and a "cup".
    engine::SceneObject& MakeCustomerTemplate(const std::string& name, bool vip) {
        engine::SceneObject& root = Make(name);
        root.SetActive(false);
        root.SetLayer(GameLayers::kCustomer);
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = 3;
        agent.angularSpeed = 720;
        agent.acceleration = 100;
        agent.radius = 0.25f;
        agent.areaMask = engine::NavMesh::kAllAreas & ~(1 << kDanceArea);
        auto& obstacle = root.AddComponent<engine::NavObstacle>();
        obstacle.radius = 0.25f;
        auto& attributes = root.AddComponent<CustomerAttributes>();
        attributes.danceAnim = "dance_a#dance_b#dance_c";
        attributes.nmObstacle = engine::Ref<engine::NavObstacle>(&obstacle);
        attributes.CustomerType = vip ? ECustomerType::VIP : ECustomerType::Normal;
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        engine::SceneObject& model = Make("model", &root.transform());
        model.AddComponent<engine::MeshAnimationPlayer>().clips = {
            {"idle", 1, true},     {"move", 1, true},      {"sit", 1, true},      {"drink", 1, true},
            {"dance_a", 1, true}, {"dance_b", 1, true}, {"dance_c", 1, true}};
        Make("cup", &model.transform(), {0, 1, 0.3f});
        root.AddComponent<Customer>();
        return root;
    }

    // The dance floor at x 6: seats at z -1 and 1 facing -x, each with its own coin heap.
    DanceFloor& MakeDanceFloor(int seats = 2) {
        engine::SceneObject& object = Make("DanceFloor", nullptr, {6, 0, 0});
        object.SetActive(false);
        engine::SceneObject& model = Make("model", &object.transform(), {6, 0, 0});
        for (int i = 0; i < seats; ++i) {
            engine::SceneObject& seatObject = Make("seat" + std::to_string(i), &model.transform(), {6, 0, -1.0f + 2 * i});
            seatObject.transform().SetRotation(engine::Quaternion::Euler(0, 270, 0));
            auto& seat = seatObject.AddComponent<DanceSeat>();
            seat.moneyHeap = engine::Ref<MoneyHeap>(&Make("moneyHeap", &seatObject.transform()).AddComponent<MoneyHeap>());
        }
        engine::SceneObject& counterTemplate = Make("timeCounter", &object.transform(), {6, 2, 0});
        auto& attributes = object.AddComponent<DanceFloorAttributes>();
        attributes.modelPoint = engine::Ref<engine::Transform>(&model.transform());
        attributes._timeCounter = engine::Ref<TimeCounter>(&counterTemplate.AddComponent<TimeCounter>());
        danceFloor = &object.AddComponent<DanceFloor>();
        danceFloor->initState = EDanceFloorState::Idle;
        object.SetActive(true);
        return *danceFloor;
    }
    DanceSeat* Seat(int index) { return danceFloor->Attributes()->GetDanceSeat(index); }

    // Unlocked and Idle (and free, so beginning the bar keeps it open), with a coin heap of its own.
    DrinksTable& OpenTable(DrinksTable& table) {
        DrinksTableAttributes* attributes = table.Attributes();
        attributes->IsUnlocked = true;
        attributes->unlockMoney = 0;
        table.initState = EDrinksTableState::Idle;
        if (!attributes->moneyHeap)
            attributes->moneyHeap = engine::Ref<MoneyHeap>(&Make("tableHeap", &table.transform()).AddComponent<MoneyHeap>());
        if (!table.AI()) {
            table.SetAI(std::make_unique<DrinksTable::AIType>(&table));
            table.AI()->RegisterState(std::make_unique<TestTableIdle>());
        }
        table.AI()->ChangeState(EDrinksTableState::Idle);
        return table;
    }

    // A customer that only stands where the test puts it.
    Customer& StandIn() {
        Customer& customer = MakeCustomer(false);
        customer.initState = ECustomerState::Idle;
        return customer;
    }

    IdleMgr& MakeIdle(std::int32_t addPrice = 0) {
        idle = &Make("IdleMgr").AddComponent<IdleMgr>();
        idle->UpgradeAddPrice = addPrice;
        return *idle;
    }

    // A guest spawned by the manager for queue place `place`, started by one frame.
    Customer* Guest(int place, ECustomerType type = ECustomerType::Normal) {
        Customer* customer = nullptr;
        if (type == ECustomerType::VIP) {
            customer = mgr->CreateVipCustomer();
        } else {
            const WaitPointPtr& point = mgr->_norWaitPoints[static_cast<std::size_t>(place)];
            customer = mgr->CreateNormalCustomer(true);
            if (customer) {
                customer->initState = ECustomerState::EnterWaiting;
                customer->Attributes()->EnterWaitPoint = point;
                point->customer = engine::Ref<Customer>(customer);
            }
        }
        return customer;
    }

    CustomerAttributes& Of(Customer* customer) { return *customer->Attributes(); }
    ECustomerState StateOf(Customer* customer) { return customer->CurrentState(); }
    // Steps at 1/30 s until `done` or `seconds` of game time pass; whether `done` came true.
    template <class F>
    bool StepUntil(F done, float seconds) {
        const int frames = static_cast<int>(seconds * 30);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world->Step(1.0 / 30);
        }
        return done();
    }
    void Frames(int count) { Step(count, 1.0 / 30); }

    CustomerMgr* mgr = nullptr;
    DanceFloor* danceFloor = nullptr;
    IdleMgr* idle = nullptr;
    engine::SceneObject* normalTemplate = nullptr;
    engine::SceneObject* vipTemplate = nullptr;
};

// Debug aid: every warning and error line of the console.
inline std::string ConsoleProblems(const class engine::Console& console) {
    std::string text;
    for (const engine::ConsoleLine& line : console.Lines())
        if (line.level != engine::LogLevel::Info) text += line.text + "\n";
    return text;
}
