// The idle manager's scene services on a real camera and UI root: scripted way positions, tutorial hands
// anchored to the bar, screen effects and the virtual-camera switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/scenes_ref.h"
#include "tests/framework/app/ui_fixture.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Slack for values that went through a rotation or a projection. Where a value should arrive
// unchanged, the tests compare exactly instead.
constexpr float kNear = 1e-4f;

void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tolerance = kNear) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class IdleWayPointsTest : public IdleFixture {};

// Three draws shuffle three points (Range(0, 3), Range(0, 2), Range(0, 1)); then the length, then the angle.
TEST_F(IdleWayPointsTest, ScriptedDrawsPlaceTheSpotInTheWayPointsOwnFrame) {
    engine::SceneObject& root = Make("Way Points");
    engine::SceneObject& a = Make("A", &root.transform(), {0, 0, 0});
    Make("B", &root.transform(), {5, 0, 0});
    engine::SceneObject& c = Make("C", &root.transform(), {0, 0, 5});
    // With this turn C's forward points along world +x and its right along world -z, so an offset
    // applied in world axes would land somewhere else than one applied in C's frame.
    c.transform().SetRotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up));
    IdleMgr& idle = AddIdle(&root.transform());
    // The first three draws steer the shuffle, length is a share of the way radius and angle a
    // share of a full turn. In the last case 0.5 gives a length of 0.25 and 0.5 gives 180 degrees:
    // the local offset (0, 0, -0.25) turns into world (-0.25, 0, 0), and adding C yields (-0.25,
    // 0, 5).
    struct Case {
        double s0, s1, s2, length, angle;
        engine::Vector3 expected;  // C + its own rotation applied to the local offset
    } cases[] = {
        {0, 0, 0, 1, 0, {0.5f, 0, 5}},           // forward x 0.5, turned by C's 90 degrees
        {0.9, 0.9, 0, 1, 0.25, {0, 0, 4.5f}},    // local right x 0.5 becomes world -z
        {0.5, 0.1, 0, 0, 0.7, {0, 0, 5}},        // length 0: C itself
        {0.1, 0.6, 0, 0.5, 0.5, {-0.25f, 0, 5}},  // 180 degrees: local back
    };
    for (const Case& s : cases) {
        world->random().Script({s.s0, s.s1, s.s2, s.length, s.angle});
        engine::Ref<engine::Transform> point;
        engine::Vector3 position;
        // A is excluded and B, 0.1 away, is the nearest, so C wins under every shuffle scripted
        // above. The shuffle draws are still consumed and must be scripted.
        idle.RandomWayPosition({5.1f, 0, 0}, &a.transform(), point, position);
        EXPECT_EQ(point.Get(), &c.transform());
        ExpectNear(position, s.expected);
        // Nothing left over means that the call took all five draws. If the number or order of
        // draws changes, the script has to change with it.
        EXPECT_EQ(world->random().scriptedCount(), 0u);
    }
}

TEST_F(IdleWayPointsTest, AWayPointInactiveAtStartIsNeverChosen) {
    engine::SceneObject& root = Make("Way Points");
    Make("A", &root.transform(), {0, 0, 0});
    Make("B", &root.transform(), {5, 0, 0});
    engine::SceneObject& off = Make("Off", &root.transform(), {9, 0, 9});
    Make("C", &root.transform(), {0, 0, 5});
    off.SetActive(false);
    IdleMgr& idle = AddIdle(&root.transform());
    // The points were gathered when the manager was added, so switching this one on afterwards
    // does not bring it into the list.
    off.SetActive(true);
    ASSERT_EQ(idle.WayPoints().size(), 3u);
    for (int i = 0; i < 30; ++i) {
        engine::Transform* point = nullptr;
        engine::Vector3 position;
        // From the origin A is at distance 0 and drops out as the nearest, which leaves B and C to
        // choose from.
        idle.RandomWayPosition({0, 0, 0}, nullptr, point, position);
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point, &off.transform());
        EXPECT_NE(point->name(), "A") << "A is the nearest";
    }
    // A root without children is reported too.
    Lum::CoreTesting::ResetSingletonComponent<IdleMgr>();
    engine::SceneObject& empty = Make("Empty");
    AddIdle(&empty.transform());
    // Exactly one error: the first manager, with three usable points, logged none, and the
    // childless root logged one.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "未配置路点位置！"), 1u);
}

// Runs the manager's services against the camera and UI root of UIFixture. It has a single
// tutorial item, so a test can register one hand at a time.
class IdleSceneServicesTest : public UIFixture {
  protected:
    IdleSceneServicesTest() {
        ResetIdleState();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        // Puts the camera at the origin, so the depths and offsets in the tests follow from the
        // given points and the camera's rotation alone.
        sceneCamera->transform().SetPosition({0, 0, 0});
    }
    // The order counts. The item is unregistered while its hand still exists, because the
    // singleton would otherwise keep a pointer to a member that is about to die. The world goes
    // next, taking the scene's components with it, and the idle state is cleared once they are
    // gone.
    ~IdleSceneServicesTest() override {
        if (registered) GameTutorialMgr::Instance()->UnregisterTutorial(&item);
        world.reset();
        ResetIdleState();
    }
    // A tutorial hand under a rectangle of the UI root, registered as `type`.
    engine::RectTransform& AddHand(const std::string& type) {
        // Falls back to the UI root itself when there is no such layer.
        engine::Transform* layer = Layer("MidLayer");
        engine::SceneObject& panel = world->CreateObject("panel", layer ? layer : &uiRoot->transform());
        // Kept for Expected: the hand's anchored position is measured inside this rectangle, its
        // parent.
        area = &panel.AddComponent<engine::RectTransform>();
        area->SetSizeDelta({400, 400});
        engine::SceneObject& hand = world->CreateObject("hand", &panel.transform());
        engine::RectTransform& rect = hand.AddComponent<engine::RectTransform>();
        item._gameObject = &hand;
        item._tutorialType = type;
        GameTutorialMgr::Instance()->RegisterTutorial(&item);
        registered = true;
        return rect;
    }
    // Works out the anchor independently of the manager: world point to screen through the scene
    // camera, then screen to a local point of the panel through the UI camera. It uses the
    // camera's place at the moment of the call, so it must be called again after a pan.
    engine::Vector2 Expected(const engine::Vector3& world_point) const {
        const engine::Vector3 screen = sceneCamera->WorldToScreen(world_point);
        engine::Vector2 local;
        EXPECT_TRUE(engine::RectUtility::ScreenToLocalPointInRect(*area, {screen.x, screen.y},
                                                                  Lum::UIRoot2d::Instance()->uiCam.Get(), local));
        return local;
    }

    GameTutorialItem item;
    bool registered = false;
    engine::RectTransform* area = nullptr;
};

TEST_F(IdleSceneServicesTest, AListenedAnchorFollowsTheCameraAndAOneOffDoesNot) {
    ASSERT_NE(Lum::UIRoot2d::Instance(), nullptr);
    engine::RectTransform& hand = AddHand("ClickEmployeWaiter");
    IdleMgr& idle = world->CreateObject("IdleMgr").AddComponent<IdleMgr>();
    const engine::Vector3 spot{1, 0.5f, 8};

    // With listening off the hand is placed once and no anchor is kept, so later camera moves
    // would not touch it.
    IdleMgr::SetUITutorialPosByWorldPos("ClickEmployeWaiter", spot, false);
    const engine::Vector2 first = Expected(spot);
    EXPECT_NEAR(hand.anchoredPosition().x, first.x, kNear);
    EXPECT_NEAR(hand.anchoredPosition().y, first.y, kNear);
    EXPECT_TRUE(IdleMgr::TutorialAnchors().empty()) << "listen false records nothing";

    IdleMgr::SetUITutorialPosByWorldPos("ClickEmployeWaiter", spot, true);
    ASSERT_EQ(IdleMgr::TutorialAnchors().count("ClickEmployeWaiter"), 1u);
    sceneCamera->transform().SetPosition({2, 0, -1});  // the bar camera pans
    // Moving the transform alone does not update the hand. This notification makes the manager run
    // through its recorded anchors and place them again.
    idle.OnCamMoved();
    const engine::Vector2 panned = Expected(spot);
    // Makes sure that the pan really shifts the target by more than one unit; otherwise the two
    // checks below would also pass with a hand that stayed where it was.
    EXPECT_GT(std::fabs(panned.x - first.x), 1.0f);
    EXPECT_NEAR(hand.anchoredPosition().x, panned.x, kNear);
    EXPECT_NEAR(hand.anchoredPosition().y, panned.y, kNear);

    // Errors: no such hand, a hand not under a rectangle.
    IdleMgr::SetUITutorialPosByWorldPos("ClickVipCustomer", spot, true);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "未找到引导手势：ClickVipCustomer"));
    // The hand stays registered, so the lookup succeeds and the call fails at the next step:
    // without a parent there is no rectangle to measure in.
    hand.object().transform().SetParent(nullptr, true);
    IdleMgr::SetUITutorialPosByWorldPos("ClickEmployeWaiter", spot, false);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "设置UI位置的引导手势未放在UI下：ClickEmployeWaiter"));
}

TEST_F(IdleSceneServicesTest, ACameraEffectSitsAtItsPointOrOneUnitNearerAndEndsUnscaled) {
    // The turn separates the camera's viewing direction from world z. It also gives the identity
    // check below a meaning, since the effect is a child of a rotated camera and must still be
    // unrotated in the world.
    sceneCamera->transform().SetRotation(engine::Quaternion::AngleAxis(20, engine::Vector3::up));
    const engine::Vector3 spot{1, 2, 6};
    engine::SceneObject* exact = IdleMgr::PlayCameraEffect("fx_smoke", spot, 0, 2);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->transform().position(), spot) << "offset 0 keeps the point exactly";
    EXPECT_EQ(exact->transform().parent(), &sceneCamera->transform());
    EXPECT_EQ(exact->transform().rotation(), engine::Quaternion::identity);
    ASSERT_FALSE(exact->GetComponentsInChildren<engine::ParticleSystem>().empty());
    for (auto* particles : exact->GetComponentsInChildren<engine::ParticleSystem>()) EXPECT_TRUE(particles->isPlaying());

    engine::SceneObject* nearer = IdleMgr::PlayCameraEffect("fx_star", spot, -1, 1);
    ASSERT_NE(nearer, nullptr);
    // The z of a screen point is its depth in front of the camera. Here it is 1 x sin 20 + 6 x cos
    // 20, about 5.98, and the offset of -1 brings the effect to about 4.98.
    const float depth = sceneCamera->WorldToScreen(spot).z;
    EXPECT_NEAR(sceneCamera->WorldToScreen(nearer->transform().position()).z, depth - 1, kNear);

    // Each effect holds its template's handle until it is destroyed.
    const std::shared_ptr<Lum::Asset> star = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("FX", "fx_star");
    ASSERT_TRUE(star);
    // Taken after the test's own load, so the count includes the test's handle as well as the one
    // held by the running effect. When the effect ends, it should fall by exactly one.
    const int held = star->references();
    const engine::Ref<engine::SceneObject> a(exact), b(nearer);
    // With scaled time frozen, the effects can end only by unscaled time. The steps add up to 0.9,
    // 1.1 and 2.1 seconds: the one-second effect goes between the first two marks, the two-second
    // effect before the last.
    engine::Time().SetTimeScale(0);
    Step(45, 0.02);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    Step(10, 0.02);
    EXPECT_FALSE(b) << "gone after its one unscaled second";
    EXPECT_EQ(star->references(), held - 1) << "the effect's handle went with it";
    EXPECT_TRUE(a);
    Step(50, 0.02);
    EXPECT_FALSE(a);

    EXPECT_EQ(IdleMgr::PlayCameraEffect("fx_none", spot, -1, 2), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "特效预制件加载失败：fx_none"));
}

TEST_F(IdleSceneServicesTest, SwitchingMakesTheVirtualCameraLiveAndACutPlacesTheCamera) {
    auto& brain = sceneCamera->object().AddComponent<engine::CameraBrain>();
    auto& overview = world->CreateObject("Overview").AddComponent<engine::VirtualCamera>();
    auto& product = world->CreateObject("Product").AddComponent<engine::VirtualCamera>();
    product.transform().SetPositionAndRotation({3, 4, -5}, engine::Quaternion::AngleAxis(30, engine::Vector3::right));
    overview.priority = 11;
    Step();
    // A null camera leaves the one with the highest priority live.
    IdleMgr::SwitchVirtualCamera(nullptr, 0, engine::CameraBlendStyle::Cut, 11);
    EXPECT_EQ(engine::VirtualCamera::Live(), &overview);

    // The product camera receives the same priority 11 that the overview camera already has, and
    // must go live all the same. Switching therefore does more than write a number.
    IdleMgr::SwitchVirtualCamera(&product, 0, engine::CameraBlendStyle::Cut, 11);
    EXPECT_EQ(product.priority, 11);
    EXPECT_EQ(brain.defaultBlend.style, engine::CameraBlendStyle::Cut);
    EXPECT_EQ(brain.defaultBlend.time, 0);
    EXPECT_EQ(engine::VirtualCamera::Live(), &product);
    // The brain moves the real camera during a step, and a cut of length 0 needs just one to
    // arrive.
    Step();
    ExpectNear(sceneCamera->transform().position(), {3, 4, -5});

    engine::Destroy(brain);
    Step();
    // Without a brain there is nothing to blend, which is a warning rather than a stop: the
    // priority is still written.
    IdleMgr::SwitchVirtualCamera(&overview, 1, engine::CameraBlendStyle::EaseIn, 12);
    EXPECT_EQ(overview.priority, 12);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "has no camera brain"));
}

}  // namespace
