// Tip managers: the gap between tips, the rise and fade, real-time lifetimes, slider slots, bad templates
// and a manager destroyed while its tips stand.
#include <any>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/animation/tween.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "framework/app/pool_manager.h"
#include "framework/app/slider_tip_mgr.h"
#include "framework/app/tip_mgr.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Records the text and level time of a tip as it is shown, and keeps a reference to its copy so
// that tests can follow it back into the pool.
class Tips : public TipMgr {
  public:
    void SetTipCtx(engine::Transform& trans, const std::any& dataInfo) override {
        shown.push_back({std::any_cast<std::string>(dataInfo), engine::Time().timeSinceLevelLoad()});
        copies.emplace_back(trans.object());
        // A reused copy comes back from the pool with the alpha its last fade left, so showing it
        // has to set the alpha to full again.
        if (auto* group = trans.object().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
    std::vector<std::pair<std::string, float>> shown;
    std::vector<Ref<SceneObject>> copies;
};

// The left lane notes frame numbers, because its test measures gaps in frames; for the right lane
// a count is enough.
class Slides : public SliderTipMgr {
  public:
    void SetLeft2RightCtx(engine::Transform& trans, const std::any&) override {
        left.push_back(engine::Time().frameCount());
        copies.emplace_back(trans.object());
    }
    void SetRight2LeftCtx(engine::Transform&, const std::any&) override { ++right; }
    std::vector<std::int64_t> left;
    int right = 0;
    std::vector<Ref<SceneObject>> copies;
};

class TipMgrTest : public AppFixture {
  protected:
    TipMgrTest() {
        engine::tween::Init({});
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    }
    // Tweens live outside the world, so they are killed here before they could run on into the
    // next test.
    ~TipMgrTest() override { engine::tween::KillAll(); }

    // The template is inactive, so it does not show up as a tip itself. Without a CanvasGroup it
    // has nothing to fade.
    Ref<SceneObject> Template(const char* name, bool withGroup) {
        SceneObject& t = world->CreateObject(name);
        if (withGroup) t.AddComponent<engine::CanvasGroup>();
        t.SetActive(false);
        return t;
    }
    Tips& MakeTips(Ref<SceneObject> prefab) {
        SceneObject& host = world->CreateObject("Tips");
        root = &world->CreateObject("Root").transform();
        Tips& tips = host.AddComponent<Tips>();
        tips.preObj = prefab;
        tips.root = root;
        return tips;
    }
    // The small tolerance absorbs the rounding of summed frame times, which could otherwise cost
    // one extra frame.
    void StepUntil(float levelTime) {
        while (engine::Time().timeSinceLevelLoad() < levelTime - 1e-4f) Step();
    }

    Ref<engine::Transform> root;
};

TEST_F(TipMgrTest, ContentsShowAGapApartThenRiseAndFadeLinearlyAndGoBack) {
    Tips& tips = MakeTips(Template("tip", true));
    for (const char* c : {"a", "b", "c"}) tips.Show(std::string(c));
    StepUntil(3.1f);
    ASSERT_EQ(tips.shown.size(), 3u);
    // Even the first tip waits one gap, so the three appear at about 1, 2 and 3 s, each within one
    // frame of 0.02 s.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(tips.shown[i].second, 1.0f + i, 0.021f) << tips.shown[i].first;

    // The first tip, shown at 1 s, stands 2 s, then rises 200 over 1 s while its alpha falls linearly.
    const Ref<SceneObject> first = tips.copies[0];
    EXPECT_EQ(first->transform().parent(), root.Get());
    // The rise runs from 3 s to 4 s, so at 3.5 s the alpha is half gone; by 4.1 s the tip is
    // finished and pooled.
    StepUntil(3.5f + 0.02f);
    auto* group = first->GetComponent<engine::CanvasGroup>();
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_GT(first->transform().localPosition().y, 0.0f);
    StepUntil(4.1f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(first->activeSelf()) << "back in the pool";
    EXPECT_FLOAT_EQ(first->transform().position().y, 200) << "risen from the template's local y 0";
    // The tips shown at 2 and 3 s live until about 5 and 6 s, so two copies are still out.
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 2);
}

TEST_F(TipMgrTest, LifetimeCountsRealTimeAtTimeScaleZero) {
    Tips& tips = MakeTips(Template("tip", true));
    // Without a gap the tip appears in the first step, so its lifetime starts just before the
    // clock is stopped.
    tips.minGap = 0;
    tips.Show(std::string("a"));
    Step();
    ASSERT_EQ(tips.shown.size(), 1u);
    engine::Time().SetTimeScale(0);
    // The tween count is taken after the time scale drops to 0, so the one extra tween can come
    // only from a lifetime that runs on real time.
    const int before = engine::tween::ActiveCount();
    Step(98);
    EXPECT_EQ(engine::tween::ActiveCount(), before) << "not yet: 1.98 s of real time";
    Step(1);
    EXPECT_EQ(engine::tween::ActiveCount(), before + 1) << "the delayed call started the rise and the fade";
}

TEST_F(TipMgrTest, ATemplateWithoutACanvasGroupIsReportedAndItsTipsRiseWithoutFading) {
    Tips& tips = MakeTips(Template("bare", false));
    tips.minGap = 0;
    tips.lifeTime = 0.1f;
    tips.Show(std::string("a"));
    Step();
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "template 'bare' has no CanvasGroup"), 1u);
    ASSERT_EQ(tips.copies.size(), 1u);
    // 70 frames are 1.4 s, more than the 0.1 s lifetime and the 1 s rise together. The error count
    // stays at 1, so the missing group is not reported again when the fade is due.
    Step(70);
    EXPECT_FALSE(tips.copies[0]->activeSelf());
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 1u);
}

TEST_F(TipMgrTest, AManagerDestroyedWhileItsTipsStandHandsThemBack) {
    Tips& tips = MakeTips(Template("tip", true));
    tips.minGap = 0;
    tips.Show(std::string("a"));
    Step();
    ASSERT_EQ(tips.copies.size(), 1u);
    const Ref<SceneObject> copy = tips.copies[0];
    copy->transform().SetParent(nullptr);  // a tip outside the manager's tree
    engine::Destroy(tips.object());
    // 120 frames are 2.4 s, past the 2 s for which the tip would have stood, so a delayed call
    // left over from the manager would have run by now.
    Step(120);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 0);
}

class SliderTipTest : public TipMgrTest {
  protected:
    // Both lanes have a template but only the left one gets slots; the right lane stays without
    // any. Slot i stands at x = 10 * i, y = 5.
    Slides& MakeSlides(int leftSlots) {
        SceneObject& host = world->CreateObject("Slides");
        Slides& slides = host.AddComponent<Slides>();
        slides.left2RightPreObj = Template("left", false);
        slides.right2LeftPreObj = Template("right", false);
        slides.root = &world->CreateObject("Root").transform();
        for (int i = 0; i < leftSlots; ++i) {
            engine::Transform& slot = world->CreateObject("slot" + std::to_string(i)).transform();
            slot.SetPosition({10.0f * i, 5, 0});
            slides.left2RightPoses.emplace_back(slot);
        }
        return slides;
    }
};

TEST_F(SliderTipTest, TwoSlotsShowOnePerFrameAndTheThirdWhenASlotFrees) {
    Slides& slides = MakeSlides(2);
    // Five requests meet two slots, so two tips are shown and three stay queued. An index of -1
    // means that the lane has no free slot.
    for (int i = 0; i < 5; ++i) slides.ShowLeft2Right(i);
    Step(3);
    ASSERT_EQ(slides.left.size(), 2u);
    EXPECT_EQ(slides.left[1] - slides.left[0], 1) << "one per frame";
    EXPECT_EQ(slides.GetRandomAvailIndex(true), -1);
    EXPECT_EQ(slides.m_left2RightQueue.size(), 3u);
    EXPECT_FLOAT_EQ(slides.copies[0]->transform().position().y, 5) << "placed at its slot";
    Step(20);
    EXPECT_FLOAT_EQ(slides.copies[0]->transform().localPosition().x, 200) << "slid to xEndValue";

    // The first tip was shown at frame 1; its slot frees after 3 s of real time (150 frames).
    Step(150 - 24);
    // 3 + 20 + 126 = 149 steps have run, which is just short of the first slot's 3 s; the two
    // steps that follow pass it.
    EXPECT_EQ(slides.left.size(), 2u);
    Step(2);
    EXPECT_EQ(slides.left.size(), 3u);
    EXPECT_NEAR(static_cast<double>(slides.left[2] - slides.left[0]), 150.0, 1.0);
    EXPECT_FALSE(slides.copies[0]->activeSelf());
}

TEST_F(SliderTipTest, ALaneWithoutSlotsOnlyQueues) {
    Slides& slides = MakeSlides(0);
    for (int i = 0; i < 3; ++i) slides.ShowRight2Left(i);
    // With no slot to go to, the requests must neither be shown nor dropped, however long they
    // wait.
    Step(30);
    EXPECT_EQ(slides.right, 0);
    EXPECT_EQ(slides.m_right2LeftQueue.size(), 3u);
    EXPECT_EQ(slides.GetRandomAvailIndex(false), -1);
}

}  // namespace
