// The mesh-animation event generator: events added once, near floats counted as the same, nothing without
// an animation, data taken from the cache, and the added events reaching its receivers as the player runs.
#include "game/idle/ma_event_cenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::MeshAnimationEventType;

// Overrides the three receiver methods to write each delivery as text, which lets a test compare
// kind, value and order in one go. std::to_string prints floats with six decimals, so 0.5 reads
// "0.500000".
class RecordingGenerator : public MAEventCenerator {
  public:
    void OnMAStringEvent(const std::string& value) override { log.push_back("string " + value); }
    void OnMAFloatEvent(float value) override { log.push_back("float " + std::to_string(value)); }
    void OnMADataEvent(const std::string& s, float f) override { log.push_back("data " + s + std::to_string(f)); }
    std::vector<std::string> log;
};

class MAEventCeneratorTest : public ::testing::Test {
  protected:
    // The player and the generator share one object, and the generator is pointed at the clip by
    // player and name. The clip lasts one second and loops.
    void SetUp() override {
        engine::SceneObject& walker = world.CreateObject("walker");
        player = &walker.AddComponent<engine::MeshAnimationPlayer>();
        player->clips = {{"walk", 1.0f, true}};
        player->clips[0].events = {engine::MeshAnimationEvent{}};  // held before the first add: dropped
        generator = &walker.AddComponent<RecordingGenerator>();
        generator->_animation = {*player, "walk"};
    }
    engine::World world;
    // Both pointers refer to components owned by the world and are valid as long as it lives.
    engine::MeshAnimationPlayer* player = nullptr;
    RecordingGenerator* generator = nullptr;
};

TEST_F(MAEventCeneratorTest, AddsEachEventOnceAndReplacesTheClipsList) {
    generator->AddMAEvent(15, MeshAnimationEventType::Float, MAEventCenerator::MA_FLOAT_METHOD, "", 1.0f);
    // The literal differs from 1 by about one float step, so it counts as the event already there
    // and is dropped. The next one, 1.001, is far enough away to be added. Of four adds, three
    // remain, in the order they were made.
    generator->AddMAEvent(15, MeshAnimationEventType::Float, MAEventCenerator::MA_FLOAT_METHOD, "", 1.0000001f);
    generator->AddMAEvent(15, MeshAnimationEventType::Float, MAEventCenerator::MA_FLOAT_METHOD, "", 1.001f);
    generator->AddMAEvent(15, MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "step", 1.0f);
    const auto& events = player->clips[0].events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].floatValue, 1.0f);
    EXPECT_EQ(events[1].floatValue, 1.001f);
    EXPECT_EQ(events[2].stringValue, "step");
    EXPECT_EQ(events[2].eventType, MeshAnimationEventType::String);
    // An event matches when frame, type, method, string and float all agree. The two lines after
    // this change just the frame or just the type, and each change is enough to break the match.
    EXPECT_TRUE(generator->IsExistEvent(15, MeshAnimationEventType::String, "OnMAStringEvent", "step", 1.0f));
    EXPECT_FALSE(generator->IsExistEvent(16, MeshAnimationEventType::String, "OnMAStringEvent", "step", 1.0f));
    EXPECT_FALSE(generator->IsExistEvent(15, MeshAnimationEventType::Data, "OnMAStringEvent", "step", 1.0f));
    // Tiny floats: the absolute floor of 8 x the smallest positive float.
    generator->AddMAEvent(1, MeshAnimationEventType::Float, "OnMAFloatEvent", "", 0.0f);
    // The smallest positive float is about 1.4e-45. Seven times that is under the floor and equals
    // 0; 1e-40 is some 70,000 times that and counts as a different value. A purely relative
    // tolerance would tell even the first one apart from 0.
    EXPECT_TRUE(generator->IsExistEvent(1, MeshAnimationEventType::Float, "OnMAFloatEvent", "", 7 * 1.4e-45f));
    EXPECT_FALSE(generator->IsExistEvent(1, MeshAnimationEventType::Float, "OnMAFloatEvent", "", 1e-40f));
}

TEST_F(MAEventCeneratorTest, DataComesFromTheCacheAndNothingIsAddedWithoutAnAnimation) {
    engine::SceneObject& prop = world.CreateObject("prop");
    engine::MeshAnimationEvent cached;
    cached.frame = 3;
    cached.methodName = MAEventCenerator::MA_DATA_METHOD;
    cached.data = engine::Ref<engine::Object>(prop);
    // The cache is a list of events that lend their data: an entry is found by frame and method
    // name.
    generator->_datas = {cached};
    generator->AddMAEvent(3, MeshAnimationEventType::Data, MAEventCenerator::MA_DATA_METHOD, "", 0);
    // No cache entry exists for frame 4. The event is added nevertheless, with empty data.
    generator->AddMAEvent(4, MeshAnimationEventType::Data, MAEventCenerator::MA_DATA_METHOD, "", 0);
    ASSERT_EQ(generator->_events.size(), 2u);
    EXPECT_EQ(generator->_events[0].data.Get(), &prop);
    EXPECT_EQ(generator->_events[1].data.Get(), nullptr);
    // The frame fits but the method does not, so nothing is found.
    EXPECT_EQ(generator->FindCacheData(3, "other").Get(), nullptr);

    // Two ways of having no animation: a clip name that the player does not hold, and no player at
    // all. Neither may add an event, so the count stays at two.
    generator->_animation = {*player, "run"};
    generator->AddMAEvent(9, MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "x", 0);
    generator->_animation = {};
    generator->AddMAEvent(9, MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "x", 0);
    EXPECT_EQ(generator->_events.size(), 2u);
}

TEST_F(MAEventCeneratorTest, AddedEventsReachTheReceiversOncePerCycle) {
    generator->AddMAEvent(0, MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "left", 0);
    generator->AddMAEvent(15, MeshAnimationEventType::Float, MAEventCenerator::MA_FLOAT_METHOD, "", 0.5f);
    player->Play("walk");
    // Twenty steps of 0.1 make two seconds, or two rounds of the clip. The fifth entry, a last
    // "left", comes from frame 0 of the third round, which begins just as the second ends.
    for (int i = 0; i < 20; ++i) world.Step(0.1);  // two cycles
    EXPECT_EQ(generator->log, (std::vector<std::string>{"string left", "float 0.500000", "string left",
                                                        "float 0.500000", "string left"}));
}

}  // namespace
