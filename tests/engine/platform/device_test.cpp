/*
 * Checks what the engine reports about the device: language, hardware figures, system text and a
 * unique id. Values come from the platform until a setter replaces them, and Device::Reset drops
 * what was set or remembered, which the tests use to imitate a new start. The id is kept in a file
 * named device-id under the application's persistent data folder, so the fixture points that
 * folder into a temporary one. Tests of the id also read the console, because replacing or failing
 * to store an id is reported there as a warning.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/preferences.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::Device;
using engine::LogLevel;
using engine::SystemLanguage;
using engine::testing::TempFolder;

class DeviceTest : public ::testing::Test {
  protected:
    // The persistent folder is only named here, not created. The id tests rely on that: storing
    // the first id has to create it.
    void SetUp() override {
        engine::Console().Clear();
        Device::Reset();
        engine::Application::SetPersistentDataPath(folder / "persistent");
    }
    void TearDown() override {
        Device::Reset();
        engine::Application::Reset();
        engine::Preferences::Install(nullptr);
        engine::Console().Clear();
    }

    // An id is 32 lower-case hex digits. Upper case, a trailing newline or 31 digits all fail.
    static bool IsHexId(const std::string& id) {
        return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    }

    TempFolder folder;
};

TEST(DeviceLanguage, LocaleTable) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // For Chinese, the script or region picks the variant: CN, SG and Hans give simplified, TW, HK
    // and Hant traditional, and others such as MO the plain value. The encoding after the dot is
    // ignored. The last row shows that the language part must match whole, since "ptx" is not
    // taken for "pt".
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_Hans", SystemLanguage::ChineseSimplified},
        {"zh_Hans_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh_MO", SystemLanguage::Chinese},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::Unknown},
        {"ja_JP", SystemLanguage::Unknown},
        {"ptx", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language);
    }
}

// The first variable set wins, as the C library reads them for messages.
TEST(DeviceLanguage, ReadFromTheEnvironment) {
    // A null pointer means the variable is unset, an empty string that it is set but empty. The
    // second row shows that an empty LC_ALL is passed over in favour of LC_MESSAGES.
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", "pt_BR.UTF-8", "en_US.UTF-8", SystemLanguage::ChineseTraditional},
        {"", "pt_BR.UTF-8", "zh_CN.UTF-8", SystemLanguage::Portuguese},
        {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
        {nullptr, "de_DE", nullptr, SystemLanguage::Unknown},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow. The values are copied into strings because a later setenv may
    // invalidate the pointer getenv returned. An empty optional records that the variable was
    // unset.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                ::setenv(names[i], values[i], 1);
            } else {
                ::unsetenv(names[i]);
            }
        }
        // Forgets the language found for the previous row, so the next call looks at the changed
        // environment.
        Device::Reset();
        EXPECT_EQ(Device::language(), c.language) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
    // Drops the language of the last row, now that the environment is restored.
    Device::Reset();
}

TEST(DeviceLanguage, Names) {
    EXPECT_EQ(Device::LanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Chinese), "Chinese");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Portuguese), "Portuguese");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(DeviceTest, LinuxDefaultsAndSetters) {
    EXPECT_EQ(Device::graphicsDeviceVendorId(), 0);
    EXPECT_GE(Device::processorCount(), 1);
    EXPECT_GT(Device::systemMemorySize(), 0);
    EXPECT_FALSE(Device::model().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // text depends on the machine.
    EXPECT_EQ(Device::osText().rfind("Linux ", 0), 0u);
    EXPECT_EQ(Device::deviceType(), engine::DeviceType::Desktop);
    // Until it is set by hand, the device type follows the application's platform. Further down,
    // SetDeviceType(Desktop) wins although the platform is still Android.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    EXPECT_EQ(Device::deviceType(), engine::DeviceType::Handheld);

    Device::SetGraphicsDeviceVendorId(32902);
    Device::SetProcessorCount(6);
    Device::SetSystemMemorySize(6000);
    Device::SetLanguage(SystemLanguage::Portuguese);
    Device::SetModel("Pixel");
    Device::SetOsText("Android OS 14");
    Device::SetDeviceType(engine::DeviceType::Desktop);
    Device::SetHeapBytes(3 * 1048576);
    EXPECT_EQ(Device::graphicsDeviceVendorId(), 32902);
    EXPECT_EQ(Device::processorCount(), 6);
    EXPECT_EQ(Device::systemMemorySize(), 6000);
    EXPECT_EQ(Device::languageName(), "Portuguese");
    EXPECT_EQ(Device::model(), "Pixel");
    EXPECT_EQ(Device::osText(), "Android OS 14");
    EXPECT_EQ(Device::deviceType(), engine::DeviceType::Desktop);
    EXPECT_EQ(Device::heapBytes(), 3u * 1048576);
}

TEST_F(DeviceTest, UniqueIdIsStableAcrossStartsAndSurvivesDeleteAll) {
    const std::string first = Device::uniqueId();
    EXPECT_TRUE(IsHexId(first)) << first;
    // The file holds the bare id with no newline, and its folder was created on the way.
    EXPECT_EQ(engine::fs::ReadAllText(folder / "persistent/device-id"), first);

    engine::Preferences::SetString("PLAYER_PREFS_VERSION", "1.0");
    // The id lives outside the preferences, so wiping them must not change it.
    engine::Preferences::DeleteAll();
    Device::Reset();  // a new start
    EXPECT_EQ(Device::uniqueId(), first);
    EXPECT_FALSE(engine::Preferences::HasKey("device-id"));
    // Creating the id and reading it back are normal events and must not log anything.
    EXPECT_EQ(engine::Console().Lines().size(), 0u);

    // The id must not be copied from the machine's own id. Where that file is absent the text is
    // empty and the check passes trivially.
    const std::string machineId =
        engine::fs::FileExists("/etc/machine-id") ? engine::fs::ReadAllText("/etc/machine-id") : "";
    EXPECT_EQ(machineId.find(first), std::string::npos);

    // Another device (another folder) gets another id.
    Device::Reset();
    // The reset before this line is needed; otherwise the remembered id could be returned without
    // a look at the new folder.
    engine::Application::SetPersistentDataPath(folder / "other");
    EXPECT_NE(Device::uniqueId(), first);
}

TEST_F(DeviceTest, BadIdContentIsReplacedWithAWarning) {
    // The bad contents are an empty file, plain text, 32 digits in upper case, and 31 valid
    // digits, one short.
    for (const char* bad :
         {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
        SCOPED_TRACE(bad);
        // Cleared in each pass, so that the count of 1 below refers to this content alone.
        engine::Console().Clear();
        engine::fs::CreateDirectories(folder / "persistent");
        engine::fs::WriteAllText(folder / "persistent/device-id", bad);
        Device::Reset();
        const std::string id = Device::uniqueId();
        EXPECT_TRUE(IsHexId(id));
        // The replacement is also written back, so the next start finds a good id and keeps it.
        EXPECT_EQ(engine::fs::ReadAllText(folder / "persistent/device-id"), id);
        EXPECT_EQ(engine::Console().Count(LogLevel::Warning, "does not hold a device id"), 1u);
    }
}

TEST_F(DeviceTest, WithoutAUsableFolderTheIdLastsForTheRun) {
    // A regular file stands where a parent folder is needed, so the folder cannot be created and
    // the id cannot be stored.
    engine::fs::WriteAllText(folder / "file", "x");
    engine::Application::SetPersistentDataPath(folder / "file/persistent");
    const std::string id = Device::uniqueId();
    EXPECT_TRUE(IsHexId(id));
    // The id is held in memory for the run. The second call returns the same one and, as the count
    // below shows, does not warn again.
    EXPECT_EQ(Device::uniqueId(), id);
    EXPECT_EQ(engine::Console().Count(LogLevel::Warning, "it lasts for this run only"), 1u);

    Device::Reset();
    engine::Console().Clear();
    // With no folder configured there is nothing to try, and the warning has a different text from
    // the one for a failed write.
    engine::Application::SetPersistentDataPath("");
    EXPECT_TRUE(IsHexId(Device::uniqueId()));
    EXPECT_EQ(engine::Console().Count(LogLevel::Warning, "the device id lasts for this run only"), 1u);
}

TEST_F(DeviceTest, TestsMaySetTheId) {
    Device::SetUniqueId("fixed");
    EXPECT_EQ(Device::uniqueId(), "fixed");
    // An id set by hand bypasses the file entirely, so nothing is written to disk.
    EXPECT_FALSE(engine::fs::FileExists(folder / "persistent/device-id"));
}

}  // namespace
