#pragma once
// EmployeeMgr: the bar scene's employees, a scene singleton. It creates them from templates under its own
// object, all named after it, and keeps them in creation order; they are never removed.
//
//   Waiter* waiter = EmployeeMgr::Instance()->CreateWaiter("Role/waiter_01", position, rotation);
//   for (Waiter* w : mgr.GetEmployeesByType<Waiter>(EEmployeeType::Waiter)) ...
//
// - The n-th employee (from 0) that has a navigation agent gets avoidance priority n % 30 + 70, so waiters
//   give way to customers (20-69).
// - A template without the wanted component is destroyed again and nothing is recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/instantiate.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/floor/i_employee.h"
#include "game/idle/idle_mgr.h"

class Waiter;

class EmployeeMgr : public SingletonMonoBehavior<EmployeeMgr> {
  public:
    float waiterMinWaitTime = 0.5f;
    float waiterMaxWaitTime = 2.5f;
    float waiterMinMoveTime = 2;
    float waiterMaxMoveTime = 5;
    std::int32_t _index = 0;

    template <class T>
    T* CreateEmployee(const std::string& path, const engine::Vector3& position, const engine::Quaternion& rotation) {
        std::string dir;
        std::string asset;
        IdleMgr::SplitResDirAndNameFromPath(path, dir, asset);
        std::shared_ptr<Lum::Asset> handle =
            Lum::AssetBundleManager::LoadResource<engine::SceneObject>(dir, asset);
        engine::Ref<engine::SceneObject> prefab =
            handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : nullptr;
        if (!prefab) {
            engine::Console().Error("雇员加载失败: " + name());
            return nullptr;
        }
        return CreateEmployeeFrom<T>(prefab, handle, path, position, rotation);
    }

    // The creation after the load: a copy of `prefab` under this manager, its release tied to `handle`
    // (none for a template that is no loaded asset). `path` names the template in errors.
    template <class T>
    T* CreateEmployeeFrom(const engine::Ref<engine::SceneObject>& prefab, std::shared_ptr<Lum::Asset> handle,
                          const std::string& path, const engine::Vector3& position, const engine::Quaternion& rotation) {
        engine::Ref<engine::SceneObject> copy = prefab ? engine::Instantiate(prefab) : nullptr;
        if (!copy) {
            engine::Console().Error("雇员加载失败: " + name());
            return nullptr;
        }
        if (handle) Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
        copy->SetName(name());
        copy->SetActive(true);
        copy->transform().SetParent(&transform(), true);
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
        T* employee = copy->GetComponent<T>();
        if (!employee) {
            engine::Console().Error(name() + ": employee template " + path + " has no employee of the wanted kind");
            engine::Destroy(*copy);
            return nullptr;
        }
        if (engine::NavAgent* agent = copy->GetComponent<engine::NavAgent>())
            agent->avoidancePriority = _index % 30 + 70;
        _employees.push_back(Entry{engine::Ref<engine::Component>(employee), employee});
        ++_index;
        return employee;
    }

    template <class T>
    void CreateEmployeeAsync(const std::string& path, const engine::Vector3& position,
                             const engine::Quaternion& rotation, std::function<void(T*)> callback) {
        std::string dir;
        std::string asset;
        IdleMgr::SplitResDirAndNameFromPath(path, dir, asset);
        engine::Ref<EmployeeMgr> self(this);
        Lum::AssetBundleManager::LoadResourceAsync<engine::SceneObject>(
            dir, asset, [self, path, position, rotation, callback](const std::string&, const std::string&) {
                if (!self) return;
                T* employee = self->CreateEmployee<T>(path, position, rotation);
                if (callback) callback(employee);
            });
    }

    Waiter* CreateWaiter(const std::string& path, const engine::Vector3& position, const engine::Quaternion& rotation);
    void CreateWaiterAsync(const std::string& path, const engine::Vector3& position, const engine::Quaternion& rotation,
                           std::function<void(Waiter*)> callback);

    template <class T>
    T* GetEmployeeByType(EEmployeeType type) {
        for (IEmployee* employee : Employees())
            if (employee->EmployeeType() == type) return employee->Cast<T>();
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetEmployeesByType(EEmployeeType type) {
        std::vector<T*> found;
        for (IEmployee* employee : Employees())
            if (employee->EmployeeType() == type)
                if (T* cast = employee->Cast<T>()) found.push_back(cast);
        return found;
    }
    // The live employees, in creation order.
    std::vector<IEmployee*> Employees() const {
        std::vector<IEmployee*> live;
        for (const Entry& entry : _employees)
            if (entry.component) live.push_back(entry.employee);
        return live;
    }

  private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IEmployee* employee = nullptr;
    };
    std::vector<Entry> _employees;
};
