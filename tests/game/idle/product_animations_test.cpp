// Decoration chains: strict order with each decoration shown as it starts, a chain refused while another
// runs, empty lists, the final pose, the merge search, and decorations that cannot play their state.
#include "game/idle/product_animations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

namespace {

// Apart from "rest", the states are named like the decorations that play them. At 0.05 seconds a
// frame, ice takes 4 frames, mint 6 and lime 10.
constexpr const char* kController = R"({
  "name": "deco",
  "states": [
    {"name": "rest", "clip": "rest", "length": 1.0},
    {"name": "ice", "clip": "ice", "length": 0.2},
    {"name": "mint", "clip": "mint", "length": 0.3},
    {"name": "lime", "clip": "lime", "length": 0.5}
  ]
})";

// Holds a cup whose decorations are added per test to the list played before or after. The world
// steps by hand, so chains advance only in Frames.
class ProductAnimationsTest : public ::testing::Test {
  protected:
    ProductAnimationsTest() {
        controller = std::make_unique<engine::AnimatorController>("deco");
        EXPECT_TRUE(controller->Parse(kController).ok());
        world.RegisterOwned(*controller);
        cup = &world.CreateObject("cup");
        anims = &cup->AddComponent<ProductAnimations>();
    }
    // The controller is destroyed before the world, being declared after it, so the world has to
    // let go of it here first.
    ~ProductAnimationsTest() override { world.ReleaseOwned(*controller); }

    // The name serves both as object name and as the state to play, so a misspelt name makes a
    // decoration that cannot play. It starts hidden; the chain shows it.
    engine::Animator& Decoration(const std::string& name, bool before) {
        engine::SceneObject& go = world.CreateObject(name);
        go.transform().SetParent(&cup->transform(), false);
        auto& animator = go.AddComponent<engine::Animator>();
        animator.SetController(*controller);
        go.SetActive(false);
        (before ? anims->_beforeAnimInfos : anims->_afterAnimInfos).push_back({engine::Ref<engine::Animator>(&animator), {}});
        return animator;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    static constexpr double kDt = 0.05;

    engine::World world;
    std::unique_ptr<engine::AnimatorController> controller;
    engine::SceneObject* cup = nullptr;
    ProductAnimations* anims = nullptr;
};

TEST_F(ProductAnimationsTest, AChainPlaysStrictlyInOrderShowingEachOnlyWhenItStarts) {
    std::vector<engine::Animator*> decos = {&Decoration("ice", false), &Decoration("mint", false),
                                            &Decoration("lime", false)};
    int done = 0;
    anims->PlayAfterAnims([&] { ++done; });
    EXPECT_TRUE(anims->IsPlaying);
    std::vector<std::string> shownOrder;
    // The limit of 60 frames is 3 seconds against a chain of about 1, so a chain that never ends
    // fails the test and does not hang it.
    for (int frame = 0; frame < 60 && done == 0; ++frame) {
        int shown = 0;
        for (engine::Animator* a : decos) shown += a->object().activeSelf() ? 1 : 0;
        if (shown > static_cast<int>(shownOrder.size())) {
            // Exactly one more than before: decorations already played stay visible, and two may
            // never appear in the same frame.
            ASSERT_EQ(shown, static_cast<int>(shownOrder.size()) + 1);
            engine::Animator* started = decos[shownOrder.size()];
            ASSERT_TRUE(started->object().activeSelf());
            EXPECT_EQ(started->CurrentState(0).name, started->object().name());
            shownOrder.push_back(started->object().name());
        }
        Frames(1);
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(anims->IsPlaying);
    EXPECT_EQ(shownOrder, (std::vector<std::string>{"ice", "mint", "lime"}));
    // The three played one after the other: 0.2 + 0.3 + 0.5 seconds at least.
    for (engine::Animator* a : decos) EXPECT_GE(a->CurrentState(0).normalizedTime, 1.0f);
}

TEST_F(ProductAnimationsTest, TheAfterChainIsRefusedWhileTheBeforeChainRuns) {
    Decoration("ice", true);
    engine::Animator& lime = Decoration("lime", false);
    int before = 0, after = 0;
    // The second request arrives while the first chain is running. It is dropped, not queued: its
    // callback has still not run after 40 frames, or 2 seconds.
    anims->PlayBeforeAnims([&] { ++before; });
    anims->PlayAfterAnims([&] { ++after; });
    Frames(40);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(lime.object().activeSelf());
    // The same request is accepted once the first chain has ended.
    anims->PlayAfterAnims([&] { ++after; });
    Frames(40);
    EXPECT_EQ(after, 1);
}

TEST_F(ProductAnimationsTest, EmptyListsCallBackInsideTheCall) {
    int calls = 0;
    // No frame is stepped here, so the callback has to run before the call returns. The playing
    // flag must be clear again too, or the next chain would be refused.
    anims->PlayBeforeAnims([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    anims->PlayAfterAnims([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(anims->IsPlaying);
    anims->PlayAfterAnims(nullptr);  // no callback is fine
}

TEST_F(ProductAnimationsTest, SetAnimFinishLeavesEveryAnimatorDisabledAtTimeOne) {
    std::vector<engine::Animator*> decos = {&Decoration("ice", true), &Decoration("mint", false),
                                            &Decoration("lime", false)};
    // Made visible first, then finished: both calls cover the before and the after list.
    anims->SetAnimVisible(true);
    anims->SetAnimFinish();
    for (engine::Animator* a : decos) {
        EXPECT_FALSE(a->enabled());
        EXPECT_EQ(a->CurrentState(0).name, a->object().name());
        EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 1.0f);
    }
    Frames(5);  // disabled: they hold the pose
    for (engine::Animator* a : decos) EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 1.0f);
}

// Searches each decoration's subtree. A hidden decoration root is still entered, but a hidden
// child cuts off everything below it, even objects that are active themselves.
TEST_F(ProductAnimationsTest, CombineRenderersAreTheMergeableOnesUnderActiveObjectsWithShadowsOff) {
    engine::Material prop("ido_prop_001"), other("glass");
    world.RegisterOwned(prop);
    world.RegisterOwned(other);
    engine::Animator& mint = Decoration("mint", false);  // hidden root: still searched
    auto add = [&](const std::string& name, engine::Transform& parent, engine::Material& m, bool active) {
        engine::SceneObject& go = world.CreateObject(name);
        go.transform().SetParent(&parent, false);
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(&m);
        go.SetActive(active);
        return &r;
    };
    auto* rootRenderer = &mint.object().AddComponent<engine::MeshRenderer>();
    rootRenderer->SetSharedMaterial(&prop);
    auto* leaf = add("leaf", mint.transform(), prop, true);
    auto* glass = add("glass", mint.transform(), other, true);
    auto* hidden = add("hidden", mint.transform(), prop, false);
    auto* below = add("below", leaf->transform(), prop, true);
    auto* belowHidden = add("belowHidden", hidden->transform(), prop, true);
    anims->_afterAnimInfos.push_back({});  // no animator: skipped

    const std::vector<engine::MeshRenderer*> found = anims->GetCombineRenderers();
    // A parent comes before its child. The glass renderer is left out because its material is not
    // a mergeable one.
    EXPECT_EQ(found, (std::vector<engine::MeshRenderer*>{rootRenderer, leaf, below}));
    // Shadows go off for each renderer the search reaches, glass included, and not just for those
    // returned.
    for (engine::MeshRenderer* r : {rootRenderer, leaf, glass, below}) {
        EXPECT_FALSE(r->castShadows);
        EXPECT_FALSE(r->receiveShadows);
    }
    // Never reached by the search, so both keep their shadows.
    EXPECT_TRUE(hidden->castShadows);
    EXPECT_TRUE(belowHidden->castShadows);
    EXPECT_FALSE(ProductAnimations::IsCombineMaterial(nullptr));
    // The materials are locals and the world belongs to the fixture, which outlives them, so they
    // are released before they go out of scope.
    world.ReleaseOwned(prop);
    world.ReleaseOwned(other);
}

TEST_F(ProductAnimationsTest, ADecorationThatCannotPlayItsStateIsSkippedWithOneError) {
    // Only this entry can play. The three after it fail in different ways: an unknown state, no
    // controller and no animator.
    Decoration("ice", true);
    engine::Animator& misspelt = Decoration("mnit", true);
    engine::Animator& noController = Decoration("lime", true);
    noController.controller = nullptr;
    anims->_beforeAnimInfos.push_back({});
    int done = 0;
    anims->PlayBeforeAnims([&] { ++done; });
    Frames(40);
    // Skipped entries do not stall the chain: the callback still runs, and once.
    EXPECT_EQ(done, 1);
    // A skipped decoration is not shown.
    EXPECT_FALSE(misspelt.object().activeSelf());
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "\"mnit\""), 1u);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "no controller"));
}

}  // namespace
