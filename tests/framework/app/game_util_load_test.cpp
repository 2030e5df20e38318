// GameUtil's helpers that load a template through the asset layer and copy it into the scene.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/app/app_testing.h"
#include "framework/app/game_util.h"
#include "framework/app/register_app_types.h"
#include "framework/app/ui_root2d.h"
#include "tests/framework/app/ui_root_template.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class GameUtilLoadTest : public assets_test::AssetsFixture {
  protected:
    // The order matters: the base fixture comes up first, app state is reset before the types are
    // registered, and the bundle is packed before the facade starts.
    void SetUp() override {
        AssetsFixture::SetUp();
        AppTesting::ResetAll();
        Lum::RegisterAppTypes(engine::TypeRegistry::Global());
        // Both templates carry a placement of their own, so the tests can tell a copy that keeps
        // it from one that is reset.
        assets_test::FakeBundle ui{
            "ui.orv",
            {{"Default/UI/reddot.template",
              R"({"format":1,"root":{"name":"reddot","transform":{"position":[1,2,0]}}})"},
             {"Default/UI/shop.template",
              R"({"format":1,"root":{"name":"shop","transform":{"position":[5,6,7],"scale":[2,2,2]}}})"}},
            {},
            ""};
        Pack({ui},
             {{"ui@reddot", {"Default/UI/reddot.template"}}, {"ui@shop", {"Default/UI/shop.template"}}});
        StartFacade();
    }
    void TearDown() override {
        // Reverses SetUp: the app singletons go before the asset layer beneath them.
        AppTesting::ResetAll();
        AssetsFixture::TearDown();
    }
};

TEST_F(GameUtilLoadTest, RedDotsFromTheAssetLayerGoUnderTheirParentOnce) {
    SceneObject& panel = world_->CreateObject("Panel");
    // Moving the parent separates local from world placement. The dot keeps local (1, 2, 0); had
    // it kept its world position instead, the local x would be -99.
    panel.transform().SetPosition({100, 0, 0});
    GameUtil::Add3dUiRedDot("UI", "Panel", "reddot");
    ASSERT_EQ(panel.transform().childCount(), 1);
    engine::Transform& dot = panel.transform().GetChild(0);
    EXPECT_EQ(dot.name(), "reddot");
    EXPECT_EQ(dot.localPosition(), Vector3(1, 2, 0));  // the template's own placement, under the parent
    GameUtil::Add3dUiRedDot("UI", "Panel", "reddot");  // already has one of that name
    // The second call finds a child named "reddot" and adds nothing.
    EXPECT_EQ(panel.transform().childCount(), 1);

    // The 2D form does not look for an earlier copy.
    GameUtil::Add2dUiRedDot("UI", &panel, "reddot", false);
    EXPECT_EQ(panel.transform().childCount(), 2);
    // The second argument matches neither child, yet both are removed: the call clears whatever
    // lies under the panel, and the children leave in the next frame.
    GameUtil::RemoveRedDot("Panel", "anything");
    Step();
    EXPECT_EQ(panel.transform().childCount(), 0);
}

TEST_F(GameUtilLoadTest, ShowInUIRootPutsTheCopyAtTheOriginOfItsLayer) {
    // Nothing is placed yet, so the call answers null and logs one error instead of creating a
    // root.
    EXPECT_EQ(GameUtil::ShowInUIRoot("UI", "shop", UILayer::MidLayer), nullptr);  // no UI root yet
    EXPECT_EQ(Count(engine::LogLevel::Error, "no UI root"), 1);

    engine::Ref<SceneObject> placed = PlaceUIRoot();
    ASSERT_TRUE(placed);
    // The layers have to be set up before something can be shown in one of them.
    Lum::UIRoot2d::Instance()->InitUIRoot();
    SceneObject* shop = GameUtil::ShowInUIRoot("UI", "shop", UILayer::HighLayer);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->transform().parent()->name(), "HighLayer");
    // The template says position (5, 6, 7) and scale 2; the copy drops both, unlike the red dots,
    // which keep theirs.
    EXPECT_EQ(shop->transform().localPosition(), Vector3());
    EXPECT_EQ(shop->transform().localScale(), Vector3(1, 1, 1));

    EXPECT_EQ(GameUtil::ShowInUIRoot("UI", "missing", UILayer::LowLayer), nullptr);
    EXPECT_TRUE(Logged("could not load res missing from UI"));
    // A value outside the known layers is refused with its number in the log, even though the
    // asset could be loaded.
    EXPECT_EQ(GameUtil::ShowInUIRoot("UI", "shop", static_cast<UILayer>(7)), nullptr);
    EXPECT_TRUE(Logged("Error layer index 7"));
}

}  // namespace
