// The release of packaged files: the decision of InitResManifest, the early "finishRelease", a release from
// a package zip on the Android kind with its progress and manifest, and a failing copy.
#include "framework/net/res_release.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/application.h"
#include "framework/core/enum_i18n_type.h"
#include "framework/core/main_ctx_evt_manager.h"
#include "framework/core/path_helper.h"
#include "framework/core/runloop.h"
#include "framework/net/apk_reader.h"
#include "framework/net/update_center.h"
#include "net_fixture.h"
#include "tests/framework/net/test_files.h"

namespace {

namespace fsys = std::filesystem;
using engine::LogLevel;
using testfiles::Put;
using testfiles::Slurp;

// A manifest whose version varies while its two files stay the same, which is why a release
// decided from it covers exactly 2 files.
std::string Meta(int version) {
    return "{\"version\":" + std::to_string(version) +
           ",\"files\":{\"a.txt\":{\"hash\":\"h\",\"size\":\"1\"},\"d/b.txt\":{\"hash\":\"h\",\"size\":\"1\"}}}";
}

class ResReleaseTest : public NetFixture {
  protected:
    ResReleaseTest() {
        // The process id keeps test processes running side by side apart; remove_all clears what
        // an earlier process with the same id may have left.
        root = fsys::path(::testing::TempDir()) / ("res_release_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root / "install");
        fsys::create_directories(root / "persistent");
        engine::Application::SetDataPath(root / "install");
        engine::Application::SetStreamingAssetsPath(root / "streaming");
        engine::Application::SetPersistentDataPath(root / "persistent");
        // Init follows the Application paths because the helper's paths depend on them; Android()
        // calls it again after changing the platform and the data path.
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::Runloop::Instance();
        Lum::CoreTesting::ResetSingleton<Lum::ApkReader>();
        Lum::MainCtxEvtManager::AddEvtListener("finishRelease", Lum::EvtCallback([this] { ++finishReleases; }));
    }
    // The workers must be idle before the folder goes, as they may still be copying into it. The
    // base destructor waits as well, but it runs only after this one.
    ~ResReleaseTest() override {
        engine::ThreadPool::Global().WaitIdle();
        Lum::CoreTesting::ResetSingleton<Lum::ApkReader>();
        fsys::remove_all(root);
    }
    std::string Package(const std::map<std::string, std::string>& entries) {
        const std::string path = (root / "base.apk").string();
        EXPECT_TRUE(testfiles::WriteZip(path, entries));
        return path;
    }
    // The Android kind with the package as the application's data path.
    void Android(const std::map<std::string, std::string>& entries) {
        // Nothing here switches back: from this call on, the test stays on the Android kind until
        // the fixture resets the application.
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Application::SetDataPath(Package(entries));
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
    }
    fsys::path root;
    int finishReleases = 0;
};

TEST_F(ResReleaseTest, TheDecisionReleasesOnAFreshInstallOrANewPackageOnly) {
    struct Case {
        const char* what;
        int written;  // 0: no written manifest
        std::size_t released;
    };
    const std::string data = Lum::PathHelper::DataPath();
    Put(root / "streaming/meta.json", Meta(3));
    // The package has version 3. Without a written manifest both files are released, with version
    // 3 written none, and with version 2 both again.
    for (const Case& c : {Case{"fresh install", 0, 2}, Case{"same package", 3, 0}, Case{"new package", 2, 2}}) {
        SCOPED_TRACE(c.what);
        // Each case needs a new update centre, so that no decision from the case before carries
        // over.
        Lum::UpdateCenter::DestroyInstance();
        fsys::remove(data + "meta.json");
        if (c.written) Put(data + "meta.json", Meta(c.written));
        Put(data + "Update/old.zip", "old download");
        Lum::ResRelease* release = Lum::UpdateCenter::Instance()->InitResManifest(Lum::PathHelper::AppContentPath());
        ASSERT_NE(release, nullptr);
        EXPECT_EQ(release->object().name(), "resRelease");
        EXPECT_EQ(release->ReleaseDic().size(), c.released);
        const bool newPackage = c.written == 2;
        // Old downloads are dropped only when a written manifest of another version exists; a
        // fresh install leaves the folder alone.
        EXPECT_EQ(fsys::exists(data + "Update/old.zip"), !newPackage);
        // The outdated manifest is deleted at the decision, before anything is copied. A release
        // cut short therefore finds none next time and is decided like a fresh install.
        EXPECT_EQ(fsys::exists(data + "meta.json"), c.written == 3);
        if (c.released) {
            EXPECT_EQ(release->Md5Path(), Lum::PathHelper::AppContentPath() + "meta.json");
        }
    }
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "AppCodeVersion: 3"));
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "AppWriteCodeVersion: 2"));
}

TEST_F(ResReleaseTest, NothingToReleaseOrNoInitZipOnDesktopFinishesAtOnce) {
    Put(root / "streaming/meta.json", Meta(3));
    Lum::ResRelease* release = Lum::UpdateCenter::Instance()->InitResManifest(Lum::PathHelper::AppContentPath());
    int finishes = 0;
    release->finishDelegate = [&] { ++finishes; };
    release->StartRelease();  // two files, but no "Init.zip" on desktop
    // The early end is told through the "finishRelease" event alone; the finish delegate stays
    // silent and no file is counted.
    EXPECT_EQ(finishReleases, 1);
    EXPECT_EQ(release->CurCnt(), 0);
    EXPECT_EQ(finishes, 0);
}

TEST_F(ResReleaseTest, AReleaseFromThePackageReportsEachFileAndWritesTheManifest) {
    // Entries lie below "assets/" in the package, while the release list names them without that
    // prefix.
    Android({{"assets/meta.json", Meta(3)}, {"assets/a.txt", "A"}, {"assets/d/b.txt", "B"},
             {"assets/d/e/c.txt", "C"}, {"assets/f.txt", "F"}});
    Lum::ResRelease& release = world->CreateObject("resRelease").AddComponent<Lum::ResRelease>();
    release.AddReleaseDic({{"a.txt", {}}, {"d/b.txt", {}}, {"d/e/c.txt", {}}, {"f.txt", {}}});
    release.InitFileMD5(Lum::PathHelper::AppContentPath() + "meta.json");
    std::vector<std::pair<int, int>> progress;
    int finishes = 0;
    release.progressDelegate = [&](int cur, int max) { progress.emplace_back(cur, max); };
    release.finishDelegate = [&] { ++finishes; };
    // Placed here to show that a completed release removes it, which is checked below.
    Put(root / "persistent/Init.zip", "x");
    release.StartRelease();
    // Waits for both the callback and the emptied list, since the callback alone does not prove
    // that the list has been cleared.
    Settle([&] { return finishes > 0 && release.ReleaseDic().empty(); }, 40);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(finishes, 1);
    const std::string data = Lum::PathHelper::DataPath();
    EXPECT_EQ(Slurp(data + "d/e/c.txt"), "C");
    EXPECT_EQ(Slurp(data + "meta.json"), Meta(3));
    EXPECT_FALSE(fsys::exists(root / "persistent/Init.zip"));
    // Progress went up to 4, but the count is back at 1 once the release has ended, so it cannot
    // serve as the number of files released.
    EXPECT_EQ(release.CurCnt(), 1);
    EXPECT_EQ(finishReleases, 0);
    // The copied manifest makes the next decision "equal": nothing more to release.
    Lum::ResRelease* next = Lum::UpdateCenter::Instance()->InitResManifest(Lum::PathHelper::AppContentPath());
    EXPECT_TRUE(next->ReleaseDic().empty());
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "AppCodeVersion: 3"));
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "AppWriteCodeVersion: 3"));
}

TEST_F(ResReleaseTest, ReleaseFinishCopiesThePackagedManifest) {
    struct Case {
        bool android;
    };
    // The desktop round has to come first, because Android() changes the fixture for good.
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.android);
        if (c.android) Android({{"assets/meta.json", Meta(4)}});
        Put(root / "streaming/meta.json", Meta(4));
        // DataPath is asked for anew in each round, after Android() has had the chance to set the
        // paths again.
        fsys::create_directories(Lum::PathHelper::DataPath());
        const std::string target = Lum::PathHelper::DataPath() + "meta.json";
        // Any manifest already there goes first, so that the content compared below can only come
        // from this round's copy.
        fsys::remove(target);
        Lum::ResRelease& release = world->CreateObject("resRelease").AddComponent<Lum::ResRelease>();
        release.InitFileMD5(Lum::PathHelper::AppContentPath() + "meta.json");
        // Runs the closing routine on its own, without a release before it; the handle tells when
        // it has ended.
        const engine::RoutineHandle handle = release.StartRoutine(release.ReleaseFinish());
        Settle([&] { return handle.IsDone(); }, 40);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(Slurp(target), Meta(4));
    }
}

TEST_F(ResReleaseTest, ACopyFailureWritesNoManifestAndFinishesOnce) {
    Android({{"assets/meta.json", Meta(3)}, {"assets/a.txt", "A"}});
    Lum::ResRelease& release = world->CreateObject("resRelease").AddComponent<Lum::ResRelease>();
    // The first name climbs out of the data folder and has no entry in the package, so its copy
    // fails, while "a.txt" next to it is valid.
    release.AddReleaseDic({{"../escape.txt", {}}, {"a.txt", {}}});
    release.InitFileMD5(Lum::PathHelper::AppContentPath() + "meta.json");
    int finishes = 0;
    release.finishDelegate = [&] { ++finishes; };
    release.StartRelease();
    Settle([&] { return finishes > 0 && release.ReleaseDic().empty(); }, 40);
    // Twenty more rounds with a condition that never holds, so that a late second finish would be
    // counted before the check.
    Settle([] { return false; }, 20);
    EXPECT_EQ(finishes, 1);
    // No manifest may be written after a failure: its version would equal the package's, and the
    // next decision would then release nothing although files are lacking.
    EXPECT_FALSE(fsys::exists(Lum::PathHelper::DataPath() + "meta.json"));
    EXPECT_TRUE(world->console().Contains(LogLevel::Error, "the release failed"));
    EXPECT_FALSE(fsys::exists(root / "persistent/escape.txt"));
}

}  // namespace
