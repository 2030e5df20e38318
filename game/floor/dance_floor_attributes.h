#pragma once
// DanceFloorAttributes: the dance floor's seats and the template of their progress displays.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/floor/actor_attributes.h"

class DanceFloor;
class DanceSeat;
class TimeCounter;

class DanceFloorAttributes : public BuildingAttributes {
  public:
    engine::Ref<engine::Transform> modelPoint;
    engine::Ref<TimeCounter> _timeCounter;
    std::vector<engine::Ref<DanceSeat>> _danceSeats;

    int GetSeatCount() const { return static_cast<int>(_danceSeats.size()); }
    DanceSeat* GetDanceSeat(int index) const;
    DanceSeat* FindSeatInIdle() const;
    // Collects the active seats under modelPoint, in hierarchy order, each with its own hidden copy of the
    // time counter template. Without modelPoint or the template: a console error and no seats, since a
    // seat without a counter could never time its dance.
    void InitDanceSeats(DanceFloor* floor);
};
