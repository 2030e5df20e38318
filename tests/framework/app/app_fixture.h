/*
 * Clears the static state before the types are registered and the World is built, and again after
 * the World is gone, so a test neither inherits state nor leaves any behind. Derived fixtures can
 * rely on a ready world in their constructors.
 */
#pragma once
// A World per test with the framework's class-wide state (core and application shell) reset around it, and
// the shell's types registered.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/network.h"
#include "engine/all/register_types.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "framework/app/app_testing.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/core/core_testing.h"

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        Reset();
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterAppTypes(engine::TypeRegistry::Global());
        world = std::make_unique<engine::World>();
    }
    ~AppFixture() override {
        // The World goes first, so objects torn down with it still find the static state that
        // Reset then clears.
        world.reset();
        Reset();
    }
    static void Reset() {
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
        AppTesting::ResetAll();
        engine::Application::Reset();
        engine::Network::Reset();
    }
    // Each frame advances by dt seconds; with zero frames nothing runs.
    void Step(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    class engine::Console& console() {
        return world->console();
    }

    std::unique_ptr<engine::World> world;
};
