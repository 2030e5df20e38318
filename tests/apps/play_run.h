#pragma once
// Whole runs of the game on the real packed content in a temporary folder, with fixed device facts, a
// fixed date, offline requests that fail at once, and a fixed seed: the start-up road, the game start and
// the bar. Runs on the same data folder continue the saved game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/nightbar/start_up/start_up_run.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/thread_pool.h"
#include "engine/scene/scenes.h"
#include "framework/net/i_http_transport.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

// The device facts every whole run of the tests plays on.
inline void FixDeviceFacts() {
    engine::Device::SetGraphicsDeviceVendorId(4318);
    engine::Device::SetProcessorCount(8);
    engine::Device::SetSystemMemorySize(8192);
    engine::Device::SetLanguage(engine::SystemLanguage::English);
    engine::Device::SetUniqueId("0123456789abcdef0123456789abcdef");
}

class PlayRunTest : public ::testing::Test {
  protected:
    using Names = std::vector<std::string>;

    void SetUp() override {
        Nightbar::ResetProcessState();
        ASSERT_NO_FATAL_FAILURE(PackRealContent(folder / "content"));
        const std::filesystem::path build =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
        const std::string source = std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/";
        const std::string command = (build / "tools/configdb/configdb").string() + " --out " +
                                    (folder / "content/StreamingAssets/Settings/config.db") + " " +
                                    source + "schema.sql " + source + "data.sql > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
    void TearDown() override {
        world.reset();
        Nightbar::ResetProcessState();
    }

    // A new run in a new World on the data folder `data` (kept between runs); nothing is stepped yet.
    void Start(std::uint32_t seed = 5489, const std::string& data = "data") {
        world.reset();
        Nightbar::ResetProcessState();
        FixDeviceFacts();
        auto clock = std::make_unique<engine::ManualClock>();
        clock->SetUtcNow(engine::FromUtcFields({2025, 6, 1, 10, 0, 0, 0}));
        world = std::make_unique<engine::World>(std::move(clock));
        world->random().Seed(seed);
        engine::Application::SetQuitThreadPool(pool);
        scenesLoaded.clear();
        engine::Scenes::onLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
            scenesLoaded.push_back(scene.name());
            if (onSceneLoaded) onSceneLoaded(scene.name());
        });
        engine::HttpClientSettings::SetLoopbackOnly(true);
        ASSERT_TRUE(Nightbar::PrepareRun({folder / "content", folder / data,
                                          engine::NetworkReachability::NotReachable,
                                          std::make_shared<Lum::NoHttpTransport>()}));
    }
    // Steps frames until `done` holds or `seconds` more of game time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = world->time().unscaledTime() + seconds;
        while (!done()) {
            if (world->time().unscaledTime() >= end) return false;
            world->Step(Nightbar::FrameDt());
        }
        return true;
    }
    // Steps until `count` scenes named `name` have loaded in this run.
    bool RunUntilLoaded(const std::string& name, std::size_t count = 1, double seconds = 10) {
        return RunUntil([&] { return std::count(scenesLoaded.begin(), scenesLoaded.end(), name) >=
                                     static_cast<std::ptrdiff_t>(count); },
                        seconds);
    }
    Names Errors() const {
        Names out;
        for (const auto& line : world->console().Lines(engine::LogLevel::Error)) out.push_back(line.text);
        return out;
    }
    std::size_t Count(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& line : world->console().Lines())
            n += line.text.find(text) != std::string::npos;
        return n;
    }

    engine::testing::TempFolder folder;
    engine::ThreadPool pool;
    std::unique_ptr<engine::World> world;
    Names scenesLoaded;
    std::function<void(const std::string&)> onSceneLoaded;
};
