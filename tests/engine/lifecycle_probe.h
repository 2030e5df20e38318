#pragma once
// A component that logs its callbacks as "<object>.<Callback>" and can run a scripted action in any of
// them: the fixture for lifecycle, re-entrancy and frame-order tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine_test {

inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

inline std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    out.swap(CallLog());
    return out;
}

class Probe : public engine::Component {
  public:
    std::function<void(Probe&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;
    std::string label = TakeNextLabel();  // logged instead of the object's name when set

    // The label the next Probe takes at construction (so even its Awake inside AddComponent logs it).
    static std::string& NextLabel() {
        static std::string next;
        return next;
    }
    static std::string TakeNextLabel() {
        std::string out;
        out.swap(NextLabel());
        return out;
    }

    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override { Run("FixedUpdate", onFixedUpdate); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void OnPause(bool paused) override {
        CallLog().push_back(Who() + (paused ? ".OnPause(true)" : ".OnPause(false)"));
    }
    void OnFocus(bool focused) override {
        CallLog().push_back(Who() + (focused ? ".OnFocus(true)" : ".OnFocus(false)"));
    }
    void OnQuit() override { CallLog().push_back(Who() + ".OnQuit"); }

    std::string Who() const { return label.empty() ? name() : label; }

  private:
    void Run(const char* callback, const std::function<void(Probe&)>& action) {
        CallLog().push_back(Who() + "." + callback);
        if (action) action(*this);
    }
};

// Ordered before default components.
class EarlyProbe : public Probe {
  public:
    static constexpr int kExecutionOrder = -100;
};

// Ordered after default components.
class LateProbe : public Probe {
  public:
    static constexpr int kExecutionOrder = 100;
};

}  // namespace engine_test
