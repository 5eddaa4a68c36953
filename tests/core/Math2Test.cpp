/*
 * Checks the random draw and the rounding helpers of Math2, for the most part by exact float
 * comparison. Edge draws are forced with setNextDraw, which puts the C library's generator into a
 * chosen state, so random0_1 still runs its real path. The other random tests seed that same
 * generator with srand48. Its state is shared by the whole process, so a known draw must be set
 * directly before the call that uses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "NextDraw.h"
#include "core/Math2.h"

namespace {

TEST(Math2Test, NextDrawHelperControlsTheGenerator) {
    for (const long value : {0L, 1L, 12345L, 2147483647L}) {
        testsupport::setNextDraw(value);
        EXPECT_EQ(lrand48(), value);
    }
}

// Both results are exact in binary, 2^30 / 2^31 = 0.5 and 3 x 2^29 / 2^31 = 0.75, so no tolerance
// is needed.
TEST(Math2Test, RandomScalesTheDrawBy2ToTheMinus31) {
    testsupport::setNextDraw(1L << 30);
    EXPECT_EQ(Math2::random0_1(), 0.5f);
    testsupport::setNextDraw(3L << 29);
    EXPECT_EQ(Math2::random0_1(), 0.75f);
}

TEST(Math2Test, RandomReplacesTheEndsOfTheRange) {
    struct Case {
        long draw;
        float expected;
    };
    // Just below 2^31 neighbouring floats are 128 apart. 2^31 - 64 is halfway and ties to the even
    // 2^31, which scales to 1.0; 2^31 - 65 goes down to 2^31 - 128, which scales to 1 - 2^-24.
    const Case cases[] = {
        {0, 0.01f},                  // exact 0
        {2147483647, 0.99f},         // rounds up to 1.0 in float
        {2147483648L - 64, 0.99f},   // the lowest draw that still rounds up
        {2147483648L - 65, 1.0f - 1.0f / 16777216}, // the highest below 1
        {10737418, 10737418.0f / 2147483648.0f},   // about 0.005: unchanged
    };
    for (const Case& c : cases) {
        testsupport::setNextDraw(c.draw);
        EXPECT_EQ(Math2::random0_1(), c.expected) << "draw " << c.draw;
    }
}

TEST(Math2Test, RandomIsNeverZeroOrOne) {
    srand48(7);
    for (int i = 0; i < 100000; ++i) {
        const float r = Math2::random0_1();
        ASSERT_GT(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(Math2Test, SeededSequencesRepeat) {
    const auto draws = [](long seed) {
        srand48(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) out.push_back(Math2::random0_1());
        return out;
    };
    EXPECT_EQ(draws(1), draws(1));
    EXPECT_NE(draws(1), draws(2));
}

TEST(Math2Test, IroundTakesHalvesAwayFromZero) {
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {{2.5f, 3}, {-2.5f, -3}, {0, 0}, {-0.5f, -1}, {0.49f, 0}, {1.4f, 1}, {-1.6f, -2}};
    for (const Case& c : cases) EXPECT_EQ(Math2::iround(c.x), c.expected) << c.x;
}

TEST(Math2Test, IroundWorksInSinglePrecision) {
    // 0.49999997 + 0.5 rounds to 1.0 in float; double keeps it below 1.
    EXPECT_EQ(Math2::iround(0.49999997f), 1.0f);
    EXPECT_EQ(Math2::round(0.49999997f), 0.0f);
}

TEST(Math2Test, RoundTakesHalvesAwayFromZero) {
    EXPECT_EQ(Math2::round(2.5), 3.0f);
    EXPECT_EQ(Math2::round(-2.5), -3.0f);
    EXPECT_EQ(Math2::round(0.0), 0.0f);
    EXPECT_EQ(Math2::round(9.6), 10.0f);
}

TEST(Math2Test, UabsAndUceil) {
    EXPECT_EQ(Math2::uabs(-3.5f), 3.5f);
    EXPECT_EQ(Math2::uabs(2.0f), 2.0f);
    // -0.0f compares equal to 0.0f, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(Math2::uabs(-0.0f)));
    EXPECT_EQ(Math2::uceil(1.2), 2.0);
    EXPECT_EQ(Math2::uceil(-1.2), -1.0);
}

} // namespace
