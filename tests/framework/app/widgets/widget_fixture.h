#pragma once
// The widgets on the real UI root (packed content, the "UIRoot" template with its event system): a
// 750 x 1334 screen (scale factor 1), 0.01 s frames and fixed steps, and pointer gestures at screen points
// as the mouse (Desktop) or as one finger (Android), through the engine's real dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/widgets/register_widget_types.h"
#include "tests/framework/app/ui_fixture.h"

class WidgetFixture : public UIFixture {
  protected:
    static constexpr double kDt = 0.01;

    WidgetFixture() {
        Lum::RegisterWidgetTypes(engine::TypeRegistry::Global());
        engine::Screen::SetSize(750, 1334);
        engine::Time().SetFixedDeltaTime(static_cast<float>(kDt));
        engine::Input::ResetMouseEmulation();
        Frames(1);
    }
    ~WidgetFixture() override {
        for (auto& asset : assets_) world->ReleaseOwned(*asset);
        engine::Input::ResetMouseEmulation();
    }

    // A sprite (or any run-time asset) the World can hand Refs to, kept for the test.
    template <typename A = engine::Sprite, typename... Args>
    A* NewAsset(Args&&... args) {
        auto asset = std::make_unique<A>(std::forward<Args>(args)...);
        A* raw = asset.get();
        world->RegisterOwned(*raw);
        assets_.push_back(std::move(asset));
        return raw;
    }
    engine::Sprite* NewSprite(const std::string& name, float w, float h) {
        return NewAsset<engine::Sprite>(name, nullptr, engine::Rect(0, 0, w, h));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kDt);
    }
    // Frames covering `seconds`.
    void Wait(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // A UI element of `size` centred `at` canvas units from the middle of the "MidLayer" (or `parent`).
    template <typename G = engine::Image>
    engine::SceneObject& Element(const std::string& name, engine::Vector2 size, engine::Vector2 at = {},
                                 engine::SceneObject* parent = nullptr) {
        engine::Transform* layer = parent != nullptr ? &parent->transform() : Layer("MidLayer");
        engine::SceneObject& o = world->CreateObject(name, layer->object());
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        o.AddComponent<G>();
        return o;
    }
    // The screen point of a canvas point (the middle of the screen is 0, 0).
    static engine::Vector2 ScreenAt(engine::Vector2 canvas) { return {375 + canvas.x, 667 + canvas.y}; }

    void Pointer(engine::Vector2 screen, bool held) {
        engine::InputSnapshot s;
        if (touch_) {
            engine::TouchPhase phase = engine::TouchPhase::Stationary;
            if (held && !held_) phase = engine::TouchPhase::Began;
            else if (held && screen != last_) phase = engine::TouchPhase::Moved;
            else if (!held && held_) phase = engine::TouchPhase::Ended;
            if (held || held_) s.touches.push_back(engine::Touch{0, screen, phase, std::nullopt});
        } else {
            s.mousePosition = screen;
            s.mouseButtons[0] = held;
        }
        held_ = held;
        last_ = screen;
        engine::Input::SetSnapshot(s);
        Frames(1);
    }
    void Press(engine::Vector2 canvas) { Pointer(ScreenAt(canvas), true); }
    void MoveTo(engine::Vector2 canvas) { Pointer(ScreenAt(canvas), held_); }
    void Release() { Pointer(last_, false); }
    void Click(engine::Vector2 canvas) {
        Press(canvas);
        Release();
    }
    // Pointers as one finger of a phone (exits follow every release).
    void UseTouch() {
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Input::SetMouseEmulation(false);
        touch_ = true;
    }

    std::vector<std::unique_ptr<engine::Object>> assets_;
    bool touch_ = false;
    bool held_ = false;
    engine::Vector2 last_;
};
