#pragma once
// IEmployee: what the employee manager knows of an employee.
#include "game/floor/floor_enums.h"

class IEmployee {
  public:
    virtual ~IEmployee() = default;
    virtual EEmployeeType EmployeeType() const = 0;

    // The employee as a T, or none when it is not one.
    template <class T>
    T* Cast() {
        return dynamic_cast<T*>(this);
    }
};
