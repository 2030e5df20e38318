#include "framework/core/file_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core_fixture.h"
#include "engine/platform/application.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "temp_folder.h"

namespace {

using Lum::FileHelper;
namespace fs = std::filesystem;

class FileHelperTest : public CoreFixture {
  protected:
    FileHelperTest() {
        engine::Application::SetDataPath(temp / "install");
        engine::Application::SetPersistentDataPath(temp / "persistent");
        engine::Application::SetStreamingAssetsPath(temp / "streaming");
        fs::create_directories(temp / "install");
        fs::create_directories(temp / "persistent");
        Lum::Runloop::Instance();
    }

    struct Outcome {
        int finishes = 0;
        std::optional<Lum::Error> error;
    };

    // Runs one job to its finish callback: the worker, then the run loop's step.
    Outcome Run(const std::string& source, const std::string& dest, int state,
                const std::string& ignore = "") {
        Outcome outcome;
        auto job = FileHelper::FileCoper::Create(source, dest, state);
        job->Start(
            ignore,
            [&outcome](FileHelper::FileCoper&, const std::optional<Lum::Error>& error) {
                ++outcome.finishes;
                outcome.error = error;
            },
            nullptr);
        engine::ThreadPool::Global().WaitIdle();
        Step();
        return outcome;
    }

    TempFolder temp;
};

TEST_F(FileHelperTest, JobTable) {
    struct Case {
        const char* name;
        bool sourceExists;
        bool destExists;
        int state;
        std::string dest;  // relative to temp
        std::string ignore;
        bool expectSource;
        bool expectDest;
        std::optional<std::string> errorPart;
    };
    const std::vector<Case> cases = {
        {"move", true, false, 0, "out/moved.txt", "", false, true, std::nullopt},
        {"state -1, source present", true, true, -1, "out/old.txt", "", true, false, std::nullopt},
        {"state -1, source missing", false, true, -1, "out/old.txt", "", false, false, std::nullopt},
        {"missing source", false, true, 0, "out/dest.txt", "", false, false, std::string(" is not exist!")},
        {"ignored name", true, true, 0, "out/dest.txt", "src", true, false, std::nullopt},
        {"missing destination folder", true, false, 0, "deep/er/dest.txt", "", false, true, std::nullopt},
        {"delete the source", true, false, -2, "out/dest.txt", "", false, false, std::nullopt},
        {"move that fails", true, false, 0, "blocker/dest.txt", "", true, false, std::string("blocker")},
    };
    for (const Case& c : cases) {
        fs::remove_all(temp / "src.txt");
        fs::remove_all(temp / "out");
        fs::remove_all(temp / "deep");
        fs::remove_all(temp / "blocker");
        TempFolder::Write(temp / "blocker", "a file where a folder is needed");
        if (c.sourceExists) TempFolder::Write(temp / "src.txt", "payload");
        if (c.destExists) TempFolder::Write(temp / c.dest, "old");
        console().Clear();
        const Outcome outcome = Run(temp / "src.txt", temp / c.dest, c.state, c.ignore);
        EXPECT_EQ(outcome.finishes, 1) << c.name;
        EXPECT_EQ(fs::exists(temp / "src.txt"), c.expectSource) << c.name;
        EXPECT_EQ(fs::exists(temp / c.dest), c.expectDest) << c.name;
        if (c.expectDest) {
            EXPECT_EQ(TempFolder::Read(temp / c.dest), "payload") << c.name;
        }
        if (c.errorPart) {
            ASSERT_TRUE(outcome.error) << c.name;
            EXPECT_EQ(outcome.error->Code(), -1) << c.name;
            EXPECT_EQ(outcome.error->Domain(), 0) << c.name;
            EXPECT_NE(outcome.error->Description().find(*c.errorPart), std::string::npos)
                << c.name << ": " << outcome.error->Description();
        } else {
            EXPECT_FALSE(outcome.error) << c.name << ": " << outcome.error->Description();
        }
    }
}

TEST_F(FileHelperTest, FailedMoveWarnsAndDeliversItsError) {
    TempFolder::Write(temp / "blocker", "file");
    TempFolder::Write(temp / "src.txt", "payload");
    const Outcome outcome = Run(temp / "src.txt", temp / "blocker/dest.txt", 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "MoveFileError: "));
}

TEST_F(FileHelperTest, CopyInsteadOfMove) {
    TempFolder::Write(temp / "src.txt", "payload");
    auto job = FileHelper::FileCoper::Create(temp / "src.txt", temp / "copy.txt", 0);
    job->m_canMove = false;
    int finishes = 0;
    job->Start(
        "", [&](FileHelper::FileCoper&, const std::optional<Lum::Error>&) { ++finishes; }, nullptr);
    std::weak_ptr<FileHelper::FileCoper> weak = job;
    job.reset();  // the task and its event keep the job alive
    engine::ThreadPool::Global().WaitIdle();
    Step();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(TempFolder::Read(temp / "copy.txt"), "payload");
    EXPECT_TRUE(fs::exists(temp / "src.txt"));
    EXPECT_TRUE(weak.expired());  // let go once the callback ran
}

TEST_F(FileHelperTest, SynchronousOperations) {
    EXPECT_EQ(FileHelper::GetFilePath("a/b/c.txt"), "a/b");
    EXPECT_EQ(FileHelper::GetFilePath("c.txt"), "");

    TempFolder::Write(temp / "dest.txt", "old");
    EXPECT_FALSE(FileHelper::MoveFileSync(temp / "missing.txt", temp / "dest.txt"));
    EXPECT_FALSE(fs::exists(temp / "dest.txt"));
    TempFolder::Write(temp / "src.txt", "new");
    EXPECT_TRUE(FileHelper::MoveFileSync(temp / "src.txt", temp / "dest.txt"));
    EXPECT_EQ(TempFolder::Read(temp / "dest.txt"), "new");

    EXPECT_TRUE(FileHelper::DeleteFileSync(temp / "dest.txt"));
    EXPECT_FALSE(FileHelper::DeleteFileSync(temp / "dest.txt"));
    EXPECT_TRUE(FileHelper::CreateNewFolder(temp / "x/y"));
    EXPECT_FALSE(FileHelper::CreateNewFolder(temp / "x/y"));
}

TEST_F(FileHelperTest, WriteFileTruncates) {
    TempFolder::Write(temp / "db", "a much longer previous content");
    const std::vector<std::uint8_t> bytes = {'s', 'h', 'o', 'r', 't'};
    EXPECT_TRUE(FileHelper::WriteFile(bytes, temp / "db"));
    EXPECT_EQ(TempFolder::Read(temp / "db"), "short");
    EXPECT_FALSE(FileHelper::WriteFile(bytes, temp / "no/such/folder/db"));  // makes no folders
}

TEST_F(FileHelperTest, CopyFileFromDiskAndPackage) {
    TempFolder::Write(temp / "a.txt", "disk");
    TempFolder::Write(temp / "b.txt", "older and longer");
    FileHelper::CopyFile(temp / "a.txt", temp / "b.txt");
    EXPECT_EQ(TempFolder::Read(temp / "b.txt"), "disk");
    EXPECT_THROW(FileHelper::CopyFile(temp / "missing.txt", temp / "c.txt"), fs::filesystem_error);
    EXPECT_THROW(FileHelper::CopyFile(temp / "a.txt", temp / "nofolder/c.txt"), fs::filesystem_error);

    engine::Application::SetPlatform(engine::PlatformKind::Android);
    engine::Application::SetDataPath(temp / "base.apk");
    TempFolder::Write(temp / "base.apk/assets/Settings/config.db", "packaged db");
    const std::string source = "jar:file://" + temp / "base.apk" + "!/assets/Settings/config.db";
    TempFolder::Write(temp / "config.db", "an older, longer database copy");
    FileHelper::CopyFile(source, temp / "config.db");
    EXPECT_EQ(TempFolder::Read(temp / "config.db"), "packaged db");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info,
                                   "安卓包内文件释放 " + source + " " + temp / "config.db" + " len:11"));
}

TEST_F(FileHelperTest, ClearDirectory) {
    TempFolder::Write(temp / "install/keep/file.txt", "installed");
    EXPECT_FALSE(FileHelper::ClearDirectory(temp / "install/keep"));
    EXPECT_TRUE(fs::exists(temp / "install/keep/file.txt"));

    TempFolder::Write(temp / "persistent/cache/sub/deep.txt", "x");
    TempFolder::Write(temp / "persistent/cache/top.txt", "y");
    EXPECT_TRUE(FileHelper::ClearDirectory("cache"));
    EXPECT_TRUE(fs::exists(temp / "persistent/cache"));
    EXPECT_TRUE(fs::is_empty(temp / "persistent/cache"));
    EXPECT_FALSE(FileHelper::ClearDirectory("nothing-here"));
}

// Paths that reach the installation only once "..", "." and links are resolved.
TEST_F(FileHelperTest, ClearDirectoryDecidesOnTheRealPath) {
    TempFolder::Write(temp / "install/keep/file.txt", "installed");
    TempFolder::Write(temp / "install/top.txt", "installed");
    TempFolder::Write(temp / "elsewhere/file.txt", "not the application's");
    fs::create_symlink(temp / "install", temp / "persistent/link");
    const std::string persistent = temp / "persistent";
    const std::vector<std::string> refused = {
        temp / "install",
        persistent + "/../install",
        persistent + "/../install/keep",
        persistent + "//./../install/",
        "../install",  // not a folder here: taken under the persistent folder, which climbs out
        persistent + "/link",
        persistent + "/link/keep",
        persistent + "/..",  // holds the installation
        persistent + "/../elsewhere",
        "../elsewhere",
    };
    for (const std::string& path : refused) {
        console().Clear();
        EXPECT_FALSE(FileHelper::ClearDirectory(path)) << path;
        EXPECT_EQ(console().Count(engine::LogLevel::Warning, "ClearDirectory: " + path), 1u) << path;
        EXPECT_TRUE(fs::exists(temp / "install/keep/file.txt")) << path;
        EXPECT_TRUE(fs::exists(temp / "install/top.txt")) << path;
        EXPECT_TRUE(fs::exists(temp / "persistent/link")) << path;
        EXPECT_TRUE(fs::exists(temp / "elsewhere/file.txt")) << path;
    }

    // Dots that stay inside the persistent folder are fine.
    TempFolder::Write(temp / "persistent/cache/a.txt", "x");
    EXPECT_TRUE(FileHelper::ClearDirectory(persistent + "/other/../cache/."));
    EXPECT_TRUE(fs::is_empty(temp / "persistent/cache"));

    // A persistent folder inside the installation keeps its own folders clearable.
    engine::Application::SetPersistentDataPath(temp / "install/persistent");
    TempFolder::Write(temp / "install/persistent/cache/b.txt", "y");
    EXPECT_TRUE(FileHelper::ClearDirectory("cache"));
    EXPECT_TRUE(fs::is_empty(temp / "install/persistent/cache"));
    EXPECT_FALSE(FileHelper::ClearDirectory(temp / "install/persistent/../keep"));
    EXPECT_TRUE(fs::exists(temp / "install/keep/file.txt"));
}

TEST_F(FileHelperTest, FileDecode) {
    const std::vector<std::uint8_t> plain = {'M', 'Z', 0x90, 0x00, 1, 2, 3};
    EXPECT_EQ(FileHelper::FileDecode(plain), plain);
    EXPECT_FALSE(console().Contains(engine::LogLevel::Info, "===>>>解密dll"));
    const std::vector<std::uint8_t> loneM = {'M', 0x90, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(FileHelper::FileDecode(loneM).size(), 8u);  // decoded, not passed
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "===>>>解密dll"));
    EXPECT_EQ(FileHelper::FileDecode(std::vector<std::uint8_t>(13, 7)), std::vector<std::uint8_t>{0});
    // Whatever key text is configured, a key that is not 8 bytes leaves the schedule zeroed.
    const std::vector<std::uint8_t> zeroKeyCipher = {0x8C, 0xA6, 0x4D, 0xE9, 0xC1, 0xB1, 0x23, 0xA7};
    for (const std::string key : {"", "0123456789abcdef0123456789abcdef01234567"}) {
        FileHelper::SetHotUpdateKey(key);
        EXPECT_EQ(FileHelper::FileDecode(zeroKeyCipher), std::vector<std::uint8_t>(8, 0)) << key;
    }
}

}  // namespace
