/*
 * Builds the dance floor's seat list and answers lookups in it. InitDanceSeats must run first;
 * until then the list is empty and both lookups give null.
 */
#include "game/floor/dance_floor_attributes.h"

#include "game/floor/dance_seat.h"

#include <vector>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/scene/instantiate.h"
#include "game/floor/dance_floor.h"
#include "game/idle/time_counter.h"

DanceSeat* DanceFloorAttributes::GetDanceSeat(int index) const {
    if (index < 0 || index >= GetSeatCount()) return nullptr;
    return _danceSeats[static_cast<std::size_t>(index)].Get();
}

// Goes in list order, so earlier seats fill first. It reserves nothing: until SetDanceCustomer is
// called on the seat, another call returns the same one.
DanceSeat* DanceFloorAttributes::FindSeatInIdle() const {
    for (const auto& ref : _danceSeats)
        if (DanceSeat* seat = ref.Get(); seat && !seat->DanceCustomer) return seat;
    return nullptr;
}

void DanceFloorAttributes::InitDanceSeats(DanceFloor* floor) {
    _danceSeats.clear();
    TimeCounter* counter = _timeCounter.Get();
    // The template is hidden even when modelPoint is missing and the setup stops just below.
    if (counter) counter->object().SetActive(false);
    if (!modelPoint || !counter) {
        engine::Console().Error(name() + ": a dance floor needs modelPoint and a time counter template; no seats");
        return;
    }
    const engine::Ref<engine::SceneObject> source(&counter->object());
    for (DanceSeat* seat : modelPoint->object().GetComponentsInChildren<DanceSeat>(false)) {
        seat->DanceFloor = engine::Ref<DanceFloor>(floor);
        engine::Transform* parent = counter->transform().parent();
        engine::Ref<engine::SceneObject> copy = parent ? engine::Instantiate(source, *parent) : engine::Instantiate(source);
        // A seat whose copy fails stays out of the list and is therefore never offered, although
        // its DanceFloor is already set.
        if (!copy) continue;
        copy->transform().SetLocalPosition(counter->transform().localPosition());
        copy->transform().SetLocalRotation(counter->transform().localRotation());
        copy->transform().SetLocalScale(counter->transform().localScale());
        copy->SetActive(false);
        seat->TimeCounter = engine::Ref<TimeCounter>(copy->GetComponent<TimeCounter>());
        _danceSeats.emplace_back(seat);
    }
}
