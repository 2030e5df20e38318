/*
 * Turns the floor's enum values into text for the state log. Each ToString holds a table of names
 * and passes it to Name, which indexes it by the enum's number and falls back to Unnamed outside
 * it. The returned pointers need no freeing.
 */
#include "game/floor/floor_enums.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

// Out-of-range values are named by their number, kept so the returned text outlives the call.
const char* Unnamed(std::int32_t value) {
    // Map elements keep their address when the map grows, so earlier pointers stay valid until the
    // thread ends. A repeated value finds its existing string.
    thread_local std::unordered_map<std::int32_t, std::string> names;
    auto [it, added] = names.try_emplace(value, std::to_string(value));
    return it->second.c_str();
}

// N comes from the table, so the bound follows its length. With three names, 2 gives the third and
// 3 gives the text "3".
template <class E, std::size_t N>
const char* Name(E value, const std::array<const char*, N>& names) {
    const auto index = static_cast<std::int32_t>(value);
    // The sign is tested first, since a negative number cast to size_t would become huge.
    if (index >= 0 && static_cast<std::size_t>(index) < N) return names[static_cast<std::size_t>(index)];
    return Unnamed(index);
}

}  // namespace

const char* ToString(EBuildingType value) {
    static constexpr std::array<const char*, 5> names{"Unknown", "LiquorCounter", "WaiterArea", "DrinksTable", "DanceFloor"};
    return Name(value, names);
}

const char* ToString(EDrinksTableState value) {
    static constexpr std::array<const char*, 3> names{"None", "Lock", "Idle"};
    return Name(value, names);
}

const char* ToString(ELiquorCounterState value) {
    static constexpr std::array<const char*, 2> names{"None", "Idle"};
    return Name(value, names);
}

const char* ToString(EDanceFloorState value) {
    static constexpr std::array<const char*, 2> names{"None", "Idle"};
    return Name(value, names);
}

const char* ToString(EWaiterAreaState value) {
    static constexpr std::array<const char*, 2> names{"None", "Idle"};
    return Name(value, names);
}

const char* ToString(EEmployeeType value) {
    static constexpr std::array<const char*, 2> names{"Unknown", "Waiter"};
    return Name(value, names);
}

const char* ToString(EWaiterState value) {
    static constexpr std::array<const char*, 4> names{"None", "Idle", "Free", "Drinking"};
    return Name(value, names);
}

const char* ToString(EPlayerState value) {
    static constexpr std::array<const char*, 3> names{"None", "Idle", "Move"};
    return Name(value, names);
}

// Names stand in numeric order from 0; a new state needs its name at the same position, or later
// ones shift.
const char* ToString(ECustomerState value) {
    static constexpr std::array<const char*, 8> names{"None", "Idle", "WalkPass", "EnterWaiting", "Drinking", "Dancing", "Leave", "Disappear"};
    return Name(value, names);
}

const char* ToString(ECustomerType value) {
    static constexpr std::array<const char*, 2> names{"Normal", "VIP"};
    return Name(value, names);
}
