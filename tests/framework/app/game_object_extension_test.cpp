/*
 * Covers the GameObjectExtension helpers that attach, find and detach entities and views directly
 * on a scene object, plus deferred removal of children. The helpers put a binder on the object
 * when needed, so the tests talk to the object and look at the binder only to count it. Updates
 * and deferred destruction become visible after Step, while lookups are checked straight away.
 */
#include "framework/app/game_object_extension.h"

#include <gtest/gtest.h>

#include <memory>

#include "app_fixture.h"
#include "framework/app/platform_util.h"

namespace {

// Counts its updates, which shows whether the frame loop reaches this instance.
class Beacon : public Lum::MonoLikeEntity {
  public:
    void Start() override {}
    void OnDestroy() override {}
    void Update() override { ++updates; }
    int updates = 0;
};

class Flare : public Lum::MonoLikeEntity {
  public:
    void Start() override {}
    void OnDestroy() override {}
};

class ItemView : public Lum::GameView {};

using GameObjectExtensionTest = AppFixture;

TEST_F(GameObjectExtensionTest, AddingReusesTheBinderAndSetsTheTransform) {
    auto& ship = world->CreateObject("ship");
    auto a = std::make_shared<Beacon>();
    auto b = std::make_shared<Beacon>();
    GameObjectExtension::AddHotFixComponent(ship, a);
    GameObjectExtension::AddHotFixComponent(ship, b);
    EXPECT_EQ(ship.GetComponents<Lum::BehaviourBinder>().size(), 1u);
    EXPECT_EQ(a->transform.Get(), &ship.transform());
    // Just a asks for updates. Both share one binder, so two frames give a 2 and leave b at 0.
    a->needUpdate = true;
    Step(2);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 0);
}

TEST_F(GameObjectExtensionTest, InChildrenGivesOneElementPerBoundActiveObject) {
    auto& root = world->CreateObject("fleet");
    auto& one = world->CreateObject("one", root);
    auto& two = world->CreateObject("two", root);
    auto& three = world->CreateObject("three", two);
    auto& hidden = world->CreateObject("hidden", root);
    GameObjectExtension::AddHotFixComponent(one, std::make_shared<Flare>());
    auto beacon = std::make_shared<Beacon>();
    GameObjectExtension::AddHotFixComponent(two, beacon);
    GameObjectExtension::AddHotFixComponent(three, std::make_shared<Flare>());
    GameObjectExtension::AddHotFixComponent(hidden, std::make_shared<Beacon>());
    // An inactive object is left out of the search entirely, although it carries a Beacon.
    hidden.SetActive(false);
    auto found = GameObjectExtension::GetHotFixComponentInChildren<Beacon>(root);
    // The result has one slot per active object with a binder, null where that binder holds no
    // Beacon: one gives null, two gives beacon, three gives null. Callers must check the elements.
    // The root has no binder and adds no slot.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], nullptr);
    EXPECT_EQ(found[1], beacon);
    EXPECT_EQ(found[2], nullptr);
    EXPECT_TRUE(
        GameObjectExtension::GetHotFixComponentInChildren<Beacon>(world->CreateObject("none")).empty());
}

TEST_F(GameObjectExtensionTest, ViewsAttachAndDetach) {
    auto& item = world->CreateObject("item");
    auto view = std::make_shared<ItemView>();
    GameObjectExtension::AddHotFixViewComponent(item, view);
    EXPECT_EQ(GameObjectExtension::GetHotFixViewComponent(item, "ItemView"), view);
    // After detaching, the same lookup answers null instead of failing.
    GameObjectExtension::RemoveHotFixViewComponent(item, view);
    EXPECT_EQ(GameObjectExtension::GetHotFixViewComponent(item, "ItemView"), nullptr);
}

TEST_F(GameObjectExtensionTest, DestroyChildrenActsAtTheEndOfTheFrame) {
    auto& root = world->CreateObject("root");
    world->CreateObject("a", root);
    world->CreateObject("b", root);
    GameObjectExtension::DestroyChildren(root);
    // Both children are still counted, because DestroyChildren only marks them; they leave during
    // the next frame.
    EXPECT_EQ(root.transform().childCount(), 2);
    Step();
    EXPECT_EQ(root.transform().childCount(), 0);
    GameObjectExtension::DestroyChildren(root);  // no children: nothing
    EXPECT_EQ(PlatformUtil::GetCurrentPlatform(), 4);
}

}  // namespace
