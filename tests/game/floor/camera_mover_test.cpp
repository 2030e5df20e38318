// The bar camera mover: drags within the limits, the UI guard, following and snapping, settling when off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/floor/camera_mover.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

// The rig starts at z = 10 with the main camera as its child. Drags move it along z between 9 and
// 11, and the tests compare the target, the rig's own position and the number of callbacks.
class CameraMoverTest : public FloorFixture {
  protected:
    CameraMoverTest() {
        engine::Screen::SetSize(750, 1334);
        rig = &Make("Rig", nullptr, {0, 2, 10});
        engine::SceneObject& eye = Make("Camera", &rig->transform(), {0, 2, 10});
        eye.SetTag(std::string(engine::Camera::kMainTag));
        eye.AddComponent<engine::Camera>();
        mover = &rig->AddComponent<CameraMover>();
    }
    void Init() {
        mover->InitMover([this] { ++moved; });
        // InitMover itself triggers the callback once through ResetMover. Starting again from zero
        // makes moved count just the frames in which the rig moves.
        moved = 0;
    }
    // One frame of the mouse at height y, held or not.
    void Mouse(float y, bool held, double dt = 0.02) {
        engine::InputSnapshot s;
        s.mousePosition = {300, y};
        s.mouseButtons[0] = held;
        // The snapshot has to be in place before the step, since the mover reads the mouse during
        // that frame.
        engine::Input::SetSnapshot(s);
        world->Step(dt);
    }
    float Z() const { return rig->transform().position().z; }

    engine::SceneObject* rig = nullptr;
    CameraMover* mover = nullptr;
    int moved = 0;
};

TEST_F(CameraMoverTest, TheTargetStaysWithinTheLimitsHoweverFarTheDrag) {
    Init();
    const float perPixel = mover->_unitsPerPixel;
    ASSERT_GT(perPixel, 0.0f);
    // Dragging up lowers z. A drag of 0.5 / perPixel pixels is 0.5 units, so the target goes from
    // 10 to 9.5; 10000 pixels would pass the limit and stops at 9.
    struct Case {
        float dy;  // pixels, up positive
        float target;
    } cases[] = {{10000, 9}, {-10000, 11}, {0.5f / perPixel, 9.5f}, {-0.25f / perPixel, 10.25f}, {3000, 9}};
    for (const Case& c : cases) {
        // Puts the target back to its start, so the cases don't build on one another.
        mover->ResetMover();
        Mouse(500, true);
        // The first frame just registers the press. The drag then comes in two halves, which must
        // add up to the full distance.
        Mouse(500 + c.dy * 0.5f, true);
        Mouse(500 + c.dy, true);
        EXPECT_NEAR(mover->_tarPosition.z, c.target, 1e-3f) << c.dy;
        EXPECT_EQ(mover->_tarPosition.x, 0.0f);
        EXPECT_EQ(mover->_tarPosition.y, 2.0f);
        // Releasing ends the drag, so the next case begins with a new press at 500.
        Mouse(500 + c.dy, false);
    }
}

TEST_F(CameraMoverTest, ADragThatStartsOverUiMovesNothing) {
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::EventSystem::SetRaycaster([](const engine::Vector2& p) {
        std::vector<engine::RaycastResult> hits;
        // Heights below 100 count as UI. The press at 50 hits it, while 400 and 800 don't: the
        // guard is decided at the press and holds for the rest of the drag.
        if (p.y < 100) hits.push_back({engine::Ref<engine::SceneObject>(engine::World::Current().FindObject("Rig")), {}, p, {}});
        return hits;
    });
    Init();
    Mouse(50, true);  // over the UI
    Mouse(400, true);
    Mouse(800, true);
    EXPECT_FALSE(mover->_isTouching);
    EXPECT_EQ(mover->_tarPosition.z, 10.0f);
    EXPECT_EQ(Z(), 10.0f);
    // The raycaster is set on the class and would otherwise stay in force for later tests.
    engine::EventSystem::SetRaycaster(nullptr);
}

// The first drag takes the target from 10 to 9.8 and the second from 9.8 to 9.7. Measured from the
// old release point, the press at 100 would look like a long drag down and push the target towards
// 11.
TEST_F(CameraMoverTest, ANewPressMeasuresFromItself) {
    Init();
    const float perPixel = mover->_unitsPerPixel;
    Mouse(500, true);
    Mouse(500 + 0.2f / perPixel, true);
    Mouse(500 + 0.2f / perPixel, false);
    EXPECT_NEAR(mover->_tarPosition.z, 9.8f, 1e-4f);
    Mouse(100, true);  // far from the release: no jump
    EXPECT_NEAR(mover->_tarPosition.z, 9.8f, 1e-4f);
    Mouse(100 + 0.1f / perPixel, true);
    EXPECT_NEAR(mover->_tarPosition.z, 9.7f, 1e-4f);
}

TEST_F(CameraMoverTest, TheRigClosesItsFractionAndSnapsWithOneLastCallback) {
    Init();
    mover->_tarPosition.z = 11;
    // Setting the target by hand doesn't start any movement; the mover follows it while _isReached
    // is false.
    mover->_isReached = false;
    // 5 per second x 0.02 s: a tenth of the remaining way each frame.
    world->Step(0.02);
    EXPECT_NEAR(Z(), 10.1f, 1e-5f);
    EXPECT_EQ(moved, 1);
    int frames = 1;
    // The cap of 200 frames ends the loop if the rig should fail to arrive.
    while (!mover->_isReached && frames < 200) {
        world->Step(0.02);
        ++frames;
    }
    EXPECT_EQ(Z(), 11.0f);  // exactly on the target
    // One callback per moving frame, with the snap counted as one of them.
    EXPECT_EQ(moved, frames);
    // Remaining way 0.9^n < 0.001 first at n = 66; the snap is the frame after.
    EXPECT_NEAR(frames, 67, 1);
    Step(5);
    EXPECT_EQ(moved, frames);  // nothing at rest
}

TEST_F(CameraMoverTest, DisablingMidDragSettlesTheRig) {
    Init();
    Mouse(500, true);
    Mouse(500 + 0.5f / mover->_unitsPerPixel, true);
    Mouse(500 + 0.5f / mover->_unitsPerPixel, true);
    // The rig covers a tenth of the remaining way per frame, so after two dragged frames it is
    // still between its start at 10 and the target at 9.5.
    const float where = Z();
    EXPECT_LT(where, 10.0f);
    EXPECT_GT(where, 9.5f);
    const int calls = moved;
    mover->SetEnabled(false);
    // Disabling brings the target to the rig and not the rig to the target, so nothing jumps and
    // no callback runs.
    EXPECT_EQ(mover->_tarPosition.z, where);
    EXPECT_TRUE(mover->_isReached);
    EXPECT_FALSE(mover->_isTouching);
    mover->SetEnabled(true);
    // The button is down at a new height, but after re-enabling this counts as a fresh press and
    // moves nothing.
    Mouse(900, true);
    EXPECT_EQ(Z(), where);
    EXPECT_EQ(moved, calls);
}

TEST_F(CameraMoverTest, NothingHappensBeforeInitAndInitWorksWithoutACamera) {
    // Before InitMover a reset is allowed and has no effect.
    mover->ResetMover();
    Mouse(500, true);
    Mouse(900, true);
    EXPECT_FALSE(mover->_isTouching);
    EXPECT_EQ(Z(), 10.0f);

    engine::Destroy(world->FindObject("Camera")->GetComponent<engine::Camera>()->object());
    // The step lets the destruction take effect, so that InitMover finds no camera.
    Step();
    mover->InitMover([this] { ++moved; });
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "CameraMover: no main camera"));
    EXPECT_TRUE(mover->_isInited);
    // Zero units per pixel turns the 800 pixel drag below into a distance of zero, so the target
    // stays at 10.
    EXPECT_EQ(mover->_unitsPerPixel, 0.0f);
    EXPECT_EQ(moved, 1);  // ResetMover's call
    Mouse(100, true);
    Mouse(900, true);
    EXPECT_EQ(mover->_tarPosition.z, 10.0f);
}

TEST_F(CameraMoverTest, TheEconomysLinkInitialisesTheMover) {
    IBarFloor::Current().InitCameraMover(mover, [this] { ++moved; });
    EXPECT_TRUE(mover->_isInited);
    EXPECT_EQ(moved, 1);
    // A null mover is reported as an error and the call returns.
    IBarFloor::Current().InitCameraMover(nullptr, nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "InitCameraMover: no camera mover"));
}

}  // namespace
