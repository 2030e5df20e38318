#pragma once
// DanceFloorAttributes: the dance floor's seats and the template of their progress displays.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/floor/actor_attributes.h"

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
};
