// The making sequence as a step trace: shown objects, animator calls, liquid amounts and progress values;
// one layer and no layers; a zero pour speed; destruction mid-chain; a state the cup cannot play.
#include "game/idle/product_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/idle/product_item.h"

namespace {

// The shake loops, so its end has to come from the making time and not from the clip. The 0.25 s
// of open and of the bottle's pour are part of the expected total duration.
constexpr const char* kShaker = R"({
  "name": "shaker", "defaultState": "idle",
  "states": [{"name": "idle", "clip": "idle", "length": 1.0}, {"name": "shake", "clip": "shake", "length": 0.5, "loop": true},
             {"name": "open", "clip": "open", "length": 0.25}]
})";
constexpr const char* kBottle = R"({
  "name": "bottle", "defaultState": "idle",
  "states": [{"name": "idle", "clip": "idle", "length": 1.0}, {"name": "pour", "clip": "pour", "length": 0.25}]
})";

// Holds a world of its own with one machine: a cup that shakes and opens, a bottle with one liquid
// layer and two pour effects. The tests start it through Product and step the world by hand.
class ProductMachineTest : public ::testing::Test {
  protected:
    ProductMachineTest() {
        engine::tween::Init({});
        for (auto [c, json] : {std::pair{&shaker, kShaker}, std::pair{&bottle, kBottle}}) {
            *c = std::make_unique<engine::AnimatorController>("c");
            EXPECT_TRUE((*c)->Parse(json).ok());
            world.RegisterOwned(**c);
        }
        engine::SceneObject& root = world.CreateObject("ProductMachine");
        engine::SceneObject& cup = world.CreateObject("cup", &root.transform());
        cupAnimator = &cup.AddComponent<engine::Animator>();
        cupAnimator->SetController(*shaker);
        engine::SceneObject& bottleObj = world.CreateObject("bottle", &root.transform());
        bottleAnimator = &bottleObj.AddComponent<engine::Animator>();
        bottleAnimator->SetController(*bottle);
        bottleLiquid = &bottleObj.AddComponent<engine::Liquid>();
        bottleLiquid->layers = {{0.8f, engine::Color::white}};
        engine::SceneObject& fxCup = world.CreateObject("fxCup", &root.transform());
        fxCup.AddComponent<engine::ParticleSystem>();
        engine::SceneObject& fxBottle = world.CreateObject("fxBottle", &root.transform());
        fxBottle.AddComponent<engine::ParticleSystem>();
        // The component is added to an active object before its references exist, so Awake is
        // called by hand below, once they are set.
        machine = &root.AddComponent<ProductMachine>();
        machine->_cupAnimator = engine::Ref<engine::Animator>(cupAnimator);
        machine->_bottleAnimator = engine::Ref<engine::Animator>(bottleAnimator);
        machine->_bottleLiquid = engine::Ref<engine::Liquid>(bottleLiquid);
        machine->_fxCupPour = engine::Ref<engine::SceneObject>(&fxCup);
        machine->_fxBottlePour = engine::Ref<engine::SceneObject>(&fxBottle);
        machine->Awake();  // takes the bottle's full level
        // The machine starts hidden. Product has to show it for its work, and the first test
        // checks that it is hidden again at the end.
        root.SetActive(false);
    }
    ~ProductMachineTest() override {
        // Needed because the controllers are declared after the world and so are destroyed before
        // it; the world must not keep pointers to them.
        world.ReleaseOwned(*shaker);
        world.ReleaseOwned(*bottle);
    }

    ProductItem& Drink(std::vector<float> amounts, float duration = 1) {
        engine::SceneObject& root = world.CreateObject("drink");
        engine::SceneObject& model = world.CreateObject("model", &root.transform());
        engine::SceneObject& cup = world.CreateObject("cup", &model.transform());
        // No time for decorations, so the expected total consists of making and pouring alone.
        cup.AddComponent<ProductAnimations>()._sumAnimLength = 0;
        auto& liquid = cup.AddComponent<engine::Liquid>();
        // Red equals the layer index, so layer 0 is (0, 0.5, 0) and layer 1 is (1, 0.5, 0). The
        // bottle's colour then shows which layer it poured.
        for (std::size_t i = 0; i < amounts.size(); ++i)
            liquid.layers.push_back({amounts[i], engine::Color(float(i), 0.5f, 0)});
        auto& item = root.AddComponent<ProductItem>();
        item.Info._productDuration = duration;
        return item;
    }
    struct Trace {
        std::vector<float> progress;
        bool started = false;
        int ended = 0;
        bool bottleShown = false;
        // Starts above the bottle's full level of 0.8, so the first sample already replaces it.
        float bottleMin = 1;
    };
    // Steps fixed frames until the end or `seconds`, noting what shows.
    void Run(ProductItem& item, Trace& trace, double seconds = 30) {
        machine->Product(
            &item, [&] { trace.started = true; }, [&](float t) { trace.progress.push_back(t); },
            [&] { ++trace.ended; });
        // The frame limit, about 1500 for 30 s, makes a chain that does not end fail on the ended
        // count instead of hanging the test.
        for (int i = 0; i < static_cast<int>(seconds / kDt) && trace.ended == 0; ++i) {
            world.Step(kDt);
            trace.bottleShown |= bottleAnimator->object().activeSelf();
            trace.bottleMin = std::min(trace.bottleMin, bottleLiquid->layers[0].amount);
        }
    }
    // Counts over the animator's whole recorded history. Nothing resets it between drinks, so a
    // test that makes two drinks on one machine sees the sum.
    int Calls(engine::Animator& a, const std::string& name) const {
        int n = 0;
        for (const auto& call : a.calls()) n += call.name == name ? 1 : 0;
        return n;
    }
    static constexpr double kDt = 0.02;

    engine::World world;
    std::unique_ptr<engine::AnimatorController> shaker, bottle;
    engine::Animator* cupAnimator = nullptr;
    engine::Animator* bottleAnimator = nullptr;
    engine::Liquid* bottleLiquid = nullptr;
    ProductMachine* machine = nullptr;
};

TEST_F(ProductMachineTest, ATwoLayerDrinkShakesOpensAndPoursFromTheCupThenTheBottle) {
    ProductItem& item = Drink({0.4f, 0.2f});
    Trace trace;
    Run(item, trace);
    ASSERT_EQ(trace.ended, 1);
    EXPECT_TRUE(trace.started);
    EXPECT_EQ(Calls(*cupAnimator, "shake"), 1);
    EXPECT_EQ(Calls(*cupAnimator, "open"), 1);
    EXPECT_EQ(Calls(*bottleAnimator, "pour"), 1);
    EXPECT_TRUE(trace.bottleShown);
    // The bottle starts at 0.8 and the second layer takes a share of 0.2, which leaves 0.8 * 0.8 =
    // 0.64. Taking 0.2 off as an absolute amount would give 0.6.
    EXPECT_NEAR(trace.bottleMin, 0.8f * (1 - 0.2f), 1e-4f);  // drained by the poured share from full
    EXPECT_FLOAT_EQ(item.LiquidVolume->layers[0].amount, 0.4f);
    EXPECT_FLOAT_EQ(item.LiquidVolume->layers[1].amount, 0.2f);
    EXPECT_EQ(bottleLiquid->layers[0].color, item.LiquidVolume->layers[1].color);
    ASSERT_GE(trace.progress.size(), 3u);
    // Both ends are compared exactly: the first report must be 0 and the last 1, even when the
    // frames do not add up to the duration.
    EXPECT_EQ(trace.progress.front(), 0.0f);
    EXPECT_EQ(trace.progress.back(), 1.0f);
    for (float p : trace.progress) EXPECT_LE(p, 1.0f);
    EXPECT_FALSE(machine->object().activeSelf());
    EXPECT_FALSE(machine->IsProducting);
    // Expected: 1 s making + (0.25 + 0.4) + (0.25 + 0.2).
    EXPECT_NEAR(machine->GetTotalDuration(), 2.1f, 1e-5f);
}

TEST_F(ProductMachineTest, OneLayerNeverShowsTheBottleAndNoLayersSkipBothPours) {
    // Both drinks go through the same machine one after the other, so this also checks that it can
    // be used again after it has ended.
    for (const std::vector<float>& amounts : {std::vector<float>{0.5f}, std::vector<float>{}}) {
        ProductItem& item = Drink(amounts);
        Trace trace;
        Run(item, trace);
        EXPECT_EQ(trace.ended, 1) << amounts.size();
        EXPECT_FALSE(trace.bottleShown) << amounts.size();
        EXPECT_EQ(Calls(*bottleAnimator, "pour"), 0);
    }
    // One opening for each drink: even without a layer to pour the cup still opens.
    EXPECT_EQ(Calls(*cupAnimator, "open"), 2);
}

TEST_F(ProductMachineTest, RunWhileProducingRunsNoneOfItsActions) {
    ProductItem& item = Drink({0.4f});
    Trace trace, second;
    machine->Product(&item, nullptr, [&](float t) { trace.progress.push_back(t); }, [&] { ++trace.ended; });
    // The first drink is still in work, so this call must be dropped as a whole. It is not queued
    // either, since its start and end are still missing after the first drink has finished.
    machine->Run([&] { second.started = true; }, [&](float t) { second.progress.push_back(t); }, [&] { ++second.ended; });
    for (int i = 0; i < 500 && trace.ended == 0; ++i) world.Step(kDt);
    EXPECT_EQ(trace.ended, 1);
    EXPECT_FALSE(second.started);
    EXPECT_TRUE(second.progress.empty());
    EXPECT_EQ(second.ended, 0);
}

TEST_F(ProductMachineTest, AZeroPourSpeedPoursHalfALayerInFiftySeconds) {
    // Half a layer in 50 s is 0.01 per second, so a speed of 0 must act as that small rate instead
    // of dividing by zero or pouring without end.
    machine->_pourSpeed = 0;
    // A making time of 0 leaves only the opening and the pour to measure.
    ProductItem& item = Drink({0.5f}, 0);
    Trace trace;
    machine->Product(&item, nullptr, nullptr, [&] { ++trace.ended; });
    double elapsed = 0;
    for (; elapsed < 60 && trace.ended == 0; elapsed += 0.1) world.Step(0.1);
    EXPECT_EQ(trace.ended, 1);
    // The exact sum is 50.25 s. The tolerance leaves room for a few of the 0.1 s steps by which
    // the end can be seen late.
    EXPECT_NEAR(elapsed, 50.3, 0.35);  // 50 s of pour after the 0.25 s opening
}

TEST_F(ProductMachineTest, DestroyingTheMachineMidChainGivesNoEnd) {
    ProductItem& item = Drink({0.4f, 0.2f});
    Trace trace;
    machine->Product(&item, nullptr, nullptr, [&] { ++trace.ended; });
    // 70 frames are 1.4 s. Making ends at 1 s and the opening at 1.25 s, and the cup pour of 0.4 s
    // would last until 1.65 s.
    for (int i = 0; i < 70; ++i) world.Step(kDt);  // in the cup pour
    engine::Destroy(machine->object());
    // Ten more seconds, far beyond the 2.1 s the whole drink takes, so a callback left behind in a
    // tween or timer would have shown itself.
    for (int i = 0; i < 500; ++i) world.Step(kDt);
    EXPECT_EQ(trace.ended, 0);
}

TEST_F(ProductMachineTest, AnOpenStateTheCupLacksIsReportedAndSkipped) {
    // Relies on open being the last state in kShaker. The animator already uses this controller,
    // so the state is gone for it too.
    shaker->states.pop_back();  // no "open"
    ProductItem& item = Drink({0.4f});
    Trace trace;
    Run(item, trace);
    EXPECT_EQ(trace.ended, 1);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "\"open\""), 1u);
}

}  // namespace
