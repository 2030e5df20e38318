#pragma once
// EAxis: a world axis, or none (a drag's locked coordinate, a mover's axis).
enum class EAxis : int { kNone = 0, kX = 1, kY = 2, kZ = 3 };
