#pragma once
// The bar floor's enumerations, each with the name the state-entry log writes ("Waiter Enter Free State").
#include <cstdint>

enum class EBuildingType : std::int32_t { Unknown = 0, LiquorCounter = 1, WaiterArea = 2, DrinksTable = 3, DanceFloor = 4 };
enum class EDrinksTableState : std::int32_t { None = 0, Lock = 1, Idle = 2 };
enum class ELiquorCounterState : std::int32_t { None = 0, Idle = 1 };
enum class EDanceFloorState : std::int32_t { None = 0, Idle = 1 };
enum class EWaiterAreaState : std::int32_t { None = 0, Idle = 1 };
enum class EEmployeeType : std::int32_t { Unknown = 0, Waiter = 1 };
enum class EWaiterState : std::int32_t { None = 0, Idle = 1, Free = 2, Drinking = 3 };
enum class EPlayerState : std::int32_t { None = 0, Idle = 1, Move = 2 };
enum class ECustomerState : std::int32_t {
    None = 0,
    Idle = 1,
    WalkPass = 2,
    EnterWaiting = 3,
    Drinking = 4,
    Dancing = 5,
    Leave = 6,
    Disappear = 7,
};
enum class ECustomerType : std::int32_t { Normal = 0, VIP = 1 };

// The value's name; its number in decimal for a value outside the enumeration.
const char* ToString(EBuildingType value);
const char* ToString(EDrinksTableState value);
const char* ToString(ELiquorCounterState value);
const char* ToString(EDanceFloorState value);
const char* ToString(EWaiterAreaState value);
const char* ToString(EEmployeeType value);
const char* ToString(EWaiterState value);
const char* ToString(EPlayerState value);
const char* ToString(ECustomerState value);
const char* ToString(ECustomerType value);
