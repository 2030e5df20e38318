/*
 * Supplies the engine's name as a string with static lifetime.
 */
#include "engine/core/build_info.h"
namespace engine {
const char* EngineName() { return "nightbar-engine"; }
}
