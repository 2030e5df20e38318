// The sample drinks: every drink template that the first bar's configuration names copies with its parts
// (the model and its shake, the liquid layers, every decoration's own state), finishes with its mergeable
// decorations in one object, and goes through the packed making machine to its end without an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "framework/core/core_testing.h"
#include "game/app/game_layers.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/product_machine.h"
#include "tests/apps/packed_content_fixture.h"

namespace {

// Checks packed drinks from the configuration down to finished objects. SetUp opens the bundles
// and loads the configuration, Copy turns one configured path into a live ProductItem, and the
// tests drive those items directly or through a copied machine. Bundles are reached by position: 1
// holds the drinks, 2 the props, 3 the configurations. Both tests end by comparing the console's
// error lines with an empty list.
class DrinksContentTest : public PackedContentTest {
  protected:
    void SetUp() override {
        PackedContentTest::SetUp();
        GameLayers::Apply();
        engine::tween::Init({});
        const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
        // The order here fixes the indices used below and in the tests, so a new bundle belongs at
        // the end of the list.
        for (const char* name : {"materials.orv", "drinks.orv", "props.orv", "configurations.orv"}) {
            bundles.push_back(engine::BundleFile::Open(folder + name, 7));
            // A fatal failure leaves SetUp and GoogleTest then skips the test body, so no test
            // indexes a list that is too short.
            ASSERT_TRUE(bundles.back()) << name;
        }
        config = engine::RefCast<IdleConfiguration>(bundles[3]->Load("idle_001"));
        ASSERT_TRUE(config);
        config->Init();
    }
    // Returning the texts instead of a count makes a failed comparison print the offending lines.
    std::vector<std::string> Errors() {
        std::vector<std::string> lines;
        for (const auto& line : world.console().Lines(engine::LogLevel::Error)) lines.push_back(line.text);
        return lines;
    }
    // For "Drinks/beer" the folder part must be "Drinks" and the rest is the name looked up in the
    // drinks bundle. A wrong folder only records a failure and goes on, while a missing prototype
    // or a copy without a ProductItem gives null, so callers assert on the result. The pointer is
    // borrowed, as the local reference ends on return.
    ProductItem* Copy(const ProductInfo& info) {
        std::string dir;
        std::string name;
        IdleMgr::SplitResDirAndNameFromPath(info._resPath, dir, name);
        EXPECT_EQ(dir, "Drinks");
        engine::Ref<engine::SceneObject> prototype = engine::RefCast<engine::SceneObject>(bundles[1]->Load(name));
        if (!prototype) return nullptr;
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(prototype);
        ProductItem* item = copy ? copy->GetComponent<ProductItem>() : nullptr;
        // Info goes on the copy, which leaves the bundle's loaded prototype as it was.
        if (item) item->Info = info;
        return item;
    }

    // Members are destroyed in reverse order, so the configuration and bundle references are
    // released while the world still exists.
    engine::World world;
    std::vector<engine::Ref<engine::BundleFile>> bundles;
    engine::Ref<IdleConfiguration> config;
};

// A null animator, a missing controller and an unknown state all give false, so GetComponent
// results can be passed in unchecked.
bool HasState(engine::Animator* animator, const std::string& state) {
    return animator && animator->controller && animator->controller->FindState(state) != nullptr;
}

TEST_F(DrinksContentTest, EachNamedDrinkHasItsPartsAndFinishesMerged) {
    // The count is asserted first because an empty configuration would let the loop pass without
    // checking a drink.
    ASSERT_EQ(config->ProductInfos().size(), 3u);
    for (const ProductInfo& info : config->ProductInfos()) {
        SCOPED_TRACE(info._resPath);
        ProductItem* drink = Copy(info);
        ASSERT_NE(drink, nullptr);
        ASSERT_TRUE(drink->Model);
        EXPECT_TRUE(HasState(drink->Model->object().GetComponent<engine::Animator>(), "shake_item"));
        ASSERT_TRUE(drink->LiquidVolume);
        EXPECT_FALSE(drink->LiquidVolume->layers.empty());
        ASSERT_TRUE(drink->ProductAnims);
        EXPECT_TRUE(drink->ProductAnims->object().GetComponent<engine::MeshRenderer>());
        EXPECT_TRUE(drink->LiquidVolume->object().GetComponent<engine::MeshRenderer>());
        // Adds up the state lengths over both lists; entries of 0.5 and 0.25, for example, would
        // need a _sumAnimLength of 0.75.
        float lengths = 0;
        for (const auto* list : {&drink->ProductAnims->_beforeAnimInfos, &drink->ProductAnims->_afterAnimInfos})
            for (const ProductAnimations::AnimInfo& entry : *list) {
                engine::Animator* animator = entry.ainmator.Get();
                ASSERT_NE(animator, nullptr);
                const std::string name = animator->object().name();
                // Each decoration's state carries the name of its own object. This has to be
                // fatal, since the next line dereferences the state that was found.
                ASSERT_TRUE(HasState(animator, name)) << name;
                lengths += animator->controller->FindState(name)->length;
            }
        EXPECT_NEAR(drink->ProductAnims->_sumAnimLength, lengths, 1e-4);
        EXPECT_FLOAT_EQ(drink->Box->size.x, info._resPath == "Drinks/beer" ? 1.0f : 1.2f);

        // The merged object and the layer amounts below are read as the result of this call, so it
        // must come before them.
        drink->SetProductState(true);
        engine::SceneObject* merged = drink->combinesObject();
        ASSERT_NE(merged, nullptr) << "every sample drink has ido_prop_001 parts";
        const engine::Mesh* mesh = merged->GetComponent<engine::MeshFilter>()->sharedMesh.Get();
        ASSERT_NE(mesh, nullptr);
        // The mojito's mint has a second sub-mesh of another material: two groups.
        EXPECT_EQ(mesh->subMeshCount(), info._resPath == "Drinks/mojito" ? 2 : 1);
        for (int i = 0; i < drink->LayerCount(); ++i)
            EXPECT_FLOAT_EQ(drink->LiquidVolume->layers[static_cast<std::size_t>(i)].amount, drink->GetLayerAmount(i));
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// One machine copy serves the whole list, so each Product call after the first also proves that
// the machine can start again from where the previous drink left it.
TEST_F(DrinksContentTest, ThePackedMachineMakesEachDrinkToItsEnd) {
    engine::Ref<engine::SceneObject> prototype = engine::RefCast<engine::SceneObject>(bundles[2]->Load("ProductMachine"));
    ASSERT_TRUE(prototype);
    EXPECT_FALSE(prototype->activeSelf()) << "hidden until it makes a drink";
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(prototype);
    ProductMachine* machine = copy->GetComponent<ProductMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(HasState(machine->_cupAnimator.Get(), "shake"));
    EXPECT_TRUE(HasState(machine->_cupAnimator.Get(), "open"));
    EXPECT_TRUE(HasState(machine->_bottleAnimator.Get(), "pour"));
    ASSERT_TRUE(machine->_bottleLiquid);
    EXPECT_EQ(machine->_bottleLiquid->layers.size(), 1u);
    EXPECT_TRUE(machine->_fxCupPour);
    EXPECT_TRUE(machine->_fxBottlePour);
    for (const ProductInfo& info : config->ProductInfos()) {
        SCOPED_TRACE(info._resPath);
        ProductItem* drink = Copy(info);
        ASSERT_NE(drink, nullptr);
        // Starts outside the expected end value, so a progress callback that never runs cannot
        // pass the check for 1.
        float last = -1;
        bool ended = false;
        // Both lambdas capture locals of this iteration by reference, so the machine must not call
        // them once the iteration is over.
        machine->Product(
            drink, nullptr, [&](float t) { last = t; }, [&] { ended = true; });
        // At most 600 steps of 1/30 s, which is 20 simulated seconds per drink; a machine that
        // never finishes then fails the check on ended instead of hanging the test.
        for (int i = 0; i < 600 && !ended; ++i) world.Step(1.0 / 30);
        EXPECT_TRUE(ended);
        EXPECT_FLOAT_EQ(last, 1.0f);
        // The filled layers may differ from the configured amounts by 1e-4 here, whereas the
        // direct finish in the other test is held to float equality.
        for (int i = 0; i < drink->LayerCount(); ++i)
            EXPECT_NEAR(drink->LiquidVolume->layers[static_cast<std::size_t>(i)].amount, drink->GetLayerAmount(i), 1e-4);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
