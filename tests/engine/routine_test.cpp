/*
 * Checks that a coroutine routine can be created and dropped without ever being started.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

namespace {

// The co_return makes this a coroutine despite its empty body.
engine::Routine Empty() {
    co_return;
}

TEST(Routine, UnstartedRoutineIsDestroyedUnrun) {
    engine::Routine r = Empty();
    EXPECT_TRUE(r.valid());
}

}  // namespace
