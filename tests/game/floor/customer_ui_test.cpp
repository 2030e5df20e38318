// The customer's overhead display: the VIP label and arrow, and emojis played one after another.
#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/render/particle_system.h"
#include "framework/app/pool_manager.h"
#include "tests/game/floor/customer_fixture.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

class CustomerUITest : public FloorFixture {
  protected:
    ~CustomerUITest() override { engine::tween::KillAll(); }

    // A display under a stand-in customer, with an emoji whose systems last 0.8 s and 1.2 s.
    CustomerUI& MakeView(bool label = true, bool arrow = true) {
        body = &Make("body");
        SceneObject& root = Make("customer_ui", &body->transform());
        root.SetActive(false);
        auto& view = root.AddComponent<CustomerUI>();
        if (label) view.vipFlag = engine::Ref<engine::Text>(&Make("vipFlag", &root.transform()).AddComponent<engine::Text>());
        if (arrow) view.vipArrow = engine::Ref<engine::Image>(&Make("vipArrow", &root.transform()).AddComponent<engine::Image>());
        view.emojiPoint = engine::Ref<engine::Transform>(&Make("emojiPoint", &root.transform()).transform());
        emoji = &Make("emoji_happy");
        emoji->SetActive(false);
        ParticleSystem& outer = emoji->AddComponent<ParticleSystem>();
        outer.main.duration = 0.8f;
        outer.main.loop = false;
        outer.playOnAwake = false;
        ParticleSystem& inner = Make("sparks", &emoji->transform()).AddComponent<ParticleSystem>();
        inner.main.duration = 1.2f;
        inner.main.loop = false;
        inner.playOnAwake = false;
        view.emojiPrefabs = {engine::Ref<SceneObject>(emoji)};
        root.SetActive(true);
        return view;
    }
    int Out() { return Lum::PoolManager::Instance()->SpawnedCount(); }
    // The copy below emojiPoint and its two systems' play counts.
    SceneObject* Copy(CustomerUI& view) {
        return view.emojiPoint->childCount() ? &view.emojiPoint->GetChild(0).object() : nullptr;
    }

    SceneObject* body = nullptr;
    SceneObject* emoji = nullptr;
};

TEST_F(CustomerUITest, TheLabelAndArrowShowTheDisplayOnlyWhenPresent) {
    struct Case {
        bool label, arrow;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        CustomerUI& view = MakeView(c.label, c.arrow);
        EXPECT_FALSE(view.object().activeSelf());  // hidden when created
        view.ShowVipFlag(true);
        EXPECT_EQ(view.object().activeSelf(), c.label);
        if (c.label) {
            EXPECT_TRUE(view.vipFlag->object().activeSelf());
        }
        view.Reset();
        view.ShowVipArrow(true);
        EXPECT_EQ(view.object().activeSelf(), c.arrow);
        view.ShowVipFlag(false);
        view.ShowVipArrow(false);
        EXPECT_EQ(view.object().activeSelf(), c.arrow);  // hiding never hides the display itself
        view.ShowEmoji();
        EXPECT_TRUE(view.object().activeSelf());
        if (c.label) {
            EXPECT_FALSE(view.vipFlag->object().activeSelf());
        }
        engine::tween::KillAll();
        Lum::PoolManager::Instance()->ClearPool();
    }
}

TEST_F(CustomerUITest, TheSecondEmojiPlaysAfterTheLongestDurationOfTheFirstOnceItIsBack) {
    CustomerUI& view = MakeView();
    view.object().SetActive(true);
    view.ShowEmoji(2);
    SceneObject* copy = Copy(view);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    ParticleSystem* outer = copy->GetComponent<ParticleSystem>();
    ParticleSystem* inner = copy->transform().GetChild(0).object().GetComponent<ParticleSystem>();
    // Each system cleared and played once: the outer one's children are not restarted with it.
    EXPECT_EQ(outer->playCount(), 1);
    EXPECT_EQ(inner->playCount(), 1);
    EXPECT_EQ(inner->clearCount(), 1);
    Step(55, 0.02);  // 1.1 s
    EXPECT_EQ(Out(), 1);
    EXPECT_EQ(outer->playCount(), 1);
    Step(6, 0.02);  // past 1.2 s: released, then spawned again as the second
    EXPECT_EQ(outer->playCount(), 2);
    EXPECT_EQ(Out(), 1);
    Step(65, 0.02);
    EXPECT_EQ(Out(), 0);
    EXPECT_EQ(outer->playCount(), 2);  // two emojis, no third
}

TEST_F(CustomerUITest, AnEmojiOfAPooledCustomerIsStillReleased) {
    CustomerUI& view = MakeView();
    view.ShowEmoji();
    ASSERT_EQ(Out(), 1);
    body->SetActive(false);  // the customer went back to its pool
    Step(70, 0.02);
    EXPECT_EQ(Out(), 0);
    EXPECT_EQ(Copy(view), nullptr);

    // A display destroyed meanwhile ends the chain; the emoji is left to its own owner.
    body->SetActive(true);
    view.ShowEmoji(3);
    engine::Destroy(body->transform().GetChild(0).object());
    Step(70, 0.02);
    EXPECT_LE(Out(), 1);  // no further emoji
}

TEST_F(CustomerUITest, NothingPlaysWithoutTemplatesOrACountOrAnEmojiPoint) {
    CustomerUI& view = MakeView();
    view.ShowEmoji(0);
    view.ShowEmoji(-1);
    EXPECT_EQ(Out(), 0);
    view.emojiPrefabs.clear();
    view.ShowEmoji(1);
    EXPECT_EQ(Out(), 0);
    SceneObject& bare = Make("bare");
    bare.SetActive(false);
    auto& noPoint = bare.AddComponent<CustomerUI>();
    noPoint.emojiPrefabs = {engine::Ref<SceneObject>(emoji)};
    bare.SetActive(true);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "bare: a customer display needs emojiPoint"));
    noPoint.ShowEmoji();
    EXPECT_EQ(Out(), 0);
}

}  // namespace
