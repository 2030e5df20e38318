/*
 * Pins the engine's name, so a change to it fails here.
 */
#include "engine/core/build_info.h"

#include <gtest/gtest.h>

#include <string>

TEST(BuildInfo, NamesTheEngine) { EXPECT_EQ(std::string(engine::EngineName()), "nightbar-engine"); }
