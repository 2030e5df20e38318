#pragma once
// GameSdkTesting: the class-wide state of the SDK layer back to a new process's (tests, the runner's reset).
struct GameSdkTesting {
    static void ResetAll();
};
