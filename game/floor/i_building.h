#pragma once
// IBuilding: what the building registry knows of a building.
#include "engine/core/component.h"
#include "game/floor/floor_enums.h"

class IBuilding {
  public:
    virtual ~IBuilding() = default;
    virtual EBuildingType BuildingType() const = 0;
    virtual void Begin() = 0;
    // The building's own component.
    virtual engine::Component& BuildingComponent() = 0;

    // The building as a T, or none when it is not one.
    template <class T>
    T* Cast() {
        return dynamic_cast<T*>(this);
    }
};
