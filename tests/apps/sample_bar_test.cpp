// The packed sample bar: its navigation mesh, the reachability of every place the floor uses, and the
// building registry's first offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "engine/scene/scenes.h"
#include "engine/ui/cursor.h"
#include "game/floor/building_mgr.h"
#include "game/floor/camera_mover.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/mouse_img.h"
#include "game/floor/waiter_area_attributes.h"
#include "game/idle/idle_mgr.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::NavMesh;
using engine::NavPathStatus;
using engine::Vector3;

class SampleBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        engine::Scenes::Reset();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
        const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows";
        for (const char* name : {"base.orv", "level.orv"}) {
            bundles.push_back(engine::BundleFile::Open(folder + "/" + name, 7));
            ASSERT_TRUE(bundles.back()) << name;
        }
        ASSERT_TRUE(engine::Scenes::IsRegistered("bar_01"));
        engine::Scenes::Load("bar_01", engine::LoadSceneMode::Additive);
        world.Step(0.02);
    }
    void TearDown() override {
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        engine::Application::Reset();
    }
    engine::Transform& Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::SceneObject* root = world.FindObject(path.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        if (slash == std::string::npos) return root->transform();
        engine::Transform* found = root->transform().Find(path.substr(slash + 1));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static constexpr Vector3 kFront{0, 0, -5.5f};

    engine::testing::TempFolder out;
    engine::World world;
    std::vector<engine::Ref<engine::BundleFile>> bundles;
};

TEST_F(SampleBarTest, EveryPlaceOfTheFloorIsReachableFromTheFront) {
    ASSERT_NE(NavMesh::Active(), nullptr);
    EXPECT_EQ(NavMesh::AreaIndex("Dance"), 1);
    std::vector<std::string> places;
    for (int i = 1; i <= 4; ++i) places.push_back("Way Points/Way_" + std::to_string(i));
    for (const char* table : {"DrinksTable_1", "DrinksTable_2"})
        for (int c = 1; c <= 2; ++c)
            for (const char* point : {"CustomerPoint", "WaiterPoint"})
                places.push_back(std::string(table) + "/Model/Chair_" + std::to_string(c) + "/" + point);
    places.push_back("DanceFloor/Model/Seat_1");
    places.push_back("DanceFloor/Model/Seat_2");
    places.push_back("WaiterArea/WaiterPoint");
    for (const std::string& place : places) {
        const engine::NavPath path = NavMesh::FindPath(kFront, Find(place).position(), NavMesh::kAllAreas);
        EXPECT_EQ(path.status, NavPathStatus::Complete) << place;
    }
    // A seated customer's obstacle never covers its chair's waiter point.
    for (const char* table : {"DrinksTable_1", "DrinksTable_2"})
        for (int c = 1; c <= 2; ++c) {
            const std::string chair = std::string(table) + "/Model/Chair_" + std::to_string(c);
            EXPECT_GE(Vector3::Distance(Find(chair + "/CustomerPoint").position(), Find(chair + "/WaiterPoint").position()),
                      0.8f);
        }
}

TEST_F(SampleBarTest, EveryCounterPlaceHasAPickPointOnTheMesh) {
    engine::Transform& pick = Find("LiquorCounter/PickPoint");
    const auto* box = pick.object().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vector3 half = box->size * 0.5f;
    const Vector3 lo = pick.position() - half, hi = pick.position() + half;
    engine::Transform& root = Find("LiquorCounter/LiquorRoot");
    ASSERT_EQ(root.childCount(), 4);
    for (int i = 0; i < root.childCount(); ++i) {
        const Vector3 place = root.GetChild(i).position();
        const Vector3 nearest(std::clamp(place.x, lo.x, hi.x), std::clamp(place.y, lo.y, hi.y),
                              std::clamp(place.z, lo.z, hi.z));
        EXPECT_EQ(NavMesh::FindPath(kFront, nearest, NavMesh::kAllAreas).status, NavPathStatus::Complete) << i;
    }
}

TEST_F(SampleBarTest, TheRegistryBeginsAndOffersTheSmallestLockedTable) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    const auto tables = mgr->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable);
    ASSERT_EQ(tables.size(), 2u);
    mgr->Begin();
    EXPECT_EQ(tables[0]->Attributes()->ID(), 1);
    EXPECT_TRUE(tables[0]->Attributes()->IsUnlocked) << "table 1 is free";
    EXPECT_FALSE(tables[0]->Attributes()->IsShowUI);
    EXPECT_TRUE(tables[1]->Attributes()->IsShowUI) << "table 2 is the first one for sale";
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    EXPECT_EQ(IdleMgr::Instance()->WayPoints().size(), 4u);
    EXPECT_FALSE(world.console().Contains(engine::LogLevel::Error, "no BuildingMgr"));
}

TEST_F(SampleBarTest, AnAgentStrollsBetweenTheWayPointsAroundTheFurniture) {
    engine::SceneObject& walker = world.CreateObject("walker");
    walker.transform().SetPosition(kFront);
    engine::NavAgent& agent = walker.AddComponent<engine::NavAgent>();
    agent.radius = 0.3f;
    ASSERT_TRUE(agent.isOnMesh());
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(agent.SetDestination(Find("Way Points/Way_" + std::to_string(i)).position()));
            EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
            for (int step = 0; step < 1500 && agent.remainingDistance() > 0; ++step) {
                world.Step(0.02);
                ASSERT_TRUE(NavMesh::Sample(walker.transform().position(), 0.001f, NavMesh::kAllAreas)) << step;
            }
            EXPECT_EQ(agent.remainingDistance(), 0.0f) << "way point " << i;
        }
}

TEST_F(SampleBarTest, TheCameraRigMovesAndTheCursorShowsItsPicture) {
    const CameraMover* mover = Find("Main Camera").object().GetComponent<CameraMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->_maxForwardDist, 1.0f);
    EXPECT_EQ(mover->_maxBackwardDist, 1.0f);
    EXPECT_EQ(mover->_followLerpSpeed, 5.0f);
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    EXPECT_EQ(IdleMgr::Instance()->_camMover.Get(), mover) << "the economy switches the bar's mover";
    const MouseImg* cursor = Find("Cursor").object().GetComponent<MouseImg>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->textureMouse, nullptr);
    EXPECT_EQ(cursor->textureMouse->width(), 32);
    ASSERT_EQ(cursor->textureNew.size(), 2u);
    EXPECT_EQ(engine::Cursor::texture(), cursor->textureNew[0]);
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Software);
}

}  // namespace
