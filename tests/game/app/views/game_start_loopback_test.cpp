// The advertising pacing request of the game start through a real HTTP client to a loopback service.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/http_client.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/network.h"
#include "engine/platform/preferences.h"
#include "engine/platform/thread_pool.h"
#include "framework/app/mono_initer.h"
#include "framework/app/service_origin.h"
#include "framework/net/http_default_request.h"
#include "framework/net/http_task_transport.h"
#include "game/app/game_data.h"
#include "game/app/switch_manager.h"
#include "game/app/views/game_start.h"
#include "game/sdk/ad_sdk.h"
#include "game/sdk/game_sdk_testing.h"
#include "game/sdk/sdk_center.h"
#include "tests/framework/app/app_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

// Sets up process-wide state, from the preference store to the transport and the service address,
// and puts it back in the destructor so that later tests do not inherit it.
class GameStartLoopbackTest : public AppFixture {
  protected:
    GameStartLoopbackTest() {
        GameSdkTesting::ResetAll();
        GameData::ResetForTests();
        SwitchManagerTesting::Reset();
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::HttpClientSettings::SetLoopbackOnly(true);
        // Reachability is fixed, so the result does not depend on the network of the machine
        // running the test.
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
    }
    ~GameStartLoopbackTest() override {
        // Requests still on the pool finish first; a worker could otherwise reach the world or the
        // transport while they are being taken down.
        engine::ThreadPool::Global().WaitIdle();
        world.reset();
        GameSdkTesting::ResetAll();
        GameData::ResetForTests();
        SwitchManagerTesting::Reset();
        engine::Preferences::Install(nullptr);
        engine::HttpClientSettings::Reset();
        Lum::HttpDefaultRequest::ResetTransport();
        ServiceOrigin::Reset();
    }
};

TEST_F(GameStartLoopbackTest, ThePacingReplySetsTheAdvertisingManager) {
    testsupport::LoopbackHttpServer service;
    // The handler runs on a thread of the service, so the key it stores is read and written under
    // this lock.
    std::mutex lock;
    std::string gamekey;
    service.http().Get("/api/game/gamekey/ad", [&](const httplib::Request& request, httplib::Response& res) {
        std::lock_guard<std::mutex> guard(lock);
        gamekey = request.get_param_value("gamekey");
        res.set_content(R"({"code":200,"msg":"","data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})",
                        "application/json");
    });
    service.Start();
    // The address is known once the service has started, and it must be set before EnterGame sends
    // the request.
    ServiceOrigin::Set(service.Url(""));
    AdManager* manager = nullptr;
    {
        engine::BuildScope scope(*world);
        engine::SceneObject& root = world->CreateObject("SdkCenter");
        manager = &world->CreateObject("AdManager", &root.transform()).AddComponent<AdManager>();
        manager->adSdk = engine::Ref<AdSdk>(&world->CreateObject("Adapter").AddComponent<AdSdk>());
        root.AddComponent<SdkCenter>().adMgr = engine::Ref<AdManager>(manager);
    }
    engine::SceneObject& obj = world->CreateObject("GameStart");
    obj.SetActive(false);  // only its entry runs here
    Game::GameStart& start = obj.AddComponent<Game::GameStart>();
    // With VALID at 0 the entry loads no level but still sends the pacing request.
    SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    start.EnterGame();
    // Each round lets the pool finish its work and then runs a frame in which the reply can reach
    // the manager. The loop ends as soon as startLv is 3, and after 50 rounds at the latest, so a
    // lost reply fails the checks below instead of hanging.
    for (int i = 0; i < 50 && manager->startLv != 3; ++i) {
        engine::ThreadPool::Global().WaitIdle();
        Step();
    }
    EXPECT_EQ(manager->startLv, 3);
    EXPECT_EQ(manager->interstitialNum, 2);
    // The reply's whole number 30 ends up in a float field.
    EXPECT_FLOAT_EQ(manager->interstitialTime, 30.0f);
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(gamekey, MonoIniter::GAMEKEY);
}

}  // namespace
