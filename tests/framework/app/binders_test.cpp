/*
 * Checks the two binder components that carry shared_ptr entities and views on a scene object. The
 * behaviour tests attach a Radar that logs its own lifecycle calls, run frames with Step and
 * compare the log or the counters that the callbacks raise. The view tests create a ViewBinder or
 * a GameView on an object and look at the orders, animation state and references that remain after
 * stepping or destroying it. Entities and views are held by the tests too, so their state can
 * still be read once the scene object is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "engine/core/type_registry.h"
#include "framework/app/behaviour_binder.h"
#include "framework/app/game_view.h"
#include "framework/app/view_binder.h"

namespace radar_a {
// Appends the name of a callback to calls when it runs, so a test can compare both which callbacks
// ran and in what order.
class Radar : public Lum::MonoLikeEntity {
  public:
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
    std::vector<std::string> calls;
};
}  // namespace radar_a

namespace radar_b {
// Shares its short name with radar_a::Radar, so a lookup by this type's name can be tried against
// an instance of the other class.
class Radar : public Lum::MonoLikeEntity {
  public:
    void Start() override {}
    void OnDestroy() override {}
};
class SonarView : public Lum::GameView {};
}  // namespace radar_b

namespace {

class BindersTest : public AppFixture {
  protected:
    // The two Radar classes get names that differ just in the prefix, Game against Lum; the
    // short-name test depends on that pair.
    BindersTest() {
        auto& types = engine::TypeRegistry::Global();
        types.Class<radar_a::Radar>("Game.Radar");
        types.Class<radar_b::Radar>("Lum.Radar");
        types.Class<radar_b::SonarView>("Game.SonarView");
    }
    engine::SceneObject& Obj(std::string name = "obj") { return world->CreateObject(std::move(name)); }
};

TEST_F(BindersTest, EntityWithoutNeedUpdateGetsOnlyEnableAndStart) {
    auto& binder = Obj().AddComponent<Lum::BehaviourBinder>();
    auto radar = std::make_shared<radar_a::Radar>();
    binder.AddHotFixComponent(radar);
    // Two frames pass with needUpdate still false, and the log keeps its two entries from adding:
    // the per-frame calls depend on the flag.
    Step(2);
    EXPECT_EQ(radar->calls, (std::vector<std::string>{"OnEnable", "Start"}));
    radar->calls.clear();
    // The flag is set after the entity was added, so the binder has to consult it while frames
    // run, not just at adding time.
    radar->needUpdate = true;
    Step();
    EXPECT_NE(std::find(radar->calls.begin(), radar->calls.end(), "Update"), radar->calls.end());
    EXPECT_NE(std::find(radar->calls.begin(), radar->calls.end(), "LateUpdate"), radar->calls.end());
}

TEST_F(BindersTest, CallbackRunsBeforeEntitiesAndStartCallsOnlyStart) {
    auto& binder = Obj().AddComponent<Lum::BehaviourBinder>();
    std::vector<std::string> order;
    auto radar = std::make_shared<radar_a::Radar>();
    radar->needUpdate = true;
    binder.AddHotFixComponent(radar);
    // Drops the entries made by adding, so the size read inside updateCallback covers only what
    // the entity received since then.
    radar->calls.clear();
    binder.startCallback = [&] { order.push_back("start"); };
    binder.updateCallback = [&] {
        order.push_back("update");
        order.push_back("entity saw " + std::to_string(radar->calls.size()));
    };
    Step();
    // Stops the test before order is indexed out of range; entries after the third are allowed.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "start");
    EXPECT_EQ(order[1], "update");
    EXPECT_EQ(order[2], "entity saw 0");
}

TEST_F(BindersTest, ShortNameMatchesAcrossNamespaces) {
    auto& binder = Obj().AddComponent<Lum::BehaviourBinder>();
    auto radar = std::make_shared<radar_a::Radar>();
    binder.AddHotFixComponent(radar);
    // The stored instance is registered as Game.Radar, yet Lum.Radar finds it: the prefix does not
    // count, only the short name Radar.
    EXPECT_EQ(binder.GetHotFixComponent("Lum.Radar"), radar);
    EXPECT_EQ(binder.GetHotFixComponent(engine::TypeRegistry::Global().FullTypeName(typeid(radar_b::Radar))),
              radar);
    EXPECT_EQ(binder.GetHotFixComponent<radar_a::Radar>(), radar);
    EXPECT_EQ(binder.GetHotFixComponent("Game.Sonar"), nullptr);
}

TEST_F(BindersTest, RemoveCallsOnDestroyAndDestructionDoesNot) {
    auto& obj = Obj();
    auto& binder = obj.AddComponent<Lum::BehaviourBinder>();
    auto a = std::make_shared<radar_a::Radar>();
    auto b = std::make_shared<radar_a::Radar>();
    binder.AddHotFixComponent(a);
    binder.AddHotFixComponent(b);
    binder.RemoveHotFixComponent(a);
    EXPECT_EQ(a->calls.back(), "OnDestroy");
    binder.RemoveHotFixComponent(a);  // not there: nothing
    // Takes the binder down with b still attached. No frame runs in this test, so the Start entry
    // comes from adding b, and its staying last shows that OnDestroy was not called.
    engine::DestroyImmediate(obj);
    EXPECT_EQ(b->calls.back(), "Start");
}

TEST_F(BindersTest, ChainedCallbacksAddAndRemoveByOwnerAndMember) {
    auto& binder = Obj().AddComponent<Lum::BehaviourBinder>();
    int owner = 0, a = 0, b = 0, assigned = 0;
    binder.updateCallback.Add(&owner, "A", [&] { ++a; });
    binder.updateCallback.Add(&owner, "B", [&] { ++b; });
    binder.updateCallback.Remove(&owner, "C");  // never added: no-op
    Step();
    // Owner and member name together identify an entry, so B stays although it has the same owner.
    // After two frames a has run once and b twice.
    binder.updateCallback.Remove(&owner, "A");
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    binder.updateCallback = [&] { ++assigned; };  // assignment replaces the chain
    Step();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(assigned, 1);
}

TEST_F(BindersTest, DestroyedWindowFreesItsOrderAndTheMaskOrder) {
    std::vector<std::pair<int, int>> freed;
    Lum::ViewBinder::SetOrderRelease([&](int layer, int order) { freed.emplace_back(layer, order); });
    auto& obj = Obj("win");
    auto& vb = Lum::ViewBinder::Create(obj);
    // With the flag true, the window holds two orders on layer 2: 100 and the one directly below,
    // 99. Both are released on destruction, 100 first.
    vb.SetSortingArg(2, true, 100);
    engine::DestroyImmediate(obj);
    EXPECT_EQ(freed, (std::vector<std::pair<int, int>>{{2, 100}, {2, 99}}));
}

TEST_F(BindersTest, WindowWithoutOrderFreesNothing) {
    int freed = 0;
    Lum::ViewBinder::SetOrderRelease([&](int, int) { ++freed; });
    auto& obj = Obj("win");
    // No SetSortingArg follows, so the window never takes an order and the release hook must stay
    // silent.
    Lum::ViewBinder::Create(obj);
    engine::DestroyImmediate(obj);
    EXPECT_EQ(freed, 0);
}

TEST_F(BindersTest, CreateKeepsAnExistingBinder) {
    auto& obj = Obj("win");
    auto& first = obj.AddComponent<Lum::ViewBinder>();
    // Disabled on purpose: Create has to return this same component and also switch it back on.
    first.SetEnabled(false);
    auto& again = Lum::ViewBinder::Create(obj);
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(again.enabled());
    EXPECT_EQ(obj.GetComponents<Lum::ViewBinder>().size(), 1u);
}

TEST_F(BindersTest, DefaultOpeningTakesFourTenthsAndEndsAtOne) {
    auto& obj = Obj("win");
    auto& vb = Lum::ViewBinder::Create(obj);
    int ended = 0;
    vb.openAniEndCallback = [&] { ++ended; };
    vb.RunDefaultAni();
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 0.0f);
    Step(15);  // 0.3 s
    EXPECT_EQ(ended, 0);
    // Fifteen frames are 0.3 s, so thirty make 0.6 s, past the 0.4 s opening. The end callback has
    // run by then, and ten more frames must not run it again.
    Step(15);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 1.0f);
    Step(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(BindersTest, ViewsAttachAndLoseTheirObjectWithTheWindow) {
    auto& obj = Obj("win");
    auto view = std::make_shared<radar_b::SonarView>();
    view->gameObject = obj;
    auto& vb = Lum::ViewBinder::Create(obj);
    vb.AddHotFixViewComponent(view);
    EXPECT_EQ(vb.GetHotFixViewComponent<radar_b::SonarView>(), view);
    // The view outlives the window through its shared_ptr, but its gameObject must then compare
    // equal to null.
    engine::DestroyImmediate(obj);
    EXPECT_EQ(view->gameObject, nullptr);
}

TEST_F(BindersTest, GameViewTakesOrAddsTheBinder) {
    auto& obj = Obj("win");
    // No ViewBinder was added before this, so the constructor itself has to put one on the object
    // and keep it in vb.
    Lum::GameView view(obj);
    EXPECT_EQ(view.vb.Get(), obj.GetComponent<Lum::ViewBinder>());
}

TEST_F(BindersTest, FindUIReportsAMissingPath) {
    auto& root = Obj("root");
    auto& child = world->CreateObject("bg", root);
    EXPECT_EQ(Lum::GameView::FindUI<engine::SceneObject>(root.transform(), "bg"), &child);
    // A missing path gives null and a console line at Info level, not an error.
    EXPECT_EQ(Lum::GameView::FindUI<engine::Transform>(root.transform(), "nope"), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "can't not find nope"));
}

}  // namespace
