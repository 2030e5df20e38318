#pragma once
// OrvTimeUtility: the one switch between scaled game time (the default) and unscaled real time for all
// Lum::OrvTimer timers at once.
struct OrvTimeUtility {
    static inline bool ignoreTimeScale = false;
};
