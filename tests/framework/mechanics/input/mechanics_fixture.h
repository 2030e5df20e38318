#pragma once
// The shared set-up of the mechanics tests: a World with a top-down orthographic main camera at one world
// unit per 100 px over a 1000 x 1000 screen (pixel (500 + 100x, 500 + 100z) lies over world (x, 0, z)), the
// pointer driven by input snapshots (mouse on the desktop kind, touches on a phone kind), an overlay canvas
// with one image for the over-UI cases, and a thin ground box on a named layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/mechanics/input/register_types.h"

namespace mech_test {

inline constexpr float kTol = 1e-4f;
inline constexpr double kDt = 0.02;
inline constexpr int kGroundLayer = 12;

// The pixel over world (x, z) under the top-down camera.
inline engine::Vector2 Px(float x, float z) { return {500.0f + 100.0f * x, 500.0f + 100.0f * z}; }

inline void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, float tol = kTol,
                       const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

class MechanicsTest : public ::testing::Test {
  protected:
    MechanicsTest() {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterMechanicsInputTypes(engine::TypeRegistry::Global());
        engine::Application::Reset();
        engine::Input::ResetMouseEmulation();
        engine::Screen::SetSize(1000, 1000);
        engine::Layers::SetName(kGroundLayer, "Plane");
        engine::SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetTag(std::string(engine::Camera::kMainTag));
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
    }
    ~MechanicsTest() override {
        engine::Application::Reset();
        engine::Input::ResetMouseEmulation();
        engine::Screen::Reset();
    }

    void Step(double dt = kDt) { world.Step(dt); }
    void Steps(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // One frame of the mouse at a pixel, button 0 held or not.
    void Mouse(engine::Vector2 p, bool held, double dt = kDt) {
        engine::InputSnapshot s;
        s.mousePosition = p;
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Step(dt);
    }
    void Touches(std::vector<engine::Touch> touches, double dt = kDt) {
        engine::InputSnapshot s;
        s.touches = std::move(touches);
        engine::Input::SetSnapshot(s);
        Step(dt);
    }
    static engine::Touch T(int finger, engine::Vector2 p, engine::TouchPhase phase) {
        return engine::Touch{finger, p, phase, std::nullopt};
    }

    // An overlay canvas with one raycast image covering the screen's bottom 100 px; needs an event system.
    void AddUi() {
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject& bar = world.CreateObject("Bar", canvas);
        auto& rect = bar.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({1000, 100});
        rect.SetAnchoredPosition({0, 0});
        bar.AddComponent<engine::Image>();
    }

    // A thin ground box whose top face is at height `top`, on the "Plane" layer.
    engine::SceneObject& Ground(float top = 0.0f, float size = 100.0f) {
        engine::SceneObject& g = world.CreateObject("Ground");
        g.SetLayer(kGroundLayer);
        g.transform().SetPosition({0, top - 0.05f, 0});
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.size = {size, 0.1f, size};
        return g;
    }

    bool ConsoleHas(engine::LogLevel level, std::string_view text) { return world.console().Contains(level, text); }

    engine::World world;
    engine::Camera* camera = nullptr;
};

}  // namespace mech_test
