// Lifecycle call logs: exact sequences over scripted scenarios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using engine::World;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public Component {
  public:
    void Awake() override { Log().push_back(name() + ".Awake"); }
    void OnEnable() override { Log().push_back(name() + ".OnEnable"); }
    void Start() override { Log().push_back(name() + ".Start"); }
    void Update() override { Log().push_back(name() + ".Update"); }
    void OnDisable() override { Log().push_back(name() + ".OnDisable"); }
    void OnDestroy() override { Log().push_back(name() + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Log().clear(); }
    // Returns the calls logged since the last Take and empties the log, so each expectation covers
    // just the steps in between.
    std::vector<std::string> Take() {
        auto out = Log();
        Log().clear();
        return out;
    }
    World world;
};

using Calls = std::vector<std::string>;

// Start waits for the first Step and runs ahead of Update in that same frame. The second Step
// shows that it runs only once.
TEST_F(LifecycleTest, AddOnActiveRunsAwakeAndOnEnableInsideTheCall) {
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<Probe>();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (Calls{"a.Update"}));
}

// On an inactive object even Awake is put off, and a Step does not trigger it. SetActive(true)
// then runs both callbacks before it returns.
TEST_F(LifecycleTest, AddOnInactiveWaitsForActivation) {
    SceneObject& a = world.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<Probe>();
    world.Step(0.02);
    EXPECT_EQ(Take(), Calls{});
    a.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
}

// Destroy only marks the object, so the Ref still holds. The next Step gives the marked object its
// Start and Update, and only then disables and destroys it, which clears the Ref.
TEST_F(LifecycleTest, DestroyRunsAtTheSweep) {
    SceneObject& a = world.CreateObject("a");
    engine::Ref<Probe> p = a.AddComponent<Probe>();
    Take();
    engine::Destroy(a);
    EXPECT_TRUE(p);
    EXPECT_TRUE(a.IsPendingDestroy());
    world.Step(0.02);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(p);
}

}  // namespace
