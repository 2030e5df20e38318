// The bone binder: recording by name and rebinding to another rig.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/input/skinned_bone_binder.h"

namespace {

class BoneBinderTest : public ::testing::Test {
  protected:
    BoneBinderTest() {
        engine::SceneObject& body = world.CreateObject("Body");
        renderer = &body.AddComponent<engine::SkinnedMeshRenderer>();
        binder = &body.AddComponent<SkinnedBoneBinder>();
        engine::SceneObject& hips = world.CreateObject("Hips");
        engine::SceneObject& spine = world.CreateObject("Spine", hips);
        engine::SceneObject& head = world.CreateObject("Head", spine);
        engine::SceneObject& hand = world.CreateObject("Hand", hips);
        renderer->rootBone = engine::Ref<engine::Transform>(hips.transform());
        renderer->bones = {engine::Ref<engine::Transform>(spine.transform()),
                           engine::Ref<engine::Transform>(head.transform()), engine::Ref<engine::Transform>(),
                           engine::Ref<engine::Transform>(hand.transform())};
    }
    // A rig of named nodes: each entry is (name, parent index or -1).
    engine::Transform& Rig(const std::vector<std::pair<std::string, int>>& nodes) {
        std::vector<engine::SceneObject*> made;
        for (const auto& [name, parent] : nodes)
            made.push_back(parent < 0 ? &world.CreateObject(name) : &world.CreateObject(name, *made[parent]));
        return made.front()->transform();
    }
    std::vector<std::string> BoundNames() const {
        std::vector<std::string> names;
        for (const auto& b : renderer->bones) {
            const engine::Transform* t = b.Get();
            names.push_back(t == nullptr ? "-" : t->name() + "@" + t->parent()->name());
        }
        return names;
    }
    bool Logged(const std::string& text) {
        for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
            if (world.console().Contains(level, text)) return true;
        return false;
    }

    engine::World world;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    SkinnedBoneBinder* binder = nullptr;
};

TEST_F(BoneBinderTest, RebindingFollowsNamesAndLeavesMissingOnesEmpty) {
    binder->RecordSkinnedBones();
    ASSERT_EQ(binder->_bones.size(), 5u);
    EXPECT_EQ(binder->_bones[0].name, "Hips");
    EXPECT_EQ(binder->_bones[3].name, "");
    // The new rig has no "Head"; its "Hand" sits under an arm.
    engine::Transform& rig = Rig({{"Rig", -1}, {"Hips", 0}, {"Spine", 1}, {"Arm", 1}, {"Hand", 3}});
    binder->RebindBones(&rig);
    ASSERT_NE(renderer->rootBone.Get(), nullptr);
    EXPECT_EQ(renderer->rootBone->parent(), &rig);
    EXPECT_EQ(BoundNames(), (std::vector<std::string>{"Spine@Hips", "-", "-", "Hand@Arm"}));
    EXPECT_EQ(binder->GetBone("Spine"), nullptr);  // the working map is empty again
    EXPECT_EQ(binder->_root.Get(), &rig);
}

TEST_F(BoneBinderTest, TheFirstOfTwoNamesInDepthFirstOrderWins) {
    binder->RecordSkinnedBones();
    // Depth first: Rig, A, A/Spine, Spine (the second "Spine", a later sibling of A) ...
    engine::Transform& rig = Rig({{"Rig", -1}, {"A", 0}, {"Spine", 1}, {"Spine", 0}, {"Hips", 0}, {"Head", 4}});
    binder->RebindBones(&rig);
    EXPECT_EQ(BoundNames()[0], "Spine@A");
    EXPECT_EQ(BoundNames()[1], "Head@Hips");
}

TEST_F(BoneBinderTest, RecordingAgainReplacesTheRecords) {
    binder->RecordSkinnedBones();
    renderer->bones = {renderer->bones[0]};
    renderer->rootBone = engine::Ref<engine::Transform>();
    binder->RecordSkinnedBones();
    ASSERT_EQ(binder->_bones.size(), 2u);
    EXPECT_EQ(binder->_bones[0].name, "");  // no root bone: an empty name, bound to the root itself
    engine::Transform& rig = Rig({{"Rig", -1}, {"Spine", 0}});
    binder->RebindBones(&rig);
    EXPECT_EQ(renderer->rootBone.Get(), &rig);
    EXPECT_EQ(BoundNames(), (std::vector<std::string>{"Spine@Rig"}));
}

TEST_F(BoneBinderTest, TheThreeErrors) {
    binder->RebindBones();
    EXPECT_TRUE(Logged("未设置绑定骨骼根节点!!!"));
    engine::Transform& rig = Rig({{"Rig", -1}});
    binder->RebindBones(&rig);
    EXPECT_TRUE(Logged("未记录蒙皮绑定的骨骼信息件!!!"));
    EXPECT_EQ(renderer->bones.size(), 4u);  // untouched
    engine::SceneObject& bare = world.CreateObject("Bare");
    auto& lone = bare.AddComponent<SkinnedBoneBinder>();
    lone.RecordSkinnedBones();
    EXPECT_TRUE(Logged("未找到蒙皮网格渲染组件!!!"));
    EXPECT_TRUE(lone._bones.empty());
    // With the root set, the no-argument form rebinds to it.
    binder->RecordSkinnedBones();
    engine::Transform& other = Rig({{"Other", -1}, {"Hips", 0}, {"Spine", 1}});
    binder->_root = engine::Ref<engine::Transform>(other);
    binder->RebindBones();
    EXPECT_EQ(BoundNames()[0], "Spine@Hips");
}

}  // namespace
