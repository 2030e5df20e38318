// Cameras: projection round trips, lookups, render counts, virtual cameras and the brain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/all/register_types.h"
#include "engine/render/render_records.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/type_registry.h"
#include "engine/render/virtual_camera.h"
#include "engine/core/world.h"

namespace {

using engine::Camera;
using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;

// A failure is reported at the lines in this helper, so the text in what is the only sign of which
// call or case went wrong.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The screen is fixed at 750 by 1334 pixels, and the expected pixel values in the tests follow
// from it: the centre is (375, 667) and the top edge is y = 1334.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Screen::SetSize(750, 1334); }
    void TearDown() override { engine::Screen::Reset(); }

    Camera& MakeCamera(const std::string& name, const Vector3& at = Vector3::zero,
                       const Quaternion& rotation = Quaternion::identity) {
        engine::SceneObject& o = world.CreateObject(name);
        o.transform().SetPositionAndRotation(at, rotation);
        return o.AddComponent<Camera>();
    }
    // One frame is a tenth of a second, so a blend of one second takes ten frames after the one
    // that starts it. Changing the step changes the expected values in the blend tests.
    void Frame() { world.Step(0.1); }

    engine::World world;
};

TEST_F(CameraTest, PixelRectAndAspectFollowTheViewportAndTheScreen) {
    Camera& cam = MakeCamera("cam");
    EXPECT_EQ(cam.pixelRect(), engine::Rect(0, 0, 750, 1334));
    EXPECT_FLOAT_EQ(cam.aspect(), 750.0f / 1334.0f);
    cam.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(cam.pixelRect(), engine::Rect(375, 0, 375, 667));
    // A viewport without height would make the aspect a division by zero, so it reads as 1
    // instead.
    cam.rect.height = 0.0f;
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);

    engine::RenderTexture target("avatar", 200, 100);
    // The texture is a local while the world belongs to the fixture and outlives it, so it has to
    // be released before the test returns.
    world.RegisterOwned(target);
    cam.rect = {0, 0, 1, 1};
    cam.targetTexture = &target;
    EXPECT_EQ(cam.pixelRect(), engine::Rect(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    world.ReleaseOwned(target);
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTripForBothProjections) {
    const ProjectionCase cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective turned", false, {3, 8, -12}, {30, -40, 10}},
        {"orthographic at the origin", true, {0, 0, 0}, {0, 0, 0}},
        {"orthographic turned", true, {-2, 5, 1}, {60, 15, 0}},
    };
    Camera& cam = MakeCamera("cam");
    // These points are in the camera's own space, so z is the distance ahead of the camera. All of
    // them lie in front of it, where a perspective projection can be undone.
    const Vector3 points[] = {{0, 0, 10}, {1.5f, -2, 7}, {-3, 4, 25}};
    for (const ProjectionCase& c : cases) {
        cam.orthographic = c.orthographic;
        cam.transform().SetPositionAndRotation(c.position, Quaternion::Euler(c.euler));
        for (const Vector3& local : points) {
            // This local hides the fixture's world member for the rest of the loop body.
            const Vector3 world = cam.transform().TransformPoint(local);
            const Vector3 screen = cam.WorldToScreen(world);
            // The third screen coordinate is the distance along the camera's forward axis in world
            // units, not a depth scaled to 0..1. ScreenToWorld needs it to pick the point along
            // the pixel's ray.
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name;
            ExpectNear(cam.ScreenToWorld(screen), world, 2e-3f, c.name);
            // The ray through that pixel passes through the point.
            const engine::Ray ray = cam.ScreenRay(screen.x, screen.y);
            const Vector3 toPoint = world - ray.origin();
            // The dot product is the distance along the ray to the spot nearest the point. That
            // spot equals the point only if the ray runs through it, and the formula holds only
            // for a direction of unit length.
            ExpectNear(ray.origin() + ray.direction() * Vector3::Dot(toPoint, ray.direction()), world, 2e-3f,
                       c.name);
        }
    }
}

TEST_F(CameraTest, ScreenCentreLooksAlongForward) {
    // A turn of 90 degrees about y points forward along +x, so ten units ahead of (1, 2, 3) is
    // (11, 2, 3).
    Camera& cam = MakeCamera("cam", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    const Vector3 centre = cam.WorldToScreen(cam.transform().position() + cam.transform().forward() * 10);
    EXPECT_NEAR(centre.x, 375.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 667.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // The field of view is vertical: the top edge at depth d is d * tan(30 degrees) above the centre.
    const Vector3 top = cam.ScreenToWorld(375, 1334, 10);
    // The angle kPi / 6 is half of the 60 degree field of view. The expected height is 2 + 10 *
    // 0.577, about 7.77, with x and z unchanged from the centre point.
    ExpectNear(top, Vector3(11, 2 + 10 * std::tan(engine::math::kPi / 6), 3), 1e-3f, "top edge");
}

TEST_F(CameraTest, PerspectiveRaysStartOnTheNearPlaneThroughTheEyeAndOrthographicOnesAreParallel) {
    Camera& cam = MakeCamera("cam", {0, 1, -5}, Quaternion::Euler(20, 0, 0));
    const Vector3 eye = cam.transform().position();
    const Vector3 forward = cam.transform().forward();
    // Only the first element names std::pair; the list's type is deduced from it and the later
    // braces convert to that type.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {700.0f, 100.0f}, {375.0f, 667.0f}}) {
        const engine::Ray ray = cam.ScreenRay(x, y);
        // The dot product measures depth along forward, not the distance from the eye. A ray
        // through a corner starts farther from the eye than nearClipPlane but still on the same
        // plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin() - eye, forward), cam.nearClipPlane, 1e-4f);
        const Vector3 back = ray.origin() - eye;
        // The cross product of two unit vectors vanishes when they are parallel. The offset from
        // the eye then lies along the ray, which means the ray's line passes through the eye.
        EXPECT_NEAR(Vector3::Cross(back.normalized(), ray.direction()).magnitude(), 0.0f, 1e-4f);
    }
    cam.orthographic = true;
    // The orthographic size is half the view's height. Pixel (0, 0) is the bottom left corner, so
    // its ray starts 3 below the eye and 3 times the aspect to the left of it.
    cam.orthographicSize = 3.0f;
    const engine::Ray corner = cam.ScreenRay(0, 0);
    ExpectNear(corner.direction(), forward, 1e-5f, "parallel");
    const Vector3 offset = corner.origin() - eye;
    EXPECT_NEAR(Vector3::Dot(offset, cam.transform().up()), -3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(offset, cam.transform().right()), -3.0f * cam.aspect(), 1e-4f);
}

TEST_F(CameraTest, ASetProjectionMatrixDrivesEveryConversionUntilReset) {
    Camera& cam = MakeCamera("cam");
    const Vector3 point(1, 1, 10);
    const Vector3 before = cam.WorldToScreen(point);
    // An orthographic matrix set on a perspective camera (a projection blend's end point).
    const float a = cam.aspect();
    const Matrix4x4 ortho = Matrix4x4::Ortho(-5 * a, 5 * a, -5, 5, 0.3f, 1000);
    // The orthographic flag stays false here, so the checks below pass only if the conversions
    // follow the matrix and not the flag.
    cam.SetProjectionMatrix(ortho);
    EXPECT_TRUE(cam.hasCustomProjection());
    EXPECT_TRUE(cam.projectionMatrix() == ortho);
    const Vector3 after = cam.WorldToScreen(point);
    // With a half height of 5, y = 1 lies a fifth of the way from the centre to the top edge: 667
    // + 133.4 = 800.4 pixels.
    EXPECT_NEAR(after.y, 667.0f + 667.0f / 5.0f, 1e-2f);
    ExpectNear(cam.ScreenToWorld(after), point, 1e-3f, "round trip under the set matrix");
    ExpectNear(cam.ScreenRay(after.x, after.y).direction(), Vector3::forward, 1e-5f, "parallel rays");

    // A blend halfway between the two matrices moves the picks too.
    Matrix4x4 half;
    const Matrix4x4 perspective = Matrix4x4::Perspective(60, a, 0.3f, 1000);
    // Mixing entry by entry gives a matrix that is neither a plain perspective nor a plain
    // orthographic one, so a conversion that knew only those two forms could not make the round
    // trip.
    for (std::size_t i = 0; i < 16; ++i) half[i] = perspective[i] + 0.5f * (ortho[i] - perspective[i]);
    cam.SetProjectionMatrix(half);
    ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(point)), point, 1e-3f, "round trip under a blend");

    cam.ResetProjectionMatrix();
    EXPECT_FALSE(cam.hasCustomProjection());
    ExpectNear(cam.WorldToScreen(point), before, 1e-4f, "reset");
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndSkipsADisabledOne) {
    // This camera has no tag and is created first, so picking by creation order alone would
    // wrongly return it.
    Camera& other = MakeCamera("other");
    Camera& first = MakeCamera("first");
    first.object().SetTag(std::string(Camera::kMainTag));
    Camera& second = MakeCamera("second");
    second.object().SetTag(std::string(Camera::kMainTag));
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Deactivating the object rules a camera out just as disabling the component does. With both
    // tagged cameras gone the lookup gives null and does not fall back to the untagged one.
    second.object().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, AllCamerasAreByDepthThenCreationAndRenderAtTheRenderStep) {
    Camera& a = MakeCamera("a");
    a.depth = 5;
    Camera& b = MakeCamera("b");
    b.depth = -1;
    Camera& c = MakeCamera("c");
    c.depth = 5;
    Camera& off = MakeCamera("off");
    off.SetEnabled(false);
    // b comes first with depth -1, a and c tie at 5 and keep their order of creation, and the
    // disabled camera is left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));

    engine::RenderTexture target("rt", 64, 64);
    world.RegisterOwned(target);
    c.targetTexture = &target;
    std::vector<Camera*> seenBefore;
    // The system runs just before the cameras' own slot in each frame. Its two null records, one
    // per frame, show that current() does not keep a camera left over from the frame before.
    world.AddSystem(engine::FrameSlot::Render, Camera::kRenderOrder - 1, "layout stand-in",
                    [&] { seenBefore.push_back(Camera::current()); });
    EXPECT_EQ(Camera::current(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(a.renderCount(), 2);
    EXPECT_EQ(b.renderCount(), 2);
    EXPECT_EQ(off.renderCount(), 0);
    EXPECT_TRUE(target.rendered());
    EXPECT_EQ(seenBefore, (std::vector<Camera*>{nullptr, nullptr}));
    EXPECT_EQ(Camera::current(), nullptr);
    // A direct call renders even a disabled camera; only the world's render step skips it.
    off.Render();
    EXPECT_EQ(off.renderCount(), 1);
    world.ReleaseOwned(target);
}

TEST_F(CameraTest, CopyFromTakesTheSettingsButNotThePose) {
    Camera& from = MakeCamera("from", {1, 2, 3});
    from.orthographic = true;
    from.orthographicSize = 7;
    from.fieldOfView = 35;
    from.depth = 4;
    from.cullingMask = 1 << 8;
    from.clearFlags = engine::CameraClearFlags::SolidColor;
    // Even an identity matrix counts as a set projection, and the copy takes over the override
    // along with the plain fields.
    from.SetProjectionMatrix(Matrix4x4::identity);
    Camera& to = MakeCamera("to", {9, 9, 9});
    to.CopyFrom(from);
    EXPECT_TRUE(to.orthographic);
    EXPECT_EQ(to.orthographicSize, 7);
    EXPECT_EQ(to.fieldOfView, 35);
    EXPECT_EQ(to.depth, 4);
    EXPECT_EQ(to.cullingMask, 1 << 8);
    EXPECT_EQ(to.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(to.hasCustomProjection());
    EXPECT_TRUE(to.transform().position() == Vector3(9, 9, 9));
}

// Puts a tagged main camera and its brain on one object. The tests move virtual cameras and then
// read the result from main, which the brain writes to when a frame runs. The base SetUp has to
// run first, as it sets the screen size.
class BrainTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        main = &MakeCamera("Main Camera");
        main->object().SetTag(std::string(Camera::kMainTag));
        brain = &main->object().AddComponent<CameraBrain>();
    }
    // Adding the component makes the virtual camera the newest, so it beats earlier ones of equal
    // priority until another is moved to the top. The order in which a test creates them therefore
    // matters.
    VirtualCamera& MakeVirtual(const std::string& name, int priority, const Vector3& at) {
        engine::SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    // Both pointers refer to components on an object the world created, so they are valid only as
    // long as that object is.
    Camera* main = nullptr;
    CameraBrain* brain = nullptr;
};

// Switches the live camera in Update, as the game's step operations do.
class Switcher : public engine::Component {
  public:
    void Update() override {
        if (target) target->MoveToTopOfPriorityQueue();
        // Clearing the target makes the switch happen once; otherwise it would be repeated in
        // every frame and override later changes.
        target = nullptr;
    }
    VirtualCamera* target = nullptr;
};

TEST_F(BrainTest, ACutCopiesPoseAndLensInThatSameFrame) {
    VirtualCamera& idle = MakeVirtual("idle", 11, {0, 10, -10});
    idle.lens.fieldOfView = 40;
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &idle);  // the first live camera is cut to
    EXPECT_TRUE(main->transform().position() == Vector3(0, 10, -10));
    EXPECT_EQ(main->fieldOfView, 40);

    // The frame after this checks only which camera is live. The pose would depend on the brain's
    // initial blend, which is not replaced by a cut until later in the test.
    VirtualCamera& product = MakeVirtual("product", 11, {5, 1, 0});
    product.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    product.lens.orthographicSize = 2;
    Frame();  // enabled last: wins the tie
    EXPECT_EQ(brain->activeVirtualCamera(), &product);
    brain->defaultBlend = {CameraBlendStyle::Cut, 1.0f};
    auto& switcher = world.CreateObject("switcher").AddComponent<Switcher>();
    switcher.target = &idle;
    // The switch is made in Update during this frame, and the pose is expected straight after it,
    // so the brain has to choose its camera later in the frame than Update.
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &idle);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(main->transform().position() == Vector3(0, 10, -10));
    switcher.target = &product;
    Frame();
    EXPECT_TRUE(main->transform().position() == Vector3(5, 1, 0));
    EXPECT_EQ(main->orthographicSize, 2);
    EXPECT_NEAR(main->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(BrainTest, EqualPrioritiesGoToTheLastMovedToTheTop) {
    VirtualCamera& a = MakeVirtual("a", 11, {1, 0, 0});
    VirtualCamera& b = MakeVirtual("b", 11, {2, 0, 0});
    // This one is created last, so it would be live if recency were compared before priority.
    MakeVirtual("low", 3, {3, 0, 0});
    EXPECT_EQ(VirtualCamera::Live(), &b);
    a.MoveToTopOfPriorityQueue();
    EXPECT_EQ(VirtualCamera::Live(), &a);
    // The new priority counts at the next Live() call with no frame in between, and 12 beats the
    // 11 of a although a was moved to the top.
    b.priority = 12;
    EXPECT_EQ(VirtualCamera::Live(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), &a);
}

TEST_F(BrainTest, ABlendEasesOverItsTimeAndEnds) {
    VirtualCamera& from = MakeVirtual("from", 10, {0, 0, 0});
    from.lens.fieldOfView = 60;
    Frame();
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    VirtualCamera& to = MakeVirtual("to", 11, {10, 0, 0});
    to.lens.fieldOfView = 20;
    // The starting frame counts as time zero, so the camera still stands at x = 0 although the new
    // virtual camera is already the active one.
    Frame();  // the blend starts
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), &to);
    EXPECT_NEAR(main->transform().position().x, 0.0f, 1e-5f);
    // Four frames of 0.1 s bring the blend to 0.4: x is 0.4 * 10 = 4 and the field of view is 60 -
    // 0.4 * 40 = 44.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_NEAR(main->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(main->fieldOfView, 44.0f, 1e-3f);
    // Six more frames reach the full second. The end pose is compared exactly, so the brain must
    // finish on the target's own values and not on a rounded mix.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(main->transform().position() == Vector3(10, 0, 0));
    EXPECT_EQ(main->fieldOfView, 20);
}

TEST_F(BrainTest, BlendWeightsAndCustomBlends) {
    // The expected weights match simple curves. EaseInOut is 3t² - 2t³, at 0.25 giving 0.1875 -
    // 0.03125 = 0.15625; EaseIn is t² and HardIn t³, and the Out styles mirror them. Custom gives
    // the same weight as EaseInOut, and a time past the end is held at 1.
    struct Case {
        CameraBlendStyle style;
        float t;
        float weight;
    } cases[] = {
        {CameraBlendStyle::Cut, 0.25f, 1.0f},        {CameraBlendStyle::Linear, 0.25f, 0.25f},
        {CameraBlendStyle::EaseInOut, 0.5f, 0.5f},   {CameraBlendStyle::EaseInOut, 0.25f, 0.15625f},
        {CameraBlendStyle::EaseIn, 0.5f, 0.25f},     {CameraBlendStyle::EaseOut, 0.5f, 0.75f},
        {CameraBlendStyle::HardIn, 0.5f, 0.125f},    {CameraBlendStyle::HardOut, 0.5f, 0.875f},
        {CameraBlendStyle::Custom, 0.25f, 0.15625f}, {CameraBlendStyle::Linear, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraBrain::BlendWeight(c.style, c.t), c.weight)
            << static_cast<int>(c.style) << " " << c.t;

    brain->defaultBlend = {CameraBlendStyle::Custom, 3.0f};
    // A custom blend applies in one direction only. From product back to idle there is no entry,
    // so the default of 3 seconds is used.
    brain->customBlends = {{"idle", "product", CameraBlendStyle::Cut, 0.0f}};
    EXPECT_EQ(brain->GetCustomBlendTime("idle", "product"), 0.0f);
    EXPECT_EQ(brain->GetCustomBlendTime("product", "idle"), 3.0f);
    MakeVirtual("idle", 10, {0, 0, 0});
    Frame();
    // Under the 3 second default, the next frame would leave the brain blending with the camera
    // still near x = 0. Arriving at x = 4 at once shows that the entry was matched by the two
    // object names.
    VirtualCamera& product = MakeVirtual("product", 11, {4, 0, 0});
    Frame();  // the custom cut applies
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(main->transform().position() == Vector3(4, 0, 0));
    (void)product;
}

TEST_F(BrainTest, FollowersMoveAndTheFixedMethodRunsInTheFixedStep) {
    engine::SceneObject& target = world.CreateObject("target");
    VirtualCamera& follower = MakeVirtual("follower", 10, {0, 0, 0});
    follower.follow = &target.transform();
    follower.followOffset = {0, 5, -5};
    target.transform().SetPosition({2, 0, 0});
    // Within this one frame the follower has to move to target plus offset, (2, 0, 0) + (0, 5,
    // -5), before the brain copies its pose; in the other order main would lag a frame behind.
    Frame();
    EXPECT_TRUE(follower.transform().position() == Vector3(2, 5, -5));
    EXPECT_TRUE(main->transform().position() == Vector3(2, 5, -5));

    brain->updateMethod = engine::CameraUpdateMethod::Fixed;
    world.time().SetTimeScale(0.0f);  // no fixed steps: nothing moves
    target.transform().SetPosition({7, 0, 0});
    Frame();
    EXPECT_TRUE(main->transform().position() == Vector3(2, 5, -5));
    world.time().SetTimeScale(1.0f);
    // A frame of 0.1 s at normal speed is enough for a fixed step, so both the follower and main
    // catch up with the target's move to x = 7.
    Frame();
    EXPECT_TRUE(main->transform().position() == Vector3(7, 5, -5));
}

TEST_F(CameraTest, CameraSettingsAreAuthoredThroughTheRegistry) {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    engine::RegisterTypes(types);
    engine::SceneObject& o = world.CreateObject("cam");
    const engine::TypeInfo& info = *types.Find("engine.Camera");
    // The registry creates the component from its name alone, and the cast gives null if it is of
    // another type, which stops the test before any field is set.
    auto* cam = dynamic_cast<Camera*>(info.CreateComponentOn(o));
    ASSERT_NE(cam, nullptr);
    // The value is given as a double and has to be narrowed to the camera's float field; 45 is
    // exact in both, so the comparison below can be exact.
    EXPECT_TRUE(info.SetField(*cam, "fieldOfView", engine::FieldValue(45.0)).ok());
    EXPECT_TRUE(info.SetField(*cam, "orthographic", engine::FieldValue(true)).ok());
    const engine::Status set =
        info.SetField(*cam, "rect", engine::FieldValue(engine::Rect(0.5f, 0, 0.5f, 1)));
    EXPECT_TRUE(set.ok()) << set.message();
    EXPECT_EQ(cam->fieldOfView, 45.0f);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->rect, engine::Rect(0.5f, 0, 0.5f, 1));
    EXPECT_NE(info.FindField("targetTexture"), nullptr);
    ASSERT_NE(types.Find("engine.VirtualCamera"), nullptr);
    ASSERT_NE(types.Find("engine.CameraBrain"), nullptr);
    EXPECT_NE(types.Find("engine.CameraBrain")->FindField("customBlends"), nullptr);
}

}  // namespace
