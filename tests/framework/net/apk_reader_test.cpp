// The package reader on a package zip made with libzip: entry names and full paths, reads, copies, the copy
// task's progress rule and its failures.
#include "framework/net/apk_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/core/runloop.h"
#include "net_fixture.h"
#include "tests/framework/net/test_files.h"

namespace {

namespace fsys = std::filesystem;
using engine::LogLevel;
using testfiles::Slurp;

class ApkReaderTest : public NetFixture {
  protected:
    ApkReaderTest() {
        root = fsys::path(::testing::TempDir()) / ("apk_reader_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root / "persistent");
        Lum::Runloop::Instance();
        Lum::CoreTesting::ResetSingleton<Lum::ApkReader>();
    }
    ~ApkReaderTest() override {
        engine::ThreadPool::Global().WaitIdle();
        Lum::CoreTesting::ResetSingleton<Lum::ApkReader>();
        fsys::remove_all(root);
    }
    // A package zip with these entries ("x/" a folder).
    std::string Package(const std::map<std::string, std::string>& entries) {
        const std::string path = (root / "base.apk").string();
        EXPECT_TRUE(testfiles::WriteZip(path, entries));
        return path;
    }
    Lum::ApkReader& Setup(const std::map<std::string, std::string>& entries) {
        const std::string apk = Package(entries);
        EXPECT_TRUE(Lum::ApkReader::Instance()->Setup("/sa", apk, (root / "persistent").string()));
        return *Lum::ApkReader::Instance();
    }
    struct Copy {
        std::vector<std::pair<int, int>> progress;
        int finishes = 0;
        std::optional<Lum::Error> error;
    };
    Copy CopyAll(std::vector<std::string> names, const std::string& to) {
        Copy copy;
        Lum::ApkReader::Instance()->AsynCopyFiles(
            std::move(names), to, [&](int n, int count) { copy.progress.emplace_back(n, count); },
            [&](const std::optional<Lum::Error>& error) {
                ++copy.finishes;
                copy.error = error;
            });
        Settle([&] { return copy.finishes > 0; });
        return copy;
    }
    fsys::path root;
};

TEST_F(ApkReaderTest, NamesAndFullPathsFindTheAssetsEntries) {
    auto& apk = Setup({{"assets/meta.json", "{}"}, {"assets/Settings/config.db", "db"}, {"classes.dex", "x"}});
    struct Case {
        std::string name;
        bool found;
    };
    for (const Case& c : {Case{"meta.json", true}, Case{"Settings/config.db", true},
                          Case{"jar:file://" + apk.DataPath() + "!/assets/meta.json", true},
                          Case{"/sa/Settings/config.db", true}, Case{"classes.dex", false}, Case{"missing", false}})
        EXPECT_EQ(apk.GetEntry(c.name).has_value(), c.found) << c.name;
    EXPECT_TRUE(world->console().Contains(LogLevel::Info, "Can not find entry assets/missing"));
    const auto bytes = apk.ReadAll("Settings/config.db");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "db");
    EXPECT_FALSE(apk.ReadAll("missing"));
}

TEST_F(ApkReaderTest, CopyFilePlacesARelativeDestinationUnderThePersistentFolder) {
    const std::string big(200'000, 'q');
    auto& apk = Setup({{"assets/big.bin", big}, {"assets/dir/", ""}});
    EXPECT_TRUE(apk.CopyFile("big.bin", "out.bin"));
    EXPECT_EQ(Slurp(root / "persistent/out.bin"), big);
    const std::string absolute = (root / "persistent/again.bin").string();
    EXPECT_TRUE(apk.CopyFile("big.bin", absolute));
    EXPECT_EQ(Slurp(absolute), big);
    EXPECT_FALSE(apk.CopyFile("dir/", "d"));
    EXPECT_FALSE(apk.CopyFile("nothing", "n"));
}

TEST_F(ApkReaderTest, FourFilesReportAQuarterEachAndAMissingOneIsSkipped) {
    Setup({{"assets/a.txt", "a"}, {"assets/x/b.txt", "b"}, {"assets/x/y/c.txt", "c"}});
    const std::string to = (root / "persistent/data").string();
    const Copy copy = CopyAll({"a.txt", "x/b.txt", "missing.txt", "x/y/c.txt"}, to);
    EXPECT_EQ(copy.finishes, 1);
    EXPECT_FALSE(copy.error);
    EXPECT_EQ(copy.progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(Slurp(root / "persistent/data/x/y/c.txt"), "c");
    EXPECT_FALSE(fsys::exists(root / "persistent/data/missing.txt"));
}

TEST_F(ApkReaderTest, ThreeHundredFilesPostOnlyWhenTheCeilingChanges) {
    std::map<std::string, std::string> entries;
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back("f" + std::to_string(i));
        entries["assets/" + names.back()] = std::to_string(i);
    }
    Setup(entries);
    const Copy copy = CopyAll(names, (root / "persistent/data").string());
    ASSERT_EQ(copy.progress.size(), 100u);
    EXPECT_EQ(copy.progress.front(), std::make_pair(1, 300));
    EXPECT_EQ(copy.progress[1], std::make_pair(4, 300));
    EXPECT_EQ(copy.progress.back(), std::make_pair(298, 300));
    EXPECT_EQ(Slurp(root / "persistent/data/f299"), "299");
}

TEST_F(ApkReaderTest, ACopyFailureFinishesWithTheError) {
    Setup({{"assets/a.txt", "a"}, {"assets/b/c.txt", "c"}});
    fsys::create_directories(root / "persistent/data");
    std::ofstream(root / "persistent/data/b") << "a file where a folder should be";
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"a.txt", "b/c.txt"}, std::vector<std::string>{"../a.txt"}}) {
        const Copy copy = CopyAll(names, (root / "persistent/data").string());
        EXPECT_EQ(copy.finishes, 1);
        ASSERT_TRUE(copy.error) << names.back();
        EXPECT_EQ(copy.error->Code(), -1);
    }
    EXPECT_FALSE(fsys::exists(root / "a.txt"));
}

TEST_F(ApkReaderTest, CopyDirectoryCopiesTheFolderUnderItsDestination) {
    auto& apk = Setup({{"assets/pack/", ""}, {"assets/pack/a.txt", "a"}, {"assets/pack/in/b.txt", "b"},
                       {"assets/packed.txt", "not mine"}});
    EXPECT_TRUE(apk.CopyDirectory("pack", "copy"));
    EXPECT_EQ(Slurp(root / "persistent/copy/a.txt"), "a");
    EXPECT_EQ(Slurp(root / "persistent/copy/in/b.txt"), "b");
    EXPECT_FALSE(fsys::exists(root / "persistent/copy/packed.txt"));
    EXPECT_FALSE(apk.CopyDirectory("none", "copy2"));
}

}  // namespace
