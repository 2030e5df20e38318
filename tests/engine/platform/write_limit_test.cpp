/*
 * Checks the free space query and the scoped write limit against a real temporary folder. A limit
 * gives a path a budget in bytes for as long as the object lives; FreeSpace reports what is left
 * of it, and FileStream writes use it up or throw IoError.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/file_stream.h"
#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"
#include "tests/engine/temp_folder.h"

namespace {

TEST(FreeSpace, ReportsTheFileSystemOrTheLimitsBudget) {
    engine::testing::TempFolder folder;
    const std::string root = folder.path();
    EXPECT_GT(engine::fs::FreeSpace(root), 0);
    EXPECT_EQ(engine::fs::FreeSpace(root + "/does/not/exist"), -1);
    {
        engine::fs::ScopedWriteLimit limit(root, 10);
        EXPECT_EQ(engine::fs::FreeSpace(root), 10);
        EXPECT_EQ(engine::fs::FreeSpace(root + "/sub"), 10);
        // For paths under both limits the inner one answers, while the root keeps its own 10.
        engine::fs::ScopedWriteLimit inner(root + "/sub", 3);
        EXPECT_EQ(engine::fs::FreeSpace(root + "/sub/x"), 3);
        EXPECT_EQ(engine::fs::FreeSpace(root), 10);
    }
    EXPECT_GT(engine::fs::FreeSpace(root), 10);
}

TEST(ScopedWriteLimit, AWritePastTheBudgetWritesNothingAndThrows) {
    engine::testing::TempFolder folder;
    const std::string path = folder.path() + "/a.bin";
    const std::string sibling = folder.path() + "-other.bin";
    engine::fs::ScopedWriteLimit limit(folder.path(), 8);
    engine::FileStream out(path, engine::FileMode::Create, engine::FileAccess::Write);
    out.Write(std::string_view("12345"));
    try {
        // Five of the eight bytes are used, so these four would make nine. Nothing is written, and
        // the next three bytes still fit exactly.
        out.Write(std::string_view("6789"));
        FAIL() << "no IoError";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos);
    }
    EXPECT_EQ(out.Length(), 5);
    out.Write(std::string_view("678"));
    EXPECT_EQ(engine::fs::FreeSpace(folder.path()), 0);
    {
        // A folder whose name only starts with the limited one is not under it.
        engine::FileStream other(sibling, engine::FileMode::Create, engine::FileAccess::Write);
        other.Write(std::string_view("unlimited"));
    }
    // The sibling lies beside the temporary folder, not in it.
    std::remove(sibling.c_str());
}

}  // namespace
