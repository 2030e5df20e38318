/*
 * Ties asset handles to scene objects and checks when the references are given back after an owner
 * goes away. Each test registers one shared handle with the service, destroys an owner or releases
 * by hand, steps the world and reads the handle's count. The release takes several frames, so the
 * number and length of the steps are part of what is tested.
 */
#include "framework/assets/release_asset_on_destroy.h"

#include "assets_fixture.h"
#include "engine/ui/input.h"
#include "engine/bundles/text_asset.h"

namespace {

using assets_test::AssetsFixture;

class ReleaseTest : public AssetsFixture {
  protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Pack({{"a.orv", {{"Default/A/one.txt", "1"}}, {}, ""}});
        Lum::Assets::Initialize();
        handle_ = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
        // Starting at 10 lets a test count single releases, such as 10 to 8 for two, without the
        // count reaching zero.
        handle_->references(10);
        owner_ = &world_->CreateObject("Owner");
        service_ = Lum::ReleaseAssetOnDestroy::Instance();
    }
    std::shared_ptr<Lum::Asset> handle_;
    engine::SceneObject* owner_ = nullptr;
    Lum::ReleaseAssetOnDestroy* service_ = nullptr;
};

// With equal frames, the 0.02 gathered when the owner is first seen gone is not below the next
// frame's 0.02, so that frame releases.
TEST_F(ReleaseTest, SteadyFramesReleaseOnTheSecondUpdateAfterTheDestroy) {
    service_->Register(*owner_, handle_);
    engine::Destroy(*owner_);
    Step(1, 0.02);  // the destroy is swept at this frame's end
    Step(1, 0.02);  // first seen gone
    EXPECT_EQ(handle_->references(), 10);
    Step(1, 0.02);
    EXPECT_EQ(handle_->references(), 9);
    EXPECT_TRUE(service_->relationList().empty());
}

TEST_F(ReleaseTest, ALongerSecondFrameWaitsOneMore) {
    service_->Register(*owner_, handle_);
    engine::Destroy(*owner_);
    Step(1, 0.02);  // the destroy is swept at this frame's end
    Step(1, 0.02);  // first seen gone: 0.02 gathered
    Step(1, 0.05);  // 0.02 < 0.05: waits
    EXPECT_EQ(handle_->references(), 10);
    Step(1, 0.05);
    EXPECT_EQ(handle_->references(), 9);
}

// The same owner and handle may be registered twice, and each entry gives back its own reference.
// The null handle adds no release and leaves no entry behind.
TEST_F(ReleaseTest, TwoRegistrationsReleaseTwiceAndAnEmptyOneIsDropped) {
    service_->Register(*owner_, handle_);
    service_->Register(*owner_, handle_);
    service_->Register(*owner_, nullptr);
    engine::Destroy(*owner_);
    Step(3);
    EXPECT_EQ(handle_->references(), 8);
    EXPECT_TRUE(service_->relationList().empty());
}

TEST_F(ReleaseTest, ReleaseByOwnerIsByIdentityAndNullMeansGone) {
    engine::SceneObject& other = world_->CreateObject("Other");
    engine::SceneObject& gone = world_->CreateObject("Gone");
    service_->Register(*owner_, handle_);
    service_->Register(other, handle_);
    service_->Register(gone, handle_);
    // The immediate destroy makes this owner count as gone without a step, so the null call below
    // has exactly one entry to match.
    engine::DestroyImmediate(gone);
    service_->ReleaseAssetsByRefGO(*owner_);
    EXPECT_EQ(handle_->references(), 9);
    service_->ReleaseAssetsByRefGO(nullptr);
    EXPECT_EQ(handle_->references(), 8);
    // Owner's entry took the count from 10 to 9 and the destroyed owner's from 9 to 8; only the
    // entry of the living "Other" remains.
    EXPECT_EQ(service_->relationList().size(), 1u);
}

TEST_F(ReleaseTest, SceneMarkerIsRemadeAfterASceneChange) {
    Lum::ScenesRef* first = Lum::ScenesRef::Instance();
    // The marker object belongs to the current scene, so registering on it ties the handle to that
    // scene's lifetime.
    service_->Register(first->object(), handle_);
    engine::Scenes::RegisterBuiltIn("next", [](engine::Scene&) {});
    engine::Scenes::Load("next");
    Step(2);
    EXPECT_EQ(handle_->references(), 9);
    EXPECT_TRUE(world_->FindObject("ScenesRef"));
}

}  // namespace

namespace {

TEST_F(ReleaseTest, SpaceListsTheLiveHandles) {
    engine::InputSnapshot keys;
    keys.keys.push_back(engine::KeyCode::Space);
    engine::Input::SetSnapshot(keys);
    Step();
    // The empty snapshot lets go of the key for the second frame. The expected count of 1 shows
    // that the list is written once for the press.
    engine::Input::SetSnapshot({});
    Step();
    EXPECT_EQ(LogCount("=====inMemory: Default/A/one.txt | 10"), 1);
    // Input is static, so the snapshot must not leak into the next test.
    engine::Input::Reset();
}

}  // namespace
