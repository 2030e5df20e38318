#pragma once
// Runs tools/configdb from the test's build tree and builds temporary configuration databases with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/framework/core/temp_folder.h"

namespace configtest {

namespace fs = std::filesystem;

// The build tree holding this test binary (<build>/tests/game/app/game_app_tests).
inline fs::path BuildRoot() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
}

inline fs::path SourceRoot() {
    return fs::path(NIGHTBAR_SOURCE_DIR);
}

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

inline ToolRun RunConfigDb(const std::string& arguments) {
    const std::string command =
        (BuildRoot() / "tools/configdb/configdb").string() + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string ContentSql(const std::string& name) {
    return (SourceRoot() / "content/config" / name).string();
}

// Builds the sample content's database into `folder`; returns its path.
inline std::string BuildContentDatabase(const TempFolder& folder) {
    const std::string out = folder / "Settings/config.db";
    ToolRun run = RunConfigDb("--out " + out + " " + ContentSql("schema.sql") + " " + ContentSql("data.sql"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return out;
}

}  // namespace configtest
