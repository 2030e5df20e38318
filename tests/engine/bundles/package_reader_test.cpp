/*
 * Checks that the package reader finds and reads files below its root, and that names leading
 * outside it are answered as not found with a warning. The fixture builds a small package next to
 * a file that lies outside it, and the tests ask for names through Exists, FolderExists and
 * ReadAll. The root is either given or follows the Application platform and paths, and on Android
 * the package may be a folder or a zip. Application, the console and the start-up flag are shared
 * by the whole process, so the tests reset what they touch.
 */
#include "engine/bundles/package_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <string>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/thread_pool.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::LogLevel;
using engine::PackageReader;
using engine::testing::TempFolder;
using namespace std::string_literals;

class PackageReaderTest : public ::testing::Test {
  protected:
    // Builds the package folder, a file beside it and two symbolic links inside the package that
    // lead out: "link" to the outside file and "dirlink" to the folder holding it. The console is
    // cleared because tests count its lines from zero.
    void SetUp() override {
        engine::Console().Clear();
        engine::fs::CreateDirectories(root() + "/Settings/sub");
        engine::fs::WriteAllText(root() + "/Settings/config.db", "db");
        engine::fs::WriteAllText(folder / "secret.txt", "outside");
        ::symlink((folder / "secret.txt").c_str(), (root() + "/link").c_str());
        ::symlink(folder.path().c_str(), (root() + "/dirlink").c_str());
    }
    // Platform and paths set by a test would otherwise carry over into the next one.
    void TearDown() override {
        engine::Application::Reset();
        engine::Console().Clear();
    }
    std::string root() const { return folder / "package"; }

    TempFolder folder;
};

TEST_F(PackageReaderTest, ReadsFilesAndFoldersInsideTheRoot) {
    PackageReader reader(root());
    EXPECT_TRUE(reader.Exists("Settings/config.db"));
    EXPECT_TRUE(reader.Exists("./Settings//config.db"));
    EXPECT_TRUE(reader.Exists("Settings/sub/../config.db"));
    // Exists answers for files and FolderExists for folders; neither accepts the other kind.
    EXPECT_FALSE(reader.Exists("Settings"));
    EXPECT_FALSE(reader.Exists("Settings/none.db"));
    EXPECT_TRUE(reader.FolderExists("Settings"));
    EXPECT_TRUE(reader.FolderExists("Settings/sub/"));
    EXPECT_FALSE(reader.FolderExists("Settings/config.db"));
    EXPECT_EQ(reader.ReadAll("Settings/config.db"), (std::vector<std::uint8_t>{'d', 'b'}));
    EXPECT_FALSE(reader.ReadAll("Settings/none.db").has_value());
    EXPECT_FALSE(reader.ReadAll("Settings").has_value());
    // A plain miss is silent. Only names that leave the package are warned about.
    EXPECT_EQ(engine::Console().Lines().size(), 0u);
}

// Names may come from a downloaded manifest: none of these may read outside the package.
TEST_F(PackageReaderTest, EscapingNamesReadAsNotFoundWithAWarning) {
    PackageReader reader(root());
    // The names cover climbing out with "..", absolute paths, and links to a file and to a folder.
    // The last one needs the s suffix: it keeps the characters after the embedded null, without
    // which the name would be the valid "Settings/config.db".
    const std::string escaping[] = {
        "../secret.txt",      "Settings/../../secret.txt", "/etc/passwd", folder / "secret.txt", "link",
        "dirlink/secret.txt", "Settings/config.db\0../x"s,
    };
    for (const std::string& name : escaping) {
        SCOPED_TRACE(name);
        // Clearing for each name makes the count below exactly one warning from each of the three
        // calls.
        engine::Console().Clear();
        EXPECT_FALSE(reader.Exists(name));
        EXPECT_FALSE(reader.FolderExists(name));
        EXPECT_FALSE(reader.ReadAll(name).has_value());
        EXPECT_EQ(engine::Console().Count(LogLevel::Warning,
                                          "package reader: '" + name + "' is outside the package"),
                  3u);
    }
}

TEST_F(PackageReaderTest, DefaultRootFollowsThePlatformKind) {
    engine::Application::SetStreamingAssetsPath(root());
    EXPECT_EQ(PackageReader().root(), root());
    EXPECT_TRUE(PackageReader().Exists("Settings/config.db"));

    // On the Android kind the package is the data path; a folder stands in for its "assets/" entries.
    engine::fs::CreateDirectories(folder / "base.apk/assets/AssetBundles/Android");
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    engine::Application::SetDataPath(folder / "base.apk");
    EXPECT_EQ(PackageReader::DefaultRoot(), folder / "base.apk/assets");
    EXPECT_TRUE(PackageReader().FolderExists("AssetBundles/Android"));
    // The streaming assets path is still set to the first package, but on Android the root comes
    // from the data path, where this file does not exist.
    EXPECT_FALSE(PackageReader().Exists("Settings/config.db"));
}

// On the Android kind a data path that names a file is the package zip: names are its "assets/" entries,
// under the same containment rule.
TEST_F(PackageReaderTest, APackageZipServesItsAssetsEntries) {
    const std::string apk = folder / "base.apk";
    int error = 0;
    zip_t* z = zip_open(apk.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // zip_source_buffer does not copy its data, and the entries are written out in zip_close, so
    // these strings must live until then.
    const std::string db = "db", level = "level", dex = "dex";
    zip_file_add(z, "assets/Settings/config.db", zip_source_buffer(z, db.data(), db.size(), 0), 0);
    zip_file_add(z, "assets/AssetBundles/Android/level.orv", zip_source_buffer(z, level.data(), level.size(), 0), 0);
    zip_file_add(z, "classes.dex", zip_source_buffer(z, dex.data(), dex.size(), 0), 0);
    // The archive is on disk only once zip_close succeeds, so the reader is created after it.
    ASSERT_EQ(zip_close(z), 0);
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    engine::Application::SetDataPath(apk);
    PackageReader reader;
    EXPECT_EQ(reader.zipPath(), apk);
    EXPECT_TRUE(reader.Exists("Settings/config.db"));
    EXPECT_TRUE(reader.Exists("./Settings//config.db"));
    EXPECT_TRUE(reader.Exists("AssetBundles/x/../Android/level.orv"));
    EXPECT_FALSE(reader.Exists("Settings"));
    // This entry is in the zip but not under "assets/", so it is a plain miss with no warning.
    EXPECT_FALSE(reader.Exists("classes.dex"));
    // No folder entries were added to the zip, so a folder has to be recognised from the paths of
    // the files in it.
    EXPECT_TRUE(reader.FolderExists("AssetBundles/Android"));
    EXPECT_FALSE(reader.FolderExists("Settings/config.db"));
    EXPECT_EQ(reader.ReadAll("Settings/config.db"), (std::vector<std::uint8_t>{'d', 'b'}));
    EXPECT_FALSE(reader.ReadAll("Settings/none.db").has_value());
    EXPECT_EQ(engine::Console().Lines().size(), 0u);
    for (const std::string name : {"../classes.dex", "/assets/Settings/config.db"}) {
        EXPECT_FALSE(reader.ReadAll(name).has_value()) << name;
        EXPECT_TRUE(engine::Console().Contains(LogLevel::Warning, "package reader: '" + name + "' is outside the package"));
    }
    const auto handle = reader.ReadAllAsync("AssetBundles/Android/level.orv");
    // Waits for the pool to finish the read, after which the handle must already be done.
    engine::ThreadPool::Global().WaitIdle();
    ASSERT_TRUE(handle->IsDone());
    ASSERT_TRUE(handle->bytes());
    EXPECT_EQ(std::string(handle->bytes()->begin(), handle->bytes()->end()), "level");
}

TEST(PackageReaderInit, RecordsTheStartUpCallUntilReset) {
    // The flag is static, so it is reset first, whatever ran before, and again at the end.
    PackageReader::Reset();
    EXPECT_FALSE(PackageReader::initialised());
    PackageReader::Init();
    EXPECT_TRUE(PackageReader::initialised());
    PackageReader::Reset();
    EXPECT_FALSE(PackageReader::initialised());
}

}  // namespace
