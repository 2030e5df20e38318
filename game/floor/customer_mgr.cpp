/*
 * Spawns, registers and recycles customers and keeps the places of both queues. Init gathers spawn
 * points, builds the queues and starts loading templates; after Begin, Update creates passers-by
 * and guests on two timers and turns taps into VIP clicks. Whoever calls CreateCustomer sets the
 * first state and its target right afterwards. Customers come back through DestroyCustomer.
 * Passers-by are not put into _customers, so the scans of that list do not see them.
 */
#include "game/floor/customer_mgr.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "framework/app/game_util.h"
#include "framework/app/pool_manager.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/game_input_manager.h"
#include "game/floor/customer.h"
#include "game/floor/customer_ui.h"

void CustomerMgr::Init() {
    _bornPoints.clear();
    if (!_bornRoot || _bornRoot->childCount() == 0) {
        engine::Console().Error("未配置顾客出生位置！");
    } else {
        for (int i = 0; i < _bornRoot->childCount(); ++i) {
            engine::Transform& child = _bornRoot->GetChild(i);
            if (child.object().activeSelf()) _bornPoints.emplace_back(&child);
        }
    }
    BuildQueue(_norWaitRoot.Get(), _norWaitPoints, "未配置普通顾客排队位置！");
    BuildQueue(_vipWaitRoot.Get(), _vipWaitPoints, "未配置VIP顾客排队位置！");
    for (const std::string& name : _norCustomerNames) LoadTemplate(name);
    for (const std::string& name : _vipCustomerNames) LoadTemplate(name);
    _bornIndex = 0;
}

// Builds the queue from the active children in sibling order: the first is the head, and each
// later place points to the one before it through prev. The places are new objects, so a rebuild
// drops the old ones from the list.
void CustomerMgr::BuildQueue(engine::Transform* root, std::vector<WaitPointPtr>& points, const char* missing) {
    points.clear();
    if (!root || root->childCount() == 0) {
        engine::Console().Error(missing);
        return;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform& child = root->GetChild(i);
        if (!child.object().activeSelf()) continue;
        auto place = std::make_shared<WaitPoint>();
        place->point = engine::Ref<engine::Transform>(&child);
        if (!points.empty()) {
            place->prev = points.back();
            points.back()->next = place;
        }
        points.push_back(std::move(place));
    }
}

void CustomerMgr::LoadTemplate(const std::string& name) {
    // The load may finish after this manager is gone, so the callback holds a reference it can
    // test instead of a bare this.
    const engine::Ref<CustomerMgr> self(this);
    Lum::AssetBundleManager::LoadResourceAsync<engine::SceneObject>("Role", name, [self, name](const std::string&, const std::string&) {
        if (!self) return;
        std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", name);
        const engine::Ref<engine::SceneObject> prefab =
            handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
        if (!prefab) {
            engine::Console().Error("加载顾客预制件失败：" + name);
            return;
        }
        // Ties the asset handle to the manager's object, so the template stays loaded as long as
        // customers may be copied from it.
        Lum::AssetBundleManager::AutoReleaseOnDestroy(self->object(), handle);
        self->AddPrefab(name, prefab);
    });
}

void CustomerMgr::AddPrefab(const std::string& name, const engine::Ref<engine::SceneObject>& prefab) {
    // A name listed twice, or in both lists, keeps its first template.
    if (prefab && _prefabs.count(name) == 0) _prefabs.emplace(name, prefab);
}

void CustomerMgr::Begin() {
    if (_isBegan) return;
    _isBegan = true;
    _bornIndex = 0;
    // Both timers start now, so the first passer-by and the first guest come one full interval
    // later.
    _bornTime = _enterTime = engine::Time().time();
}

void CustomerMgr::Update() {
    if (!_isBegan) return;
    const float now = engine::Time().time();
    if (now - _bornTime >= _norBornInterval) {
        // The timer restarts even when no customer could be made, so a failed spawn is retried
        // only after another interval.
        _bornTime = now;
        if (Customer* customer = CreateNormalCustomer(false)) {
            customer->initState = ECustomerState::WalkPass;
            const engine::Transform& body = customer->transform();
            // CreateCustomer returns only customers that have attributes, so no check is needed. A
            // body at (2, 0, 0) facing (0, 0, 1) with a distance of 5 walks to (2, 0, 5).
            customer->Attributes()->PassDestination = body.position() + body.forward() * _norPassDistance;
        }
    }
    // With the queue full the timer is left alone, so the next guest is made in the first frame
    // that finds the tail free.
    if (now - _enterTime >= _norEnterInterval)
        if (WaitPointPtr place = GetEmptyWaitPointAtTail(_norWaitPoints)) {
            _enterTime = now;
            if (Customer* customer = CreateNormalCustomer(true)) {
                customer->initState = ECustomerState::EnterWaiting;
                customer->Attributes()->EnterWaitPoint = place;
                place->customer = engine::Ref<Customer>(customer);
            }
        }
    RaycastVip();
}

void CustomerMgr::LateUpdate() {
    // While this is true, CustomerEnterWaiting leaves free chairs to the dancers.
    IsWaitDrinksChairWhenDancing = std::any_of(_customers.begin(), _customers.end(), [](const engine::Ref<Customer>& ref) {
        Customer* customer = ref.Get();
        return customer && customer->IsWaitDrinksChairWhenDancing();
    });
}

void CustomerMgr::OnDestroy() {
    SingletonMonoBehavior::OnDestroy();
    _prefabs.clear();
}

// Avoids using one spawn point twice in a row: with points A and B and A used last, B is returned.
engine::Transform* CustomerMgr::NextBornPoint() {
    engine::Transform* except = _bornPoint.Get();
    engine::Transform* point = RandomBornPoint(except);
    // The only spawn point is also the last one used: use it again rather than spawning nowhere.
    if (!point && except &&
        std::any_of(_bornPoints.begin(), _bornPoints.end(), [except](const auto& ref) { return ref.Get() == except; }))
        point = except;
    _bornPoint = engine::Ref<engine::Transform>(point);
    return point;
}

const std::string* CustomerMgr::DrawName(const std::vector<std::string>& names, bool& reported, const char* list) {
    if (names.empty()) {
        if (!reported) engine::Console().Error(name() + ": " + list + " lists no customer template; no customer is made");
        reported = true;
        return nullptr;
    }
    const int r = engine::World::Current().random().Range(0, 100);
    // A draw of 47 with three names gives 47 % 3 = 2, the third name.
    return &names[static_cast<std::size_t>(r) % names.size()];
}

Customer* CustomerMgr::CreateNormalCustomer(bool valid) {
    engine::Transform* point = NextBornPoint();
    if (!point) return nullptr;
    const std::string* name = DrawName(_norCustomerNames, _norNamesReported, "_norCustomerNames");
    return name ? CreateCustomer(*name, ECustomerType::Normal, point, valid) : nullptr;
}

Customer* CustomerMgr::CreateVipCustomer() {
    // The place is looked up first, so a full VIP queue returns null before anything is spawned.
    const WaitPointPtr place = GetEmptyWaitPointAtTail(_vipWaitPoints);
    if (!place) return nullptr;
    engine::Transform* point = NextBornPoint();
    if (!point) return nullptr;
    const std::string* name = DrawName(_vipCustomerNames, _vipNamesReported, "_vipCustomerNames");
    Customer* customer = name ? CreateCustomer(*name, ECustomerType::VIP, point, true) : nullptr;
    if (customer) {
        customer->initState = ECustomerState::EnterWaiting;
        customer->Attributes()->EnterWaitPoint = place;
        place->customer = engine::Ref<Customer>(customer);
    }
    return customer;
}

// Returns null while the template is still loading, since its name is not in _prefabs yet. With
// valid false the customer is neither numbered nor registered.
Customer* CustomerMgr::CreateCustomer(const std::string& name, ECustomerType type, engine::Transform* point, bool valid) {
    const auto found = _prefabs.find(name);
    if (found == _prefabs.end() || !found->second || !point) return nullptr;
    const engine::Ref<engine::SceneObject> copy = Lum::PoolManager::Instance()->SpawnObject(found->second);
    if (!copy) return nullptr;
    Customer* customer = copy->GetComponent<Customer>();
    CustomerAttributes* attributes = customer ? customer->Attributes() : nullptr;
    if (!attributes) {
        engine::Console().Error("Role/" + name + ": a customer template needs Customer and CustomerAttributes");
        // The copy is already out of the pool, so it has to go back before giving up.
        Lum::PoolManager::Instance()->ReleaseObject(copy, 0);
        return nullptr;
    }
    copy->SetName(valid ? fmt::format("customer_{:03d}", _bornIndex) : std::string("customer_xxx"));
    engine::Transform& body = copy->transform();
    // Cleared local values under the spawn point give the body that point's position and rotation;
    // only then does it move under the manager.
    body.SetParent(point, false);
    body.SetLocalPosition(engine::Vector3::zero);
    body.SetLocalRotation(engine::Quaternion::identity);
    body.SetLocalScale(engine::Vector3::one);
    body.SetParent(&transform(), true);
    attributes->CustomerType = type;
    // This is what lets a pooled customer out of CustomerDisappear, whose Execute then enters
    // initState.
    attributes->IsReborn = true;
    if (CustomerUI* view = attributes->View.Get()) view->Reset();
    if (engine::NavAgent* agent = customer->NMAgent()) {
        agent->stoppingDistance = 0;
        // Spreads priorities over 20 to 69: index 53 gives 53 % 50 + 20 = 23.
        agent->avoidancePriority = _bornIndex % 50 + 20;
        agent->Warp(body.position());
    }
    if (valid) {
        _customers.emplace_back(customer);
        ++_bornIndex;
    }
    return customer;
}

void CustomerMgr::DestroyCustomer(Customer* customer) {
    if (!customer) return;
    // Also drops references whose customer no longer exists. A passer-by is not in the list and is
    // still released below.
    _customers.erase(std::remove_if(_customers.begin(), _customers.end(),
                                    [customer](const engine::Ref<Customer>& ref) { return !ref || ref.Get() == customer; }),
                     _customers.end());
    // Undoes the dance state's change to the agent, so the next user of this object starts with
    // the area shut.
    customer->SetDanceArea(false);
    Lum::PoolManager::Instance()->ReleaseObject(engine::Ref<engine::SceneObject>(&customer->object()), 0);
}

std::optional<engine::Vector3> CustomerMgr::RandomLeavePosition() {
    engine::Transform* root = _leaveRoot.Get();
    if (!root || root->childCount() == 0) {
        if (!_leaveReported) engine::Console().Error(name() + ": no exits under _leaveRoot; leaving customers vanish where they stand");
        _leaveReported = true;
        return std::nullopt;
    }
    const int index = engine::World::Current().random().Range(0, root->childCount());
    return root->GetChild(index).position();
}

engine::Transform* CustomerMgr::RandomBornPoint(const engine::Transform* except) {
    // Reorders the list itself; the first live point other than the excluded one is then a random
    // pick.
    GameUtil::Shuffle(_bornPoints);
    for (const auto& ref : _bornPoints)
        if (engine::Transform* point = ref.Get(); point && point != except) return point;
    return nullptr;
}

// Searches from the tail and stops at the first taken place, so newcomers never fill a gap further
// up. With five places and the first and third taken, it returns the fourth; with the last taken,
// it returns null.
WaitPointPtr CustomerMgr::GetEmptyWaitPointAtTail(const std::vector<WaitPointPtr>& points) {
    WaitPointPtr found;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (!*it || (*it)->customer) break;
        found = *it;
    }
    return found;
}

Customer* CustomerMgr::GetVipCustomer() {
    for (const auto& ref : _customers)
        if (Customer* customer = ref.Get(); customer && customer->Attributes() && customer->Attributes()->IsVip())
            return customer;
    return nullptr;
}

void CustomerMgr::RaycastVip() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !Lum::GameInputManager::IsTouchedUI()) {
        _isTap = true;
        _isMoved = false;
        _touchPos = {pointer.x, pointer.y};
    }
    if (_isTap && !_isMoved && Lum::GameInputManager::IsTouchMoved()) {
        const float dx = pointer.x - _touchPos.x, dy = pointer.y - _touchPos.y;
        // Once set, this holds until release, so dragging away and back is not a tap.
        if (std::sqrt(dx * dx + dy * dy) >= kTapMoveLimit) _isMoved = true;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // The ray goes through the point where the press began, not where it ended.
        if (_isTap && !_isMoved)
            if (Customer* vip = RaycastVip(engine::Vector3(_touchPos.x, _touchPos.y, 0))) vip->OnClickVip();
        _isTap = false;
        _isMoved = false;
    }
}

Customer* CustomerMgr::RaycastVip(const engine::Vector3& screenPos) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenRay(screenPos);
    // Goes through all hits, so a normal customer in front does not block the tap on a VIP behind.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, 100, engine::Layers::Mask({"Customer"}))) {
        Customer* customer = hit.object ? hit.object->GetComponent<Customer>() : nullptr;
        if (customer && customer->Attributes() && customer->Attributes()->IsVip()) return customer;
    }
    return nullptr;
}
