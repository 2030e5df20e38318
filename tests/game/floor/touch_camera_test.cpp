// Two-finger drag and pinch over the touch fingers, and the desktop cursor picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/cursor.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "game/floor/mouse_img.h"
#include "game/floor/touch_custom_drag.h"
#include "game/floor/touch_custom_pinch.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::TouchPhase;

// Shortens the touch lists below: a finger id, a position in pixels, a phase and no value for the
// last field.
engine::Touch T(int finger, float x, float y, TouchPhase phase) {
    return engine::Touch{finger, {x, y}, phase, std::nullopt};
}

// Feeds finger positions frame by frame to the drag and pinch components. The camera stands at the
// origin and the rig at (0, 10, 20), so the rig starts 20 units ahead of it and 10 above.
class TouchCameraTest : public FloorFixture {
  protected:
    TouchCameraTest() {
        // Selects a touch platform, so that the gestures come from the touches in the snapshot.
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Screen::SetSize(750, 1334);
        SceneObject& eye = Make("Camera");
        eye.SetTag(std::string(engine::Camera::kMainTag));
        camera = &eye.AddComponent<engine::Camera>();
        rig = &Make("Rig", nullptr, {0, 10, 20});
    }
    void Touches(std::vector<engine::Touch> touches) {
        // The snapshot is built anew for each frame, so a finger missing from the list is no
        // longer on the screen. A gesture must therefore list both fingers in every frame.
        engine::InputSnapshot s;
        s.touches = std::move(touches);
        engine::Input::SetSnapshot(s);
        world->Step(0.02);
    }
    // Two fingers around the screen centre, `half` pixels either side horizontally.
    void Pinch(float half, TouchPhase phase) {
        // The fingers are 2 x half apart around the centre of the 750 x 1334 screen: a half of 200
        // puts them at x 175 and 575, 400 pixels apart.
        Touches({T(0, 375 - half, 667, phase), T(1, 375 + half, 667, phase)});
    }
    TouchCustomPinch& MakePinch() {
        TouchCustomPinch& pinch = Make("Pinch").AddComponent<TouchCustomPinch>();
        pinch.target = Ref<engine::Transform>(rig->transform());
        // One frame without fingers lets the pinch take the rig's height of 10 as its current zoom
        // before a gesture begins.
        Step();
        return pinch;
    }

    engine::Camera* camera = nullptr;
    SceneObject* rig = nullptr;
};

TEST_F(TouchCameraTest, HalvingTheFingerDistanceDoublesTheHeight) {
    TouchCustomPinch& pinch = MakePinch();
    EXPECT_EQ(pinch.m_currentZoom, 10.0f);
    Pinch(200, TouchPhase::Began);
    // The distance shrinks from 400 to 200 pixels, a scale of 0.5. The height is divided by it: 10
    // / 0.5 = 20.
    Pinch(100, TouchPhase::Moved);
    EXPECT_NEAR(rig->transform().position().y, 20.0f, 1e-4f);
    EXPECT_EQ(rig->transform().position().z, 20.0f);
    Pinch(100, TouchPhase::Stationary);  // a pinch scale of exactly 1 changes nothing
    EXPECT_NEAR(rig->transform().position().y, 20.0f, 1e-4f);
}

TEST_F(TouchCameraTest, OneFingerOrFingersFromTheUiDoNothing) {
    MakePinch();
    Touches({T(0, 100, 100, TouchPhase::Began)});
    Touches({T(0, 300, 100, TouchPhase::Moved)});
    EXPECT_EQ(rig->transform().position().y, 10.0f);
    Touches({T(0, 300, 100, TouchPhase::Ended)});
    // An empty frame after the finger is lifted keeps this first part out of the two-finger case
    // that follows.
    Touches({});

    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::EventSystem::SetRaycaster([](const engine::Vector2& p) {
        std::vector<engine::RaycastResult> hits;
        // Anything left of x 300 counts as UI. The left finger starts at 175 and hits it, the
        // right one at 575 does not, and one such finger is enough to block the pinch. The camera
        // object is merely something to report as hit.
        if (p.x < 300) hits.push_back({Ref<SceneObject>(*engine::World::Current().FindObject("Camera")), {}, p, {}});
        return hits;
    });
    Pinch(200, TouchPhase::Began);  // the left finger starts on the UI
    Pinch(100, TouchPhase::Moved);
    EXPECT_EQ(rig->transform().position().y, 10.0f);
    // The raycaster is static and would otherwise stay in place for later tests.
    engine::EventSystem::SetRaycaster(nullptr);
}

TEST_F(TouchCameraTest, ATwoFingerDragMovesTheTargetAgainstTheFingers) {
    TouchCustomDrag& drag = Make("Drag").AddComponent<TouchCustomDrag>();
    drag.target = Ref<engine::Transform>(rig->transform());
    // The drag measures the target's depth in front of the camera in this frame; it needs that
    // depth to turn pixels into world units.
    Step();
    EXPECT_EQ(drag.m_screenDepth.distance, 20.0f);
    Touches({T(0, 300, 600, TouchPhase::Began), T(1, 400, 600, TouchPhase::Began)});
    // Both fingers move 50 pixels right, so their centre goes from x 350 to x 400 and their
    // distance stays 100: a pure drag without any pinch.
    Touches({T(0, 350, 600, TouchPhase::Moved), T(1, 450, 600, TouchPhase::Moved)});
    // The rig sits 20 ahead of the camera: the centre's move of 50 pixels at that depth.
    const engine::Vector3 fingers = camera->ScreenToWorld(400, 600, 20) - camera->ScreenToWorld(350, 600, 20);
    // The centre's world movement is subtracted, so the rig moves left when the fingers move
    // right.
    EXPECT_LT(engine::Vector3::Distance(rig->transform().position(), engine::Vector3(0, 10, 20) - fingers), 1e-3f);
    EXPECT_GT(fingers.x, 0.0f);
}

// Drives the cursor picture with a plain white 32 x 32 texture. The fixture owns that texture and
// registers it with the world for as long as the test runs.
class MouseImgTest : public FloorFixture {
  protected:
    MouseImgTest() {
        engine::tween::Init({});
        engine::Screen::SetSize(750, 1334);
        picture = std::make_unique<engine::Texture2D>("cursor", 32, 32);
        std::vector<engine::Color> pixels(32 * 32, engine::Color(1, 1, 1, 1));
        EXPECT_TRUE(picture->SetPixels(pixels));
        world->RegisterOwned(*picture);
    }
    ~MouseImgTest() override {
        engine::tween::KillAll();
        // The world lets go of the texture here, before the unique_ptr frees it after this body.
        // Tweens are stopped first because a fade may still be running.
        world->ReleaseOwned(*picture);
    }
    MouseImg& MakeImg() {
        MouseImg& img = Make("Cursor").AddComponent<MouseImg>();
        // Set before the first frame, in which the component builds its cursor pictures from it.
        img.textureMouse = Ref<engine::Texture>(*picture);
        return img;
    }
    // One frame with the button given as held or not. A press or release is thus a change between
    // two calls, not an event of its own.
    void Mouse(float x, float y, bool held) {
        engine::InputSnapshot s;
        s.mousePosition = {x, y};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        world->Step(0.02);
    }
    std::unique_ptr<engine::Texture2D> picture;
};

TEST_F(MouseImgTest, CameraSacleFollowsTallScreens) {
    // The height is first brought to a design width of 750, rounded, then divided by 1334, and the
    // result never falls below 1. For 1000 x 2001 that is 2001 x 750 / 1000 = 1500.75, rounded to
    // 1501. A zero width or height gives 1, with no division by zero.
    struct Case {
        int w, h;
        float scale;
    } cases[] = {
        {750, 1334, 1},                 // the design size
        {1080, 1920, 1},                // not taller than the design
        {750, 1668, 1668.0f / 1334},    // taller: the design-space height over the design height
        {1000, 2001, 1501.0f / 1334},   // 1500.75 rounds up
        {1500, 2669, 1334.0f / 1334},   // 1334.5: a half goes to even
        {1500, 2671, 1336.0f / 1334},   // 1335.5: to even, upwards
        {0, 1334, 1},                   // no screen
        {750, 0, 1},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(MouseImg::CameraSacle(), c.scale) << c.w << "x" << c.h;
    }
}

TEST_F(MouseImgTest, TheCursorFadesOnceAfterRestingAndMovingShowsItAgain) {
    MouseImg& img = MakeImg();
    Mouse(100, 100, false);
    ASSERT_EQ(img.textureNew.size(), 2u);
    EXPECT_EQ(img.textureNew[0]->width(), 32);
    EXPECT_EQ(img.textureNew[1]->width(), 25);  // 32 x 0.8, truncated
    EXPECT_EQ(engine::Cursor::texture(), img.textureNew[0]);
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Software);

    Mouse(100, 100, true);
    EXPECT_EQ(engine::Cursor::texture(), img.textureNew[1]);
    Mouse(100, 100, false);
    EXPECT_EQ(engine::Cursor::texture(), img.textureNew[0]);

    int fades = 0;
    bool checked = false;  // a picture of the fade is freed once the next one replaces it
    for (int frame = 0; frame < 300; ++frame) {  // 6 s at rest
        // Read before the frame so that only the change from resting to fading is counted. A fade
        // that started over within the 6 s would make the count 2.
        const bool wasTweening = img._isTweening;
        Mouse(100, 100, false);
        if (!wasTweening && img._isTweening) ++fades;
        // The normal pictures are shown in Software mode, so Automatic tells that a picture made
        // by the fade is now on the cursor.
        if (img._isTweening && !checked && engine::Cursor::mode() == engine::CursorMode::Automatic) {
            checked = true;
            const Ref<engine::Texture2D> earlier = engine::Cursor::texture();
            ASSERT_NE(earlier, nullptr);
            // An extra frame makes the fade replace its picture. The old Ref then reads null,
            // which shows that these pictures do not pile up while the fade runs.
            Mouse(100, 100, false);
            EXPECT_NE(engine::Cursor::texture(), earlier);
            EXPECT_EQ(earlier, nullptr);  // freed when replaced
        }
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(fades, 1);
    EXPECT_FALSE(engine::Cursor::visible());
    const Ref<engine::Texture2D> last = engine::Cursor::texture();
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->width(), 32);

    Mouse(120, 100, false);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(engine::Cursor::texture(), last);  // the shrunk picture until the next press or release
    Mouse(120, 100, true);
    EXPECT_EQ(engine::Cursor::texture(), img.textureNew[1]);
    EXPECT_EQ(last, nullptr);  // a press frees the fade's last picture
    // Freeing the fade's picture must spare the two lasting ones, which are needed for each later
    // press and release.
    EXPECT_NE(img.textureNew[0], nullptr);
}

TEST_F(MouseImgTest, WithoutAPictureNothingIsShown) {
    // Made without MakeImg, so textureMouse stays unset. The component logs an error, builds no
    // pictures and leaves the system cursor untouched, even through a press and a release.
    MouseImg& img = Make("Cursor").AddComponent<MouseImg>();
    Mouse(1, 1, false);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no textureMouse"));
    EXPECT_TRUE(img.textureNew.empty());
    Mouse(1, 1, true);
    Mouse(1, 1, false);
    EXPECT_EQ(engine::Cursor::setCount(), 0);
}

}  // namespace
