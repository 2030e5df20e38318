#pragma once
// Shared set-up of the input and UI tests: a fresh World, default screen and platform, and a small
// overlay raycaster (rect hit in screen pixels, later in pre-order on top) so dispatch is tested apart
// from the real UI raycast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/all/register_types.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"

namespace uitest {

inline std::vector<engine::RaycastResult> OverlayHits(const engine::Vector2& p) {
    std::vector<engine::RaycastResult> hits;
    for (engine::Graphic* g : engine::World::Current().FindComponents<engine::Graphic>()) {
        engine::RectTransform* rect = g->rectTransform();
        if (!g->raycastTarget() || rect == nullptr || g->blockedByGroup()) continue;
        const auto c = rect->GetWorldCorners();
        if (p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y)
            hits.push_back({engine::Ref<engine::SceneObject>(g->object()), {}, p, engine::Vector3(p, 0)});
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// A graphic G of the given size whose pivot sits at `at` in its parent's rect (centred anchors).
template <typename G = engine::Image>
engine::SceneObject& MakeGraphic(engine::World& world, const std::string& name, engine::SceneObject& parent,
                                 engine::Vector2 size, engine::Vector2 at = {}) {
    engine::SceneObject& o = world.CreateObject(name, parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    o.AddComponent<G>();
    return o;
}

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        engine::RegisterTypes(engine::TypeRegistry::Global());
        savedRaycaster_ = engine::EventSystem::raycaster();
        engine::Screen::Reset();
        engine::Application::Reset();
        engine::Input::ResetMouseEmulation();
    }
    ~UiTest() override {
        engine::EventSystem::SetRaycaster(savedRaycaster_);
        engine::Application::Reset();
        engine::Input::ResetMouseEmulation();
    }

    void Step() { world.Step(1.0 / 60); }
    void Mouse(float x, float y, bool held) {
        engine::InputSnapshot s;
        s.mousePosition = {x, y};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Step();
    }
    void Touches(std::vector<engine::Touch> touches) {
        engine::InputSnapshot s;
        s.touches = std::move(touches);
        engine::Input::SetSnapshot(s);
        Step();
    }
    static engine::Touch T(int finger, float x, float y, engine::TouchPhase phase) {
        return engine::Touch{finger, {x, y}, phase, std::nullopt};
    }
    bool ConsoleHas(engine::LogLevel level, std::string_view text) {
        return world.console().Contains(level, text);
    }

    // An overlay canvas at scale 1 with a raycaster, and a rectangle child at (x, y) of size (w, h) in
    // screen pixels (lower-left corner).
    engine::SceneObject& Canvas() {
        if (canvas_ == nullptr) {
            canvas_ = &world.CreateObject("Canvas");
            canvas_->AddComponent<engine::RectTransform>();
            canvas_->AddComponent<engine::Canvas>();
            canvas_->AddComponent<engine::GraphicRaycaster>();
        }
        return *canvas_;
    }
    engine::SceneObject& Box(const std::string& name, engine::SceneObject& parent, float x, float y, float w,
                             float h) {
        engine::SceneObject& obj = world.CreateObject(name, parent);
        auto& rect = obj.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({w, h});
        const auto parentCorners = parent.GetComponent<engine::RectTransform>()->GetWorldCorners();
        rect.SetAnchoredPosition({x - parentCorners[0].x, y - parentCorners[0].y});
        obj.AddComponent<engine::Image>();
        return obj;
    }

    engine::World world;
    engine::SceneObject* canvas_ = nullptr;
    engine::EventSystem::Raycaster savedRaycaster_;
};

}  // namespace uitest
