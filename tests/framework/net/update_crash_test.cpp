// Crash safety of the update: a child process (this test binary run again) updates against its own
// loopback server and ends itself with _exit at a named point (mid-download, mid-stage, after the journal,
// after k of its ops, after the last op). The parent then recovers and finds exactly the old or exactly the
// new set with its manifest; a second recovery changes nothing, and a later update completes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/file_stream.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/enum_i18n_type.h"
#include "framework/core/path_helper.h"
#include "framework/core/runloop.h"
#include "framework/net/download_manager.h"
#include "framework/net/http_download_task.h"
#include "framework/net/res_hash.h"
#include "framework/net/update_center.h"
#include "framework/net/update_data_entity.h"
#include "tests/framework/net/net_fixture.h"
#include "tests/framework/net/test_files.h"
#include "tests/support/loopback_http_server.h"

extern char** environ;

namespace {

namespace fsys = std::filesystem;
using Files = std::map<std::string, std::string>;
using testfiles::Manifest;
using testfiles::Put;
using testfiles::Slurp;

constexpr const char* kRootVariable = "NIGHTBAR_UPDATE_CRASH_ROOT";
constexpr const char* kPointVariable = "NIGHTBAR_UPDATE_CRASH_POINT";
constexpr int kStoppedAtPoint = 42;
constexpr std::size_t kBigBytes = 300000;

std::string Resource(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// Every regular file under `folder`, by relative name; `withUpdate` keeps the download folder too.
Files Tree(const fsys::path& folder, bool withUpdate) {
    Files files;
    if (!fsys::exists(folder)) return files;
    for (const auto& e : fsys::recursive_directory_iterator(folder)) {
        const std::string rel = fsys::relative(e.path(), folder).generic_string();
        if (!withUpdate && rel.rfind("Update", 0) == 0) continue;
        if (e.is_regular_file()) files[rel] = Slurp(e.path());
    }
    return files;
}

// A root holds install/ (the data folder), streaming/ and cdn/ (what the server serves).
class UpdateRootFixture : public NetFixture {
  protected:
    void UseRoot(const fsys::path& folder) {
        Online();
        root = folder;
        engine::Application::SetDataPath(root / "install");
        engine::Application::SetStreamingAssetsPath(root / "streaming");
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        data = Lum::PathHelper::DataPath();
        Lum::Runloop::Instance();
    }
    // Serves root/cdn/<name>; with `stall`, that file's first half and then nothing until the end.
    void StartServer(const std::string& stall = "") {
        server.http().Get(R"(/cdn/(.*))", [this, stall](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            const fsys::path file = root / "cdn" / name;
            if (name.find("..") != std::string::npos || !fsys::is_regular_file(file)) {
                res.status = 404;
                return;
            }
            auto bytes = std::make_shared<std::string>(Slurp(file));
            if (name != stall) {
                res.set_content(*bytes, "application/octet-stream");
                return;
            }
            res.set_content_provider(bytes->size(), "application/octet-stream",
                                     [this, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(bytes->data(), bytes->size() / 2);
                                         std::unique_lock lock(stallGuard);
                                         stallWake.wait(lock, [this] { return stopping; });
                                         return false;
                                     });
        });
        server.Start();
    }
    ~UpdateRootFixture() override {
        {
            std::lock_guard lock(stallGuard);
            stopping = true;
        }
        stallWake.notify_all();
    }
    // Steps the world until `done`: after the workers are idle, or, with `spin`, without waiting for them
    // (a stalled download never is idle; the bound is only a guard against a child that never stops).
    void Pump(const std::function<bool()>& done, bool spin) {
        for (long i = 0; i < (spin ? 50'000'000L : 5000L) && !done(); ++i) {
            if (!spin) engine::ThreadPool::Global().WaitIdle();
            Step();
            if (spin) std::this_thread::yield();
        }
    }
    void Listen(const char* name, std::function<void(const std::any&)> f) {
        Lum::CrossCtxEvtManager::AddEvtListener(name, Lum::EvtObjCallback(std::move(f)));
    }

    fsys::path root;
    std::string data;
    std::mutex stallGuard;
    std::condition_variable stallWake;
    bool stopping = false;
    testsupport::LoopbackHttpServer server;
};

// ---- the child ----

std::string g_point;
int g_applied = -1;  // for "applied:<k>"

void StopAtCommitPoint(const char* point, int n) {
    const std::string at = point;
    if ((g_point == at && at != "applied") || (at == "applied" && n == g_applied)) _exit(kStoppedAtPoint);
}

// The child's update, run outside any test: it ends the process at its point, or returns having failed.
class UpdateCrashChild : public UpdateRootFixture {
  public:
    void TestBody() override {}
    void Run(const char* rootText, const char* pointText);
};

// The test below runs this binary again with the root and the point in its environment; that process
// updates to the point before any test starts, and ends there.
class UpdateCrashChildEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        const char* rootText = std::getenv(kRootVariable);
        const char* pointText = std::getenv(kPointVariable);
        if (rootText == nullptr || pointText == nullptr) return;
        {
            UpdateCrashChild child;
            child.Run(rootText, pointText);
        }
        std::fflush(stdout);
        _exit(1);
    }
};
[[maybe_unused]] ::testing::Environment* const kChildEnvironment =
    ::testing::AddGlobalTestEnvironment(new UpdateCrashChildEnvironment);

void UpdateCrashChild::Run(const char* rootText, const char* pointText) {
    UseRoot(rootText);
    g_point = pointText;
    if (g_point.rfind("applied:", 0) == 0) {
        g_applied = std::stoi(g_point.substr(8));
        g_point = "applied";
    }
    Lum::UpdateCenter::SetCommitProbe(&StopAtCommitPoint);
    StartServer(g_point == "download" ? "big.bin" : "");
    bool metaDone = false;
    bool finished = false;
    Listen("metaDownloadFinish", [&](const std::any&) { metaDone = true; });
    Listen("updateFailed", [&](const std::any&) { finished = true; });
    Lum::CrossCtxEvtManager::AddNoArgEvtListener("unzipFinish", Lum::EvtCallback([&] { finished = true; }));
    // Mid-download: the server has sent half of big.bin and stalls; once the task has written all of it
    // (so no chunk write is cut by the exit), the process ends.
    bool downloading = false;
    Listen("keepDownload", [&](const std::any& body) {
        const float* value = std::any_cast<float>(&body);
        if (value && *value > 0.0f && *value < 1.0f) downloading = true;
    });
    const std::string partial = data + "Update/big.bin.download";
    const auto halfWritten = [&] {
        std::error_code ec;
        return downloading && fsys::file_size(partial, ec) == kBigBytes / 2 + Lum::HttpDownloadTask::FileTailLength;
    };
    Listen("keepUnzip", [](const std::any& body) {
        // Four of five contents staged (the archive's unpacked files among them), the removal not yet.
        if (g_point == "stage" && std::any_cast<std::string>(body).rfind("4/", 0) == 0) _exit(kStoppedAtPoint);
    });
    auto* center = Lum::UpdateCenter::Instance();
    center->InitUpdateCheckData(server.Url("/cdn/meta.json"));
    center->DownloadMeta();
    Pump([&] { return metaDone; }, false);
    ASSERT_TRUE(metaDone);
    center->StartNextDownload();
    if (g_point == "download") {
        Pump([&] { return finished || halfWritten(); }, true);
        if (halfWritten()) _exit(kStoppedAtPoint);
    } else {
        Pump([&] { return finished; }, false);
    }
    ADD_FAILURE() << "the update " << (finished ? "ended" : "did not end") << " without reaching " << pointText;
}

// ---- the parent ----

class UpdateCrashTest : public UpdateRootFixture {
  protected:
    UpdateCrashTest() {
        UseRoot(fsys::path(::testing::TempDir()) / ("update_crash_" + std::to_string(::getpid())));
        fsys::remove_all(root);
        fsys::create_directories(data);
        fsys::create_directories(root / "streaming");
        StartServer();
        Listen("metaDownloadFinish", [this](const std::any&) { metaDone = true; });
        Listen("updateFailed", [this](const std::any&) { failed = finished = true; });
        Lum::CrossCtxEvtManager::AddNoArgEvtListener("unzipFinish", Lum::EvtCallback([this] { finished = true; }));
    }
    ~UpdateCrashTest() override {
        engine::ThreadPool::Global().WaitIdle();
        fsys::remove_all(root);
    }

    // Runs the child to `point`; its exit status, with its output in `log`.
    int RunChild(const std::string& point, std::string& log) {
        const std::string logPath = (root / "child.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        env.push_back(std::string(kRootVariable) + "=" + root.string());
        env.push_back(std::string(kPointVariable) + "=" + point);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = fsys::read_symlink("/proc/self/exe").string();
        // Any one test: the child's environment ends the process before it runs.
        std::string filter = "--gtest_filter=UpdateCrashTest.ACrashAtAnyPointLeavesTheOldOrTheNewSet";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        log = Slurp(logPath);
        fsys::remove(logPath);
        // The child's own fixture folders (made under its pid) stay behind after _exit.
        fsys::remove_all(fsys::path(::testing::TempDir()) / ("update_crash_" + std::to_string(pid)));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The update in this process, to its end.
    bool UpdateToTheEnd() {
        metaDone = finished = failed = false;
        auto* center = Lum::UpdateCenter::Instance();
        center->InitUpdateCheckData(server.Url("/cdn/meta.json"));
        center->DownloadMeta();
        Settle([&] { return metaDone; }, 200);
        if (center->ContentCount() == 0) return metaDone;
        center->StartNextDownload();
        Settle([&] { return finished; }, 600);
        return finished && !failed;
    }

    bool metaDone = false;
    bool finished = false;
    bool failed = false;
};

TEST_F(UpdateCrashTest, ACrashAtAnyPointLeavesTheOldOrTheNewSet) {
    // pack/x.txt came from an archive the old manifest does not name.
    const Files oldSet = {{"a.txt", "old a"}, {"d/b.txt", "old b"}, {"gone.txt", "gone"}};
    Files served = {{"a.txt", "new a"}, {"big.bin", Resource(kBigBytes)}, {"d/b.txt", "new b!"}};
    {
        const fsys::path zip = root / "a.zip";
        ASSERT_TRUE(testfiles::WriteZip(zip.string(), {{"x.txt", "new x"}, {"sub/", ""}, {"sub/y.txt", "new y"}}));
        served["pack/a.zip"] = Slurp(zip);
        fsys::remove(zip);
    }
    Files oldLive = oldSet;
    oldLive["meta.json"] = Manifest(oldSet, 1);
    oldLive["pack/x.txt"] = "old x";
    Files newLive = {{"a.txt", "new a"},    {"big.bin", served["big.bin"]}, {"d/b.txt", "new b!"},
                     {"pack/x.txt", "new x"}, {"pack/sub/y.txt", "new y"}};
    newLive["meta.json"] = Manifest(served, 2);

    struct Case {
        const char* point;
        bool committed;  // the new set is expected
    };
    // Ten ops: five puts, three folders, the deletion, the manifest.
    const Case cases[] = {{"download", false},  {"stage", false},     {"journal", true},   {"applied:1", true},
                          {"applied:4", true},  {"applied:8", true},  {"applied:9", true}, {"applied:10", true},
                          {"cleaned", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        fsys::remove_all(data);
        fsys::remove_all(root / "cdn");
        for (const auto& [name, bytes] : oldLive) Put(fsys::path(data) / name, bytes);
        for (const auto& [name, bytes] : served) Put(root / "cdn" / name, bytes);
        Put(root / "cdn/meta.json", newLive["meta.json"]);

        std::string log;
        ASSERT_EQ(RunChild(c.point, log), kStoppedAtPoint) << log;
        // Where the child stopped.
        const fsys::path update = fsys::path(data) / "Update";
        if (std::string(c.point) == "download") {
            engine::FileStream file((update / "big.bin.download").string(), engine::FileMode::Open,
                                    engine::FileAccess::Read);
            const auto tail = Lum::HttpDownloadTask::ReadTail(file);
            EXPECT_TRUE(tail.resumable);
            EXPECT_EQ(tail.written, static_cast<std::int64_t>(kBigBytes / 2));
            EXPECT_EQ(tail.total, static_cast<std::int64_t>(kBigBytes));
        } else if (std::string(c.point) == "stage") {
            EXPECT_TRUE(fsys::exists(update / ".stage"));
            EXPECT_FALSE(fsys::exists(update / "commit.json"));
        } else if (std::string(c.point) != "cleaned") {
            EXPECT_TRUE(fsys::exists(update / ".stage"));
            EXPECT_TRUE(fsys::exists(update / "commit.json"));
        } else {
            EXPECT_FALSE(fsys::exists(update / ".stage"));
            EXPECT_TRUE(fsys::exists(update / "commit.json"));
        }

        EXPECT_TRUE(Lum::UpdateCenter::Recover());
        EXPECT_EQ(Tree(data, false), c.committed ? newLive : oldLive);
        EXPECT_FALSE(fsys::exists(update / ".stage"));
        EXPECT_FALSE(fsys::exists(update / "commit.json"));
        const Files afterFirst = Tree(data, true);
        EXPECT_TRUE(Lum::UpdateCenter::Recover());
        EXPECT_EQ(Tree(data, true), afterFirst) << "a second recovery changes nothing";

        // From there an update ends on the new set (nothing to do once committed).
        EXPECT_TRUE(UpdateToTheEnd());
        EXPECT_EQ(Tree(data, false), newLive);
    }
}

}  // namespace
