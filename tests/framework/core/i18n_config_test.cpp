#include "framework/core/i18n_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/config_pool.h"
#include "framework/core/debugger_target.h"
#include "tests/framework/core/byte_builder.h"

namespace {

using bytetest::ByteBuilder;

class CapturingTarget : public LogTarget {
  public:
    void WriteLog(LogLevel level, const std::string& msg) override { lines.emplace_back(level, msg); }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// A table file of `keys`, each language column holding "<lang>:<key>".
ByteBuilder TableFile(const std::vector<std::string>& keys) {
    static const char* const kLanguages[] = {"ara", "cht", "de", "en", "en2", "fra", "hu", "ina",  "it",
                                             "jp",  "kor", "pt", "ru", "spa", "th",  "vn", "zh_ch"};
    ByteBuilder b;
    b.Header().Int32(static_cast<std::int32_t>(keys.size()));
    for (const auto& key : keys) b.String(key);
    for (const char* language : kLanguages)
        for (const auto& key : keys) b.String(std::string(language) + ":" + key);
    return b;
}

std::shared_ptr<I18nConfig> Load(const ByteBuilder& file) {
    DataReader reader(file.bytes());
    EXPECT_TRUE(reader.ReadHeader());
    return I18nConfig::Deserialize(reader);
}

TEST(I18nConfig, ReadsColumnByColumnAndLooksUpByKey) {
    auto table = Load(TableFile({"title", "ok"}));
    ASSERT_EQ(table->datas.size(), 2u);
    EXPECT_EQ(table->datas[0].key, "title");
    EXPECT_EQ(table->datas[1].key, "ok");
    const I18nDefine* ok = table->GetI18nByID("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok, &table->datas[1]);
    EXPECT_EQ(ok->ara, "ara:ok");
    EXPECT_EQ(ok->en, "en:ok");
    EXPECT_EQ(ok->en2, "en2:ok");
    EXPECT_EQ(ok->zh_ch, "zh_ch:ok");
    EXPECT_EQ(table->GetI18nByID("title")->vn, "vn:title");
}

TEST(I18nConfig, AMissingKeyGivesTheDefaultSilentlyOrLogsAnError) {
    auto table = Load(TableFile({"title"}));
    auto target = std::make_shared<CapturingTarget>();
    table->TableLogger.AddTarget(target);
    I18nDefine fallback;
    fallback.key = "fallback";
    EXPECT_EQ(table->GetI18nByID("nope", &fallback), &fallback);
    EXPECT_TRUE(target->lines.empty());
    EXPECT_EQ(table->GetI18nByID("nope"), nullptr);
    ASSERT_EQ(target->lines.size(), 1u);
    EXPECT_EQ(target->lines[0].first, LogLevel::Error);
    EXPECT_EQ(target->lines[0].second, "GetI18nByID failed, ID: nope");
}

TEST(I18nConfig, AnEmptyTableAnswersWithDefaultsOrNone) {
    auto table = Load(TableFile({}));
    EXPECT_TRUE(table->datas.empty());
    I18nDefine fallback;
    EXPECT_EQ(table->GetI18nByID("x", &fallback), &fallback);
    EXPECT_EQ(table->GetI18nByID("x"), nullptr);
}

TEST(I18nConfig, ADuplicateKeyEndsDeserializeNamingTheKey) {
    DataReader reader(TableFile({"a", "twice", "twice"}).bytes());
    reader.ReadHeader();
    try {
        I18nConfig::Deserialize(reader);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'twice'"));
    }
}

TEST(I18nConfig, ATruncatedFileFailsWithTheBoundError) {
    ByteBuilder b;
    b.Header().Int32(2).String("a");
    DataReader reader(b.bytes());
    reader.ReadHeader();
    EXPECT_THROW(I18nConfig::Deserialize(reader), DataReaderError);
}

TEST(I18nConfig, ConfigPoolCannotBuildIt) {
    EXPECT_EQ(ConfigPool::Get<I18nConfig>(), nullptr);
    EXPECT_EQ(ConfigPool::Get<I18nConfig>(), nullptr);
}

TEST(TableLogger, WritesToEveryTargetInOrderWithFormattedLines) {
    Logger logger;
    logger.InfoLine("nobody hears {0}", 1);  // a new logger writes nowhere
    auto first = std::make_shared<CapturingTarget>();
    auto second = std::make_shared<CapturingTarget>();
    logger.AddTarget(first);
    logger.AddTarget(std::make_shared<DebuggerTarget>());
    logger.AddTarget(second);
    logger.DebugLine("d {0}", 1);
    logger.InfoLine("i {0} {1}", "x", 2.5);
    logger.WarningLine("w");
    logger.ErrorLine("e {0}", -3);
    const std::vector<std::pair<LogLevel, std::string>> expected = {{LogLevel::Debug, "d 1"},
                                                                    {LogLevel::Info, "i x 2.5"},
                                                                    {LogLevel::Warnning, "w"},
                                                                    {LogLevel::Error, "e -3"}};
    EXPECT_EQ(first->lines, expected);
    EXPECT_EQ(second->lines, expected);
    logger.ClearTargets();
    logger.ErrorLine("gone");
    EXPECT_EQ(first->lines.size(), 4u);
}

TEST(TableLogger, LevelNames) {
    EXPECT_EQ(LogTarget::LevelToString(LogLevel::Debug), " [Debug] ");
    EXPECT_EQ(LogTarget::LevelToString(LogLevel::Info), " [Info] ");
    EXPECT_EQ(LogTarget::LevelToString(LogLevel::Warnning), " [Warn] ");
    EXPECT_EQ(LogTarget::LevelToString(LogLevel::Error), " [Error] ");
    EXPECT_EQ(LogTarget::LevelToString(static_cast<LogLevel>(7)), " [Unknown] ");
}

}  // namespace
