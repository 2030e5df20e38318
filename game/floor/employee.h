#pragma once
// Employee<A, D, E>: a mesh-animated walking actor hired by the employee manager.
#include "game/floor/i_employee.h"
#include "game/floor/mesh_actor.h"

template <class A, class D, class E>
class Employee : public MeshActor<A, D, E>, public IEmployee {
  public:
    EEmployeeType EmployeeType() const override = 0;
};
