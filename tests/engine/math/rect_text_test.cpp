/*
 * Compares Rect::ToString with exact strings, covering negative, large and tiny values.
 */
#include <gtest/gtest.h>

#include "engine/math/rect.h"

namespace {

using engine::Rect;

TEST(RectText, TwoDecimalsInvariant) {
    struct Case {
        Rect rect;
        const char* text;
    };
    // 0.125 is an exact tie and rounds to the even digit, 0.12, while 2.675f lies just below 2.675
    // and gives 2.67.
    const Case cases[] = {
        {Rect(0, 0, 1, 1), "(x:0.00, y:0.00, width:1.00, height:1.00)"},
        {Rect(0, 0.05f, 1, 0.85f), "(x:0.00, y:0.05, width:1.00, height:0.85)"},
        {Rect(-12.5f, 1334, 750, 0.004f), "(x:-12.50, y:1334.00, width:750.00, height:0.00)"},
        {Rect(0.125f, 0.375f, 2.675f, 1e6f), "(x:0.12, y:0.38, width:2.67, height:1000000.00)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect.ToString(), c.text);
}

}  // namespace
