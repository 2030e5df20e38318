#pragma once
// Lum::StepWired: one wire of a step, from an operation's outcome (or the step's entry) to an operation.
#include <cstdint>

namespace Lum {

enum class EWiredOption : std::int32_t { kNormal = 0, kTrue = 1, kFalse = 2 };

struct StepWired {
    EWiredOption Option = EWiredOption::kNormal;  // which outcome of Left the wire follows
    std::int32_t Left = -1;                       // index into the step's Operations; -1 is the entry
    std::int32_t Right = 0;                       // the operation it starts
};

}  // namespace Lum
