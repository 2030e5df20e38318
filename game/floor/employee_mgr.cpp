/*
 * Binds the employee templates to Waiter, whose full type is included here.
 */
#include "game/floor/employee_mgr.h"

#include "game/floor/waiter.h"

Waiter* EmployeeMgr::CreateWaiter(const std::string& path, const engine::Vector3& position,
                                  const engine::Quaternion& rotation) {
    return CreateEmployee<Waiter>(path, position, rotation);
}

void EmployeeMgr::CreateWaiterAsync(const std::string& path, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, std::function<void(Waiter*)> callback) {
    // The callback gets null when creation fails, and is not called if the manager is gone.
    CreateEmployeeAsync<Waiter>(path, position, rotation, std::move(callback));
}
