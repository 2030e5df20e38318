/*
 * Checks how materials get their render queue, either the next free number of a bucket or a fixed
 * order. Components queue up a mode through Set and apply it to their renderer's shared materials
 * during the next frame, so the tests call Set first and Step after it. The results go into a
 * static registry, keyed by the material's instance id, beside one counter per bucket. That state
 * is common to all components and outlives a test, which is why it has to be cleared in between.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "game/idle/render_order_modify.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

class RenderOrderModifyTest : public IdleFixture {
  protected:
    RenderOrderModifyTest() { RenderOrderModify::Clear(); }
    // The body runs before the members are destroyed, so the registry is emptied while the
    // materials it refers to still exist.
    ~RenderOrderModifyTest() override { RenderOrderModify::Clear(); }

    engine::Material& NewMaterial(int queue) {
        auto& material = materials.emplace_back("m" + std::to_string(materials.size()));
        world->RegisterOwned(material);
        material.renderQueue = queue;
        return material;
    }
    // An object whose renderer shares `shared`, with a modifier set up by `set`.
    RenderOrderModify& Model(std::vector<engine::Material*> shared) {
        engine::SceneObject& model = Make("model");
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        for (engine::Material* material : shared) renderer.sharedMaterials.emplace_back(material);
        return model.AddComponent<RenderOrderModify>();
    }

    // A deque keeps references to its elements valid when it grows at the end; the tests hold on
    // to several materials at once.
    std::deque<engine::Material> materials;
};

// The material authored with queue authored[i] must end up with given[i], so both lists have the
// same length.
struct BucketCase {
    std::vector<int> authored;
    std::vector<int> given;
};

// A bucket spans 500 queues and its counter starts at 50. Queue 2499 belongs to bucket 2499 / 500
// = 4, which starts at 2000; as the second material there it gets 2000 + 52 = 2052. Negative
// queues fall into bucket 0.
TEST_F(RenderOrderModifyTest, AutoHandsOutTheNextQueueOfTheAuthoredBucket) {
    const BucketCase cases[] = {
        {{3000}, {3051}},
        {{2000, 2499, 2100}, {2051, 2052, 2053}},
        {{4999, 7000}, {4551, 4552}},  // bucket 9 takes every queue above
        {{-600, -499, 0}, {51, 52, 53}},
        {{499, 500}, {51, 551}},
    };
    for (const BucketCase& c : cases) {
        // Without this the counters would run on between cases: the fourth uses 51 to 53 in bucket
        // 0, so 499 in the fifth would get 54.
        RenderOrderModify::Clear();
        std::vector<engine::Material*> shared;
        for (int queue : c.authored) shared.push_back(&NewMaterial(queue));
        RenderOrderModify& order = Model(shared);
        order.Set(RenderOrderModify::EMode::Auto, true);
        Step();
        EXPECT_TRUE(order.IsModified());
        for (std::size_t i = 0; i < shared.size(); ++i) {
            EXPECT_EQ(shared[i]->renderQueue, c.given[i]) << "authored " << c.authored[i];
            EXPECT_TRUE(shared[i]->enableInstancing);
            EXPECT_EQ(RenderOrderModify::Modifies().at(shared[i]->instanceId()).modify, c.given[i]);
        }
    }
}

TEST_F(RenderOrderModifyTest, TheFirstComponentToMeetAMaterialDecides) {
    engine::Material& shared = NewMaterial(2000);
    RenderOrderModify& first = Model({&shared});
    first.Set(RenderOrderModify::EMode::Custom, 0, false);  // an order below 1 gives 1
    // The empty slot must be skipped without stopping the run.
    RenderOrderModify& second = Model({&shared, nullptr});
    second.Set(RenderOrderModify::EMode::Auto, true);
    Step();
    // The fixed order 0 was raised to 1, and the later request for instancing had no effect on a
    // material already registered.
    EXPECT_EQ(shared.renderQueue, 1);
    EXPECT_FALSE(shared.enableInstancing);
    EXPECT_TRUE(second.IsModified());
    EXPECT_EQ(RenderOrderModify::Orders()[4], 50);  // the second changed nothing

    // After the run Set is ignored; Clear starts every bucket at 50 again.
    first.Set(RenderOrderModify::EMode::Auto, true);
    EXPECT_EQ(first._mode, RenderOrderModify::EMode::Custom);
    EXPECT_EQ(first._renderOrder, 0);
    RenderOrderModify::Clear();
    EXPECT_TRUE(RenderOrderModify::Modifies().empty());
    // Auto goes by the material's current queue, not by the order passed in: 1 / 500 is bucket 0,
    // giving 51, where 2000 would have given 2051.
    RenderOrderModify::Modify(&shared, RenderOrderModify::EMode::Auto, 2000, true);
    EXPECT_EQ(shared.renderQueue, 51);  // authored 1 now: bucket 0
}

// A component with nothing to change still counts as run, and the custom order is stored as given.
TEST_F(RenderOrderModifyTest, WithoutARendererNothingChangesButTheRunCounts) {
    RenderOrderModify& order = Make("empty").AddComponent<RenderOrderModify>();
    order.Set(RenderOrderModify::EMode::Custom, 3000, true);
    EXPECT_EQ(order._renderOrder, 3000);
    Step();
    EXPECT_TRUE(order.IsModified());
    EXPECT_TRUE(RenderOrderModify::Modifies().empty());
}

TEST_F(RenderOrderModifyTest, TheBarScenesEndClearsTheRegistry) {
    engine::Material& material = NewMaterial(2000);
    // This moves the counter of bucket 4 to 51, so the 50 at the end can only come from a reset.
    RenderOrderModify::Modify(&material, RenderOrderModify::EMode::Auto, 2000, false);
    ASSERT_FALSE(RenderOrderModify::Modifies().empty());
    IdleMgr& idle = AddIdle();
    engine::Destroy(idle.object());
    Step();
    EXPECT_TRUE(RenderOrderModify::Modifies().empty());
    EXPECT_EQ(RenderOrderModify::Orders()[4], 50);
}

}  // namespace
