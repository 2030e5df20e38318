#pragma once
// Packs the repository's real content into a folder, failing the test on any packer error.
#include <gtest/gtest.h>

#include <string>

#include "tools/orvpack/packer.h"

inline void PackRealContent(const std::string& out) {
    orvpack::RegisterContentChecks();
    const orvpack::Result result = orvpack::Pack(std::string(NIGHTBAR_SOURCE_DIR) + "/content", out);
    for (const auto& e : result.errors) ADD_FAILURE() << e.Text();
    ASSERT_EQ(result.exitCode, 0);
}
