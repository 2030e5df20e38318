// The polygon path creator: one shape object per outline with a marker per point, placed ignoring the
// object's rotation and scale; repeated runs; a missing generator or collider.
#include "framework/mechanics/paint/advance_paths_creator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "tests/framework/mechanics/paint/path_fixtures.h"

namespace {

using engine::Vector3;
using path_test::ExpectNear;

class AdvancePathsCreatorTest : public ::testing::Test {
  protected:
    AdvancePathsCreator& Make() {
        engine::SceneObject& obj = world.CreateObject("outline");
        obj.transform().SetPosition({10, 0, 5});
        obj.transform().SetRotation(engine::Quaternion::Euler(0, 0, 45));
        obj.transform().SetLocalScale({3, 3, 3});
        auto& collider = obj.AddComponent<engine::PolygonCollider2D>();
        collider.paths = {{{1, 2}, {2, 2}, {2, 3}, {1, 3}}, {{0, 0}, {1, 0}, {0, 1}}};
        return obj.AddComponent<AdvancePathsCreator>();
    }
    engine::World world;
};

TEST_F(AdvancePathsCreatorTest, OneShapePerOutlineAndOneMarkerPerPoint) {
    AdvancePathsCreator& creator = Make();
    creator.CreatePaths();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Warning, "no polygon-collider generator"));
    engine::Transform& root = creator.transform();
    ASSERT_EQ(root.childCount(), 2);
    const int sizes[] = {4, 3};
    for (int k = 0; k < 2; ++k) {
        engine::Transform& shape = root.GetChild(k);
        EXPECT_EQ(shape.object().name(), "shape" + std::to_string(k));
        EXPECT_EQ(shape.localPosition(), Vector3::zero);
        EXPECT_EQ(shape.localScale(), Vector3::one);
        ASSERT_EQ(shape.childCount(), sizes[k]);
        for (int a = 0; a < sizes[k]; ++a) {
            engine::Transform& marker = shape.GetChild(a);
            EXPECT_EQ(marker.object().name(), std::to_string(a));
            EXPECT_EQ(marker.localScale(), Vector3(0.02f, 0.02f, 0.02f));
            EXPECT_NE(marker.object().GetComponent<engine::SphereCollider>(), nullptr);
        }
    }
    // (1, 2) on an object at (10, 0, 5): its rotation and scale are ignored.
    ExpectNear(root.GetChild(0).GetChild(0).position(), {11, 2, 5});
    ExpectNear(root.GetChild(1).GetChild(2).position(), {10, 1, 5});
    creator.CreatePaths();
    EXPECT_EQ(root.childCount(), 4) << "a second run adds a second set";
    EXPECT_EQ(root.GetChild(2).object().name(), "shape0");
}

TEST_F(AdvancePathsCreatorTest, WithoutAColliderNothingIsMade) {
    engine::SceneObject& obj = world.CreateObject("empty");
    AdvancePathsCreator& creator = obj.AddComponent<AdvancePathsCreator>();
    creator.CreatePaths();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "AdvancePathsCreator.CreatePaths on empty"));
    EXPECT_EQ(obj.transform().childCount(), 0);
}

}  // namespace
