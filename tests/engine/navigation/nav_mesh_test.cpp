// Building navigation meshes, their areas and the static queries.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/nav_fixtures.h"

namespace {

using engine::NavMesh;
using engine::NavPathStatus;
using engine::NavSource;
using engine::Vector3;

// A path with no corners or a single one has length 0; starting at 1 keeps the empty case from
// reading a corner.
float PathLength(const engine::NavPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return length;
}

bool Crosses(const engine::NavPath& path, float minX, float maxX, float minZ, float maxZ) {
    // Sampled along the corners: any point inside the rectangle.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 50; ++k) {
            const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], k / 50.0f);
            if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ) return true;
        }
    return false;
}

class NavMeshTest : public ::testing::Test {
  protected:
    engine::World world;
    NavFloor floor{world};
};

TEST_F(NavMeshTest, PathGoesAroundABlockingBox) {
    floor.Block({0, 0.5f, 0}, {4, 1, 4});
    floor.Bake();
    ASSERT_NE(NavMesh::Active(), nullptr);
    const engine::NavPath path = NavMesh::FindPath({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);
    // The box covers -2 to 2 on both axes, and the strict comparison still lets the path touch its
    // corners.
    EXPECT_FALSE(Crosses(path, -2, 2, -2, 2));
    EXPECT_GT(PathLength(path), 12.0f);
    // The top is a flat face at y 1, but a blocking source adds no walkable surface.
    EXPECT_FALSE(NavMesh::Sample({0, 1.0f, 0}, 0.2f, NavMesh::kAllAreas).has_value()) << "the box top";
}

TEST_F(NavMeshTest, AreaMaskAndCostSteerPaths) {
    floor.Block({0, 0.5f, 4}, {20, 1, 1});    // a wall with a gap only through the area strip
    floor.Block({0, 0.5f, -4}, {20, 1, 1});
    // The walls' inner faces are at z -3.5 and 3.5, and the volume is 7 deep, so it fills the
    // whole width of the corridor between them. Nothing gets from one side to the other without
    // entering it.
    floor.Volume({0, 0, 0}, {2, 1, 7}, "Dance");
    floor.Bake({{1, "Dance", 1}});
    const int dance = NavMesh::AreaIndex("Dance");
    ASSERT_EQ(dance, 1);
    EXPECT_EQ(NavMesh::AreaIndex("Nope"), -1);
    const auto onDance = NavMesh::Sample({0, 0, 0}, 0.5f, NavMesh::kAllAreas);
    ASSERT_TRUE(onDance);
    EXPECT_EQ(onDance->area, dance);
    // Area i is bit i of the mask, so clearing bit 1 forbids Dance and keeps every other area.
    const int noDance = NavMesh::kAllAreas & ~(1 << dance);
    const engine::NavPath with = NavMesh::FindPath({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas);
    const engine::NavPath without = NavMesh::FindPath({-6, 0, 0}, {6, 0, 0}, noDance);
    ASSERT_EQ(with.status, NavPathStatus::Complete);
    EXPECT_TRUE(Crosses(with, -1, 1, -3, 3));
    // The strip cuts the floor between the walls: without it the way round is blocked, so partial.
    EXPECT_EQ(without.status, NavPathStatus::Partial);
    // Slightly narrower than the strip, because a partial path may end right at its border.
    EXPECT_FALSE(Crosses(without, -0.9f, 0.9f, -3, 3));
}

// With cost multiplying length, the 2 units of mud on the straight way count as 40. Going round by
// the corners at z 4 is only about 13.3 units, and the floor reaches z 10, so there is room for
// it.
TEST_F(NavMeshTest, ACostlyAreaIsAvoidedWhenACheaperWayExists) {
    floor.Volume({0, 0, 0}, {2, 1, 8}, "Mud");
    floor.Bake({{2, "Mud", 20}});
    EXPECT_FLOAT_EQ(NavMesh::AreaCost(2), 20.0f);
    const engine::NavPath path = NavMesh::FindPath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(Crosses(path, -0.9f, 0.9f, -3.9f, 3.9f));
}

TEST_F(NavMeshTest, SameSourcesGiveByteIdenticalData) {
    floor.Block({1, 0.5f, 2}, {2, 1, 1});
    engine::NavMeshBaker& baker = floor.Bake();
    // A copy, so the rebuild below can't change what it is compared with.
    const std::vector<unsigned char> first = baker.mesh()->data();
    ASSERT_TRUE(baker.Build());
    EXPECT_EQ(baker.mesh()->data(), first);
}

TEST_F(NavMeshTest, NothingWalkableAndBadAreasAreConsoleErrors) {
    // Larger than the floor on every side and reaching from y -0.5 to 1.5, so it leaves no
    // walkable spot.
    floor.Block({0, 0.5f, 0}, {30, 2, 30});
    floor.Bake({{0, "Zero", 1}, {3, "", 1}, {4, "Twice", 1}, {5, "Twice", 1}, {6, "Cheap", 0.5f},
               {7, "NaN", std::nanf("")}});
    EXPECT_EQ(NavMesh::Active(), nullptr);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "nothing walkable"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "\"Navigation\""));
    // Six areas go in and five are dropped: of the two named Twice one is kept, and the rest fail
    // by themselves, among them a cost below 1 and one that is not a number.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "dropped"), 5u);
}

TEST_F(NavMeshTest, SettingOutOfRangeAndUnknownSourceAreaAreReported) {
    // Bake is called without areas, so this name can't be found. The error doesn't stop the build,
    // and a mesh still becomes active.
    floor.Add("odd", NavSource::Mode::AreaVolume, {0, 0, 0}, {1, 1, 1}, "Nowhere");
    engine::NavMeshBaker& baker = floor.Bake();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "unknown area \"Nowhere\""));
    ASSERT_NE(NavMesh::Active(), nullptr);
    baker.settings.cellSize = 0;
    EXPECT_FALSE(baker.Build());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "settings: cell size"));
    // A failed rebuild also takes the earlier mesh away instead of leaving it active.
    EXPECT_EQ(NavMesh::Active(), nullptr);
}

// The second Bake makes another baker and the fixture's pointer moves on to it, so the first is
// held by its own reference. Disabling the first leaves no active mesh: the ignored one doesn't
// step in.
TEST_F(NavMeshTest, ASecondBakerIsIgnored) {
    engine::NavMeshBaker& first = floor.Bake();
    NavMesh* mesh = NavMesh::Active();
    floor.Bake();
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "is ignored"));
    EXPECT_EQ(NavMesh::Active(), mesh);
    first.SetEnabled(false);
    EXPECT_EQ(NavMesh::Active(), nullptr);
}

TEST_F(NavMeshTest, SampleCases) {
    floor.Volume({5, 0, 5}, {2, 1, 2}, "Dance");
    floor.Bake({{1, "Dance", 1}});
    // The later queries start from the sampled position, so they don't depend on the baked surface
    // lying at exactly y 0.
    const auto surface = NavMesh::Sample({0, 0, 0}, 0.5f, NavMesh::kAllAreas);
    ASSERT_TRUE(surface);
    EXPECT_TRUE(NavMesh::Sample(surface->position, 0.001f, NavMesh::kAllAreas).has_value());
    const Vector3 above = surface->position + Vector3(0, 0.5f, 0);
    EXPECT_FALSE(NavMesh::Sample(above, 0.1f, NavMesh::kAllAreas).has_value());
    const auto near = NavMesh::Sample(above, 1.0f, NavMesh::kAllAreas);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->distance, 0.5f, 1e-3f);
    // A radius of 0 finds nothing, even for a point on the surface.
    EXPECT_FALSE(NavMesh::Sample(surface->position, 0, NavMesh::kAllAreas).has_value());
    // A mask without the nearest area finds the nearest allowed point instead.
    const auto outside = NavMesh::Sample({5, 0, 5}, 2.0f, NavMesh::kAllAreas & ~(1 << 1));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->area, 0);
    // The volume spans 4 to 6 around the query point, so its nearest edge is 1 away; 0.9 leaves
    // some room for how the bake places that edge.
    EXPECT_GT(outside->distance, 0.9f);
    floor.baker()->SetEnabled(false);
    // Disabling the baker removes the active mesh, and the samples and area names go with it.
    EXPECT_FALSE(NavMesh::Sample({0, 0, 0}, 1.0f, NavMesh::kAllAreas).has_value());
    EXPECT_EQ(NavMesh::AreaIndex("Dance"), -1);
}

TEST_F(NavMeshTest, FindPathCompletePartialAndInvalid) {
    floor.Block({0, 0.5f, 0}, {20, 1, 1});  // splits the floor in two
    floor.Bake();
    const engine::NavPath complete = NavMesh::FindPath({-5, 0, -5}, {5, 0, -5}, NavMesh::kAllAreas);
    EXPECT_EQ(complete.status, NavPathStatus::Complete);
    ASSERT_GE(complete.corners.size(), 2u);
    EXPECT_NEAR(complete.corners.back().x, 5, 1e-3f);
    const engine::NavPath partial = NavMesh::FindPath({-5, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas);
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // The goal is at z 5 behind the wall, so the path has to end on the starting side.
    EXPECT_LT(partial.corners.back().z, 0.0f);
    const engine::NavPath invalid = NavMesh::FindPath({-5, 0, -5}, {50, 0, 50}, NavMesh::kAllAreas);
    EXPECT_EQ(invalid.status, NavPathStatus::Invalid);
    // A goal off the mesh gives no corners at all, unlike a partial path, which can still be
    // followed.
    EXPECT_TRUE(invalid.corners.empty());
}

}  // namespace
