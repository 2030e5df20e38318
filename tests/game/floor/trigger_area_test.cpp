// Trigger areas and area counters: layers that count, entry once, dropped colliders, highlight, VAX lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "game/floor/area_counter.h"
#include "game/floor/trigger_area.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Puts one TriggerArea on a door with a trigger box and records what it reports. Enter and exit
// land in events in the order they fire, so a test can compare the whole history at once, while
// stays is a separate count because its size depends on how many frames ran.
class TriggerAreaTest : public FloorFixture {
  protected:
    // The area's mask, objects and listeners are set after AddComponent, and the closing Step runs
    // a frame with them in place. The first test relies on that: it expects the idle object shown
    // and the busy one hidden before it steps any frame itself.
    TriggerAreaTest() {
        door = &Make("Door");
        auto& volume = door->AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        // A size of 2 reaches 1 unit to each side of the door, so walkers at x 0 or 0.5 stand
        // inside and walkers at x 10 or 20 stand outside.
        volume.size = {2, 2, 2};
        idle = &Make("Idle", &door->transform());
        busy = &Make("Busy", &door->transform());
        area = &door->AddComponent<TriggerArea>();
        // Bit 31 is the sign bit of the int mask, which makes the whole mask negative. The first
        // test uses it to pin down that layer 31 is rejected although its bit is set.
        area->_mask = (1 << 8) | (1 << 31);
        area->_iObj = Ref<SceneObject>(*idle);
        area->_hObj = Ref<SceneObject>(*busy);
        area->OnAreaEnter.Add([this](Ref<SceneObject> o) { events.push_back("enter " + o->name()); });
        area->OnAreaStay.Add([this](Ref<SceneObject> o) { stays += o->name() == "Guest" ? 1 : 0; });
        area->OnAreaExit.Add([this](Ref<SceneObject> o) { events.push_back("exit " + o->name()); });
        Step();
    }
    // The layer is set before the collider is added, so the collider does not exist under the
    // default layer, not even briefly.
    SceneObject& Walker(const std::string& name, int layer, engine::Vector3 at) {
        SceneObject& o = Make(name, nullptr, at);
        o.SetLayer(layer);
        o.AddComponent<engine::SphereCollider>();
        return o;
    }

    SceneObject* door = nullptr;
    SceneObject* idle = nullptr;
    SceneObject* busy = nullptr;
    TriggerArea* area = nullptr;
    std::vector<std::string> events;
    int stays = 0;
};

TEST_F(TriggerAreaTest, OnlyMaskedLayersCountAndEachEntersOnce) {
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_FALSE(busy->activeSelf());
    // Stands inside the volume on a layer whose bit is not in the mask, so an empty list shows the
    // mask at work and not the distance.
    Walker("Stranger", 9, {0, 0, 0});
    Walker("High", 31, {0, 0, 0});  // the masked bit reads negative: never counts
    SceneObject& guest = Walker("Guest", 8, {10, 0, 0});
    Step(2);
    EXPECT_TRUE(area->_colliders.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(area->IsTriggerLayer(31));
    // The layer number wraps at 32: 40 tests the same bit as 8.
    EXPECT_TRUE(area->IsTriggerLayer(8 + 32));

    guest.transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(area->_colliders.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"enter Guest"});
    // Called by hand, since physics would not report a second enter for a collider that stays
    // inside. The list and the event history both have to remain as they were.
    area->OnTriggerEnter(*guest.GetComponent<engine::Collider>());  // a second enter without leaving
    EXPECT_EQ(area->_colliders.size(), 1u);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_GE(stays, 2);
    EXPECT_TRUE(busy->activeSelf());
    EXPECT_FALSE(idle->activeSelf());

    guest.transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"enter Guest", "exit Guest"}));
    EXPECT_TRUE(idle->activeSelf());
}

// A destroyed collider leaves the list and the idle object comes back, but listeners get no exit.
// Code that counts visitors by pairing enters with exits must allow for this.
TEST_F(TriggerAreaTest, DestroyedCollidersAreDroppedAfterTheFrameWithoutAnExit) {
    SceneObject& guest = Walker("Guest", 8, {0, 0, 0});
    Step();
    ASSERT_EQ(area->_colliders.size(), 1u);
    engine::Destroy(guest);
    Step();  // swept at the end of this frame
    Step();
    EXPECT_TRUE(area->_colliders.empty());
    EXPECT_EQ(events, std::vector<std::string>{"enter Guest"});
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_FALSE(busy->activeSelf());
}

// Disabling clears the list at once, with no frame in between, and the history still ends with the
// two enters. The idle object is shown again in the same call.
TEST_F(TriggerAreaTest, DisablingEmptiesTheListWithoutEvents) {
    Walker("Guest", 8, {0, 0, 0});
    Walker("Other", 8, {0.5f, 0, 0});
    Step();
    ASSERT_EQ(area->_colliders.size(), 2u);
    area->SetEnabled(false);
    EXPECT_TRUE(area->_colliders.empty());
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"enter Guest", "enter Other"}));
}

// No frame is stepped here and the walkers stand at x 20, outside the door's box, so each change
// to the counter comes from the direct calls below.
TEST_F(TriggerAreaTest, TheCounterKeepsLayersInFirstSeenOrderAndLogsEachPassage) {
    AreaCounter& counter = door->AddComponent<AreaCounter>();
    SceneObject& a = Walker("A", 8, {20, 0, 0});
    SceneObject& b = Walker("B", 9, {20, 0, 0});
    SceneObject& c = Walker("C", 8, {20, 0, 0});
    // B goes first so that layer 9 takes entry 0 and layer 8 entry 1. A list sorted by layer
    // number would fail the check on _others[0].
    counter.OnAreaEnter(Ref<SceneObject>(b));
    counter.OnAreaEnter(Ref<SceneObject>(a));
    counter.OnAreaEnter(Ref<SceneObject>(a));  // once
    counter.OnAreaEnter(Ref<SceneObject>(c));
    counter.OnAreaEnter(Ref<SceneObject>());
    ASSERT_EQ(counter._others.size(), 2u);
    EXPECT_EQ(counter._others[0].first, 9);
    EXPECT_EQ(counter.GetAllGameObjectsByLayer(8), (AreaCounter::LayerObjects{Ref<SceneObject>(a), Ref<SceneObject>(c)}));
    // Five calls leave three objects: the repeated A and the empty reference add nothing.
    EXPECT_EQ(counter.GetAllGameObjectsInArea().size(), 3u);
    EXPECT_EQ(counter.GetAllGameObjectsInArea().front(), Ref<SceneObject>(b));
    EXPECT_TRUE(counter.ContainsGameObject(Ref<SceneObject>(c)));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "A Enter Area 8"));

    counter.OnAreaExit(Ref<SceneObject>(a));
    counter.OnAreaExit(Ref<SceneObject>(a));  // no longer held: no line
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "A Exit Area 8"));
    EXPECT_FALSE(counter.ContainsGameObject(Ref<SceneObject>(a)));
    // With A gone, C is the one object left on layer 8, so the random pick has a single possible
    // result.
    EXPECT_EQ(counter.RandomGameObjectByLayer(8), Ref<SceneObject>(c));
    EXPECT_EQ(counter.RandomGameObjectByLayer(3), nullptr);
    // Layer names are shared state, so the Reset below keeps "Passer" from reaching later tests.
    engine::Layers::SetName(9, "Passer");
    EXPECT_EQ(counter.RandomGameObjectComponentByLayer<engine::Collider>("Passer"), b.GetComponent<engine::Collider>());
    EXPECT_EQ(counter.RandomGameObjectComponentByLayer<engine::Collider>("Nobody"), nullptr);
    engine::Layers::Reset();

    // Destroyed immediately, so the counter is asked about a dead reference without a frame in
    // which anything could have swept it.
    engine::DestroyImmediate(c);
    EXPECT_TRUE(counter.GetAllGameObjectsByLayer(8).empty());  // gone objects are not given
    EXPECT_EQ(counter._others[1].second.size(), 1u);            // but stay listed
    counter.Clear();
    EXPECT_TRUE(counter._others.empty());
}

}  // namespace
