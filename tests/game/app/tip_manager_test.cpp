/*
 * Checks a pool of floating text tips copied from a template object. Init fills the pool with
 * inactive copies, and GetPooledObject looks for an inactive one, starting at a running index and
 * adding a copy when all are busy unless the pool is locked. Show takes such a copy, activates it,
 * sets its text and animates it upwards while it fades, then restores and deactivates it, which is
 * what makes it available again. The active flag is therefore the only sign that a tip is in use.
 * The template has to be set before Init and needs a text component.
 */
#include "game/app/tip_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "framework/core/core_testing.h"
#include "tests/framework/app/app_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class TipManagerTest : public AppFixture {
  protected:
    TipManagerTest() {
        // Drops the manager of an earlier test, whose pool would refer to objects of another
        // world.
        Lum::CoreTesting::ResetSingleton<TipManager>();
        SceneObject& canvas = world->CreateObject("canvas");
        // The canvas is off the origin and the tip is offset within it, so a local position
        // mistaken for a world position would show. The alpha of 0.8 does the same for a fade that
        // wrongly starts from 1.
        canvas.transform().SetLocalPosition(Vector3(100, 50, 0));
        SceneObject& tip = world->CreateObject("tip", &canvas.transform());
        tip.transform().SetLocalPosition(Vector3(5, 10, 0));
        tip.transform().SetLocalScale(Vector3(2, 2, 2));
        tip.AddComponent<engine::Text>().SetColor(engine::Color(1, 0.5f, 0, 0.8f));
        parent = canvas.transform();
        tipTemplate = tip;
    }
    ~TipManagerTest() override { Lum::CoreTesting::ResetSingleton<TipManager>(); }

    // The manager made before its template is set, as at start-up, then set and initialised again.
    TipManager& Tips(int pooled, bool locked = false) {
        TipManager& tips = *TipManager::Instance();
        // Making the manager does not fill the pool. Only Init does, once the template and the
        // sizes below are set.
        EXPECT_TRUE(tips.m_pooledObjects.empty());
        tips.preObj = tipTemplate;
        tips.pooledAmount = pooled;
        tips.lockPoolSize = locked;
        tips.Init();
        return tips;
    }
    static int IndexOf(const TipManager& tips, const Ref<SceneObject>& obj) {
        // Compares object identity, so the result is the entry's place in the pool, or -1 for an
        // object that is not in it.
        for (std::size_t i = 0; i < tips.m_pooledObjects.size(); ++i)
            if (tips.m_pooledObjects[i] == obj) return static_cast<int>(i);
        return -1;
    }

    Ref<engine::Transform> parent;
    Ref<SceneObject> tipTemplate;
};

TEST_F(TipManagerTest, InitPoolsInactiveCopiesWithTheTemplatesPose) {
    TipManager& tips = Tips(3);
    ASSERT_EQ(tips.m_pooledObjects.size(), 3u);
    for (const Ref<SceneObject>& copy : tips.m_pooledObjects) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, tipTemplate);
        EXPECT_FALSE(copy->activeSelf());
        // Copies hang under the template's parent with its local pose, so they appear exactly
        // where the template was laid out.
        EXPECT_EQ(copy->transform().parent(), parent.Get());
        EXPECT_EQ(copy->transform().localPosition(), Vector3(5, 10, 0));
        EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
    }
    // A template without a parent puts its copies at the local origin.
    tipTemplate->transform().SetParent(nullptr);
    tipTemplate->transform().SetLocalScale(Vector3(3, 3, 3));
    // With each copy active nothing is free, so the next request has to make a new copy from the
    // template as it is now. Its scale is 1 and not the template's 3, because without a parent
    // neither position nor scale is carried over.
    for (const Ref<SceneObject>& copy : tips.m_pooledObjects) copy->SetActive(true);
    Ref<SceneObject> grown = tips.GetPooledObject();
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->transform().parent(), nullptr);
    EXPECT_EQ(grown->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(grown->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TipManagerTest, ThePoolIsSearchedRoundRobinFromTheCurrentIndex) {
    TipManager& tips = Tips(3);
    // The search starts at the current index, wraps at the end, and leaves the index one past the
    // entry it returns. It does not activate that entry, so the same one can come back. In step
    // four entry 0 is busy, so 1 is returned; in step five 2 is busy as well, so the search goes
    // 2, 0, 1 and returns 1 again.
    const struct {
        int activate;  // entry made active before the call, or -1
        int expected;  // entry returned
        int indexAfter;
    } steps[] = {
        {-1, 0, 1}, {-1, 1, 2}, {-1, 2, 0}, {0, 1, 2}, {2, 1, 2}, {-1, 1, 2},
    };
    for (const auto& s : steps) {
        if (s.activate >= 0) tips.m_pooledObjects[static_cast<std::size_t>(s.activate)]->SetActive(true);
        EXPECT_EQ(IndexOf(tips, tips.GetPooledObject()), s.expected);
        EXPECT_EQ(tips.m_currentIndex, s.indexAfter);
    }
}

TEST_F(TipManagerTest, AFullPoolGrowsUnlessLocked) {
    for (bool locked : {false, true}) {
        // Each pass needs a manager with an empty pool, which Tips checks before it sets the lock.
        Lum::CoreTesting::ResetSingleton<TipManager>();
        TipManager& tips = Tips(2, locked);
        for (const Ref<SceneObject>& copy : tips.m_pooledObjects) copy->SetActive(true);
        Ref<SceneObject> next = tips.GetPooledObject();
        if (locked) {
            // A locked pool answers with an empty reference, so callers have to test the result
            // before using it.
            EXPECT_FALSE(next);
            EXPECT_EQ(tips.m_pooledObjects.size(), 2u);
        } else {
            ASSERT_TRUE(next);
            EXPECT_EQ(IndexOf(tips, next), 2);
            EXPECT_EQ(next->transform().parent(), parent.Get());
        }
    }
}

TEST_F(TipManagerTest, ATipFloatsUpFadesAndComesBackEmptyAndOpaque) {
    TipManager& tips = Tips(1);
    const Ref<SceneObject> tip = tips.m_pooledObjects[0];
    // The world position before the animation, kept to check that the tip returns exactly to it.
    const Vector3 start = tip->transform().position();
    tips.Show("+100");
    engine::Text& text = *tip->GetComponent<engine::Text>();
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(text.text(), "+100");
    Step(25);  // half of the 1 s, linear
    // Halfway through, the tip is 100 above its start at 10, so the full rise is 200. The alpha
    // has gone from 0.8 to half of that.
    EXPECT_NEAR(tip->transform().localPosition().y, 10 + 100, 1e-3);
    EXPECT_NEAR(text.color().a, 0.4f, 1e-3);
    // Busy: a second tip is a new copy.
    tips.Show("+5");
    EXPECT_EQ(tips.m_pooledObjects.size(), 2u);
    // Together with the first 25 steps this makes 51 steps of 0.02 s, or 1.02 s, just past the end
    // of the animation.
    Step(26);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(tip->transform().position(), start);
    EXPECT_EQ(text.text(), "");
    // The colour keeps its red, green and blue, but alpha comes back as 1 and not as the
    // template's 0.8.
    EXPECT_EQ(text.color(), engine::Color(1, 0.5f, 0, 1));
}

TEST_F(TipManagerTest, NoTemplateOrATemplateWithoutTextMakesNoTip) {
    TipManager& tips = *TipManager::Instance();
    EXPECT_FALSE(tips.GetPooledObject());
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no tip template"), 1u);
    // Showing a tip without a template does nothing, and the text is dropped rather than kept for
    // later.
    tips.Show("lost");

    SceneObject& bare = world->CreateObject("bare");
    tips.preObj = bare;
    tips.pooledAmount = 2;
    console().Clear();
    tips.Init();
    EXPECT_TRUE(tips.m_pooledObjects.empty());
    // One error for the template although two copies were asked for, so the check comes before the
    // copying.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "has no text"), 1u);
    EXPECT_FALSE(tips.GetPooledObject());
    // The bare template has no parent, so a stray copy would be a root object and change this
    // count.
    const std::size_t objects = world->activeScene().rootCount();
    tips.Show("lost");
    EXPECT_EQ(world->activeScene().rootCount(), objects);
}

TEST_F(TipManagerTest, CopiesGoneWithTheirSceneLeaveThePool) {
    TipManager& tips = Tips(2);
    // The pool still holds an entry for the destroyed copy. The next request removes it and
    // returns the surviving one, so the pool shrinks to one entry and is not topped up to its
    // first size.
    engine::DestroyImmediate(*tips.m_pooledObjects[0]);
    Ref<SceneObject> next = tips.GetPooledObject();
    ASSERT_TRUE(next);
    EXPECT_EQ(tips.m_pooledObjects.size(), 1u);
}

}  // namespace
