#pragma once
// CircleInfo: a marked circle's position and kind.
#include "engine/math/vector3.h"

struct CircleInfo {
    engine::Vector3 pos;
    int cirType = 0;
};
