// The update controller against a loopback server: the event sequence with its body types, the size text,
// file URLs, removals, files already present, hashes, retries and "updateFailed", unsafe and malformed
// manifests, a second run, and the journal's recovery after a crash at every point of the commit.
#include "framework/net/update_center.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "engine/platform/network.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/enum_i18n_type.h"
#include "framework/core/error_domain.h"
#include "framework/core/path_helper.h"
#include "framework/core/runloop.h"
#include "framework/net/download_manager.h"
#include "framework/net/hotfix_app_reflect.h"
#include "framework/net/hotfix_manager.h"
#include "framework/net/reachability.h"
#include "framework/net/res_hash.h"
#include "framework/net/update_data_entity.h"
#include "net_fixture.h"
#include "tests/framework/net/test_files.h"
#include "tests/support/loopback_http_server.h"

namespace {

namespace fsys = std::filesystem;
using engine::LogLevel;
using Files = std::map<std::string, std::string>;
using testfiles::Manifest;
using testfiles::Put;
using testfiles::Slurp;

// WriteZip needs a path, so the archive goes through a temporary file. Zip entries carry
// modification times, so two calls need not give equal bytes: keep one result and use it for both
// the server and the manifest.
std::string Zip(const Files& entries) {
    const fsys::path file = fsys::path(::testing::TempDir()) / ("uc_zip_" + std::to_string(::getpid()) + ".zip");
    EXPECT_TRUE(testfiles::WriteZip(file.string(), entries));
    std::string out = Slurp(file);
    fsys::remove(file);
    return out;
}

// Every event of the controller, in order, with its body.
struct Recorded {
    std::string name;
    std::any body;
};

// Tests drive the real controller in steps through Settle, with a loopback server as its source
// and a temporary folder as the installation. Listeners record the events in the order they
// arrive. The server's handler shares served and hits with the test, so both are guarded by a
// mutex.
class UpdateCenterTest : public NetFixture {
  protected:
    UpdateCenterTest() {
        Online();
        root = fsys::path(::testing::TempDir()) / ("update_center_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root / "install");
        fsys::create_directories(root / "streaming");
        // The paths have to be set before PathHelper is initialised, because the data folder used
        // by the whole fixture is read from it just below.
        engine::Application::SetDataPath(root / "install");
        engine::Application::SetStreamingAssetsPath(root / "streaming");
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        data = Lum::PathHelper::DataPath();
        fsys::create_directories(data);
        Lum::Runloop::Instance();
        // Events with a body and events without one are registered through different calls, so the
        // names are split over two loops. Those of the second loop are recorded with an empty
        // body.
        for (const char* name : {"checkUpdateFinish", "metaDownloadFinish", "downloadSingleProgress", "keepDownload",
                                 "keepUnzip", "unzipSingleProgress", "updateFailed"})
            Lum::CrossCtxEvtManager::AddEvtListener(
                name, Lum::EvtObjCallback([this, name](const std::any& a) { events.push_back({name, a}); }));
        for (const char* name : {"startUnzip", "unzipFinish"})
            Lum::CrossCtxEvtManager::AddNoArgEvtListener(
                name, Lum::EvtCallback([this, name] { events.push_back({name, {}}); }));
        server.http().Get(R"(/cdn/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(guard);
            const std::string name = req.matches[1];
            // The hit is counted before the lookup, so requests answered with 404 count as well;
            // the retry test relies on that. The name is the decoded one, with a plain space where
            // the URL has %20.
            ++hits[name];
            const auto it = served.find(name);
            if (it == served.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // The server starts once its route is in place, so no request can arrive before there is a
        // handler for it.
        server.Start();
    }
    ~UpdateCenterTest() override {
        // Work on the pool may still be writing under root, so it has to finish before the folder
        // is removed.
        engine::ThreadPool::Global().WaitIdle();
        fsys::remove_all(root);
    }

    // The server's files: the manifest and every file of the new set.
    void Serve(const Files& files, int version = 2) {
        std::lock_guard lock(guard);
        // The whole map is replaced, so files of an earlier Serve call are gone. The manifest is
        // built from the files alone and does not list itself.
        served = files;
        served["meta.json"] = Manifest(files, version);
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(guard);
        return hits[name];
    }
    // The live set: its files and the data path's manifest.
    void Install(const Files& files, int version = 1) {
        // Files already in the data folder are left in place, so a test that repeats its setup
        // must overwrite or remove what an earlier round put there.
        for (const auto& [name, bytes] : files) Put(fsys::path(data) / name, bytes);
        Put(fsys::path(data) / "meta.json", Manifest(files, version));
    }
    bool Seen(const std::string& name) const {
        for (const Recorded& e : events)
            if (e.name == name) return true;
        return false;
    }
    // The search runs from the back to get the newest event of that name, or null. The pointer
    // refers into events and is invalid once the list grows or is cleared.
    const Recorded* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    Lum::UpdateDataEntity DownloadMeta() {
        auto* center = Lum::UpdateCenter::Instance();
        center->InitUpdateCheckData(server.Url("/cdn/meta.json"));
        center->DownloadMeta();
        // An older metaDownloadFinish in the list would end this wait at once and its body would
        // be returned. Callers that download a manifest again must have cleared the events in
        // between, as Update does.
        Settle([&] { return Seen("metaDownloadFinish"); }, 200);
        const Recorded* meta = Last("metaDownloadFinish");
        EXPECT_NE(meta, nullptr);
        // The check above does not end the function, so a missing event gives a default entity
        // here instead of a null dereference.
        return meta ? std::any_cast<Lum::UpdateDataEntity>(meta->body) : Lum::UpdateDataEntity{};
    }
    // The manifest, then every download and install, to "unzipFinish" or "updateFailed".
    void Update() {
        const Lum::UpdateDataEntity meta = DownloadMeta();
        // ASSERT leaves only this function, not the test that called it, so callers check for the
        // final event themselves.
        ASSERT_FALSE(meta.error) << meta.error->Description();
        events.clear();
        Lum::UpdateCenter::Instance()->StartNextDownload();
        Settle([&] { return Seen("unzipFinish") || Seen("updateFailed"); }, 600);
    }
    // The data folder's files (Update/ left out), by relative name.
    Files Live() const {
        Files files;
        for (const auto& e : fsys::recursive_directory_iterator(data)) {
            const std::string rel = fsys::relative(e.path(), data).generic_string();
            // The first test is for a name prefix, and it takes out the downloads, the stage and
            // the journal. Folders are not recorded, so tests that care about an empty folder
            // check for it separately.
            if (rel.rfind("Update", 0) == 0 || !e.is_regular_file()) continue;
            files[rel] = Slurp(e.path());
        }
        return files;
    }
    // The text is compared whole, so the live manifest has to be the downloaded one byte for byte
    // and not a rewritten copy.
    Files WithManifest(Files files, int version) const {
        files["meta.json"] = Manifest(files, version);
        return files;
    }
    bool InUpdate(const std::string& name) const { return fsys::exists(fsys::path(data) / "Update" / name); }

    fsys::path root;
    std::string data;
    std::vector<Recorded> events;
    std::mutex guard;
    Files served;
    std::map<std::string, int> hits;
    // Last, so it stops before what its handler reads goes.
    testsupport::LoopbackHttpServer server;
};

TEST(UpdateCenterText, SizeTextDividesWholeUnits) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // The division is whole, so fractions are cut and not rounded: 1500 / 1024 gives 1, and
    // 1572864, one and a half units of M, also gives 1. M is the largest unit: 5000000000 /
    // 1048576 is 4768 and stays in M.
    for (const Case& c : {Case{0, "0.00B"}, Case{900, "900.00B"}, Case{1023, "1023.00B"}, Case{1024, "1.00K"},
                          Case{1500, "1.00K"}, Case{1048575, "1023.00K"}, Case{3 * 1048576, "3.00M"},
                          Case{3500000, "3.00M"}, Case{1572864, "1.00M"}, Case{5'000'000'000, "4768.00M"}})
        EXPECT_EQ(Lum::UpdateCenter::SizeText(c.bytes), c.text) << c.bytes;
}

TEST(UpdateCenterText, FileUrlsEncodeEachSegment) {
    struct Case {
        const char* name;
        const char* url;
    };
    // The slashes between segments stay, as do letters, digits and - _ . ~. Other bytes are
    // escaped one by one, so the first Chinese character becomes three escapes. A percent sign is
    // escaped too, so %2 turns into %252.
    for (const Case& c : {Case{"AssetBundles/StandaloneWindows/level.orv", "http://h/r/AssetBundles/StandaloneWindows/level.orv"},
                          Case{"a-b_c.~d", "http://h/r/a-b_c.~d"},
                          Case{"docs/b c.txt", "http://h/r/docs/b%20c.txt"},
                          Case{"x#1?y=%2.txt", "http://h/r/x%231%3Fy%3D%252.txt"},
                          Case{"中/文", "http://h/r/%E4%B8%AD/%E6%96%87"}})
        EXPECT_EQ(Lum::UpdateCenter::FileUrl("http://h/r/", c.name), c.url) << c.name;
}

TEST_F(UpdateCenterTest, InitStartsACleanRunAtTheCheckStep) {
    auto* center = Lum::UpdateCenter::Instance();
    EXPECT_EQ(static_cast<int>(Lum::EnumUpdateStep::kCheckStep), 0);
    EXPECT_EQ(static_cast<int>(Lum::EnumUpdateStep::kUnzipStep), 4);
    center->InitUpdateCheckData("http://cdn/x/meta.json");
    EXPECT_EQ(center->Step(), Lum::EnumUpdateStep::kCheckStep);
    EXPECT_EQ(center->CheckData().GetUpdateUrl(), "http://cdn/x/meta.json");
    // The base is the URL up to and including its last slash. A URL without a slash has an empty
    // base.
    EXPECT_EQ(center->GetBaseMetaPath(), "http://cdn/x/");
    center->InitUpdateCheckData("meta.json");
    EXPECT_EQ(center->GetBaseMetaPath(), "");
    EXPECT_EQ(Lum::UpdateCenter::Instance(), center);
    // Destroying the instance must leave the class usable: the next Instance call makes a new one.
    Lum::UpdateCenter::DestroyInstance();
    EXPECT_NE(Lum::UpdateCenter::Instance(), nullptr);
}

TEST_F(UpdateCenterTest, CheckUpdatePublishesBothResults) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        events.clear();
        // This test answers from the fixture's fake transport and not from the loopback server, so
        // a failure can be given without a real connection.
        if (reachable)
            fake->SetReply("http://cdn/meta.json", "{}");
        else
            fake->SetError("http://cdn/meta.json", Lum::Error());
        Lum::UpdateCenter::Instance()->InitUpdateCheckData("http://cdn/meta.json");
        Lum::UpdateCenter::Instance()->StartCheckUpdate();
        // StartCheckUpdate publishes nothing itself; the result arrives with the next step of the
        // loop, even though the reply is already prepared.
        EXPECT_TRUE(events.empty());
        Step();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::any_cast<std::string>(events[0].body), reachable ? "" : "拉取meta.json失败");
    }
    EXPECT_EQ(fake->Requests().back().url, "http://cdn/meta.json");
}

TEST_F(UpdateCenterTest, AnArchiveAndAFileGiveTheEventSequenceAndTheNewSet) {
    // The live set as an earlier update left it: the old archive's files, the manifest naming the archive.
    Install({{"pack/a.zip", Zip({{"x.txt", "old x"}})}, {"docs/b c.txt", "old b"}, {"same.txt", "same"}});
    // Install wrote the archive itself as a file. A finished update leaves only its contents, so
    // the archive is taken away and its unpacked file put in place.
    fsys::remove(fsys::path(data) / "pack/a.zip");
    Put(fsys::path(data) / "pack/x.txt", "old x");
    // The archive carries a meta.json of its own, which must neither replace the live manifest nor
    // appear in pack/.
    const Files next = {{"pack/a.zip", Zip({{"x.txt", "new x"}, {"sub/", ""}, {"sub/y.txt", "new y"},
                                            {"meta.json", "not mine"}})},
                        {"docs/b c.txt", "new b!"},
                        {"same.txt", "same"}};
    Serve(next);
    const Lum::UpdateDataEntity meta = DownloadMeta();
    EXPECT_FALSE(meta.error);
    // The size covers what has to be fetched: the archive plus the six bytes of "new b!". same.txt
    // has an unchanged hash and adds nothing, so two contents remain.
    EXPECT_EQ(meta.data, Lum::UpdateCenter::SizeText(static_cast<std::int64_t>(next.at("pack/a.zip").size() + 6)));
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "DownLoadFinishMeta: " + meta.data));
    EXPECT_EQ(Lum::UpdateCenter::Instance()->ContentCount(), 2);
    events.clear();
    Lum::UpdateCenter::Instance()->StartNextDownload();
    Settle([&] { return Seen("unzipFinish"); }, 600);

    std::vector<std::string> sequence;
    int progress = 0;
    for (const Recorded& e : events) {
        if (e.name == "keepDownload") {
            const float value = std::any_cast<float>(e.body);  // a float, never the int of a present file
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
            // How many progress reports a download gives depends on timing, so a run of them is
            // folded into one entry and only the total is checked, against a minimum.
            if (sequence.empty() || sequence.back() != "progress") sequence.push_back("progress");
            ++progress;
            continue;
        }
        std::string line = e.name;
        if (e.name == "downloadSingleProgress" || e.name == "keepUnzip") line += " " + std::any_cast<std::string>(e.body);
        // std::to_string prints a float with six decimals, so one of two archive or file installs
        // done reads 0.500000.
        if (e.name == "unzipSingleProgress") line += " " + std::to_string(std::any_cast<float>(e.body));
        EXPECT_FALSE(e.body.has_value() && (e.name == "startUnzip" || e.name == "unzipFinish"));
        sequence.push_back(line);
    }
    // Each file reports its count when it starts and again when it ends, so 1/2 appears twice: as
    // the end of the first file and the start of the second. The install phase counts the same
    // way.
    EXPECT_EQ(sequence, (std::vector<std::string>{"downloadSingleProgress 0/2", "progress", "downloadSingleProgress 1/2",
                                                  "downloadSingleProgress 1/2", "progress",
                                                  "downloadSingleProgress 2/2", "startUnzip", "keepUnzip 0/2",
                                                  "keepUnzip 1/2", "unzipSingleProgress 0.500000", "keepUnzip 1/2",
                                                  "keepUnzip 2/2", "unzipSingleProgress 1.000000", "unzipFinish"}));
    EXPECT_GE(progress, 2);

    // Entries are unpacked relative to the archive's own folder, so x.txt in pack/a.zip becomes
    // pack/x.txt.
    Files expected = {{"pack/x.txt", "new x"}, {"pack/sub/y.txt", "new y"}, {"docs/b c.txt", "new b!"},
                      {"same.txt", "same"}};
    expected["meta.json"] = Manifest(next, 2);
    EXPECT_EQ(Live(), expected);
    EXPECT_TRUE(fsys::is_directory(fsys::path(data) / "pack/sub"));
    // The archive goes once unpacked; the stage and the journal once committed.
    EXPECT_FALSE(InUpdate("pack/a.zip"));
    EXPECT_FALSE(InUpdate(".stage"));
    EXPECT_FALSE(InUpdate("commit.json"));
    EXPECT_EQ(Hits("docs/b c.txt"), 1);
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "exist:True 移动meta: " + data + "Update/meta.json -> " +
                                                                 data + "meta.json"));
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "最终True"));
    // The archive comes second in the manifest's order.
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "UnzipFinish1"));
    EXPECT_EQ(Lum::UpdateCenter::Instance()->Step(), Lum::EnumUpdateStep::kUnzipStep);
}

TEST_F(UpdateCenterTest, ARemovalOnlyUpdateDeletesAtTheCommit) {
    Install({{"old.txt", "bye"}, {"keep.txt", "stays"}});
    Serve({{"keep.txt", "stays"}});
    const Lum::UpdateDataEntity meta = DownloadMeta();
    // A removal needs no download, so the size is zero, yet it counts as one content. The run
    // therefore still goes through the commit, which is where the file is deleted.
    EXPECT_EQ(meta.data, "0.00B");
    ASSERT_EQ(Lum::UpdateCenter::Instance()->ContentCount(), 1);
    events.clear();
    Lum::UpdateCenter::Instance()->StartNextDownload();
    Settle([&] { return Seen("unzipFinish"); }, 100);
    EXPECT_EQ(Live(), WithManifest({{"keep.txt", "stays"}}, 2));
    EXPECT_EQ(Hits("old.txt"), 0);
}

// Comparing the two manifests alone would mark pack/x.txt for removal. Since the new archive
// writes that path, the removal must give way, while gone.txt, which nothing carries any more, is
// still deleted.
TEST_F(UpdateCenterTest, AFileTheManifestDropsButAnArchiveNowCarriesIsKept) {
    // The old manifest lists pack/x.txt as a plain file; the new one only the archive that holds it.
    Install({{"pack/x.txt", "old x"}, {"gone.txt", "bye"}});
    const Files next = {{"pack/a.zip", Zip({{"x.txt", "new x"}})}};
    Serve(next);
    Update();
    ASSERT_TRUE(Seen("unzipFinish"));
    Files expected = {{"pack/x.txt", "new x"}};
    expected["meta.json"] = Manifest(next, 2);
    EXPECT_EQ(Live(), expected);
}

TEST_F(UpdateCenterTest, AnEqualManifestGivesNoContents) {
    Install({{"a.txt", "a"}});
    Serve({{"a.txt", "a"}}, 1);
    EXPECT_EQ(DownloadMeta().data, "0.00B");
    EXPECT_EQ(Lum::UpdateCenter::Instance()->ContentCount(), 0);
    events.clear();
    Lum::UpdateCenter::Instance()->StartNextDownload();
    // The condition is never true, so this only gives the controller time to publish something
    // more. With no contents there is one 0/0 report and no unzipFinish.
    Settle([] { return false; }, 3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(events[0].body), "0/0");
}

TEST_F(UpdateCenterTest, AFileAlreadyDownloadedIsCheckedBeforeItCounts) {
    struct Case {
        const char* what;
        std::string present;
        int fetches;
    };
    // "stale!" has the same six bytes of length as "fresh!", so only the hash can reject it, while
    // "fre" is already too short. A rejected file is fetched once and replaced.
    for (const Case& c : {Case{"valid", "fresh!", 0}, Case{"wrong hash", "stale!", 1}, Case{"truncated", "fre", 1}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        hits.clear();
        // Every round puts the old file and the version 1 manifest back, since the round before it
        // ended with a committed update.
        Install({{"f.txt", "old"}});
        Serve({{"f.txt", "fresh!"}});
        Put(fsys::path(data) / "Update/f.txt", c.present);
        Update();
        EXPECT_TRUE(Seen("unzipFinish"));
        EXPECT_EQ(Hits("f.txt"), c.fetches);
        EXPECT_EQ(Live(), WithManifest({{"f.txt", "fresh!"}}, 2));
        int ints = 0;
        // A file that is already present reports keepDownload with the int 1, where a running
        // download reports a float. The type has to be looked at first, because any_cast to the
        // wrong type throws.
        for (const Recorded& e : events)
            if (e.name == "keepDownload" && e.body.type() == typeid(int)) {
                EXPECT_EQ(std::any_cast<int>(e.body), 1);
                ++ints;
            }
        EXPECT_EQ(ints, c.fetches == 0 ? 1 : 0);
    }
}

TEST_F(UpdateCenterTest, AFileThatKeepsFailingGivesThreeAttemptsThenUpdateFailed) {
    struct Case {
        const char* what;
        bool missing;  // 404; else the server's bytes differ from the manifest at the same size
    };
    for (const Case& c : {Case{"404", true}, Case{"changed at the same size", false}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        hits.clear();
        const Files old = {{"a.txt", "old a"}, {"b.txt", "old b"}};
        Install(old);
        Serve({{"a.txt", "new a"}, {"b.txt", "new b"}});
        {
            // Serve has already built the manifest from the right bytes. Changing the served file
            // afterwards leaves a manifest that promises content the server does not deliver.
            std::lock_guard lock(guard);
            if (c.missing)
                served.erase("b.txt");
            else
                served["b.txt"] = "NEW B";
        }
        Update();
        ASSERT_TRUE(Seen("updateFailed"));
        // The install needs the complete set, so one file that cannot be had keeps it from
        // starting, even though a.txt could be downloaded.
        EXPECT_FALSE(Seen("startUnzip"));
        EXPECT_EQ(Hits("b.txt"), 3);
        const auto failed = std::any_cast<Lum::UpdateDataEntity>(Last("updateFailed")->body);
        EXPECT_EQ(failed.data, "");
        ASSERT_TRUE(failed.error);
        EXPECT_EQ(failed.error->Domain(), Lum::ErrorDomain::Update);
        // rfind with position 0 only matches at the start, so the description must begin with the
        // name of the file that failed.
        EXPECT_EQ(failed.error->Description().rfind("b.txt: ", 0), 0u) << failed.error->Description();
        // Counts stay within count/count, and the live set is untouched.
        EXPECT_EQ(std::any_cast<std::string>(Last("downloadSingleProgress")->body), "1/2");
        EXPECT_EQ(Live(), WithManifest(old, 1));
        EXPECT_FALSE(InUpdate("commit.json"));
        // The rejected download is removed as well, so the next run does not find it in the Update
        // folder.
        EXPECT_FALSE(InUpdate("b.txt"));
        // Nothing more happens afterwards.
        const std::size_t seen = events.size();
        // The wait never succeeds by itself; it gives a late retry or a second failure event the
        // chance to show up in the count.
        Settle([] { return false; }, 200);
        EXPECT_EQ(events.size(), seen);
    }
}

TEST_F(UpdateCenterTest, UnsafeOrMalformedManifestsFailTheRun) {
    struct Case {
        const char* what;
        std::string cloud;
        std::string local;  // "" for none
        std::string expected;
    };
    const std::string good = Manifest({{"a.txt", "a"}});
    // Downloads are kept in Update/ under their manifest name, so a file called commit.json would
    // take the place of the journal. a/../../b starts harmlessly but ends one level above the
    // folder. Manifest writes sizes as strings, and a number is refused. For the JSON errors only
    // the start of the message is compared.
    const std::vector<Case> cases = {
        {"climbing name", Manifest({{"../../x", "x"}}), "", "unsafe name in meta.json: ../../x"},
        {"absolute name", Manifest({{"/abs/x", "x"}}), "", "unsafe name in meta.json: /abs/x"},
        {"the journal's name", Manifest({{"commit.json", "x"}}), "", "unsafe name in meta.json: commit.json"},
        {"unsafe local name", good, Manifest({{"a/../../b", "b"}}), "unsafe name in meta.json: a/../../b"},
        {"not JSON", "{not json", "", "bad meta.json: "},
        {"numeric size", R"({"version":2,"files":{"a.txt":{"hash":"x","size":3}}})", "", "bad meta.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // The local manifest of the case before must not leak into this one.
        fsys::remove(fsys::path(data) / "meta.json");
        if (!c.local.empty()) Put(fsys::path(data) / "meta.json", c.local);
        {
            std::lock_guard lock(guard);
            served = {{"meta.json", c.cloud}};
        }
        const Lum::UpdateDataEntity meta = DownloadMeta();
        EXPECT_EQ(meta.data, "");
        ASSERT_TRUE(meta.error);
        EXPECT_EQ(meta.error->Domain(), Lum::ErrorDomain::Update);
        EXPECT_EQ(meta.error->Code(), -1);
        EXPECT_EQ(meta.error->Description().rfind(c.expected, 0), 0u) << meta.error->Description();
        EXPECT_EQ(Lum::UpdateCenter::Instance()->ContentCount(), 0);
    }
}

// Broken JSON in the local manifest is logged and treated as an empty set, so the one-byte file
// counts as new and gives 1.00B. That differs from an unsafe name in a readable local manifest,
// which fails the run.
TEST_F(UpdateCenterTest, AMalformedLocalManifestCountsAsEmpty) {
    Put(fsys::path(data) / "meta.json", "{broken");
    Serve({{"a.txt", "a"}});
    const Lum::UpdateDataEntity meta = DownloadMeta();
    EXPECT_FALSE(meta.error);
    EXPECT_EQ(meta.data, "1.00B");
    EXPECT_TRUE(world->console().Contains(LogLevel::Error, "bad local meta.json"));
}

TEST_F(UpdateCenterTest, AManifestDownloadFailureIsReported) {
    // The failure comes back in the entity through the same event as a success, so the wait in
    // DownloadMeta ends normally.
    const Lum::UpdateDataEntity meta = DownloadMeta();  // nothing served: 404
    EXPECT_EQ(meta.data, "");
    EXPECT_TRUE(meta.error);
    EXPECT_TRUE(world->console().Contains(LogLevel::Warning, "Error: Lum.Error"));
}

TEST_F(UpdateCenterTest, ASecondRunInOneProcessStartsClean) {
    Install({{"a.txt", "a1"}});
    Serve({{"a.txt", "a2"}, {"b.txt", "b2"}}, 2);
    Update();
    ASSERT_TRUE(Seen("unzipFinish"));
    // b.txt is the same as in the first run, so only a.txt and c.txt are contents. Had the first
    // run's two contents been kept, the last count below would not be 2/2.
    Serve({{"a.txt", "a3"}, {"b.txt", "b2"}, {"c.txt", "c3"}}, 3);
    Update();
    ASSERT_TRUE(Seen("unzipFinish"));
    EXPECT_EQ(std::any_cast<std::string>(Last("keepUnzip")->body), "2/2");
    EXPECT_EQ(Live(), WithManifest({{"a.txt", "a3"}, {"b.txt", "b2"}, {"c.txt", "c3"}}, 3));
}

// A committed update stopped after k of its ops, then recovered: the new set whatever k, and a second
// recovery changes nothing. Without a journal the stage goes and the live set stays.
class RecoveryTest : public UpdateCenterTest {
  protected:
    // The stage mirrors the data folder: each new file waits under Update/.stage at the relative
    // path it will have once it is live.
    void Stage(const Files& files) {
        for (const auto& [name, bytes] : files) Put(fsys::path(data) / "Update/.stage" / name, bytes);
    }
    void Journal(const std::vector<nlohmann::json>& ops) {
        Put(fsys::path(data) / "Update/commit.json", nlohmann::json{{"format", 1}, {"version", 2}, {"ops", ops}}.dump());
    }
    // Both paths are relative to the data folder. The JSON library reads a list of pairs that
    // begin with strings as an object, so this returns an object and not an array.
    static nlohmann::json PutOp(const std::string& from, const std::string& to) {
        return {{"op", "put"}, {"from", from}, {"to", to}};
    }
};

TEST_F(RecoveryTest, AJournalIsAppliedFromWhereverItStopped) {
    const Files old = {{"a.txt", "old a"}, {"d/b.txt", "old b"}, {"gone.txt", "gone"}};
    const Files next = {{"a.txt", "new a"}, {"d/b.txt", "new b"}, {"n/c.txt", "new c"}};
    // The manifest is put last. As long as that step has not run, the live manifest still
    // describes the old set, so a half-applied update cannot pass for a complete one.
    const std::vector<nlohmann::json> ops = {
        PutOp("Update/.stage/a.txt", "a.txt"), PutOp("Update/.stage/d/b.txt", "d/b.txt"),
        PutOp("Update/.stage/n/c.txt", "n/c.txt"), {{"op", "mkdir"}, {"to", "n/"}},
        {{"op", "mkdir"}, {"to", "empty/"}},   {{"op", "delete"}, {"to", "gone.txt"}},
        PutOp("Update/meta.json", "meta.json")};
    // The limit is included: with seven ops there are eight rounds, from a crash before the first
    // op to one after the last op but before the journal was removed.
    for (std::size_t done = 0; done <= ops.size(); ++done) {
        SCOPED_TRACE(done);
        // Each round starts from an empty data folder, so the result depends only on how many ops
        // ran before the crash.
        fsys::remove_all(data);
        Install(old);
        Stage(next);
        Put(fsys::path(data) / "Update/meta.json", Manifest(next, 2));
        Put(fsys::path(data) / "Update/cached.zip", "verified download");
        Journal(ops);
        // The ops a crash let run.
        for (std::size_t i = 0; i < done; ++i) {
            const std::string kind = ops[i]["op"];
            const fsys::path to = fsys::path(data) / std::string(ops[i]["to"]);
            if (kind == "put") {
                fsys::create_directories(to.parent_path());
                // The rename takes the file out of the stage. Recovery later finds the source gone
                // and the target present, and has to accept that put as done.
                fsys::rename(fsys::path(data) / std::string(ops[i]["from"]), to);
            } else if (kind == "mkdir") {
                fsys::create_directories(to);
            } else {
                fsys::remove(to);
            }
        }
        EXPECT_TRUE(Lum::UpdateCenter::Recover());
        EXPECT_EQ(Live(), WithManifest(next, 2));
        // Live lists files only, so the folder made by a mkdir op is checked here.
        EXPECT_TRUE(fsys::is_directory(fsys::path(data) / "empty"));
        EXPECT_FALSE(InUpdate(".stage"));
        EXPECT_FALSE(InUpdate("commit.json"));
        // The journal is gone by now, so this second call takes the path without one and must
        // still succeed and change nothing.
        EXPECT_TRUE(Lum::UpdateCenter::Recover());
        EXPECT_EQ(Live(), WithManifest(next, 2));
    }
    // Finding an op already done is normal in recovery and must not be logged as an error in any
    // of the rounds.
    EXPECT_EQ(world->console().Count(LogLevel::Error), 0u);
}

TEST_F(RecoveryTest, WithoutAJournalTheStageGoesAndTheDownloadsStay) {
    const Files old = {{"a.txt", "old a"}};
    Install(old);
    Stage({{"a.txt", "new a"}});
    Put(fsys::path(data) / "Update/b.txt", "cached");
    Lum::DownloadManager::Instance();  // its Init recovers
    EXPECT_EQ(Live(), WithManifest(old, 1));
    EXPECT_FALSE(InUpdate(".stage"));
    // Finished downloads outlive the stage, because a later run checks their hash and can use them
    // without fetching them again.
    EXPECT_TRUE(InUpdate("b.txt"));
}

// lost.txt is neither in the stage nor in place, so the new set cannot be completed. The live
// manifest is dropped even though its own put is in the journal, since keeping one would claim a
// set of files that is not there.
TEST_F(RecoveryTest, APutNeitherRedoneNorDoneDropsTheManifest) {
    Install({{"a.txt", "old a"}});
    Put(fsys::path(data) / "Update/meta.json", "{}");
    Journal({PutOp("Update/.stage/lost.txt", "lost.txt"), PutOp("Update/meta.json", "meta.json")});
    Lum::UpdateCenter::Recover();
    EXPECT_TRUE(world->console().Contains(LogLevel::Error, "lost.txt"));
    EXPECT_FALSE(fsys::exists(fsys::path(data) / "meta.json"));
    // The journal goes all the same, so the next start does not try the same hopeless ops again.
    EXPECT_FALSE(InUpdate("commit.json"));
}

TEST_F(RecoveryTest, AJournalWithAnUnsafePathIsNotApplied) {
    Install({{"a.txt", "old a"}});
    Put(root / "outside.txt", "mine");
    // The target climbs out of the data folder. A journal is read back from disk, so its paths are
    // checked again before an op is applied.
    Journal({{{"op", "delete"}, {"to", "../../outside.txt"}}});
    EXPECT_FALSE(Lum::UpdateCenter::Recover());
    EXPECT_TRUE(fsys::exists(root / "outside.txt"));
    EXPECT_TRUE(world->console().Contains(LogLevel::Error, "unsafe path in the journal"));
}

// The commit is finished before the manifests are compared, so the live set already equals the
// served one and nothing is left to fetch. Compared the other way round, "new a" would count as
// changed and give 5.00B.
TEST_F(RecoveryTest, DownloadMetaRecoversFirst) {
    Install({{"a.txt", "old a"}});
    Stage({{"a.txt", "new a"}});
    Put(fsys::path(data) / "Update/meta.json", Manifest({{"a.txt", "new a"}}, 2));
    Journal({PutOp("Update/.stage/a.txt", "a.txt"), PutOp("Update/meta.json", "meta.json")});
    Serve({{"a.txt", "new a"}}, 2);
    EXPECT_EQ(DownloadMeta().data, "0.00B");
    EXPECT_EQ(Live(), WithManifest({{"a.txt", "new a"}}, 2));
}

TEST_F(UpdateCenterTest, ReachabilityRecordsGapAndState) {
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Lum::Reachability::Instance()->Init(2);
    EXPECT_EQ(Lum::Reachability::Instance()->Gap(), 2.0f);
    EXPECT_EQ(Lum::Reachability::Instance()->CurNetStatus(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_NE(Lum::DownloadManager::Instance(), nullptr);
}

struct Widget {
    virtual ~Widget() = default;
};
class OneWidgetApp : public HotfixApp {
  protected:
    // The caller's cast needs exactly a shared_ptr to the requested type. "Number" returns a
    // shared_ptr to int to provoke the cast error, and an unknown name returns an empty any.
    std::any InstantiateObject(std::string_view name, const std::vector<std::any>&) override {
        if (name == "Widget") return std::make_shared<Widget>();
        if (name == "Number") return std::make_shared<int>(1);
        return {};
    }
};

TEST(HotfixTest, EveryBuiltInApplicationGivesNone) {
    // The manager is a singleton shared by the whole test process. It is reset first so that no
    // application is set for the next line, and again at the end so that OneWidgetApp does not
    // stay installed for other tests.
    Lum::CoreTesting::ResetSingleton<HotfixManager>();
    EXPECT_EQ(HotfixManager::Instance()->Instantiate<Widget>("Widget", {}), nullptr);
    HotfixManager::Instance()->SetApp(std::make_shared<HotfixApp_Reflect>());
    EXPECT_EQ(HotfixManager::Instance()->Instantiate<Widget>("Widget", {std::any(1)}), nullptr);
    HotfixManager::Instance()->SetApp(std::make_shared<OneWidgetApp>());
    EXPECT_NE(HotfixManager::Instance()->Instantiate<Widget>("Widget", {}), nullptr);
    // An object of the wrong type throws, while an application that makes no object gives null, so
    // the two cases can be told apart.
    EXPECT_THROW(HotfixManager::Instance()->Instantiate<Widget>("Number", {}), std::bad_any_cast);
    Lum::CoreTesting::ResetSingleton<HotfixManager>();
}

}  // namespace
