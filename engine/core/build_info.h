#pragma once
// Facts about this build of the engine stand-in.
namespace engine {
const char* EngineName();
}
