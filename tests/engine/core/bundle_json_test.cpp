// Strict JSON reading of content files: places of syntax errors, duplicate keys and nesting bombs.
#include <gtest/gtest.h>

#include "engine/core/json_text.h"

namespace {

// One malformed text, with the position the error must carry and a piece of its message. Lines and
// columns count from 1.
struct BadCase {
    const char* name;
    std::string text;
    engine::TextPosition at;
    const char* fragment;
};

TEST(BundleJson, ErrorsArePlacedAtLineAndColumn) {
    const std::vector<BadCase> cases = {
        {"missing value", "{\n  \"a\": }", {2, 8}, "syntax error"},
        {"trailing comma", "[1,2,]", {1, 6}, "syntax error"},
        {"truncated", "{\"a\": [1, 2", {1, 12}, "end of input"},
        {"duplicate key", "{\"a\": 1,\n \"b\": {\"x\": 1, \"x\": 2}}", {2, 16}, "duplicate key \"x\""},
        {"duplicate through escape", "{\"a\": 1, \"\\u0061\": 2}", {1, 10}, "duplicate key \"a\""},
        {"bad utf8", "[\"\xC3(\"]", {1, 4}, ""},
        {"nesting bomb", std::string(600, '[') + std::string(600, ']'), {1, 513}, "deeper than 512"},
    };
    for (const auto& c : cases) {
        nlohmann::ordered_json doc;
        engine::JsonError error;
        EXPECT_FALSE(engine::ParseJsonStrict(c.text, doc, error)) << c.name;
        EXPECT_EQ(error.position, c.at) << c.name << ": " << error.Where() << " " << error.message;
        // An empty fragment is found in any message, so the bad UTF-8 case checks the position
        // only.
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.name << ": " << error.message;
        EXPECT_TRUE(doc.is_null()) << c.name;
    }
}

TEST(BundleJson, GoodTextKeepsKeyOrder) {
    nlohmann::ordered_json doc;
    engine::JsonError error;
    // The text starts with a UTF-8 byte order mark, which must be skipped.
    ASSERT_TRUE(engine::ParseJsonStrict("\xEF\xBB\xBF{\"z\": 1, \"a\": [true, {\"k\": \"v\"}]}", doc, error))
        << error.message;
    EXPECT_EQ(doc.begin().key(), "z");
    EXPECT_EQ(doc["a"][1]["k"], "v");
    // 512 levels is the deepest nesting accepted; one more fails at column 513, as in the cases
    // above.
    std::string deep = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(engine::ParseJsonStrict(deep, doc, error));
}

TEST(BundleJson, PositionsOfValuesByPointer) {
    const std::string text =
        "{\n  \"bundles\": [\n    {\"name\": \"a\"},\n    {\"name\": 5, \"a/b\": 1}\n  ]\n}";
    // The empty pointer means the whole document.
    EXPECT_EQ(engine::JsonPositionOf(text, ""), (engine::TextPosition{1, 1}));
    EXPECT_EQ(engine::JsonPositionOf(text, "/bundles"), (engine::TextPosition{2, 14}));
    EXPECT_EQ(engine::JsonPositionOf(text, "/bundles/1/name"), (engine::TextPosition{4, 14}));
    // In a JSON pointer "~1" stands for a slash, so this finds the key "a/b". Its value is at
    // column 24.
    EXPECT_EQ(engine::JsonPositionOf(text, "/bundles/1/a~1b"), (engine::TextPosition{4, 24}));
    // The array has two elements, so index 2 is past its end.
    EXPECT_FALSE(engine::JsonPositionOf(text, "/bundles/2"));
    EXPECT_FALSE(engine::JsonPositionOf("{\"a\": [1, ", "/b"));  // bad text: no crash, nothing found
}

}  // namespace
