#pragma once
// A World per test, with every class-wide framework state (core and application shell) reset around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/console.h"
#include "engine/network.h"
#include "engine/world.h"
#include "framework/app/app_testing.h"
#include "framework/core/core_testing.h"

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        Reset();
        world = std::make_unique<engine::World>();
    }
    ~AppFixture() override {
        world.reset();
        Reset();
    }
    static void Reset() {
        Lum::CoreTesting::ResetAll();
        AppTesting::ResetAll();
        engine::Application::Reset();
        engine::Network::Reset();
    }
    void Step(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    class engine::Console& console() { return world->console(); }

    std::unique_ptr<engine::World> world;
};
