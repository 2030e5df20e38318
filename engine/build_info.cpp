/*
 * Gives the engine's name as a string literal, valid for the whole run.
 */
#include "engine/build_info.h"
namespace engine {
const char* EngineName() { return "nightbar-engine"; }
}
