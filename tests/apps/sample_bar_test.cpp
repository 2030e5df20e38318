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
#include "engine/animation/animation.h"
#include "engine/core/layers.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_brain.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/ui.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "engine/scene/scenes.h"
#include "engine/ui/cursor.h"
#include "game/floor/building_mgr.h"
#include "game/floor/camera_mover.h"
#include "game/floor/curtain.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/mouse_img.h"
#include "game/floor/trigger_area.h"
#include "game/floor/waiter_area_attributes.h"
#include "game/idle/idle_mgr.h"
#include "tests/apps/packed_content_fixture.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::NavMesh;
using engine::NavPathStatus;
using engine::Vector3;

// Loads the packed bar with its props and roles, but does not begin the buildings. Tests see the
// content as it was authored unless they call Begin themselves.
class SampleBarTest : public PackedContentTest {
  protected:
    void SetUp() override {
        // The base class has to run first: the bundle files opened below lie in the folder it
        // prepares.
        ASSERT_NO_FATAL_FAILURE(PackedContentTest::SetUp());
        const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows";
        // The role bundle must stay last, because the template test takes it with bundles.back().
        for (const char* name : {"base.orv", "props.orv", "level.orv", "role.orv"}) {
            bundles.push_back(engine::BundleFile::Open(folder + "/" + name, 7));
            ASSERT_TRUE(bundles.back()) << name;
        }
        ASSERT_TRUE(engine::Scenes::IsRegistered("bar_01"));
        engine::Scenes::Load("bar_01", engine::LoadSceneMode::Additive);
        world.Step(0.02);
    }
    // The part before the first slash names a root object, and the rest is looked up below it:
    // "DanceFloor/Model/Seat_1" finds the root "DanceFloor" and then "Model/Seat_1". A name
    // without a slash gives the root itself. The path has to exist. The checks are EXPECT because
    // the fatal macros need a function that returns void.
    engine::Transform& Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::SceneObject* root = world.FindObject(path.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        if (slash == std::string::npos) return root->transform();
        engine::Transform* found = root->transform().Find(path.substr(slash + 1));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The common starting point for the path checks and for the strolling agent.
    static constexpr Vector3 kFront{0, 0, -5.5f};

    engine::World world;
    std::vector<engine::Ref<engine::BundleFile>> bundles;
};

TEST_F(SampleBarTest, EveryPlaceOfTheFloorIsReachableFromTheFront) {
    ASSERT_NE(NavMesh::Active(), nullptr);
    EXPECT_EQ(NavMesh::AreaIndex("Dance"), 1);
    // Fifteen places in all: four way points, two points at each of four chairs, two dance seats
    // and the waiters' spawn point.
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
        // All areas are allowed here, since the dance seats lie in the Dance area. Only a complete
        // path counts.
        const engine::NavPath path = NavMesh::FindPath(kFront, Find(place).position(), NavMesh::kAllAreas);
        EXPECT_EQ(path.status, NavPathStatus::Complete) << place;
    }
    // A seated customer's obstacle never covers its chair's waiter point.
    for (const char* table : {"DrinksTable_1", "DrinksTable_2"})
        for (int c = 1; c <= 2; ++c) {
            const std::string chair = std::string(table) + "/Model/Chair_" + std::to_string(c);
            // The distance is taken between the two points of the same chair, so moving either of
            // them in the scene can break this.
            EXPECT_GE(Vector3::Distance(Find(chair + "/CustomerPoint").position(), Find(chair + "/WaiterPoint").position()),
                      0.8f);
        }
}

// Checks the scene's points against the mesh without spawning any customer: street to queue, queue
// to dance seats, and from every place inside to both exits.
TEST_F(SampleBarTest, CustomersWalkFromTheStreetToTheQueueRoundTheDanceFloorAndOutAgain) {
    const int dance = NavMesh::AreaIndex("Dance");
    ASSERT_GE(dance, 0);
    // An area's index is the number of its bit in the mask. With Dance at index 1, 1 << 1 is 2,
    // and clearing that bit leaves all other areas walkable.
    const int walkers = NavMesh::kAllAreas & ~(1 << dance);  // the templates' area mask
    CustomerMgr* mgr = CustomerMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    // The counts come first and are fatal, since the code below indexes the wait points and walks
    // through the exits.
    ASSERT_EQ(mgr->_bornPoints.size(), 2u);
    ASSERT_EQ(mgr->_norWaitPoints.size(), 4u);
    ASSERT_EQ(mgr->_vipWaitPoints.size(), 2u);
    ASSERT_EQ(mgr->_leaveRoot->childCount(), 2);
    EXPECT_EQ(mgr->_norCustomerNames, (std::vector<std::string>{"customer_01", "customer_02"}));
    EXPECT_EQ(mgr->_vipCustomerNames, (std::vector<std::string>{"customer_vip_01"}));
    EXPECT_EQ(mgr->_norBornInterval, 1.0f);
    EXPECT_EQ(mgr->_norEnterInterval, 2.0f);
    // The tolerance of 0.3 lets a point lie a little off the mesh's surface and still count as on
    // it.
    auto onMesh = [](const Vector3& p) { return NavMesh::Sample(p, 0.3f, NavMesh::kAllAreas).has_value(); };
    // Ordinary places go in first and VIP places after them. So queue[i] belongs to
    // _norWaitPoints[i] in the level check, and queue[0] is the head of the ordinary queue.
    std::vector<Vector3> queue;
    for (const auto& place : mgr->_norWaitPoints) queue.push_back(place->point->position());
    for (const auto& place : mgr->_vipWaitPoints) queue.push_back(place->point->position());
    // Written as i + 1 < size, because size() - 1 would wrap round to a huge number for an empty
    // list. Four places give three neighbouring pairs.
    for (std::size_t i = 0; i + 1 < mgr->_norWaitPoints.size(); ++i)
        EXPECT_EQ(queue[i].y, queue[i + 1].y) << "the places are level with each other";
    EXPECT_GT(mgr->_norWaitPoints[0]->point->forward().z, 0.99f) << "the head faces the counter";
    for (const auto& born : mgr->_bornPoints) {
        const Vector3 from = born->position();
        EXPECT_TRUE(onMesh(from));
        // Only the start and the end of the pass walk are sampled, not the points between them.
        EXPECT_TRUE(onMesh(from + born->forward() * mgr->_norPassDistance)) << "the pass walk stays on the street";
        // A forward direction with almost no z part runs along the x axis, in either sense.
        EXPECT_LT(std::abs(born->forward().z), 0.01f) << "spawn points face along the street";
        for (const Vector3& place : queue) {
            EXPECT_TRUE(onMesh(place));
            // With the Dance bit cleared, a complete path proves that there is a way to the queue
            // that does not cross the dance floor.
            EXPECT_EQ(NavMesh::FindPath(from, place, walkers).status, NavPathStatus::Complete) << "round the dance floor";
        }
    }
    // Collects every place from which a customer may have to leave: six in the queue, two dance
    // seats and four chairs. Twelve starts and two exits make 24 paths below.
    std::vector<Vector3> inside = queue;
    for (const char* seat : {"DanceFloor/Model/Seat_1", "DanceFloor/Model/Seat_2"}) {
        const Vector3 at = Find(seat).position();
        // The seat must lie in the Dance area itself, which a customer's usual mask leaves out.
        // That is why the path to it on the next line is searched with all areas.
        EXPECT_EQ(NavMesh::Sample(at, 0.3f, NavMesh::kAllAreas)->area, dance) << seat;
        EXPECT_EQ(NavMesh::FindPath(queue[0], at, NavMesh::kAllAreas).status, NavPathStatus::Complete) << seat;
        inside.push_back(at);
    }
    for (const char* table : {"DrinksTable_1", "DrinksTable_2"})
        for (int c = 1; c <= 2; ++c) inside.push_back(Find(std::string(table) + "/Model/Chair_" + std::to_string(c) + "/CustomerPoint").position());
    for (int e = 0; e < mgr->_leaveRoot->childCount(); ++e)
        for (const Vector3& from : inside)
            EXPECT_EQ(NavMesh::FindPath(from, mgr->_leaveRoot->GetChild(e).position(), NavMesh::kAllAreas).status,
                      NavPathStatus::Complete) << e;

    // The dance floor is a building with two seats, each with its own coin heap and time counter.
    DanceFloor* floor = BuildingMgr::Instance()->GetBuildingByType<DanceFloor>(EBuildingType::DanceFloor);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->Attributes()->GetSeatCount(), 2);
    for (int i = 0; i < 2; ++i) {
        DanceSeat* seat = floor->Attributes()->GetDanceSeat(i);
        EXPECT_TRUE(seat->moneyHeap) << i;
        EXPECT_TRUE(seat->TimeCounter) << i;
    }
    // The floor is already Idle although this test never calls Begin on the registry.
    EXPECT_EQ(floor->AI()->GetCurrentState(), EDanceFloorState::Idle);
}

// Reads the prototypes straight from the role bundle without creating copies in the world, so it
// checks the values a new customer starts from.
TEST_F(SampleBarTest, TheCustomerTemplatesSitOnTheCustomerLayerWithTheirParts) {
    engine::BundleFile* role = bundles.back().Get();
    const int layer = engine::Layers::Number("Customer");
    // The number is pinned as well as the name, and the same number is compared with the door's
    // mask further down.
    ASSERT_EQ(layer, 8);
    for (const char* name : {"customer_01", "customer_02", "customer_vip_01"}) {
        engine::Ref<engine::SceneObject> prototype = role->Load<engine::SceneObject>(name);
        ASSERT_TRUE(prototype) << name;
        EXPECT_EQ(prototype->layer(), layer) << name;
        const auto* attributes = prototype->GetComponent<CustomerAttributes>();
        ASSERT_NE(attributes, nullptr) << name;
        // Three clip names joined by '#'. Each of them also has to exist as a clip on the model's
        // player, which the loop below checks.
        EXPECT_EQ(attributes->danceAnim, "dance_a#dance_b#dance_c");
        // The reference must point to the obstacle on the same prototype, not to one on another
        // template.
        EXPECT_EQ(attributes->nmObstacle.Get(), prototype->GetComponent<engine::NavObstacle>());
        EXPECT_EQ(attributes->IsVip(), std::string(name) == "customer_vip_01");
        EXPECT_NE(prototype->GetComponent<Customer>(), nullptr);
        const auto* agent = prototype->GetComponent<engine::NavAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->radius, 0.25f);
        EXPECT_EQ(agent->stoppingDistance, 0.0f);
        // Bit 1 is Dance, whose index the first test pins. This is the same mask that the walking
        // test builds from the area's name.
        EXPECT_EQ(agent->areaMask, NavMesh::kAllAreas & ~(1 << 1)) << "every area but Dance";
        const auto* capsule = prototype->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr) << "the tap test reads the Customer on the hit object";
        EXPECT_FALSE(capsule->isTrigger);
        engine::Transform* model = prototype->transform().Find("model");
        ASSERT_NE(model, nullptr);
        const auto* player = model->object().GetComponent<engine::MeshAnimationPlayer>();
        ASSERT_NE(player, nullptr);
        // No clip may start by itself; what plays is left to the code that drives the customer.
        EXPECT_FALSE(player->playAutomatically);
        // The list covers every clip name, so a missing clip is reported here together with the
        // template it belongs to.
        for (const char* clip : {"idle", "move", "sit", "drink", "dance_a", "dance_b", "dance_c"})
            EXPECT_NE(player->FindClip(clip), nullptr) << name << " " << clip;
        // The cup has to be a direct child of the model under exactly this name.
        EXPECT_NE(model->Find("cup"), nullptr);
    }
    // The door counts the guests and the waiters: both kinds carry a collider on a layer of its mask.
    engine::Ref<engine::SceneObject> waiter = role->Load<engine::SceneObject>("waiter_01");
    ASSERT_TRUE(waiter);
    EXPECT_NE(waiter->GetComponent<engine::CapsuleCollider>(), nullptr);
    const auto* door = Find("Door").object().GetComponent<TriggerArea>();
    ASSERT_NE(door, nullptr);
    // The mask is tested against the layers the templates really carry, so moving a template to
    // another layer without changing the door fails here.
    EXPECT_TRUE(engine::Layers::InMask(door->_mask, layer));
    EXPECT_TRUE(engine::Layers::InMask(door->_mask, waiter->layer()));
    EXPECT_NE(Find("Door/Curtain").object().GetComponent<Curtain>(), nullptr);

    engine::Ref<engine::SceneObject> ui = role->Load<engine::SceneObject>("customer_ui");
    ASSERT_TRUE(ui);
    const auto* view = ui->GetComponent<CustomerUI>();
    ASSERT_NE(view, nullptr);
    // The four references are set in the content, and one missing reference is enough to fail.
    EXPECT_TRUE(view->uiCanvas && view->vipFlag && view->vipArrow && view->emojiPoint);
    EXPECT_EQ(view->uiCanvas->renderMode(), engine::CanvasRenderMode::World);
    EXPECT_EQ(view->vipFlag->text(), "VIP");
    EXPECT_EQ(ui->GetComponentInChildren<engine::GraphicRaycaster>(true), nullptr) << "not UI to be hit";
    ASSERT_EQ(view->emojiPrefabs.size(), 2u);
    for (const auto& emoji : view->emojiPrefabs) {
        ASSERT_TRUE(emoji);
        const auto systems = emoji->GetComponentsInChildren<engine::ParticleSystem>(true);
        ASSERT_EQ(systems.size(), 2u);
        // The durations differ on purpose in the content: the first system ends before the second,
        // so its duration alone does not tell how long the whole effect lasts.
        EXPECT_LT(systems[0]->main.duration, systems[1]->main.duration) << "a child system lasts longer";
        // Neither system may loop or play on waking, so an emoji shows only when it is started and
        // comes to an end.
        for (const auto* system : systems) EXPECT_FALSE(system->main.loop || system->playOnAwake);
    }
}

// Works out, for each place on the counter, the point of the pick box nearest to it and asks
// whether that point can be reached from the front.
TEST_F(SampleBarTest, EveryCounterPlaceHasAPickPointOnTheMesh) {
    engine::Transform& pick = Find("LiquorCounter/PickPoint");
    const auto* box = pick.object().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Half the size on each side of the object's position gives the box's corners. This holds only
    // while the box has no offset, rotation or scale of its own.
    const Vector3 half = box->size * 0.5f;
    const Vector3 lo = pick.position() - half, hi = pick.position() + half;
    engine::Transform& root = Find("LiquorCounter/LiquorRoot");
    ASSERT_EQ(root.childCount(), 4);
    for (int i = 0; i < root.childCount(); ++i) {
        const Vector3 place = root.GetChild(i).position();
        // Clamping each axis separately gives the nearest point of a box. With x from 0 to 1, a
        // place at x 2 gives 1, and one at 0.4 keeps 0.4.
        const Vector3 nearest(std::clamp(place.x, lo.x, hi.x), std::clamp(place.y, lo.y, hi.y),
                              std::clamp(place.z, lo.z, hi.z));
        EXPECT_EQ(NavMesh::FindPath(kFront, nearest, NavMesh::kAllAreas).status, NavPathStatus::Complete) << i;
    }
}

// Begins the registry with nothing saved by the test, so the unlocking and the offer come from the
// content alone.
TEST_F(SampleBarTest, TheRegistryBeginsAndOffersTheSmallestLockedTable) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    // The list is fetched before Begin, and the pointers in it are used afterwards to see what
    // Begin changed. Index 0 is expected to be table 1.
    const auto tables = mgr->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable);
    ASSERT_EQ(tables.size(), 2u);
    mgr->Begin();
    EXPECT_EQ(tables[0]->Attributes()->ID(), 1);
    EXPECT_TRUE(tables[0]->Attributes()->IsUnlocked) << "table 1 is free";
    // A table that is already unlocked must not show the interface for buying it.
    EXPECT_FALSE(tables[0]->Attributes()->IsShowUI);
    EXPECT_TRUE(tables[1]->Attributes()->IsShowUI) << "table 2 is the first one for sale";
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    EXPECT_EQ(IdleMgr::Instance()->WayPoints().size(), 4u);
    EXPECT_FALSE(world.console().Contains(engine::LogLevel::Error, "no BuildingMgr"));
}

TEST_F(SampleBarTest, AnAgentStrollsBetweenTheWayPointsAroundTheFurniture) {
    engine::SceneObject& walker = world.CreateObject("walker");
    // The position is set before the agent is added, so the agent starts on the mesh; the
    // assertion below depends on that.
    walker.transform().SetPosition(kFront);
    engine::NavAgent& agent = walker.AddComponent<engine::NavAgent>();
    agent.radius = 0.3f;
    ASSERT_TRUE(agent.isOnMesh());
    // The second round adds the way back from the fourth point to the first, which a single round
    // would never walk.
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(agent.SetDestination(Find("Way Points/Way_" + std::to_string(i)).position()));
            EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
            // At most 1500 steps of 0.02 s, or 30 seconds for each leg. The loop also ends on
            // arrival, so the check after it tells arriving from running out of time.
            for (int step = 0; step < 1500 && agent.remainingDistance() > 0; ++step) {
                world.Step(0.02);
                // The tolerance is only 0.001, far tighter than the 0.3 used for placed points:
                // the agent has to stay on the surface at every step, also when it rounds the
                // furniture.
                ASSERT_TRUE(NavMesh::Sample(walker.transform().position(), 0.001f, NavMesh::kAllAreas)) << step;
            }
            EXPECT_EQ(agent.remainingDistance(), 0.0f) << "way point " << i;
        }
}

TEST_F(SampleBarTest, TheCameraRigMovesAndTheCursorShowsItsPicture) {
    // The mover pans the idle virtual camera; the main camera's brain follows whichever camera is live.
    const CameraMover* mover = Find("IdleVCam").object().GetComponent<CameraMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_NE(Find("Main Camera").object().GetComponent<engine::CameraBrain>(), nullptr);
    // The mover may sit only on the virtual camera. The main camera carries the brain, which sets
    // its view from the live camera.
    EXPECT_EQ(Find("Main Camera").object().GetComponent<CameraMover>(), nullptr);
    EXPECT_EQ(mover->_maxForwardDist, 1.0f);
    EXPECT_EQ(mover->_maxBackwardDist, 1.0f);
    EXPECT_EQ(mover->_followLerpSpeed, 5.0f);
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    // Compares identities, not values: the economy must hold this very mover and, on the next
    // line, this very virtual camera.
    EXPECT_EQ(IdleMgr::Instance()->_camMover.Get(), mover) << "the economy switches the bar's mover";
    EXPECT_EQ(IdleMgr::Instance()->IdleVCam(), Find("IdleVCam").object().GetComponent<engine::VirtualCamera>());
    const MouseImg* cursor = Find("Cursor").object().GetComponent<MouseImg>();
    ASSERT_NE(cursor, nullptr);
    // Fatal, because the width is read through this pointer next.
    ASSERT_NE(cursor->textureMouse, nullptr);
    EXPECT_EQ(cursor->textureMouse->width(), 32);
    ASSERT_EQ(cursor->textureNew.size(), 2u);
    // Compares the texture in use with the first of the two pictures, so this also shows that the
    // cursor was set during the scene's start and the single step in SetUp.
    EXPECT_EQ(engine::Cursor::texture(), cursor->textureNew[0]);
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Software);
}

}  // namespace
