#pragma once
// A World per test with the framework's class-wide state, the HTTP transport and the update centre reset.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "framework/net/update_center.h"

class NetFixture : public ::testing::Test {
  protected:
    NetFixture() {
        Reset();
        world = std::make_unique<engine::World>();
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
    }
    ~NetFixture() override {
        world.reset();
        Reset();
    }
    static void Reset() {
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingleton<Lum::UpdateCenter>();
        Lum::HttpDefaultRequest::ResetTransport();
        engine::Application::Reset();
        engine::Network::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.02);
    }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<Lum::FakeHttpTransport> fake;
};
