/*
 * Checks the default frame counts, and that Reset restores them after a change made through the
 * shared object that Current returns.
 */
#include "engine/core/async_frames.h"

#include <gtest/gtest.h>

namespace {

TEST(AsyncFrames, DefaultsAndReset) {
    engine::AsyncFrames::Reset();
    const engine::AsyncFrames& frames = engine::AsyncFrames::Current();
    EXPECT_EQ(frames.resourceLoad, 1);
    EXPECT_EQ(frames.unloadUnusedAssets, 1);
    EXPECT_EQ(frames.bundleOpen, 1);
    EXPECT_EQ(frames.bundleLoad, 1);
    EXPECT_EQ(frames.sceneLoad, 2);

    engine::AsyncFrames::Current().sceneLoad = 5;
    EXPECT_EQ(engine::AsyncFrames::Current().sceneLoad, 5);
    // Also leaves the defaults in place for later tests.
    engine::AsyncFrames::Reset();
    EXPECT_EQ(engine::AsyncFrames::Current().sceneLoad, 2);
}

}  // namespace
