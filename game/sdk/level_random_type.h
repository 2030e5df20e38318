#pragma once
// LevelRandomType: whether levels repeat at random once the last one is reached.
enum class LevelRandomType { kNormal = 0, kRandom = 1 };
