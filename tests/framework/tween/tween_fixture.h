#pragma once
// A World per test, the tween engine initialised with small lists, every class-wide state reset around.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_testing.h"

class TweenFixture : public ::testing::Test {
  protected:
    TweenFixture() {
        Lum::CoreTesting::ResetAll();
        Lum::TweenTesting::ResetAll();
        engine::Application::Reset();
        world = std::make_unique<engine::World>();
    }
    ~TweenFixture() override {
        world.reset();
        Lum::TweenTesting::ResetAll();
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
    }

    void Init(int update = 50, int fixed = 50, int late = 50) {
        Lum::CustomTween::Init(update, fixed, late, false);
    }
    // Frames of dt seconds; the fixed step is 0.02 s by default.
    void Step(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    class engine::Console& console() {
        return world->console();
    }
    static const Lum::TweenList& UpdateList() { return Lum::CustomTween::List(Lum::TweenType::Update); }

    std::unique_ptr<engine::World> world;
};
