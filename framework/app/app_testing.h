#pragma once
// Reset of the class-wide state of the application shell (facade, hooks, UI records), for test fixtures
// only; game code never calls it.
class AppTesting {
  public:
    AppTesting() = delete;
    static void ResetAll();
};
