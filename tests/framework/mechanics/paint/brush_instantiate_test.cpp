// The scatter brush with a scripted generator: the weighted pick, counts, delayed clones, strokes, the
// draw order, and clones that must not outlive the brush or its template.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "framework/mechanics/paint/brush_instantiate.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;

// A brush with two templates and a separate parent for its clones, so the clones can be counted as
// children. It has no destructor; the objects stay in the world until a test destroys them or the
// world ends.
struct Brush {
    engine::World& world;
    engine::SceneObject* pebble = nullptr;
    engine::SceneObject* leaf = nullptr;
    engine::Transform* scattered = nullptr;
    BrushInstantiate* brush = nullptr;
    int drops = 0;

    // configure runs after the defaults but before the scope closes, so the brush's start-up
    // already sees the changed fields. The weight sums and clamped values that the tests read
    // depend on this.
    explicit Brush(engine::World& w, std::function<void(BrushInstantiate&)> configure = {}) : world(w) {
        pebble = &world.CreateObject("pebble");
        leaf = &world.CreateObject("leaf");
        // The templates are inactive, so a clone that is found active must have been switched on
        // by the brush.
        pebble->SetActive(false);
        leaf->SetActive(false);
        engine::BuildScope scope(world);
        auto& obj = world.CreateObject("brush");
        // The clones' parent is itself a child of the brush and would be destroyed along with it.
        scattered = &world.CreateObject("scattered", obj).transform();
        brush = &obj.AddComponent<BrushInstantiate>();
        brush->_root = *scattered;
        // The weights add up to 200: draws 0 to 49 give the pebble and 50 to 199 the leaf.
        brush->_prefabs = {{*pebble, 50}, {*leaf, 150}};
        brush->_eachCount = 1;
        brush->_maxCount = 100;
        if (configure) configure(*brush);
        // Counts drops, not clones: a drop of three clones adds one, and so does a drop that makes
        // none.
        brush->OnInstantiate.Add([this] { ++drops; });
    }
    int clones() const { return scattered->childCount(); }
    void Script(std::vector<double> f) { world.random().Script(f); }
};

TEST(BrushInstantiateTest, WeightedPickWalksTheWeights) {
    engine::World world;
    Brush b(world);
    EXPECT_EQ(b.brush->_weight, 200);
    struct Case {
        int r;
        engine::SceneObject* picked;
    };
    for (const Case& c : {Case{0, b.pebble}, Case{49, b.pebble}, Case{50, b.leaf}, Case{199, b.leaf}}) {
        // The half puts the fraction in the middle of slot r, so rounding cannot push it into a
        // neighbour. For r = 49 it is 49.5 / 200 = 0.2475, which scales back to 49.5 and is cut to
        // 49, the last pebble slot.
        b.Script({(c.r + 0.5) / 200});
        const BrushInstantiate::BrushPrefab* p = b.brush->RandomPrefab();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->prefab.Get(), c.picked) << c.r;
    }
    Brush zero(world, [&](BrushInstantiate& br) { br._prefabs[0].weight = 0; });
    EXPECT_EQ(zero.brush->_weight, 150);
    ASSERT_EQ(zero.brush->_randoms.size(), 1u);
    // A draw of 0 falls into the first slot. It would pick the pebble, first in the list, if
    // weight 0 still took up a place.
    zero.Script({0.0});
    EXPECT_EQ(zero.brush->RandomPrefab()->prefab.Get(), zero.leaf) << "weight 0 is never picked";
    // 150 plus the largest int would overflow, so the sum has to stop at that maximum.
    zero.brush->AddPrefab(*zero.pebble, 0x7fffffff);
    EXPECT_EQ(zero.brush->_weight, 0x7fffffff) << "saturates";
    zero.brush->AddPrefab(nullptr, 5);
    // Two authored prefabs and the one added; the null was not stored.
    EXPECT_EQ(zero.brush->_prefabs.size(), 3u);
    zero.brush->RemoveAllPrefabs();
    EXPECT_EQ(zero.brush->RandomPrefab(), nullptr);
}

TEST(BrushInstantiateTest, MaxCountLimitsDropsAndEveryDropFires) {
    engine::World world;
    Brush b(world, [](BrushInstantiate& br) {
        br._maxCount = 5;
        br._eachCount = 3;
    });
    std::vector<int> made;
    for (int i = 0; i < 3; ++i) {
        const int before = b.clones();
        b.brush->DoInstantiate({0, 0, 0});
        made.push_back(b.clones() - before);
    }
    // The second drop wants three but only 5 - 3 = 2 are left, and the third finds none. The event
    // still fires for it.
    EXPECT_EQ(made, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(b.drops, 3);
    EXPECT_EQ(b.brush->CurCount(), 5);
    EXPECT_TRUE(b.scattered->GetChild(0).object().activeSelf()) << "clones are activated";
}

TEST(BrushInstantiateTest, ClonesOfADropFollowTheIntervalInUnscaledTime) {
    engine::World world;
    Brush b(world, [](BrushInstantiate& br) {
        br._eachCount = 3;
        br._interval = 0.2f;
    });
    // At half speed an interval of 0.2 s in scaled time would take four frames of 0.1 s. The
    // second clone appears at frame 2, so the delay follows unscaled time.
    engine::Time().SetTimeScale(0.5f);
    b.brush->DoInstantiate({0, 0, 0});
    EXPECT_EQ(b.drops, 1);
    std::vector<std::pair<int, int>> seen;  // (frame of 0.1 s, clones)
    for (int frame = 1; frame <= 6; ++frame) {
        world.Step(0.1);
        seen.emplace_back(frame, b.clones());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 3}}));
}

TEST(BrushInstantiateTest, StrokesConnectedAndNot) {
    engine::World world;
    struct Case {
        const char* what;
        bool connect;
        float space;
        float move;  // along x per update, 4 updates
        int clones;  // with the first drop of BrushBegin
    };
    // Connected, 4 x 0.25 = 1 unit of travel at a spacing of 0.125 gives 8 drops. Unconnected with
    // 0.3, one update is too short, so drops come at 0.5 and 1.0, at most one per update. A space
    // of 0 cannot divide a line, so it means one drop per update, even without movement.
    const std::vector<Case> cases = {
        {"connected: every step along the line", true, 0.125f, 0.25f, 1 + 8},
        {"unconnected: once it has moved the space", false, 0.3f, 0.25f, 1 + 2},
        {"connected with space 0: one drop per update", true, 0, 0.25f, 1 + 4},
        {"unconnected with space 0: one drop per update", false, 0, 0, 1 + 4},
    };
    for (const Case& c : cases) {
        Brush b(world, [&](BrushInstantiate& br) {
            br._connect = c.connect;
            br._space = c.space;
        });
        engine::Transform& t = b.brush->transform();
        b.brush->BrushBegin();
        EXPECT_TRUE(b.brush->IsBrushing());
        for (int i = 0; i < 4; ++i) {
            t.Translate({c.move, 0, 0});
            b.brush->BrushUpdate();
        }
        EXPECT_EQ(b.clones(), c.clones) << c.what;
        b.brush->BrushEnd();
        // Five units is far beyond any spacing in the table, so only the ended stroke can explain
        // that no clone appears.
        t.Translate({5, 0, 0});
        b.brush->BrushUpdate();
        EXPECT_EQ(b.clones(), c.clones) << c.what << ": nothing after BrushEnd";
    }
}

TEST(BrushInstantiateTest, OffsetThenAnglesAreDrawnInOrderInTheBrushFrame) {
    engine::World world;
    Brush b(world, [](BrushInstantiate& br) {
        br._radius = 0.2f;
        br.SetAngleOffset({10, 180, 400});
    });
    EXPECT_EQ(b.brush->AngleOffset(), Vector3(10, 180, 180)) << "clamped to 0..180";
    engine::Transform& t = b.brush->transform();
    t.SetPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    // pick, offset x, offset z, angle x, y, z
    b.Script({0.0, 1.0, 0.25, 0.5, 0.75, 0.5});
    b.brush->DoInstantiate(t.position());
    ASSERT_EQ(b.clones(), 1);
    const engine::Transform& clone = b.scattered->GetChild(0);
    const Vector3 p = clone.position();
    EXPECT_NEAR(p.x, 1 + 2 * 0.2f, 1e-5f) << "x first, scaled by the brush";
    EXPECT_NEAR(p.z, 3 + 2 * -0.1f, 1e-5f) << "then z";
    EXPECT_NEAR(p.y, 2, 1e-5f);
    const engine::Quaternion expected = engine::Quaternion::Euler({0, 90, 0});
    // q and -q are the same rotation, so the sign of the dot product does not matter.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(clone.rotation(), expected)), 1, 1e-5f);
    // Tests for a prefix only, since a clone's name may carry more after the template's name.
    EXPECT_EQ(clone.object().name().rfind("pebble", 0), 0u);
}

TEST(BrushInstantiateTest, PendingClonesDieWithTheBrushOrTheirTemplate) {
    engine::World world;
    {
        Brush b(world, [](BrushInstantiate& br) {
            br._eachCount = 3;
            br._interval = 0.2f;
        });
        b.brush->DoInstantiate({0, 0, 0});
        // Shorter than the 0.2 s interval, so clones of this drop are still pending when the brush
        // is destroyed.
        world.Step(0.05);
        const int made = b.clones();
        engine::Transform* scattered = b.scattered;
        engine::SceneObject& holder = world.CreateObject("holder");
        scattered->SetParent(holder.transform());  // keep the clones' parent alive
        engine::DestroyImmediate(b.brush->object());
        // One second in all, well past the last due time of 0.4 s, so a clone that was still
        // scheduled would have shown up.
        for (int i = 0; i < 10; ++i) world.Step(0.1);
        EXPECT_EQ(scattered->childCount(), made) << "no clone after the brush is gone";
    }
    Brush b(world, [](BrushInstantiate& br) {
        br._eachCount = 3;
        br._interval = 0.2f;
    });
    b.Script({0.0, 0.0, 0.0});  // every pick the pebble
    b.brush->DoInstantiate({0, 0, 0});
    // No Step has run since the drop, and the count below stays 0. With an interval, then, even
    // the first clone waits for a frame and needs its template at that time.
    engine::DestroyImmediate(*b.pebble);  // its bundle unloaded
    for (int i = 0; i < 10; ++i) world.Step(0.1);
    EXPECT_EQ(b.clones(), 0);
    EXPECT_EQ(b.brush->CurCount(), 0);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

TEST(BrushInstantiateTest, AuthoredValuesAreClampedAndTheSeedFollowsTheClock) {
    engine::World world;
    Brush b(world, [](BrushInstantiate& br) {
        br._radius = -1;
        br._space = std::nanf("");
        br._eachCount = -4;
        // A count left in the authored data is dropped at start-up; kept, it would use up part of
        // _maxCount.
        br._curCount = 9;
        br._yAngle = 200;
    });
    EXPECT_EQ(b.brush->Radius(), 0.0f);
    EXPECT_EQ(b.brush->Space(), 0.0f);
    EXPECT_EQ(b.brush->EachCount(), 0);
    EXPECT_EQ(b.brush->CurCount(), 0);
    EXPECT_EQ(b.brush->AngleOffset().y, 180.0f);
    // Two brushes made at the same clock time reseed the shared generator alike.
    const std::uint32_t first = world.random().NextUInt32();
    // No Step lies between the two brushes, so both see the same clock. Making the second one
    // rewinds the generator to the same seed, and the next number repeats.
    Brush again(world);
    EXPECT_EQ(world.random().NextUInt32(), first);
}

}  // namespace
