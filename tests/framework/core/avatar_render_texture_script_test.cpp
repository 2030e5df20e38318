// A model shown in a UI raw image through an off-screen camera.
#include "framework/core/avatar_render_texture_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "framework/core/event_trigger_listener.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using engine::Vector3;

// Builds the image, the off-screen set and the model for each test. The members point to the
// latest objects from Make; a second call overwrites them while the earlier objects stay in the
// world.
class AvatarTest : public CoreFixture {
  protected:
    // Input is static; resetting it in the destructor also covers a test that an ASSERT ended
    // early.
    ~AvatarTest() override { engine::Input::Reset(); }

    // A raw image of w x h, the off-screen set with its camera and mount point, and a model.
    AvatarRenderTextureScript& Make(float w = 400, float h = 300, bool camera = true, bool container = true) {
        portrait = &world->CreateObject("portrait");
        auto& rect = portrait->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({w, h});
        portrait->AddComponent<engine::RawImage>();
        studio = &world->CreateObject("studio");
        // The script finds the camera and the mount point by these exact object names, so they
        // must match the ones in its error messages.
        engine::SceneObject& eye = world->CreateObject("RenderTextureCamera", &studio->transform());
        if (camera) eye.AddComponent<engine::Camera>();
        if (container) world->CreateObject("Container", &studio->transform());
        model = &world->CreateObject("model");
        // Position and scale start away from their defaults, so that the zero position and unit
        // scale expected after mounting prove a real reset.
        model->transform().SetPosition({5, 5, 5});
        model->transform().SetLocalScale({2, 2, 2});
        // The script's fields are filled after it is added, so they must be set before the first
        // Step, which runs its set-up.
        auto& avatar = portrait->AddComponent<AvatarRenderTextureScript>();
        avatar.AvatarRenderGO = *studio;
        avatar.ModelGO = *model;
        return avatar;
    }
    static void Touch(float x, engine::TouchPhase phase) {
        engine::InputSnapshot s;
        // A single finger at a fixed height; only x and the phase vary between calls.
        s.touches.push_back({.fingerId = 0, .position = {x, 100}, .phase = phase, .deltaPosition = {}});
        engine::Input::SetSnapshot(s);
    }

    engine::SceneObject* portrait = nullptr;
    engine::SceneObject* studio = nullptr;
    engine::SceneObject* model = nullptr;
};

TEST_F(AvatarTest, TheTextureIsTheImagePlusAQuarterOfTheWidthOnBothSides) {
    auto& avatar = Make(400, 300);
    Step();
    engine::RenderTexture* texture = avatar.m_renderTexture.Get();
    ASSERT_NE(texture, nullptr);
    // 400 + 400 / 4 = 500 for the width, and 300 + 400 / 4 = 400 for the height.
    EXPECT_EQ(texture->width(), 500);
    EXPECT_EQ(texture->height(), 400) << "the height's margin is a quarter of the width";
    EXPECT_EQ(texture->depth, 16);
    EXPECT_EQ(texture->antiAliasing, 1);
    EXPECT_EQ(avatar.m_camera->targetTexture.Get(), texture);
    EXPECT_EQ(portrait->GetComponent<engine::RawImage>()->texture(), texture);
    // The model sits on the mount point with a zero local pose.
    EXPECT_EQ(model->transform().parent(), studio->transform().Find("Container"));
    EXPECT_TRUE(model->transform().localPosition() == Vector3());
    EXPECT_TRUE(model->transform().localScale() == Vector3(1, 1, 1));

    // Fractions are dropped before the margin is added: 401.9 becomes 401 and its quarter 100,
    // giving 501, whereas adding first would give 502.375. The height is 10 + 100 = 110.
    auto& odd = Make(401.9f, 10.5f);
    Step();
    EXPECT_EQ(odd.m_renderTexture->width(), 401 + 100);
    EXPECT_EQ(odd.m_renderTexture->height(), 10 + 100);
}

TEST_F(AvatarTest, MissingPiecesAreReportedAndStopTheSetUp) {
    // Each case takes away exactly one piece, so the expected message can be put down to that
    // piece alone.
    struct Case {
        const char* error;
        bool rawImage, set, camera, container;
    };
    const std::vector<Case> cases = {
        {"脚本需要挂在RawImage组件下面！！！", false, true, true, true},
        {"需要投影的场景为空！！！", true, false, true, true},
        {"投影的场景里找不到相机,相机对象必须命名位[RenderTextureCamera]", true, true, false, true},
        {"找不到模型挂载的节点,相机对象必须命名位[Container]", true, true, true, false},
    };
    for (const Case& c : cases) {
        auto& avatar = Make(400, 300, c.camera, c.container);
        // The image is removed at once, before the first Step, so the script's set-up already
        // finds it missing.
        if (!c.rawImage) engine::DestroyImmediate(*portrait->GetComponent<engine::RawImage>());
        if (!c.set) avatar.AvatarRenderGO = nullptr;
        Step();
        EXPECT_EQ(console().Count(engine::LogLevel::Error, c.error), 1u) << c.error;
        // An unparented model shows that set-up stopped before mounting it.
        EXPECT_EQ(model->transform().parent(), nullptr) << c.error;
    }
}

TEST_F(AvatarTest, ADragTurnsTheModelByAtMostFiftyPixelsAStep) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    auto& avatar = Make();
    Step();
    Touch(100, engine::TouchPhase::Began);
    Step();
    // The press records the finger's x, 100, as the start from which the next movement is
    // measured.
    EventTriggerListener::Get(*portrait).onDown.Invoke(*portrait);  // the press on the image
    EXPECT_TRUE(avatar.m_Click);
    EXPECT_EQ(avatar.m_LastX, 100.0f);
    // The 200 pixels are cut to 50. Without the limit the turn would be 200 x 30 x 0.02 = 120
    // degrees and the angle 60 instead of 150.
    Touch(300, engine::TouchPhase::Moved);  // 200 px at once
    Step();
    // A resting finger adds no movement, so three more steps must leave the angle alone.
    Touch(300, engine::TouchPhase::Stationary);
    Step(3);
    // 180 + 50 x -30 x 0.02
    EXPECT_NEAR(avatar.mX, 150.0f, 1e-4f);
    EXPECT_NEAR(model->transform().eulerAngles().y, 150.0f, 1e-3f);

    EventTriggerListener::Get(*portrait).onUp.Invoke(*portrait);
    Touch(500, engine::TouchPhase::Moved);
    Step(2);
    EXPECT_NEAR(avatar.mX, 150.0f, 1e-4f) << "released: no turn";
}

TEST_F(AvatarTest, TheClickHandsOverTheModelAndDisposeTearsDown) {
    auto& avatar = Make();
    std::vector<std::string> clicked;
    // The callback stores names, so the list shows which model was mounted at each click.
    avatar.ClickCallBack = [&](engine::SceneObject& go) { clicked.push_back(go.name()); };
    Step();
    EventTriggerListener::Get(*portrait).onClick.Invoke(*portrait);
    EXPECT_EQ(clicked, std::vector<std::string>{"model"});

    engine::SceneObject& next = world->CreateObject("next");
    // The callback is not set again here; the second click must reach the same one with the new
    // model.
    avatar.ResetModle(&next);
    Step();
    EXPECT_EQ(next.transform().parent(), studio->transform().Find("Container"));
    EventTriggerListener::Get(*portrait).onClick.Invoke(*portrait);
    EXPECT_EQ(clicked, (std::vector<std::string>{"model", "next"}));

    // These references are taken before Dispose so that the texture and the set can still be asked
    // about afterwards. A reference compares equal to null once its object is destroyed.
    const engine::Ref<engine::RenderTexture> texture = avatar.m_renderTexture;
    const engine::Ref<engine::SceneObject> set(*studio);
    avatar.Dispose();
    // The script component is destroyed by the end of this step, so avatar must not be used after
    // it.
    Step();
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(portrait->GetComponent<AvatarRenderTextureScript>(), nullptr);
    EventTriggerListener::Get(*portrait).onClick.Invoke(*portrait);  // the relay outlives the script
    EXPECT_EQ(clicked.size(), 2u);
}

}  // namespace
