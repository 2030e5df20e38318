/*
 * Checks how SafeAreaMgr turns the screen's safe area, two switches and two offsets into one
 * normalised viewport, and how it applies that to the cameras registered with it. Rectangles from
 * the screen are in pixels with y counted from the bottom, while viewports run from 0 to 1. A
 * camera gets its viewport when it registers and again on AdjustViewports. SafeAreaCamera does the
 * registering for its camera, but only if a manager already exists.
 */
#include "framework/core/safe_area_mgr.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/render/camera.h"
#include "engine/platform/screen.h"
#include "engine/core/type_registry.h"
#include "framework/core/register_types.h"
#include "framework/core/safe_area_camera.h"
#include "framework/core/update_info.h"

namespace {

using engine::LogLevel;
using engine::Rect;

// A 1000 x 2000 screen; the notched layout has 100 px below the safe area and 200 px above it.
const Rect kNotched(0, 100, 1000, 1700);

class SafeAreaTest : public CoreFixture {
  protected:
    // The manager's registration and the screen are static state that outlives a test, so both are
    // reset before and after each one.
    SafeAreaTest() {
        Lum::CoreTesting::ResetSingletonComponent<SafeAreaMgr>();
        engine::Screen::Reset();
        engine::Screen::SetSize(1000, 2000);
    }
    ~SafeAreaTest() override {
        Lum::CoreTesting::ResetSingletonComponent<SafeAreaMgr>();
        engine::Screen::Reset();
    }
    // Creates the manager on first use, so a test can set up the screen or add cameras before
    // there is one.
    SafeAreaMgr& Manager() {
        if (!manager) manager = &world->CreateObject("SafeArea").AddComponent<SafeAreaMgr>();
        return *manager;
    }
    engine::Camera& MakeCamera(const char* name) {
        return world->CreateObject(name).AddComponent<engine::Camera>();
    }
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, y);
        EXPECT_FLOAT_EQ(r.width, w);
        EXPECT_FLOAT_EQ(r.height, h);
    }

    SafeAreaMgr* manager = nullptr;
};

TEST_F(SafeAreaTest, AdjustRectTable) {
    struct Case {
        Rect safe;
        bool top, bottom;
        float topOffset, bottomOffset;
        float y, height;
    };
    const Rect whole(0, 0, 1000, 2000);
    const Rect equalBands(0, 100, 1000, 1800);
    // The bottom band is 100 / 2000 = 0.05 and the top band 200 / 2000 = 0.1. With both switches
    // on and offsets 0.1 and 0.05, y is 0.05 + 0.05 = 0.1 and the height 1 - 0.1 - (0.1 + 0.1) =
    // 0.7. With both offsets at 0.5 the height would be 1 - 0.55 - 0.6 = -0.15, which is held at
    // 0.
    const Case cases[] = {
        {kNotched, false, false, 0.2f, 0.2f, 0, 1},       // both off: the whole screen, offsets unused
        {kNotched, true, false, 0, 0, 0, 0.9f},           // the notch comes off the top, not the home bar
        {kNotched, false, true, 0, 0, 0.05f, 0.95f},      // the home bar off the bottom
        {kNotched, true, true, 0, 0, 0.05f, 0.85f},       // exactly the safe area, bands in their places
        {kNotched, true, true, 0.1f, 0.05f, 0.1f, 0.7f},  // offsets on top of that
        {kNotched, true, false, 0.5f, 0, 0, 0.4f},        //
        {kNotched, true, true, 0.5f, 0.5f, 0.55f, 0.0f},  // never below zero
        {equalBands, true, true, 0, 0, 0.05f, 0.9f},      // equal bands: the safe area's extent
        {whole, true, false, 0.25f, 0, 0, 0.75f},         // top only without a notch: 1 - topOffset
        {whole, false, true, 0, 0.25f, 0.25f, 0.75f},     //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.safe.ToString() << " top " << c.top << " bottom " << c.bottom
                                        << " offsets " << c.topOffset << "/" << c.bottomOffset);
        engine::Screen::SetSafeArea(c.safe);
        SafeAreaMgr& m = Manager();
        m.isTopEnable = c.top;
        m.isBottomEnable = c.bottom;
        m.TopOffset(c.topOffset);
        m.BottomOffset(c.bottomOffset);
        ExpectRect(m.GetAdjustRect(), 0, c.y, 1, c.height);
    }
}

TEST_F(SafeAreaTest, OffsetsClampOnAssignment) {
    SafeAreaMgr& m = Manager();
    struct Case {
        float assigned, stored;
    };
    // The range is 0 to 0.5 with both ends allowed: 0.8 is stored as 0.5 and -1 as 0.
    for (const Case c : {Case{0.8f, 0.5f}, Case{-1, 0}, Case{0.3f, 0.3f}, Case{0.5f, 0.5f}, Case{0, 0}}) {
        SCOPED_TRACE(c.assigned);
        m.TopOffset(c.assigned);
        m.BottomOffset(c.assigned);
        EXPECT_FLOAT_EQ(m.TopOffset(), c.stored);
        EXPECT_FLOAT_EQ(m.BottomOffset(), c.stored);
    }
}

TEST_F(SafeAreaTest, BackgroundCameraClearsFirstAndDrawsNothing) {
    SafeAreaMgr& m = Manager();
    // The child is there as soon as the manager is added, with no Step in between.
    engine::Transform* child = m.transform().Find("BackgroundCamera");
    ASSERT_NE(child, nullptr);
    auto* camera = child->object().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, engine::Color(0, 0, 0, 0));
    // A mask of 0 selects no layer, so the camera only clears. Its depth of -1000 puts it ahead of
    // cameras with a higher depth, which then draw over the cleared screen.
    EXPECT_EQ(camera->cullingMask, 0);
    EXPECT_FLOAT_EQ(camera->depth, -1000);
    EXPECT_EQ(child->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(SafeAreaTest, DoubleRegistrationKeepsOneEntryAndSetsTheViewportOnce) {
    engine::Screen::SetSafeArea(kNotched);
    SafeAreaMgr& m = Manager();
    // Has to be set before Register, which applies the viewport at once and does not wait for
    // AdjustViewports.
    m.isBottomEnable = true;
    engine::Camera& a = MakeCamera("A");
    m.Register(&a);
    ExpectRect(a.rect, 0, 0.05f, 1, 0.95f);
    // A marker value: if the second Register applied the viewport again, this rectangle would be
    // overwritten.
    a.rect = Rect(0, 0, 0.5f, 0.5f);
    m.Register(&a);
    // A null camera is ignored and adds no entry, just as a second Unregister below has no effect.
    m.Register(nullptr);
    ASSERT_EQ(m.Cameras().size(), 1u);
    ExpectRect(a.rect, 0, 0, 0.5f, 0.5f);
    m.Unregister(&a);
    m.Unregister(&a);
    EXPECT_TRUE(m.Cameras().empty());
}

TEST_F(SafeAreaTest, ADestroyedCameraIsDroppedAndTheRestKeepTheirOrder) {
    SafeAreaMgr& m = Manager();
    engine::Camera& a = MakeCamera("A");
    engine::Camera& b = MakeCamera("B");
    engine::Camera& c = MakeCamera("C");
    m.Register(&a);
    m.Register(&b);
    m.Register(&c);
    // These cameras have no SafeAreaCamera to unregister them, so the manager itself has to notice
    // that B is gone. Destroy is deferred, hence the Step.
    engine::Destroy(b.object());
    Step();
    // Changed after the cameras registered, so the new rectangles can only come from
    // AdjustViewports.
    engine::Screen::SetSafeArea(kNotched);
    m.isTopEnable = true;
    m.AdjustViewports();
    ASSERT_EQ(m.Cameras().size(), 2u);
    EXPECT_EQ(m.Cameras()[0], &a);
    EXPECT_EQ(m.Cameras()[1], &c);
    ExpectRect(a.rect, 0, 0, 1, 0.9f);
    ExpectRect(c.rect, 0, 0, 1, 0.9f);
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Screen Size: 1000, 2000"));
    EXPECT_TRUE(
        console().Contains(LogLevel::Info, "Safe Rect: (x:0.00, y:100.00, width:1000.00, height:1700.00)"));
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Adjust Rect: (x:0.00, y:0.00, width:1.00, height:0.90)"));
}

TEST_F(SafeAreaTest, CamerasRegisterOnlyWhenTheManagerExistsAndLeaveWhenDestroyed) {
    engine::Screen::SetSafeArea(kNotched);
    engine::Camera& early = MakeCamera("Early");
    early.object().AddComponent<SafeAreaCamera>();
    Step();  // no manager yet: stays unregistered

    SafeAreaMgr& m = Manager();
    m.isTopEnable = true;
    engine::Camera& cam = MakeCamera("Main");
    cam.object().AddComponent<SafeAreaCamera>();
    Step();
    ASSERT_EQ(m.Cameras().size(), 1u);
    EXPECT_EQ(m.Cameras()[0], &cam);
    ExpectRect(cam.rect, 0, 0, 1, 0.9f);
    // A manager exists by now and another step has passed, but the early camera keeps the full
    // screen: its component does not try again later.
    ExpectRect(early.rect, 0, 0, 1, 1);

    // Destroying the object is enough to empty the list; AdjustViewports is not called here.
    engine::Destroy(cam.object());
    Step();
    EXPECT_TRUE(m.Cameras().empty());
}

TEST_F(SafeAreaTest, ComponentsAreRegisteredByName) {
    engine::TypeRegistry types;
    Lum::RegisterCoreTypes(types);
    for (const char* name : {"SafeAreaMgr", "SafeAreaCamera", "UpdateInfo"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(types.Find(name), nullptr);
    }
}

}  // namespace
