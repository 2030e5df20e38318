#pragma once
// The feature switch numbers; a switch's value is an int held by SwitchManager.
enum class SwitchState : int {
    LOG = 1,         // logging on
    ADS = 2,         // advertising skipped
    VALID = 3,       // permission to enter the game; only 1 permits
    PURCHASE = 4,    // in-app purchase entries shown
    FEEDBACK = 5,    // rating entries shown
    FBANALYSIS = 6,  // no reader
};
