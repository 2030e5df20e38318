// Unzip jobs on archives made by python's zipfile: progress, the skip set, replacing, hostile entries,
// lying sizes, the caps, a missing archive, and safe archives unpacked byte for byte as python does.
#include "framework/net/unzip.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/fs.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "tests/framework/net/net_fixture.h"

namespace {

namespace fsys = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string Slurp(const fsys::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UnzipTest : public NetFixture {
  protected:
    void SetUp() override {
        if (std::system("python3 --version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 not found: the zipfile cross-check is skipped";
        // The process id keeps test processes that run at the same time out of each other's
        // folder, and the removal clears what a crashed run with the same id left.
        root = fsys::path(::testing::TempDir()) / ("unzip_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root / "out");
        // The script fills zips with the archives and also with a python folder, the extraction
        // that the last test compares against.
        const std::string command = "python3 " + std::string(NIGHTBAR_SOURCE_DIR) +
                                    "/tests/framework/net/make_archives.py " + (root / "zips").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Lum::Runloop::Instance();
    }
    void TearDown() override { fsys::remove_all(root); }

    // finishes is a count and not a flag, so that a second finish call would show.
    struct Outcome {
        int finishes = 0;
        std::optional<Lum::Error> error;
        std::vector<std::pair<int, int>> progress;
    };
    // prepare runs between Create and Start, so caps are in place before any entry is looked at.
    // The callbacks write into the local outcome by reference, which is why Run keeps going until
    // the finish callback has been called.
    Outcome Run(const std::string& zip, const std::string& ignore = "",
                const std::function<void(Lum::Unzip&)>& prepare = nullptr) {
        Outcome outcome;
        auto job = Lum::Unzip::Create((root / "zips" / zip).string(), (root / "out").string());
        if (prepare) prepare(*job);
        job->Start(
            ignore,
            [&](Lum::Unzip&, const std::optional<Lum::Error>& error) {
                ++outcome.finishes;
                outcome.error = error;
            },
            [&](Lum::Unzip&, int n, int count) { outcome.progress.emplace_back(n, count); });
        Settle([&] { return outcome.finishes > 0; });
        return outcome;
    }
    fsys::path out(const std::string& name) const { return root / "out" / name; }

    fsys::path root;
};

TEST_F(UnzipTest, ThreeEntriesReportEachThirdThenFinishCleanly) {
    const Outcome o = Run("three.zip");
    EXPECT_EQ(o.progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));  // 34, 67, 100 %
    EXPECT_EQ(o.finishes, 1);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(Slurp(out("b.txt")), "b.txtb.txtb.txt");
}

TEST_F(UnzipTest, TheSkipSetMatchesNamePrefixesAndExistingFilesAreReplaced) {
    // The stream is a temporary, so the file is flushed and closed before the job runs. Its text
    // is longer than the new content, so overwriting without truncating would leave a visible
    // tail.
    std::ofstream(out("kept.txt")) << "old and longer than the new content";
    // The prefix is compared with the full entry name: meta.json.bak begins with it and is
    // skipped, while sub/meta.json does not and is written.
    const Outcome o = Run("skip.zip", "meta.json");
    EXPECT_FALSE(o.error);
    EXPECT_FALSE(fsys::exists(out("meta.json")));
    EXPECT_FALSE(fsys::exists(out("meta.json.bak")));
    EXPECT_EQ(Slurp(out("sub/meta.json")), "x:sub/meta.json");
    EXPECT_EQ(Slurp(out("kept.txt")), "x:kept.txt");
}

TEST_F(UnzipTest, HostileEntriesWriteNothingOutsideAndTheRestIsWritten) {
    fsys::create_directories(root / "elsewhere");
    // The link lies inside the destination but leads out of it, so a check of the entry name alone
    // would let planted/ entries through.
    fsys::create_directory_symlink(root / "elsewhere", out("planted"));
    const Outcome o = Run("hostile.zip");
    ASSERT_TRUE(o.error);
    EXPECT_EQ(Slurp(out("good.txt")), "good");
    EXPECT_TRUE(fsys::is_empty(root / "elsewhere")) << "nothing through the planted link";
    // A name that climbs one level with ../ would land here, beside the destination folder.
    EXPECT_FALSE(fsys::exists(root / "x.txt"));
    EXPECT_FALSE(fsys::exists(root / "y.txt"));
    EXPECT_FALSE(fsys::exists("/abs.txt"));
    // Both checks are needed: exists follows links, so it is false for a link whose target is
    // missing, and only is_symlink would notice that one.
    EXPECT_FALSE(fsys::is_symlink(out("link")));
    EXPECT_FALSE(fsys::exists(out("link")));
    // Only the planted link and the good file are in the destination.
    std::vector<std::string> names;
    for (const auto& e : fsys::directory_iterator(root / "out")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"good.txt", "planted"}));
}

TEST_F(UnzipTest, AnEntryThatLiesAboutItsSizeLeavesNoPartialFile) {
    const Outcome o = Run("liar.zip");
    ASSERT_TRUE(o.error);
    EXPECT_NE(o.error->Description().find("liar.bin"), std::string::npos) << o.error->Description();
    EXPECT_FALSE(fsys::exists(out("liar.bin")));
    // One bad entry gives the job an error but does not keep the other entries from being written.
    EXPECT_EQ(Slurp(out("fine.txt")), "fine");
    for (const auto& e : fsys::directory_iterator(root / "out"))
        EXPECT_EQ(e.path().filename().string().find(".unzip"), std::string::npos) << "no temporary left";
}

TEST_F(UnzipTest, CapsAndAMissingArchiveWriteNothingAndFinishWithTheError) {
    // The cap is on the unpacked total and is applied before the first write, so the destination
    // stays empty rather than filling up to 100 bytes.
    const Outcome capped = Run("safe.zip", "", [](Lum::Unzip& job) { job.SetMaxTotalBytes(100); });
    ASSERT_TRUE(capped.error);
    EXPECT_NE(capped.error->Description().find("more than the cap of 100"), std::string::npos);
    EXPECT_TRUE(fsys::is_empty(root / "out"));

    {
        // The braces end the lifetime of this limit before the next run starts.
        engine::fs::ScopedWriteLimit full((root / "out").string(), 50);
        const Outcome o = Run("safe.zip");
        ASSERT_TRUE(o.error);
        EXPECT_NE(o.error->Description().find("not enough free space"), std::string::npos);
        EXPECT_TRUE(fsys::is_empty(root / "out"));
    }

    const Outcome missing = Run("nowhere.zip");
    EXPECT_EQ(missing.finishes, 1);
    ASSERT_TRUE(missing.error);
    EXPECT_TRUE(missing.progress.empty());
    // Code and domain are both 0 for a missing archive, so a caller has to test whether there is
    // an error and cannot go by its code.
    EXPECT_EQ(missing.error->Code(), 0);
    EXPECT_EQ(missing.error->Domain(), 0);
}

TEST_F(UnzipTest, ASafeArchiveUnpacksExactlyAsPythonExtractsIt) {
    const Outcome o = Run("safe.zip");
    ASSERT_FALSE(o.error) << o.error->Description();
    std::vector<std::string> ours, theirs;
    // The walk lists folders as well as files, so a missing or extra empty folder also makes the
    // lists differ. The order of a directory walk is unspecified, hence the sorting below.
    for (const auto& e : fsys::recursive_directory_iterator(root / "out"))
        ours.push_back(fsys::relative(e.path(), root / "out").generic_string());
    for (const auto& e : fsys::recursive_directory_iterator(root / "zips" / "python"))
        theirs.push_back(fsys::relative(e.path(), root / "zips" / "python").generic_string());
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    ASSERT_EQ(ours, theirs);
    for (const std::string& name : ours) {
        if (fsys::is_directory(out(name))) continue;
        EXPECT_EQ(Slurp(out(name)), Slurp(root / "zips" / "python" / name)) << name;
    }

    // The step-wise interface and the synchronous one follow the same rules.
    fsys::remove_all(root / "out");
    // The destination was just removed, so this job also has to create it.
    auto job = Lum::Unzip::Create((root / "zips" / "skip.zip").string(), (root / "out").string());
    ASSERT_TRUE(job->Open());
    EXPECT_EQ(job->EntryCount(), 5);
    EXPECT_TRUE(job->UnzipEntry("sub/"));
    EXPECT_TRUE(job->UnzipEntry("meta.json"));  // the skip set is not consulted here
    EXPECT_FALSE(job->UnzipEntry("absent"));
    EXPECT_TRUE(fsys::exists(out("meta.json")));
    job->AddIgnoreEntry("meta.json");
    EXPECT_TRUE(job->UnZipSync());
    // UnzipEntry ignores the skip set, but UnZipSync applies it with the same prefix rule as
    // Start, so the .bak entry stays out.
    EXPECT_FALSE(fsys::exists(out("meta.json.bak")));
    EXPECT_TRUE(fsys::exists(out("kept.txt")));
}

}  // namespace
