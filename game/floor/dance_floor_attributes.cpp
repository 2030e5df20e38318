#include "game/floor/dance_floor_attributes.h"

#include "game/floor/dance_seat.h"

DanceSeat* DanceFloorAttributes::GetDanceSeat(int index) const {
    if (index < 0 || index >= GetSeatCount()) return nullptr;
    return _danceSeats[static_cast<std::size_t>(index)].Get();
}

DanceSeat* DanceFloorAttributes::FindSeatInIdle() const {
    for (const auto& ref : _danceSeats)
        if (DanceSeat* seat = ref.Get(); seat && !seat->DanceCustomer) return seat;
    return nullptr;
}
