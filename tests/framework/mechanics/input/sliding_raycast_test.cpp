// The sliding raycast's trail under a drag, over a row of boxes under the top-down camera.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/mechanics/input/sliding_raycast.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using mech_test::Px;

class SlidingTest : public mech_test::MechanicsTest {
  protected:
    SlidingTest() {
        slider = &world.CreateObject("Slider").AddComponent<SlidingRaycast>();
        slider->raycastMask = 1 << mech_test::kGroundLayer;
        slider->OnSlideRaycast().Add([this](engine::Ref<engine::Collider> c) { hits.push_back(c->name()); });
        Ground(0.5f);  // above the plane, within raycastLength of it
        Step();
    }
    SlidingRaycast* slider = nullptr;
    std::vector<std::string> hits;
};

TEST_F(SlidingTest, AStillPressRaycastsOnce) {
    Mouse(Px(1, 1), true);
    Mouse(Px(1, 1), true);
    Mouse(Px(1, 1), false);
    EXPECT_EQ(hits.size(), 1u);
    mech_test::ExpectNear(slider->_raycastPosition, {1, 0, 1});
}

TEST_F(SlidingTest, TheRemainderCarriesOverToTheNextFrame) {
    Mouse(Px(0, 0), true);
    ASSERT_EQ(hits.size(), 1u);
    Mouse(Px(1.7f, 0), true);
    EXPECT_EQ(hits.size(), 4u);  // 0.5, 1.0, 1.5
    mech_test::ExpectNear(slider->_raycastPosition, {1.5f, 0, 0});
    Mouse(Px(2.1f, 0), true);  // 0.2 left over + 0.4
    EXPECT_EQ(hits.size(), 5u);
    mech_test::ExpectNear(slider->_raycastPosition, {2, 0, 0});
    Mouse(Px(2.1f, 0), false);
    Mouse(Px(4, 0), false);  // released: no more
    EXPECT_EQ(hits.size(), 5u);
}

TEST_F(SlidingTest, EachHitNamesItsCollider) {
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& box = world.CreateObject("Box" + std::to_string(i));
        box.SetLayer(mech_test::kGroundLayer);
        box.transform().SetPosition({float(i) + 0.5f, 0.8f, 3});
        box.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    }
    Mouse(Px(0, 3), true);
    Mouse(Px(3, 3), true);
    EXPECT_EQ(hits, (std::vector<std::string>{"Ground", "Box0", "Ground", "Box1", "Ground", "Box2", "Ground"}));
}

TEST_F(SlidingTest, APressOverTheUiStartsNothingUnlessUnmasked) {
    AddUi();
    Step();
    Mouse({300, 50}, true);
    Mouse({600, 50}, true);
    Mouse({600, 50}, false);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(slider->_isDraging);
    slider->isMaskUI = false;
    Mouse({300, 50}, true);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SlidingTest, MaskZeroHitsNothing) {
    slider->raycastMask = 0;
    Mouse(Px(0, 0), true);
    Mouse(Px(3, 0), true);
    EXPECT_TRUE(hits.empty());
    mech_test::ExpectNear(slider->_raycastPosition, {3, 0, 0});
}

TEST_F(SlidingTest, ANonPositiveIntervalRaycastsOncePerMovedFrame) {
    for (float interval : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        hits.clear();
        slider->raycastInterval = interval;
        Mouse(Px(0, 0), true);
        Mouse(Px(2, 0), true);
        Mouse(Px(2, 0), true);  // not moved
        Mouse(Px(2.5f, 1), true);
        EXPECT_EQ(hits.size(), 3u) << interval;
        mech_test::ExpectNear(slider->_raycastPosition, {2.5f, 0, 1});
        Mouse(Px(2.5f, 1), false);
    }
}

TEST_F(SlidingTest, DisablingEndsTheDrag) {
    Mouse(Px(0, 0), true);
    slider->SetEnabled(false);
    EXPECT_FALSE(slider->_isDraging);
    slider->SetEnabled(true);
    Mouse(Px(2, 0), true);
    EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
