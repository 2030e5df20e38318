#pragma once
// The SDK layer's tests: the application fixture with the SDK types registered, the SDK layer's class-wide
// state reset, and every post caught by a fake transport.
#include <memory>
#include <string>

#include "engine/platform/device.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "game/sdk/game_sdk_testing.h"
#include "game/sdk/register_game_sdk_types.h"
#include "tests/framework/app/app_fixture.h"

class SdkFixture : public AppFixture {
  protected:
    SdkFixture() {
        GameSdkTesting::ResetAll();
        RegisterGameSdkTypes(engine::TypeRegistry::Global());
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
        engine::Device::SetUniqueId("dev-1");
    }
    ~SdkFixture() override {
        world.reset();
        GameSdkTesting::ResetAll();
        Lum::HttpDefaultRequest::ResetTransport();
        engine::Device::Reset();
    }
    // The pairs of the request at index, "key=value" in order.
    std::vector<std::string> Sent(std::size_t index = 0) const {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : fake->Requests().at(index).parameters) pairs.push_back(key + "=" + value);
        return pairs;
    }
    // The pairs before the six device pairs.
    std::vector<std::string> Record(std::size_t index = 0) const {
        std::vector<std::string> pairs = Sent(index);
        pairs.resize(pairs.size() >= 6 ? pairs.size() - 6 : 0);
        return pairs;
    }

    std::shared_ptr<Lum::FakeHttpTransport> fake;
};
