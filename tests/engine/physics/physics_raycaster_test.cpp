// Pointer events on colliders: the physics raycaster's hits follow the UI's, by camera depth, and never
// count as UI.
#include "engine/physics/physics_raycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Logs the drag callbacks in the order they arrive and keeps the press camera, so a test can read
// both once the pointer is up. The camera is taken in OnBeginDrag only; the later callbacks leave
// it as it was.
struct DragProbe : engine::Component, engine::BeginDragHandler, engine::DragHandler, engine::EndDragHandler {
    std::vector<std::string> events;
    engine::Ref<engine::Camera> camera;
    void OnBeginDrag(engine::PointerEventData& d) override {
        events.push_back("begin");
        camera = d.pressEventCamera;
    }
    void OnDrag(engine::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { events.push_back("end"); }
};

class PhysicsRaycasterTest : public uitest::UiTest {
  protected:
    // The tests aim at (400, 300), the centre of this 800 x 600 screen. The camera keeps its
    // default pose, so the ray through that pixel runs along +z and meets cube at z 10, then back
    // at z 20. Changing the size or the camera pose means changing the pointer positions too.
    PhysicsRaycasterTest() {
        engine::Screen::SetSize(800, 600);
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::EventSystem::SetRaycaster(uitest::OverlayHits);
        engine::SceneObject& camObject = world.CreateObject("Main Camera");
        camera = &camObject.AddComponent<engine::Camera>();
        camObject.AddComponent<engine::PhysicsRaycaster>();
        cube = &world.CreateObject("cube");
        cube->transform().SetPosition({0, 0, 10});
        cube->AddComponent<engine::BoxCollider>();
        back = &world.CreateObject("back");
        back->transform().SetPosition({0, 0, 20});
        back->AddComponent<engine::BoxCollider>();
    }
    engine::Camera* camera = nullptr;
    engine::SceneObject* cube = nullptr;
    engine::SceneObject* back = nullptr;
};

TEST_F(PhysicsRaycasterTest, HitsFollowUiHitsNearestFirstAndAreNotUi) {
    auto* system = engine::EventSystem::current();
    std::vector<engine::RaycastResult> hits = system->RaycastAll({400, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), cube);
    EXPECT_EQ(hits[1].object.Get(), back);
    EXPECT_EQ(hits[0].camera.Get(), camera);
    // The box is one unit deep around z 10, so its near face lies at 10 - 0.5 = 9.5.
    EXPECT_NEAR(hits[0].worldPosition.z, 9.5f, 1e-4);

    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = uitest::MakeGraphic(world, "panel", canvas, {100, 100});
    hits = system->RaycastAll({400, 300});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object.Get(), &panel) << "the UI's hits come first";

    // With the panel inactive the two colliders are the only things left under the pointer, which
    // isolates the claim that they don't count as UI.
    panel.SetActive(false);
    Mouse(400, 300, false);
    EXPECT_FALSE(system->IsPointerOverUI(-1)) << "a collider is no UI";
    panel.SetActive(true);
    Mouse(400, 300, false);
    EXPECT_TRUE(system->IsPointerOverUI(-1));
}

TEST_F(PhysicsRaycasterTest, DragOnAColliderReachesItsHandlersWithTheCamera) {
    auto& probe = cube->AddComponent<DragProbe>();
    Mouse(400, 300, true);
    // This is the only movement, and the release below repeats its position, so exactly one drag
    // is expected between begin and end.
    Mouse(420, 300, true);
    Mouse(420, 300, false);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(probe.camera.Get(), camera);
}

TEST_F(PhysicsRaycasterTest, MaskDisabledCasterAndDepthOrder) {
    auto* caster = camera->GetComponent<engine::PhysicsRaycaster>();
    // The caster's mask leaves this layer out, so of the two boxes only back is still hit.
    cube->SetLayer(engine::Layers::kIgnoreRaycast);
    EXPECT_EQ(engine::PhysicsRaycaster::Raycast({400, 300}).size(), 1u);
    caster->SetEnabled(false);
    EXPECT_TRUE(engine::PhysicsRaycaster::Raycast({400, 300}).empty());
    caster->SetEnabled(true);

    engine::SceneObject& second = world.CreateObject("Second Camera");
    // Standing at z 15, this camera is past cube and sees only back. Cube is still on the ignored
    // layer for the first camera, so each camera adds one hit on back and the camera field tells
    // the two apart.
    second.transform().SetPosition({0, 0, 15});
    auto& secondCamera = second.AddComponent<engine::Camera>();
    secondCamera.depth = 5;
    second.AddComponent<engine::PhysicsRaycaster>();
    const auto hits = engine::PhysicsRaycaster::Raycast({400, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].camera.Get(), &secondCamera) << "higher depth first";
    EXPECT_EQ(hits[0].object.Get(), back);
}

}  // namespace
