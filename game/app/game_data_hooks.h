#pragma once
// Calls from the player record out to analytics, which sits above this library. The analytics module's
// registration fills them; an empty hook takes its default, tests install fakes.
//
//   GameDataHooks::Get().levelsRepeatAtRandom = [] { return false; };   // levels in order after the last
#include <functional>

struct GameDataHooks {
    // Whether levels repeat at random after the last one; empty: they do.
    std::function<bool()> levelsRepeatAtRandom;
    // The configured number of the current level, for the analytics reports; empty: nothing.
    std::function<void(int)> setAnalysisLevelId;

    static GameDataHooks& Get();
    static void ResetForTests();

    static bool LevelsRepeatAtRandom() { return Get().levelsRepeatAtRandom ? Get().levelsRepeatAtRandom() : true; }
    static void SetAnalysisLevelId(int levelId) {
        if (Get().setAnalysisLevelId) Get().setAnalysisLevelId(levelId);
    }
};
