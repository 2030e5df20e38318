#pragma once
// CustomerMgr: the bar scene's one source of customers, a scene singleton. Once begun it spawns a
// passer-by every _norBornInterval and a guest every _norEnterInterval for the front-most free place
// behind the normal queue; it owns the two queues, the spawn points, the exits, the customer templates and
// the list of live guests, turns a tap on a VIP into OnClickVip, and publishes after every frame whether a
// dancer waits for a drinks chair.
//
//   CustomerMgr::Instance()->Begin();                    // once; the economy calls it through IBarFloor
//   Customer* vip = CustomerMgr::Instance()->CreateVipCustomer();   // none: the VIP queue is full
//
// - Templates load asynchronously from "Role" at Init; spawns before they arrive are skipped. Copies come
//   from Lum::PoolManager and go back there: customers are reused, never destroyed in play.
// - Both timers read game time and are reset before a spawn is tried, so a failed spawn waits a whole
//   interval; a full queue holds the guest timer back without resetting it.
// - Spawn points: two spawns in a row never share a point while there are two; with one point every spawn
//   uses it; with none the spawn is skipped, so nobody appears at the world origin.
// - An empty name list gives no customer, and one console error per list; no exit makes a leaving
//   customer vanish where it stands, with one console error.
// - Queue places are owned here; customers and the chain links hold them weakly.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/floor/floor_enums.h"
#include "game/floor/wait_point.h"

class Customer;

class CustomerMgr : public SingletonMonoBehavior<CustomerMgr> {
  public:
    using WaitPoint = ::WaitPoint;

    static constexpr float kTapMoveLimit = 15;  // pixels; at least this far is a drag, not a tap

    // Authored.
    engine::Ref<engine::Transform> _bornRoot;
    engine::Ref<engine::Transform> _leaveRoot;
    float _norBornInterval = 1;
    float _norEnterInterval = 2;
    float _norPassDistance = 1;
    engine::Ref<engine::Transform> _norWaitRoot;
    engine::Ref<engine::Transform> _vipWaitRoot;
    std::vector<std::string> _norCustomerNames;
    std::vector<std::string> _vipCustomerNames;

    std::map<std::string, engine::Ref<engine::SceneObject>> _prefabs;
    std::vector<engine::Ref<Customer>> _customers;
    std::vector<engine::Ref<engine::Transform>> _bornPoints;
    std::vector<WaitPointPtr> _norWaitPoints;
    std::vector<WaitPointPtr> _vipWaitPoints;
    engine::Ref<engine::Transform> _bornPoint;
    std::int32_t _bornIndex = 0;
    float _bornTime = 0;
    float _enterTime = 0;
    bool _isBegan = false;
    bool _isTap = false;
    bool _isMoved = false;
    engine::Vector2 _touchPos;
    bool IsWaitDrinksChairWhenDancing = false;

    void Init() override;
    void Begin();
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Customer* CreateNormalCustomer(bool valid);
    Customer* CreateVipCustomer();
    Customer* CreateCustomer(const std::string& name, ECustomerType type, engine::Transform* point, bool valid);
    void DestroyCustomer(Customer* customer);
    // The world position of a uniformly drawn exit; none without exits.
    std::optional<engine::Vector3> RandomLeavePosition();
    // Shuffles the spawn points, then the first that is not `except`; none when there is none.
    engine::Transform* RandomBornPoint(const engine::Transform* except);
    // The free place directly behind the rearmost held one (the head of an empty queue); none when the
    // last place is held or the list is empty.
    static WaitPointPtr GetEmptyWaitPointAtTail(const std::vector<WaitPointPtr>& points);
    Customer* GetVipCustomer();
    // The tap test of this frame.
    void RaycastVip();
    // The first VIP among the customers hit through the screen position, in hit order; none without a
    // main camera.
    Customer* RaycastVip(const engine::Vector3& screenPos);

    // The step after a template's load: keeps it under `name` unless one is kept already.
    void AddPrefab(const std::string& name, const engine::Ref<engine::SceneObject>& prefab);
    bool IsBegan() const { return _isBegan; }

  private:
    void BuildQueue(engine::Transform* root, std::vector<WaitPointPtr>& points, const char* missing);
    void LoadTemplate(const std::string& name);
    engine::Transform* NextBornPoint();
    const std::string* DrawName(const std::vector<std::string>& names, bool& reported, const char* list);

    bool _norNamesReported = false;
    bool _vipNamesReported = false;
    bool _leaveReported = false;
};
