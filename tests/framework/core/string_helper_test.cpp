/*
 * Pins the conversions between snake and camel case, which change only ASCII letters and pass the
 * bytes of other UTF-8 characters through.
 */
#include "framework/core/string_helper.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Lum::StringHelper;

// Letters are lowered except right after underscores, which are dropped: ItemID gives itemid, and
// _abc gives Abc.
TEST(StringHelper, Camel) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"item_id", "itemId"}, {"Item_Name", "itemName"},
        {"ItemID", "itemid"},  {"a__b", "aB"},
        {"_abc", "Abc"},       {"a_B", "aB"},
        {"a_1b", "a1b"},       {"", ""},
        {"名字_é", "名字é"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringHelper::Camel(in), out) << in;
}

// Each ASCII capital gets an underscore, even the first; É is left alone.
TEST(StringHelper, Snake) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ItemConfig", "_item_config"}, {"itemId", "item_id"}, {"ABC", "_a_b_c"}, {"", ""},
        {"ÉtatNom", "État_nom"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringHelper::Snake(in), out) << in;
}

TEST(StringHelper, OnlyAsciiLettersCount) {
    EXPECT_TRUE(StringHelper::IsUpper('A'));
    EXPECT_FALSE(StringHelper::IsUpper('a'));
    EXPECT_TRUE(StringHelper::IsLower('z'));
    // The first byte of é in UTF-8.
    EXPECT_FALSE(StringHelper::IsLower('\xc3'));
}

}  // namespace
