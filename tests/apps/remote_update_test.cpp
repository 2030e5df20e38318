// The remote update end to end on the real packed content: the start-up road with the update window shown
// and "startCheckUpdate" sent, the version query answered by a scripted transport, the manifest and the
// files from a loopback server holding a changed copy of the content (packed, then described by the
// manifest writer). The bar runs to 100 %, the data folder holds the new set, "start" comes from the updated
// "Level" bundle, and a second run finds equal versions and enters the game at once.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/start_up_run.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/fs.h"
#include "engine/platform/http_client.h"
#include "engine/platform/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "framework/app/app_facade.h"
#include "framework/app/cmd_constant.h"
#include "framework/app/command.h"
#include "framework/app/facade.h"
#include "framework/app/mono_initer.h"
#include "framework/app/start_up_commands.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"
#include "framework/app/update_info.h"
#include "framework/app/update_view.h"
#include "framework/core/path_helper.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_task_transport.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"
#include "tests/support/raw_socket_server.h"
#include "tools/orvmeta/manifest_writer.h"
#include "tools/orvpack/packer.h"

namespace {

namespace fsys = std::filesystem;
using Names = std::vector<std::string>;

constexpr const char* kLevel = "AssetBundles/StandaloneWindows/level.orv";
constexpr const char* kUpdatedCamera = "Main Camera (updated)";

// <build>/tests/apps/apps_tests -> <build>, whose content build made the configuration database.
fsys::path BuildRoot() {
    return fsys::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

std::string Slurp(const fsys::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The road's "GameConfigRequest" as a game that updates first plays it: the update window, then the check.
class ShowUpdateWindowCommand : public Command {
  public:
    void Execute(const std::string&, const std::any&, const std::string&) override {
        Game::UIManager::Instance().ShowUI(UI::s_updateInfo,
                                           [](engine::SceneObject& window) { GameConfigRequestCommand().OnWindowLoaded(window); });
    }
};

class RemoteUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Nightbar::ResetProcessState();
        std::string output;
        // The installed content, with its packaged manifest (version 1), as the content build makes it.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(folder / "content"));
        fsys::create_directories(folder / "content/StreamingAssets/Settings");
        fsys::copy_file(BuildRoot() / "content/StreamingAssets/Settings/config.db",
                        folder / "content/StreamingAssets/Settings/config.db");
        ASSERT_TRUE(orvmeta::WriteManifest(folder / "content/StreamingAssets", 1,
                                           folder / "content/StreamingAssets/meta.json", output))
            << output;
        // The update set: the content with the start scene's camera renamed, packed and described (version 2).
        const fsys::path source = folder / "changed";
        fsys::copy(std::string(NIGHTBAR_SOURCE_DIR) + "/content", source, fsys::copy_options::recursive);
        const fsys::path scene = source / "bundles/level/start.scene";
        std::string text = Slurp(scene);
        const auto at = text.find("\"Main Camera\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 13, std::string("\"") + kUpdatedCamera + "\"");
        std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;
        orvpack::RegisterContentChecks();
        const orvpack::Result packed = orvpack::Pack(source.string(), folder / "changed_out");
        for (const auto& e : packed.errors) ADD_FAILURE() << e.Text();
        ASSERT_EQ(packed.exitCode, 0);
        cdn = fsys::path(folder / "cdn/res/feature_r0/android");
        fsys::create_directories(cdn.parent_path());
        fsys::copy(folder / "changed_out/StreamingAssets", cdn, fsys::copy_options::recursive);
        fsys::create_directories(cdn / "Settings");
        fsys::copy_file(folder / "content/StreamingAssets/Settings/config.db", cdn / "Settings/config.db",
                        fsys::copy_options::overwrite_existing);
        ASSERT_TRUE(orvmeta::WriteManifest(cdn.string(), 2, (cdn / "meta.json").string(), output)) << output;
        ASSERT_NE(Slurp(cdn / kLevel), Slurp(fsys::path(folder / "content/StreamingAssets") / kLevel));

        // A plain file server: the downloads accept a whole 200 for their range.
        server = std::make_unique<testsupport::RawSocketServer>([this](testsupport::RawConnection& c) {
            const std::string head = c.ReadRequest();
            const auto begin = head.find("GET /res/");
            const auto end = head.find(' ', begin + 4);
            const std::string name = begin == std::string::npos ? "" : head.substr(begin + 9, end - begin - 9);
            {
                std::lock_guard lock(guard);
                ++hits[name];
            }
            const fsys::path file = folder.path() + "/cdn/res/" + name;
            if (name.empty() || name.find("..") != std::string::npos || !fsys::is_regular_file(file)) {
                c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                return;
            }
            const std::string bytes = Slurp(file);
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) +
                   "\r\nConnection: close\r\n\r\n" + bytes);
        });
    }
    void TearDown() override {
        server.reset();
        world.reset();
        Nightbar::ResetProcessState();
    }

    // One run: the version service answers `serviceVersion`; frames until the game has entered "start".
    void Run(int serviceVersion) {
        world.reset();
        Nightbar::ResetProcessState();
        engine::Device::SetUniqueId("0123456789abcdef0123456789abcdef");
        auto clock = std::make_unique<engine::ManualClock>();
        clock->SetUtcNow(engine::FromUtcFields({2025, 6, 1, 10, 0, 0, 0}));
        world = std::make_unique<engine::World>(std::move(clock));
        engine::Application::SetQuitThreadPool(pool);
        notifications.clear();
        percents.clear();
        startLoaded = false;
        startCamera.clear();
        // The game start carries the run on from "start" into the bar; the road ends where "start" loads.
        engine::Scenes::onLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != "start") return;
            startLoaded = true;
            startCamera = engine::Camera::main() != nullptr ? engine::Camera::main()->object().name() : "";
        });
        Facade::SetObserver([this](const std::string& name) { notifications.push_back(name); });
        // Just before the facade's first notification: the road's config request shows the update window.
        MonoIniter::s_stepObserver = [](int, std::string_view name) {
            if (name != "SendStartUp") return;
            Facade& facade = Game::AppFacade::Instance();
            facade.RemoveCommand(CmdConstant::START_GAME_CONFIG_REQUEST);
            facade.RegisterCommand(CmdConstant::START_GAME_CONFIG_REQUEST, std::make_shared<ShowUpdateWindowCommand>());
        };
        auto fake = std::make_shared<Lum::FakeHttpTransport>();
        fake->SetReply(Game::UpdateInfo::VERSION_UPDATE_URL() + MonoIniter::GAMEKEY,
                       "{\"code\":200,\"data\":{\"id\":1,\"gamekey_id\":7,\"whitelist_show\":0,\"version\":" +
                           std::to_string(serviceVersion) +
                           ",\"pkg_url\":\"https://store.test/pkg\",\"meta_url\":\"" + server->Url("/res") +
                           "\",\"created_at\":\"x\"}}");
        fake->SetFallback(std::make_shared<Lum::HttpTaskTransport>());
        engine::HttpClientSettings::SetLoopbackOnly(true);
        ASSERT_TRUE(Nightbar::PrepareRun({folder / "content", folder / "data",
                                          engine::NetworkReachability::ReachableViaLocalAreaNetwork, fake}));
        // Each frame after the workers are done, so the frames count steps, not the machine's speed.
        for (int frame = 0; frame < 2000 && !Entered(); ++frame) {
            engine::ThreadPool::Global().WaitIdle();
            Nightbar::RunFrames(*world, 1);
            if (auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view); view && view->m_txt_jd)
                if (percents.empty() || percents.back() != view->m_txt_jd->text())
                    percents.push_back(view->m_txt_jd->text());
        }
        Nightbar::RunFrames(*world, 5);
    }
    bool Entered() const {
        return startLoaded &&
               std::find(notifications.begin(), notifications.end(), "enterGame") != notifications.end();
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(guard);
        return hits[name];
    }
    std::string DataFile(const std::string& name) const { return Slurp(Lum::PathHelper::DataPath() + name); }

    engine::testing::TempFolder folder;
    fsys::path cdn;
    engine::ThreadPool pool;
    std::unique_ptr<engine::World> world;
    Names notifications;
    bool startLoaded = false;
    std::string startCamera;  // the main camera's name when "start" was loaded
    std::vector<std::string> percents;
    std::mutex guard;
    std::map<std::string, int> hits;
    std::unique_ptr<testsupport::RawSocketServer> server;
};

TEST_F(RemoteUpdateTest, TheUpdateRunsToTheNewSetAndTheSecondRunEntersAtOnce) {
    Run(1);
    ASSERT_TRUE(Entered()) << ::testing::PrintToString(notifications);
    EXPECT_EQ(notifications, (Names{"AppFacade.StartUp", "GameConfigRequest", "startCheckUpdate",
                                    "checkUpdateFinish", "enterGame"}));
    // The bar: from 0 to 100 %, never back.
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), "100%") << ::testing::PrintToString(percents);
    for (std::size_t i = 1; i < percents.size(); ++i)
        EXPECT_LE(std::stoi(percents[i - 1]), std::stoi(percents[i])) << ::testing::PrintToString(percents);
    // The data folder holds the new set, and "start" came from it.
    EXPECT_EQ(DataFile("meta.json"), Slurp(cdn / "meta.json"));
    EXPECT_EQ(DataFile(kLevel), Slurp(cdn / kLevel));
    EXPECT_FALSE(fsys::exists(Lum::PathHelper::DownloadPath() + "commit.json"));
    EXPECT_EQ(startCamera, kUpdatedCamera);
    EXPECT_EQ(Hits(std::string("feature_r0/android/") + kLevel), 1);
    Nightbar::EndRun();

    // The service now says 2, as the data folder's manifest does: the manifests match, nothing is fetched.
    Run(2);
    ASSERT_TRUE(Entered()) << ::testing::PrintToString(notifications);
    EXPECT_EQ(notifications, (Names{"AppFacade.StartUp", "GameConfigRequest", "startCheckUpdate",
                                    "checkUpdateFinish", "enterGame"}));
    EXPECT_EQ(Hits(std::string("feature_r0/android/") + kLevel), 1);
    EXPECT_EQ(startCamera, kUpdatedCamera);
    Nightbar::EndRun();
}

}  // namespace
