// The version check (replies, the package address, analytics on a stepped clock), the manifest address per
// platform, and the update window's mediator on the real template: the bar, failures, the reload and the
// unbinding.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/platform/application.h"
#include "engine/platform/thread_pool.h"
#include "framework/app/app_facade.h"
#include "framework/app/app_hooks.h"
#include "framework/app/request_core.h"
#include "framework/app/ui.h"
#include "framework/app/update_info.h"
#include "framework/app/update_mediator.h"
#include "framework/app/update_view.h"
#include "framework/app/version_update_model.h"
#include "framework/app/version_update_proxy.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/error_domain.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "framework/net/update_center.h"
#include "framework/net/update_data_entity.h"
#include "ui_fixture.h"

namespace {

namespace fsys = std::filesystem;
using engine::LogLevel;

// One analytics call reduced to what the tests compare. The -1 defaults survive in a bare report,
// so they can't be mistaken for a measured time or a result code.
struct Report {
    double ms = -1;
    int code = -1;
    bool bare = false;  // reported without arguments
};

// Replaces the edges of the update flow so a test can drive it and read the results back: the
// install and streaming folders lie in a temporary folder, HTTP goes to a fake transport, and
// notifications and both analytics hooks append to vectors. Tests then act through `proxy` or an
// opened window and compare those vectors.
class VersionUpdateTest : public UIFixture {
  protected:
    VersionUpdateTest() {
        engine::Application::SetDataPath(folder / "install");
        engine::Application::SetStreamingAssetsPath(folder / "streaming");
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(BundleFolder(), true);
        // std::ofstream creates a file but no missing parent folder, so without this LocalVersion
        // would write nothing and raise no error.
        fsys::create_directories(Lum::PathHelper::DataPath());
        // The UpdateCenter is a singleton that keeps its step and update list. It is reset here
        // and again in the destructor so no test starts from another's state.
        Lum::CoreTesting::ResetSingleton<Lum::UpdateCenter>();
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
        Facade::SetObserver([this](const std::string& name) { sent.push_back(name); });
        AppHooks::Get().versionUpdateProxy = [this](const AppHooks::AnalysisArgs& args) { Record(args); };
        AppHooks::Get().updateBaseMediator = [this](const AppHooks::AnalysisArgs& args) { mediatorReports.push_back(args); };
        proxy = std::dynamic_pointer_cast<Game::VersionUpdateProxy>(
            Game::AppFacade::Instance().RetrieveProxy(Game::VersionUpdateProxy::NAME));
    }
    // The body runs before the members are destroyed, so the transport and the UpdateCenter are
    // reset while `folder` and `fake` still exist.
    ~VersionUpdateTest() override {
        Lum::HttpDefaultRequest::ResetTransport();
        Lum::CoreTesting::ResetSingleton<Lum::UpdateCenter>();
    }
    // any_cast needs the exact stored type: a time sent as float or int instead of double would
    // throw std::bad_any_cast rather than be converted.
    void Record(const AppHooks::AnalysisArgs& args) {
        Report r;
        if (!args) {
            r.bare = true;
        } else {
            r.ms = std::any_cast<double>(args->at("parama"));
            r.code = std::any_cast<int>(args->at("paramb"));
        }
        reports.push_back(r);
    }
    // A cast to a reference can't give null: if the world ran on another kind of clock, this would
    // throw std::bad_cast.
    engine::ManualClock& clock() { return dynamic_cast<engine::ManualClock&>(world->clock()); }
    // Writes the installed manifest that the check compares with the reply; LocalVersion(2) gives
    // {"version":2,"files":{}}. Each call truncates the old file, and the temporary stream closes
    // at the end of the statement, so the text is on disk before the next line runs.
    void LocalVersion(int version) {
        std::ofstream(Lum::PathHelper::DataPath() + "meta.json") << "{\"version\":" << version << ",\"files\":{}}";
    }
    // The notifications among "enterGame" and "checkUpdateFinish".
    std::vector<std::string> Outcome() const {
        // Order and repeats are kept, so entering the game twice would fail a comparison with a
        // single "enterGame".
        std::vector<std::string> out;
        for (const std::string& n : sent)
            if (n == "enterGame" || n == "checkUpdateFinish") out.push_back(n);
        return out;
    }
    // Shows the update window, then looks its mediator up by name. The result is null if no
    // UpdateMediator is registered under that name, so callers assert before using it.
    std::shared_ptr<UpdateMediator> OpenWindow() {
        ui().ShowUI(UI::s_updateInfo);
        return std::dynamic_pointer_cast<UpdateMediator>(
            Game::AppFacade::Instance().RetrieveMediator(UpdateMediator::NameMediator));
    }
    static std::string Percent() {
        auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view);
        return view && view->m_txt_jd ? view->m_txt_jd->text() : "<none>";
    }
    // The -1 for a missing view or image can't equal the fill of 1 that a full bar is checked
    // against.
    static float Fill() {
        auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view);
        return view && view->m_img_fr_light ? view->m_img_fr_light->fillAmount() : -1.0f;
    }
    // The type inside `body` matters to whoever unpacks it: a bare literal would be stored as
    // const char*, which is why callers wrap text in std::string.
    static void Pub(const char* name, std::any body) { Lum::CrossCtxEvtManager::PubEvt(name, body); }

    engine::testing::TempFolder folder;
    std::shared_ptr<Lum::FakeHttpTransport> fake;
    std::shared_ptr<Game::VersionUpdateProxy> proxy;
    std::vector<std::string> sent;
    std::vector<Report> reports;
    std::vector<AppHooks::AnalysisArgs> mediatorReports;
};

// Each row plays one whole check: write the local version, set the reply, connect, step, then
// compare notifications, opened addresses and the reported code. With a remote version of 2, local
// 1 opens the package address and sends no outcome, local 2 finishes the check, and local 3 enters
// the game.
TEST_F(VersionUpdateTest, TheReplyDecidesBetweenThePackageTheUpdateAndTheGame) {
    struct Case {
        const char* what;
        int local;
        std::string reply;  // "" for a transport error
        std::vector<std::string> outcome;
        bool opens;
        int code;
    };
    // `code` is pasted in as raw JSON, so a row chooses its type: "\"200\"" produces a string and
    // "200" a number. Both must be accepted.
    const auto reply = [](const std::string& code, int version) {
        return "{\"code\":" + code + ",\"data\":{\"id\":1,\"gamekey_id\":7,\"whitelist_show\":0,\"version\":" +
               std::to_string(version) +
               ",\"pkg_url\":\"https://store/pkg\",\"meta_url\":\"https://cdn/res\",\"created_at\":\"x\"}}";
    };
    // Code 4 covers more than unreadable text. The "no data" reply has a valid code, and the model
    // test below shows that `data` may be absent, yet the check still falls back to entering the
    // game.
    const std::vector<Case> cases = {
        {"error", 1, "", {"enterGame"}, false, 5},
        {"text 200, local below", 1, reply("\"200\"", 2), {}, true, 1},
        {"number 200, local below", 1, reply("200", 2), {}, true, 1},
        {"200, equal", 2, reply("200", 2), {"checkUpdateFinish"}, false, 2},
        {"200, local above", 3, reply("\"200\"", 2), {"enterGame"}, false, 3},
        {"500", 1, reply("500", 2), {"enterGame"}, false, 4},
        {"not JSON", 1, "<html>", {"enterGame"}, false, 4},
        {"no data", 1, "{\"code\":200}", {"enterGame"}, false, 4},
        {"wrong types", 1, "{\"code\":200,\"data\":{\"version\":\"2\"}}", {"enterGame"}, false, 4},
    };
    // All rows share this address, so the replies set later have to replace the error stored by
    // the first row.
    const std::string url = Game::UpdateInfo::VERSION_UPDATE_URL() + Game::RequestCore::REQUEST_GAMEKEY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        reports.clear();
        LocalVersion(c.local);
        if (c.reply.empty())
            fake->SetError(url, Lum::Error());
        else
            fake->SetReply(url, c.reply);
        // The list of opened addresses grows across rows, so each row compares against the count
        // it started with.
        const std::size_t opened = engine::Application::openedUrls().size();
        clock().SetUtcNow(engine::UtcTime(std::chrono::milliseconds(1'000'000)));
        proxy->ConnectToServer();
        EXPECT_EQ(proxy->m_RequestUrl, url);
        // The clock moves after the request and before the steps that deliver the reply, so the
        // reported time is exactly 1'001'500 - 1'000'000 = 1500 ms.
        clock().SetUtcNow(engine::UtcTime(std::chrono::milliseconds(1'001'500)));
        Step(3, 0.0);
        EXPECT_EQ(Outcome(), c.outcome);
        EXPECT_EQ(engine::Application::openedUrls().size(), opened + (c.opens ? 1 : 0));
        if (c.opens) {
            EXPECT_EQ(engine::Application::openedUrls().back(), "https://store/pkg");
        }
        // One bare report marks the start of the check and a second carries the result. This must
        // be an ASSERT because both entries are indexed below.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_TRUE(reports[0].bare);
        EXPECT_EQ(reports[1].code, c.code);
        EXPECT_DOUBLE_EQ(reports[1].ms, 1500.0);
    }
    EXPECT_EQ(fake->Requests().front().url, url);
    // The last three replies contain no gamekey_id, so the 7 comes from an earlier row: an
    // unusable reply must leave the stored data alone.
    EXPECT_EQ(proxy->VersionData().data.gamekey_id, 7);
}

// The address is meta_url, then "/feature_r0/", a platform folder and "/meta.json". Desktop has no
// folder of its own and shares the android one.
TEST_F(VersionUpdateTest, TheManifestAddressFollowsThePlatform) {
    struct Case {
        engine::PlatformKind kind;
        const char* url;
    };
    for (const Case& c : {Case{engine::PlatformKind::Android, "https://cdn/res/feature_r0/android/meta.json"},
                          Case{engine::PlatformKind::iOS, "https://cdn/res/feature_r0/iOS/meta.json"},
                          Case{engine::PlatformKind::Desktop, "https://cdn/res/feature_r0/android/meta.json"}}) {
        engine::Application::SetPlatform(c.kind);
        // Set directly, in place of a version reply, so that only the building of the address is
        // tested.
        proxy->m_VersionData.data.meta_url = "https://cdn/res";
        proxy->ConnectToServerByVersion();
        EXPECT_EQ(Lum::UpdateCenter::Instance()->CheckData().GetUpdateUrl(), c.url);
        EXPECT_EQ(Lum::UpdateCenter::Instance()->Step(), Lum::EnumUpdateStep::kCheckStep);
        // Nothing is stepped in this loop, so the request has to leave within
        // ConnectToServerByVersion itself.
        EXPECT_EQ(fake->Requests().back().url, c.url);
    }
    // The platform is static state that outlives the test. Restoring it here keeps the result
    // independent of which row comes last.
    engine::Application::SetPlatform(engine::PlatformKind::Desktop);
}

// Downloads fill the first 80 percent and installing the last 20: "3/4" gives 0.75 * 80 = 60%, and
// an unzip progress of 0.5 gives 80 + 0.5 * 20 = 90%.
TEST_F(VersionUpdateTest, TheBarShowsDownloadsToEightyAndInstallingToAHundred) {
    auto mediator = OpenWindow();
    ASSERT_NE(mediator, nullptr);
    auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view);
    ASSERT_TRUE(view->m_img_fr);
    EXPECT_FALSE(view->m_img_fr->object().activeSelf());  // the bar's holder waits for the downloads
    struct Case {
        const char* event;
        std::any body;
        const char* text;
    };
    // The order of the rows matters, since they share one window. The malformed counts and zero
    // totals expect 60% because that is what the first row left on the bar.
    const std::vector<Case> cases = {
        {"downloadSingleProgress", std::string("3/4"), "60%"},
        {"downloadSingleProgress", std::string("x/4"), "60%"},  // ignored
        {"downloadSingleProgress", std::string("1/0"), "60%"},
        {"downloadSingleProgress", std::string("0/0"), "60%"},
        {"downloadSingleProgress", std::string("4"), "60%"},
        {"downloadSingleProgress", std::string("4/4"), "80%"},
        {"unzipSingleProgress", 0.5f, "90%"},
        {"unzipSingleProgress", 1.0f, "100%"},
    };
    for (const Case& c : cases) {
        // No step follows, so the handler has to update the label before the publish returns.
        Pub(c.event, c.body);
        EXPECT_EQ(Percent(), c.text) << c.event;
    }
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // Progress alone, even at 100%, must not end the update; that takes a separate event.
    EXPECT_TRUE(Outcome().empty());
}

// Without a failure view, each kind of failure lets the player into the game. With one, that
// window opens instead and no outcome is sent.
TEST_F(VersionUpdateTest, FailuresEnterTheGameOrShowTheFailureWindow) {
    Lum::Error error;
    error.Domain(Lum::ErrorDomain::Update);
    error.Description("bad meta.json: x");
    struct Case {
        const char* what;
        const char* event;
        std::any body;
        bool failureView;
        std::vector<std::string> outcome;
    };
    // "0.00B" without an error enters the game here because the update list is empty. The same
    // body starts an update in the next test, where the list has an entry.
    const std::vector<Case> cases = {
        {"check failed", "checkUpdateFinish", std::string("拉取meta.json失败"), false, {"enterGame"}},
        {"meta error", "metaDownloadFinish", Lum::UpdateDataEntity{"", error}, false, {"enterGame"}},
        {"meta error, failure view", "metaDownloadFinish", Lum::UpdateDataEntity{"", error}, true, {}},
        {"no contents", "metaDownloadFinish", Lum::UpdateDataEntity{"0.00B", std::nullopt}, false, {"enterGame"}},
        {"update failed", "updateFailed", Lum::UpdateDataEntity{"", error}, false, {"enterGame"}},
        {"update failed, failure view", "updateFailed", Lum::UpdateDataEntity{"", error}, true, {}},
    };
    int listenerCalls = 0;
    AppHooks::Get().addEvtListenerEvent = [&] { ++listenerCalls; };
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mediator = OpenWindow();
        ASSERT_NE(mediator, nullptr);
        // The alert window serves as the failure window. The field is set in each row, to null as
        // well, so no row depends on the one before.
        mediator->s_upfailView = c.failureView ? UI::s_alertView : nullptr;
        sent.clear();
        Pub(c.event, c.body);
        Step();
        EXPECT_EQ(Outcome(), c.outcome);
        if (c.failureView) {
            ++shown;
            EXPECT_TRUE(UI::s_alertView->uiObj);
            ui().OnWindowClose(UI::s_alertView);
        }
        // Closed after each row so that the next OpenWindow starts from a closed window.
        ui().OnWindowClose(UI::s_updateInfo);
    }
    // The hook runs once for each failure window, which is twice in this table, and never on the
    // way into the game.
    EXPECT_EQ(listenerCalls, shown);
    // Four rows enter the game but the warning appears once, so it marks one particular path and
    // not every entry.
    EXPECT_EQ(console().Count(LogLevel::Warning, "EnterGAME"), 1u);
}

TEST_F(VersionUpdateTest, ContentsStartTheDownloadsAndShowTheBar) {
    auto mediator = OpenWindow();
    ASSERT_NE(mediator, nullptr);
    Lum::UpdateContent removed = Lum::UpdateContent::GetResult({"gone.txt", -1, "", "0", false});
    Lum::UpdateCenter::Instance()->InitUpdateCheckData("http://127.0.0.1:1/meta.json");
    // This single entry makes the difference: with an empty list the same event would enter the
    // game.
    Lum::UpdateCenter::Instance()->Add2UpdateList(removed);
    // Drops whatever opening the window reported, so that the indices below count from the event.
    mediatorReports.clear();
    // A removal-only update shows "0.00B" and must still run.
    Pub("metaDownloadFinish", Lum::UpdateDataEntity{"0.00B", std::nullopt});
    auto view = std::dynamic_pointer_cast<UpdateView>(UI::s_updateInfo->view);
    EXPECT_TRUE(view->m_img_fr->object().activeSelf());
    EXPECT_EQ(Lum::UpdateCenter::Instance()->Step(), Lum::EnumUpdateStep::kUnzipStep);
    // Nothing to download: "startUnzip" (with the milliseconds) comes inside StartNextDownload, before the
    // report that the downloads began.
    ASSERT_EQ(mediatorReports.size(), 2u);
    ASSERT_TRUE(mediatorReports[0]);
    EXPECT_EQ(mediatorReports[0]->count("parama"), 1u);
    EXPECT_FALSE(mediatorReports[1]);
    EXPECT_EQ(Outcome(), std::vector<std::string>{});
    // Lets pooled work finish before the fixture resets the UpdateCenter and removes its folder.
    engine::ThreadPool::Global().WaitIdle();
}

// The game may be entered only after the reload has called back. The stub holds that callback, so
// the test can look at the state in between.
TEST_F(VersionUpdateTest, UnzipFinishClosesEverythingReloadsThenEntersTheGame) {
    std::vector<std::string> calls;
    std::function<void()> pending;
    Lum::UIRoot2d::ReloadSteps steps;
    steps.resetManifest = [&](std::function<void()> finish) {
        calls.push_back("reload");
        pending = std::move(finish);
    };
    // The remaining steps do nothing, which keeps the reload away from the database, the JSON data
    // and the sounds.
    steps.closeDatabase = [] {};
    steps.openDatabase = [](const std::string&) {};
    steps.initJson = [] {};
    steps.resetSound = [] {};
    Lum::UIRoot2d::SetReloadSteps(std::move(steps));
    ASSERT_NE(OpenWindow(), nullptr);
    Lum::CrossCtxEvtManager::PubNoArgEvt("unzipFinish");
    Step();
    EXPECT_FALSE(UI::s_updateInfo->uiObj);  // CloseAll
    ASSERT_EQ(calls, std::vector<std::string>{"reload"});
    EXPECT_TRUE(Outcome().empty());
    // Calling an empty std::function throws, so the test stops here if the reload never handed
    // over its callback.
    ASSERT_TRUE(pending);
    pending();
    Step();
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "ReloadComplete!!!!"));
    EXPECT_EQ(Outcome(), std::vector<std::string>{"enterGame"});
    // The steps are static and the stub refers to this test's locals, so the defaults go back
    // before those locals disappear.
    Lum::UIRoot2d::SetReloadSteps(Lum::UIRoot2d::DefaultReloadSteps());
}

TEST_F(VersionUpdateTest, ClosingTheWindowUnbindsAllEightEvents) {
    ASSERT_NE(OpenWindow(), nullptr);
    ui().OnWindowClose(UI::s_updateInfo);
    Step();
    ASSERT_EQ(Game::AppFacade::Instance().RetrieveMediator(UpdateMediator::NameMediator), nullptr);
    Lum::Error error;
    // Every event is sent with each kind of body the handlers take, and with none. A handler still
    // bound could ignore a body of the wrong type, so one kind alone would prove little.
    for (const char* name : UpdateBaseMediator::kEvents) {
        Pub(name, std::string("x"));
        Pub(name, Lum::UpdateDataEntity{"", error});
        Pub(name, 0.5f);
        Lum::CrossCtxEvtManager::PubNoArgEvt(name);
    }
    Step();
    EXPECT_TRUE(Outcome().empty());
    EXPECT_FALSE(console().Contains(LogLevel::Warning, "ReloadComplete!!!!"));
}

// `code` may be a number or a string that is numeric throughout, so "200" passes and "20x"
// doesn't. `data` may be absent but must be an object when present, and 1e3 is refused although it
// is valid JSON.
TEST(VersionUpdateModelTest, RepliesParseOrAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        int code;
    };
    for (const Case& c : {Case{R"({"code":200,"data":{"version":3,"pkg_url":"p"}})", true, 200},
                          Case{R"({"code":"200"})", true, 200}, Case{R"({"code":"20x"})", false, 0},
                          Case{R"({"code":200,"data":[]})", false, 0}, Case{R"([1])", false, 0},
                          Case{R"({"code":200,"data":{"pkg_url":3}})", false, 0}, Case{"", false, 0},
                          Case{R"({"code":1e3})", false, 0}}) {
        std::string why;
        const auto model = Game::VersionUpdateModel::FromJson(c.text, &why);
        EXPECT_EQ(model.has_value(), c.ok) << c.text;
        if (model) {
            EXPECT_EQ(model->code, c.code) << c.text;
        } else {
            // A refusal has to give its reason; `why` is new for each row, so an old message can't
            // satisfy this.
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

}  // namespace
