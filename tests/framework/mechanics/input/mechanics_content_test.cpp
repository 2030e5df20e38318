// The "Mechanics" bundle the build packs: its demo scene loads through the asset layer and plays a scripted
// session with every component wired as a level wires them, without a console error.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "framework/app/register_app_types.h"
#include "framework/core/register_types.h"
#include "framework/mechanics/input/drag_target.h"
#include "framework/mechanics/input/pim_sprite.h"
#include "framework/mechanics/input/print_prefab.h"
#include "framework/mechanics/input/projectile_helper.h"
#include "framework/mechanics/input/queue_item_selector.h"
#include "framework/mechanics/input/sliding_raycast.h"
#include "framework/mechanics/input/sprite_edge_detector.h"
#include "framework/mechanics/input/sprite_logic.h"
#include "framework/mechanics/paint/drag_brush.h"
#include "framework/mechanics/paint/register_types.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

class MechanicsContentTest : public assets_test::AssetsFixture {
  protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        Lum::RegisterCoreTypes(types);
        Lum::RegisterAppTypes(types);
        Lum::RegisterPaintTypes(types);  // with the input mechanics and the tween library
        const std::string folder = NIGHTBAR_PACKED_CONTENT_DIR "/StreamingAssets/AssetBundles/StandaloneWindows/";
        ASSERT_TRUE(std::filesystem::is_regular_file(folder + "mechanics.orv")) << "no packed bundle in " << folder;
        Lum::PathHelper::AddSearchPath(folder, true);
        engine::Screen::SetSize(1000, 1000);
    }
    void TearDown() override {
        engine::Screen::Reset();
        AssetsFixture::TearDown();
    }
    // One frame of the mouse over world (x, z) under the demo's top-down camera.
    void Mouse(float x, float z, bool held, int frames = 1) {
        engine::InputSnapshot s;
        s.mousePosition = {500 + 100 * x, 500 + 100 * z};
        s.mouseButtons[0] = held;
        for (int i = 0; i < frames; ++i) {
            engine::Input::SetSnapshot(s);
            Step(1, 0.02);
        }
    }
    template <typename T>
    T& Find() {
        T* found = world_->FindComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::ConsoleLine& line : world_->console().Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
};

TEST_F(MechanicsContentTest, TheDemoScenePlaysAScriptedSession) {
    Lum::AssetBundleManager& manager = StartFacade();
    manager.LoadScene("Mechanics", "mechanics_demo", false);
    Step(3);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->depthTextureMode & 1, 1);  // CamDepth

    // The brush: pressed, held past "control", dragged forward; it bends and stays in its circle.
    DragBrush& brush = Find<DragBrush>();
    auto* animator = brush.transform().Find("Model")->object().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Mouse(-3, 1, false);
    Mouse(-3, 1, true, 25);
    EXPECT_TRUE(brush.m_isControl);
    Mouse(-3, 3, true, 2);
    EXPECT_GT(brush.m_brushBending, 0.0f);
    EXPECT_EQ(animator->CurrentState(0).name, "front");
    const engine::Vector3 tool = brush.transform().position();
    EXPECT_LE(engine::Vector3::Distance({tool.x, 0, tool.z}, {-3, 0, 2}), 2.0f + 1e-4f);
    // The drag target was dragged too (a press anywhere), and never left its rectangle.
    const engine::Vector3 box = Find<Lum::DragTarget>().transform().position();
    EXPECT_TRUE(box.x >= 2 - 1e-4f && box.x <= 4 + 1e-4f && box.z >= 1 - 1e-4f && box.z <= 3 + 1e-4f);
    Mouse(-3, 3, false);
    EXPECT_FALSE(brush.m_isControl);

    // The sticker: pressed and moved.
    PimSprite& sticker = Find<PimSprite>();
    const engine::Vector3 before = sticker.transform().position();
    Mouse(before.x, before.z, true);
    EXPECT_EQ(sticker.Status(), 1);
    Mouse(before.x + 0.5f, before.z, true);
    Mouse(before.x + 0.5f, before.z, false);
    EXPECT_NEAR(sticker.transform().position().x, before.x + 0.5f, 1e-4f);

    // The sliding raycast over its row of boxes.
    std::vector<std::string> swept;
    Find<SlidingRaycast>().OnSlideRaycast().Add([&](engine::Ref<engine::Collider> c) { swept.push_back(c->name()); });
    Mouse(-3, 4, false);
    Mouse(-3, 4, true);
    Mouse(3, 4, true);
    Mouse(3, 4, false);
    EXPECT_GE(swept.size(), 3u);
    for (const std::string& name : swept) EXPECT_EQ(name.rfind("Box", 0), 0u) << name;

    // The projectile, once the first cooldown has passed.
    ProjectileHelper& launcher = Find<ProjectileHelper>();
    Step(60, 0.02);
    launcher.Fire();
    ASSERT_TRUE(launcher.GetCurPrefabObj());
    const engine::Vector3 v = launcher.GetCurPrefabObj()->GetComponent<engine::Rigidbody>()->velocity;
    EXPECT_NEAR(v.magnitude(), launcher.currentSpeed, 1e-3f);
    EXPECT_GT(launcher.currentSpeed, 0.0f);

    // The carousel turns once.
    QueueItemSelector& carousel = Find<QueueItemSelector>();
    carousel.CreateItems("Mechanics", {"item_a", "item_b", "item_c"});
    bool turned = false;
    carousel.MoveTopToShow(true, nullptr, [&] { turned = true; });
    Step(30, 0.02);
    EXPECT_TRUE(turned);
    ASSERT_NE(carousel.Item(), nullptr);
    EXPECT_EQ(carousel.Item()->name(), "item_a");

    // The edge tracer on the sticker sprite, and the printer's text.
    SpriteEdgeDetector& detector = Find<SpriteEdgeDetector>();
    detector.Detect();
    EXPECT_EQ(detector._edgePoints.size(), 20u);  // the plus shape's 40 outline pixels, smoothed once
    Find<PrintPrefab>().CreateZone();
    EXPECT_GT(Count(engine::LogLevel::Info, "Printer\n┣━ Trunk\n┃  ┣━ Branch\n┃  ┃  ┗━ Leaf\n┃  ┗━ Twig\n┗━ Stump\n"), 0);

    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
