#pragma once
// A World per test, with every class-wide framework state reset before and after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "framework/core/core_testing.h"

class CoreFixture : public ::testing::Test {
  protected:
    CoreFixture() {
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
        world = std::make_unique<engine::World>();
    }
    ~CoreFixture() override {
        world.reset();
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
    }

    void Step(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    class engine::Console& console() {
        return world->console();
    }

    std::unique_ptr<engine::World> world;
};
