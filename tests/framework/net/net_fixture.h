#pragma once
// A World per test with the framework's class-wide state, the HTTP transport, the platform HTTP client and
// the update centre reset. The client only reaches loopback hosts, and the network reads as reachable only
// where a test says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/core_testing.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_data_task.h"
#include "framework/net/http_default_request.h"
#include "framework/net/update_center.h"

class NetFixture : public ::testing::Test {
  protected:
    NetFixture() {
        Reset();
        engine::HttpClientSettings::SetLoopbackOnly(true);
        world = std::make_unique<engine::World>();
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
    }
    ~NetFixture() override {
        engine::ThreadPool::Global().WaitIdle();
        world.reset();
        Reset();
    }
    static void Reset() {
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingleton<Lum::UpdateCenter>();
        Lum::HttpDefaultRequest::ResetTransport();
        Lum::HttpDataTask::ResetMaxReplyBytes();
        engine::HttpClientSettings::Reset();
        engine::Application::Reset();
        engine::Network::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.02);
    }
    // Lets the workers finish and the run loop deliver, until done() or a bound of rounds.
    void Settle(const std::function<bool()>& done, int rounds = 20) {
        for (int i = 0; i < rounds && !done(); ++i) {
            engine::ThreadPool::Global().WaitIdle();
            Step();
        }
    }
    static void Online() {
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<Lum::FakeHttpTransport> fake;
};
