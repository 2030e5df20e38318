// The skinned-mesh collider's counted bakes and the ragdoll's modes and explosion.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/runtime_assets.h"
#include "framework/mechanics/paint/dynamic_mesh_collider.h"
#include "framework/mechanics/paint/ragdoll_ctrl.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;
using paint_test::kDt;

struct SkinnedTarget {
    paint_test::Registered<engine::Mesh> strip;
    engine::SceneObject* obj = nullptr;
    engine::Transform* bone1 = nullptr;
    DynamicMeshCollider* dmc = nullptr;
    engine::MeshCollider* collider = nullptr;

    SkinnedTarget(engine::World& world, int rate, bool manual = false, bool withRenderer = true) : strip(world) {
        strip.SetName("skin_strip");
        paint_test::MakeTwoBoneStrip(strip);
        engine::BuildScope scope(world);
        obj = &world.CreateObject("skinned");
        auto& bone0 = world.CreateObject("bone0", *obj).transform();
        bone1 = &world.CreateObject("bone1", bone0.object()).transform();
        bone1->SetLocalPosition({1, 0, 0});
        collider = &obj->AddComponent<engine::MeshCollider>();
        dmc = &obj->AddComponent<DynamicMeshCollider>();
        dmc->refreshRate = rate;
        dmc->isManually = manual;
        dmc->meshCollider = *collider;
        if (withRenderer) {
            auto& smr = obj->AddComponent<engine::SkinnedMeshRenderer>();
            smr.sharedMesh = strip;
            smr.bones = {bone0, *bone1};
            dmc->smr = smr;
        }
    }
    std::uint64_t bakes() const { return dmc->m_mesh->writeCount(); }
};

TEST(DynamicMeshColliderTest, CountedBakesByRate) {
    engine::World world;
    struct Case {
        const char* what;
        int rate;
        bool manual;
        bool renderer;
        std::vector<int> bakedFrames;  // of frames 1..21
    };
    const std::vector<Case> cases = {
        {"default 10", 10, false, true, {10, 20}},
        {"rate 1", 1, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"rate 0", 0, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"manual", 10, true, true, {}},
        {"no renderer", 10, false, false, {}},
    };
    for (const Case& c : cases) {
        SkinnedTarget t(world, c.rate, c.manual, c.renderer);
        ASSERT_TRUE(t.dmc->m_mesh) << "made at Awake";
        EXPECT_TRUE(t.dmc->m_mesh->vertices.empty());
        std::vector<int> baked;
        std::uint64_t last = t.bakes();
        for (int frame = 1; frame <= 21; ++frame) {
            world.Step(kDt);
            if (t.bakes() != last) baked.push_back(frame);
            last = t.bakes();
        }
        EXPECT_EQ(baked, c.bakedFrames) << c.what;
        EXPECT_EQ(t.dmc->m_curFrame, c.manual ? 0 : (c.rate <= 1 ? 0 : 1)) << c.what;
        engine::DestroyImmediate(*t.obj);
    }
    world.Step(kDt);
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), 0u) << "the baked meshes die with their components";
}

TEST(DynamicMeshColliderTest, ARayHitsTheBakedPose) {
    engine::World world;
    SkinnedTarget t(world, 10, true);
    t.bone1->SetLocalRotation(engine::Quaternion::AngleAxis(90, Vector3::forward));  // the far half stands up
    const engine::Ray ray({-5, 0.5f, 0.1f}, {1, 0, 0});
    EXPECT_FALSE(engine::Physics::Raycast(ray, 100)) << "nothing baked yet";
    t.dmc->UpdateManually();
    ASSERT_EQ(t.collider->sharedMesh.Get(), t.dmc->m_mesh.Get());
    const auto hit = engine::Physics::Raycast(ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1, 1e-4f);
    // The blended column at x = 1 lies halfway between its two bones' images (both the pivot here), and
    // the tip stands at (1, 1).
    EXPECT_NEAR(t.dmc->m_mesh->vertices[8].x, 1, 1e-5f);
    EXPECT_NEAR(t.dmc->m_mesh->vertices[8].y, 1, 1e-5f);
}

struct Ragdoll {
    engine::SceneObject* root = nullptr;
    RagdollCtrl* ctrl = nullptr;
    engine::Rigidbody* rootBody = nullptr;
    engine::Collider* rootCollider = nullptr;
    std::vector<engine::Rigidbody*> limbs;
    std::vector<engine::Collider*> limbColliders;

    explicit Ragdoll(engine::World& world) {
        engine::BuildScope scope(world);
        root = &world.CreateObject("ragdoll");
        root->AddComponent<engine::Animator>();
        rootBody = &root->AddComponent<engine::Rigidbody>();
        rootBody->isKinematic = true;
        rootCollider = &root->AddComponent<engine::CapsuleCollider>();
        const std::vector<std::pair<const char*, Vector3>> parts = {
            {"head", {0, 2, 0}}, {"arm_l", {-1, 1, 0}}, {"arm_r", {1, 1, 0}}};
        for (const auto& [name, at] : parts) {
            auto& limb = world.CreateObject(name, *root);
            limb.transform().SetLocalPosition(at);
            limbs.push_back(&limb.AddComponent<engine::Rigidbody>());
            limbColliders.push_back(&limb.AddComponent<engine::SphereCollider>());
        }
        auto& hidden = world.CreateObject("hidden", *root);
        hidden.AddComponent<engine::Rigidbody>();
        hidden.SetActive(false);
        ctrl = &root->AddComponent<RagdollCtrl>();
    }
};

TEST(RagdollCtrlTest, ModesFlipTheLimbsAndLeaveTheRoot) {
    engine::World world;
    Ragdoll r(world);
    ASSERT_EQ(r.ctrl->m_allRigidbodys.size(), 4u) << "active objects only";
    EXPECT_EQ(r.ctrl->m_allRigidbodys[0].Get(), r.rootBody);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.ctrl->m_allRigidbodys[i + 1].Get(), r.limbs[i]);
    world.Step(kDt);  // Start: animated
    EXPECT_TRUE(r.root->GetComponent<engine::Animator>()->enabled());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.limbs[i]->isKinematic);
        EXPECT_FALSE(r.limbColliders[i]->enabled());
    }
    r.rootBody->isKinematic = false;
    r.ctrl->UseRagdoll(true);
    EXPECT_FALSE(r.root->GetComponent<engine::Animator>()->enabled());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(r.limbs[i]->isKinematic);
        EXPECT_TRUE(r.limbColliders[i]->enabled());
    }
    EXPECT_FALSE(r.rootBody->isKinematic) << "the root's own body is left alone";
    EXPECT_TRUE(r.rootCollider->enabled());
    r.ctrl->UseRagdoll(false);
    EXPECT_TRUE(r.rootCollider->enabled());
    EXPECT_TRUE(r.limbs[0]->isKinematic);
}

TEST(RagdollCtrlTest, TheExplosionLandsOnTheNextFixedStep) {
    engine::World world;
    Ragdoll r(world);
    world.Step(kDt);
    r.ctrl->UseRagdoll(true);
    r.limbs[2]->SetMass(2);
    r.ctrl->AddExplosionForce({0, 1, 0}, 2, 10, 0);
    for (auto* b : r.limbs) EXPECT_EQ(b->velocity, Vector3::zero) << "not yet";
    world.Step(kDt);
    // head: 1 above, w = 0.5, straight up; arm_l: 1 to the left, w = 0.5; arm_r: the same at mass 2.
    EXPECT_NEAR(r.limbs[0]->velocity.y, 5, 1e-5f);
    EXPECT_NEAR(r.limbs[1]->velocity.x, -5, 1e-5f);
    EXPECT_NEAR(r.limbs[2]->velocity.x, 2.5f, 1e-5f);
    EXPECT_EQ(r.rootBody->velocity, Vector3::zero) << "kinematic";
    world.Step(kDt);
    EXPECT_NEAR(r.limbs[0]->velocity.y, 5, 1e-5f) << "once";

    // A body beyond the radius is untouched; the upward modifier lowers the centre.
    r.limbs[0]->velocity = Vector3::zero;
    r.limbs[1]->velocity = Vector3::zero;
    r.ctrl->AddExplosionForce({-1, 0, 0}, 1.5f, 3, 1);
    world.Step(kDt);
    EXPECT_EQ(r.limbs[0]->velocity, Vector3::zero) << "head at sqrt 5";
    EXPECT_NEAR(r.limbs[1]->velocity.y, 3 * (1 - 1 / 1.5f), 1e-5f) << "from (-1, -1, 0) straight up";
    r.ctrl->AddExplosionForce({0, std::numeric_limits<float>::quiet_NaN(), 0}, 1, 1, 0);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "RagdollCtrl.AddExplosionForce"), 1u);
}

}  // namespace
