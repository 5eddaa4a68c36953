/*
 * Pins the results of number, angle, distance, level-scaling, clock, text and configuration
 * helpers with worked values, and the argument order of Range. Random tests either set the next
 * draw or seed the generator, so their results repeat. Exact comparisons mark values that must
 * come out to the bit, and tolerances are used where rounding may differ. The director's clock,
 * the file search paths and the log sink are shared by the whole process, so tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "NextDraw.h"
#include "core/Range.h"
#include "core/UT.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// ---- random ranges ----

TEST(UTRandomTest, RandReplacesAnEdgeDrawLikeRandom0_1) {
    // A draw of 0 counts as 0.01 and the largest draw as 0.99: 10 + 0.01 x 10 = 10.1 and 10 + 0.99
    // x 10 = 19.9.
    testsupport::setNextDraw(0);
    EXPECT_FLOAT_EQ(UT::rand(10, 20), 10.1f);
    testsupport::setNextDraw(2147483647);
    EXPECT_FLOAT_EQ(UT::rand(10, 20), 19.9f);
    testsupport::setNextDraw(1L << 30);
    EXPECT_EQ(UT::rand(10, 20), 15.0f);
}

TEST(UTRandomTest, IrandOfOneValueIsThatValue) {
    srand48(3);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(UT::irand(1, 1), 1);
}

TEST(UTRandomTest, IrandCoversTheRangeEvenly) {
    srand48(11);
    std::map<int, int> counts;
    constexpr int kDraws = 101000;
    for (int i = 0; i < kDraws; ++i) ++counts[UT::irand(0, 100)];
    ASSERT_EQ(counts.size(), 101u);
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 100);
    for (const auto& [value, count] : counts) {
        // 101000 draws over 101 values average 1000 each with a standard deviation near 32, so
        // both limits lie about six deviations away.
        EXPECT_GT(count, 800) << value;
        EXPECT_LT(count, 1200) << value;
    }
}

TEST(UTRandomTest, IrandEdgeDraws) {
    testsupport::setNextDraw(0);
    EXPECT_EQ(UT::irand(0, 100), 1); // 0.01 x 101 = 1.01
    testsupport::setNextDraw(2147483647);
    EXPECT_EQ(UT::irand(0, 100), 99); // 0.99 x 101 = 99.99
    // Floats just below 2^31 are 128 apart, so 2^31 - 65 rounds down to 2^31 - 128, while 2^31 -
    // 64 would round up to a fraction of 1. Times 101 this stays just under 101 and truncates to
    // 100.
    testsupport::setNextDraw(2147483648L - 65);
    EXPECT_EQ(UT::irand(0, 100), 100);
    // 0.01 x 3 = 0.03 has to become 0 before -5 is added; truncating the sum -4.97 would give -4.
    testsupport::setNextDraw(0);
    EXPECT_EQ(UT::irand(-5, -3), -5);
}

TEST(UTRandomTest, SeededRangesRepeat) {
    const auto draws = [] {
        srand48(42);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(UT::rand(-3, 3));
            out.push_back(static_cast<float>(UT::irand(0, 9)));
        }
        return out;
    };
    EXPECT_EQ(draws(), draws());
}

TEST(UTRandomTest, CoinFlip) {
    testsupport::setNextDraw(1L << 30); // 0.5
    // The first value needs a draw strictly below the chance: 0.5 against 0.6 picks 1, 0.5 against
    // 0.5 picks 2.
    EXPECT_EQ(UT::coinFlip(1, 2, 0.6f), 1);
    testsupport::setNextDraw(1L << 30);
    EXPECT_EQ(UT::coinFlip(1, 2, 0.5f), 2);
}

// ---- conversions ----

TEST(UTConversionTest, IntAndFloatToString) {
    EXPECT_EQ(UT::intToString(-12), "-12");
    EXPECT_EQ(UT::intToString(0), "0");
    EXPECT_EQ(UT::floatToString(0.5f), "0.5");
    EXPECT_EQ(UT::floatToString(2.0f), "2");
    // Six significant digits, as with %g, so large values switch to exponent form.
    EXPECT_EQ(UT::floatToString(1e7f), "1e+07");
    EXPECT_EQ(UT::floatToString(1.2345678f), "1.23457");
}

TEST(UTConversionTest, StringToIntReadsLikeAtoi) {
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that does not fit, so 12|4 gives 12. Text without a
    // number gives 0, which a caller cannot tell from a real 0. Out-of-range values saturate, a
    // case the C standard leaves undefined for atoi.
    const Case cases[] = {
        {"42", 42},       {"  -7x", -7},  {"+3", 3},           {"05", 5},
        {"-1", -1},       {"abc", 0},     {"", 0},             {"12|4", 12},
        {"99999999999", INT_MAX},        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(UT::stringToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UTConversionTest, ParseWholeIntTakesOnlyAWholeDecimalInt) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Unlike with stringToInt, failure is distinct from 0, and a value one past INT_MAX is refused
    // instead of clamped.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1x", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UT::parseWholeInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UTConversionTest, Get0Str) {
    EXPECT_EQ(UT::get0Str(7), "07");
    EXPECT_EQ(UT::get0Str(5), "05");
    EXPECT_EQ(UT::get0Str(0), "00");
    EXPECT_EQ(UT::get0Str(9), "09");
    EXPECT_EQ(UT::get0Str(10), "10");
    EXPECT_EQ(UT::get0Str(12), "12");
    EXPECT_EQ(UT::get0Str(-3), "0-3");
}

TEST(UTConversionTest, GetPosChar) {
    EXPECT_EQ(UT::getPosChar("a"), 0);
    EXPECT_EQ(UT::getPosChar("c"), 2);
    EXPECT_EQ(UT::getPosChar("z"), 25);
    // These inputs give the same 0 as "a", so a 0 does not show that the letter was valid.
    for (const char* other : {"A", "ab", "", "1", "{"}) EXPECT_EQ(UT::getPosChar(other), 0) << other;
}

TEST(UTConversionTest, IntToBit) {
    // Bits are counted from 1: n gives 2^(n-1), so 4 gives 8. The inputs 0 and -4 act like 1.
    EXPECT_EQ(UT::intToBit(1), 1);
    EXPECT_EQ(UT::intToBit(0), 1);
    EXPECT_EQ(UT::intToBit(-4), 1);
    EXPECT_EQ(UT::intToBit(2), 2);
    EXPECT_EQ(UT::intToBit(4), 8);
    EXPECT_EQ(UT::intToBit(31), 1 << 30);
    // Bit 32 is the sign bit, hence INT_MIN. Past it the result must be 0, which a bare shift
    // cannot promise: shifting a 32-bit int by 32 or more is undefined.
    EXPECT_EQ(UT::intToBit(32), INT_MIN);
    EXPECT_EQ(UT::intToBit(33), 0);
    EXPECT_EQ(UT::intToBit(1000), 0);
}

// ---- geometry ----

TEST(UTGeometryTest, FixRotationWrapsOnceEachWay) {
    struct Case {
        float in;
        float out;
    };
    // At most one turn is added or removed, so -900 becomes -540 and stays out of range. Both 180
    // and -180 are kept.
    const Case cases[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {0, 0},
                          {360, 0},    {540, 180},  {-900, -540}, {181, -179}, {-181, 179}};
    for (const Case& c : cases) EXPECT_EQ(UT::fixRotation(c.in), c.out) << c.in;
}

TEST(UTGeometryTest, RotateDirection) {
    EXPECT_EQ(UT::rotateDirection(0, 10), 1);
    EXPECT_EQ(UT::rotateDirection(10, 0), -1);
    // Equal angles give -1 and not 0, so the result does not tell a caller that the target angle
    // is reached.
    EXPECT_EQ(UT::rotateDirection(5, 5), -1);
    EXPECT_EQ(UT::rotateDirection(170, -170), 1); // the short way across 180
}

TEST(UTGeometryTest, GetRotationHeadings) {
    // The heading runs from the second point to the first. Zero is +y and angles grow toward -x,
    // so (15, 15) seen from (5, 5) is at -45.
    EXPECT_FLOAT_EQ(UT::getRotation(0, 10, 0, 0), 0);   // toward +y
    EXPECT_FLOAT_EQ(UT::getRotation(10, 0, 0, 0), -90); // toward +x
    EXPECT_FLOAT_EQ(UT::getRotation(-10, 0, 0, 0), 90); // toward -x
    EXPECT_FLOAT_EQ(UT::getRotation(0, -10, 0, 0), 180);
    EXPECT_NEAR(UT::getRotation(15, 15, 5, 5), -45, 1e-4);
    EXPECT_NEAR(UT::getRotation(-5, -5, 5, 5), 135, 1e-4);
}

TEST(UTGeometryTest, GetRotationOfEqualPointsIsZero) {
    EXPECT_EQ(UT::getRotation(3, 4, 3, 4), 0.0f);
}

TEST(UTGeometryTest, RotBounceOff) {
    // fixRotation(r - fixRotation(r - heading) + 180)
    EXPECT_FLOAT_EQ(UT::rotBounceOff(30, 0, 10, 0, 0), 180);  // heading 0
    EXPECT_FLOAT_EQ(UT::rotBounceOff(30, 10, 0, 0, 0), 90);   // heading -90
    EXPECT_FLOAT_EQ(UT::rotBounceOff(170, 10, 0, 0, 0), 90);  // 170 - (-100) + 180 wraps to 90
    // The heading is 90: -170 - 90 = -260 wraps to 100, and -170 - 100 + 180 = -90. The first
    // argument cancels out apart from the wraps, leaving the heading turned by 180.
    EXPECT_FLOAT_EQ(UT::rotBounceOff(-170, -10, 0, 0, 0), -90);
}

TEST(UTGeometryTest, MoveToRot) {
    EXPECT_EQ(UT::xMoveToRot(0, 5), 0.0f);
    // The zero must be exact: a float sine of 180 degrees is only close to 0 and would leave a
    // tiny sideways step.
    EXPECT_EQ(UT::xMoveToRot(180, 5), 0.0f);
    EXPECT_EQ(UT::xMoveToRot(-180, 5), 0.0f);
    EXPECT_FLOAT_EQ(UT::xMoveToRot(90, 5), 5);
    EXPECT_FLOAT_EQ(UT::xMoveToRot(-90, 5), -5);
    EXPECT_EQ(UT::yMoveToRot(90, 5), 0.0f);
    EXPECT_EQ(UT::yMoveToRot(-90, 5), 0.0f);
    EXPECT_FLOAT_EQ(UT::yMoveToRot(0, 5), -5); // heading 0 moves toward negative y
    EXPECT_FLOAT_EQ(UT::yMoveToRot(180, 5), 5);
}

TEST(UTGeometryTest, Distances) {
    EXPECT_FLOAT_EQ(UT::getPythagorean(3, 4), 5);
    EXPECT_FLOAT_EQ(UT::getDist(1, 1, 4, 5), 5);
}

TEST(UTGeometryTest, InBoxIsStrictForEitherSign) {
    // The box starts at x 0, y 10 and extends right by the width and down by the height. Negative
    // sizes reverse this: -10 and -10 cover x from -10 to 0 and y from 10 to 20.
    EXPECT_TRUE(UT::inBox(5, 5, 0, 10, 10, 10));
    EXPECT_FALSE(UT::inBox(0, 5, 0, 10, 10, 10));  // on the left edge
    EXPECT_FALSE(UT::inBox(5, 10, 0, 10, 10, 10)); // on the top edge
    EXPECT_FALSE(UT::inBox(11, 5, 0, 10, 10, 10));
    EXPECT_TRUE(UT::inBox(-5, 15, 0, 10, -10, -10));
    EXPECT_FALSE(UT::inBox(5, 5, 0, 10, -10, -10));
}

TEST(UTGeometryTest, ClampAndBetween) {
    EXPECT_EQ(UT::clamp(5, 0, 10), 5);
    EXPECT_EQ(UT::clamp(-1, 0, 10), 0);
    EXPECT_EQ(UT::clamp(11, 0, 10), 10);
    EXPECT_EQ(UT::clamp(5, 10, 0), 0); // lo > hi: hi wins
    EXPECT_TRUE(UT::between(0, 0, 10));
    EXPECT_TRUE(UT::between(10, 0, 10));
    EXPECT_FALSE(UT::between(10.5f, 0, 10));
}

// ---- getXY ----

struct XY {
    float x, y;
};

XY getXY(engine::Vec2 a, engine::Vec2 b, int speed) {
    // No test expects -1000, so an output left unwritten shows up as a failure.
    XY out{-1000, -1000};
    UT::getXY(a, b, speed, out.x, out.y);
    return out;
}

TEST(UTGetXYTest, ExactAxes) {
    struct Case {
        engine::Vec2 to;
        XY expected;
    };
    // On the vertical axis outY has the sign of the direction's y.
    const Case cases[] = {{{10, 0}, {5, 0}}, {{0, 10}, {0, 5}}, {{-10, 0}, {-5, 0}}, {{0, -10}, {0, -5}}};
    for (const Case& c : cases) {
        const XY out = getXY({0, 0}, c.to, 5);
        EXPECT_EQ(out.x, c.expected.x) << c.to.x << "," << c.to.y;
        EXPECT_EQ(out.y, c.expected.y) << c.to.x << "," << c.to.y;
    }
}

TEST(UTGetXYTest, ExactVerticalsNeedSinglePrecision) {
    // atan2 in double gives 90.0000008 degrees for (0, 10), which would fall
    // into the second quadrant and flip outY; the float angle is exactly 90.
    const XY up = getXY({3, 3}, {3, 13}, 5);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.y, 5.0f);
    const XY down = getXY({3, 3}, {3, -7}, 5);
    EXPECT_EQ(down.x, 0.0f);
    EXPECT_EQ(down.y, -5.0f);
}

TEST(UTGetXYTest, QuadrantsFlipTheYSign) {
    struct Case {
        engine::Vec2 to;
        XY expected;
    };
    // Off the axes y has the opposite sign to the direction: (0, 10) gives +5, but (1, 10) gives
    // about -4.98. A diagonal splits speed 5 into about 3.54 on each axis.
    const float h = 5 * std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 10}, {0.4975f, -4.9752f}}, // about (0.50, -4.98)
        {{10, 10}, {h, -h}},
        {{-10, 10}, {-h, -h}},
        {{-10, -10}, {-h, h}},
        {{10, -10}, {h, h}},
    };
    for (const Case& c : cases) {
        const XY out = getXY({0, 0}, c.to, 5);
        EXPECT_NEAR(out.x, c.expected.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-3) << c.to.x << "," << c.to.y;
    }
}

TEST(UTGetXYTest, ZeroVectorAndNearlyFullTurn) {
    const XY same = getXY({4, 4}, {4, 4}, 7);
    // Equal points give angle 0, so the result is a full step along +x and not a standstill.
    EXPECT_EQ(same.x, 7.0f);
    EXPECT_EQ(same.y, 0.0f);
    // A tiny negative angle becomes 360 after the wrap: the +x axis.
    const XY nearlyFull = getXY({0, 0}, {10, -1e-6f}, 7);
    // The angle is about -0.0000057 degrees. Floats just under 360 are about 0.00003 apart, so
    // adding 360 rounds to 360 itself, which no quadrant below a full turn would cover.
    EXPECT_EQ(nearlyFull.x, 7.0f);
    EXPECT_EQ(nearlyFull.y, 0.0f);
}

// ---- level scaling ----

TEST(UTRangeTest, LinearRangeEndsAndExtrapolation) {
    // Level 1 yields the start and the top level the end: level 5 of 9 from 2 to 10 is 2 + 8 / 8 x
    // 4 = 6. Levels are not clamped, so 31 of 30 goes one step past the end.
    EXPECT_EQ(UT::getLinearRange(1, 30, 75, 150), 75.0f);
    EXPECT_EQ(UT::getLinearRange(30, 30, 75, 150), 150.0f);
    EXPECT_NEAR(UT::getLinearRange(31, 30, 1.0f, 2.5f), 2.5517f, 1e-4);
    EXPECT_NEAR(UT::getLinearRange(5, 9, 2, 10), 6, 1e-6);
}

TEST(UTRangeTest, LinearRangeTruncatedPrices) {
    // int(getLinearRange(level, 30, 70, 1000)), single precision.
    EXPECT_EQ(static_cast<int>(UT::getLinearRange(0, 30, 70, 1000)), 37);
    // Each step is 930 / 29, about 32.07, so level 0 lands below the start at 37.93 and the cast
    // cuts it to 37.
    EXPECT_EQ(static_cast<int>(UT::getLinearRange(1, 30, 70, 1000)), 70);
    EXPECT_EQ(static_cast<int>(UT::getLinearRange(24, 30, 70, 1000)), 807);
    EXPECT_EQ(static_cast<int>(UT::getLinearRange(30, 30, 70, 1000)), 1000);
}

TEST(UTRangeTest, LinearRangeWorksInSinglePrecision) {
    // The perk price line at level 24: the float result sits one step above
    // the float nearest to the exact value.
    EXPECT_EQ(UT::getLinearRange(24, 30, 70, 1000), 807.58624f);
    // Computing in double and rounding once gives a different float, so a change of precision in
    // getLinearRange would be noticed.
    EXPECT_NE(static_cast<float>(70 + 930.0 / 29 * 23), 807.58624f);
}

TEST(UTRangeTest, CurvedRange) {
    EXPECT_EQ(UT::getCurvedRange(1, 30, 70, 1000), 70.0f);
    EXPECT_NEAR(UT::getCurvedRange(5, 30, 70, 1000), 70 + 930.0f / 841 * 16, 1e-3);
    // The loot-box gold price: the curve in float, the factors in double.
    struct Case {
        int level;
        int price;
    };
    const Case cases[] = {{1, 72}, {5, 91}, {10, 165}, {20, 487}, {30, 1040}};
    for (const Case& c : cases) {
        const double curve = UT::getCurvedRange(static_cast<float>(c.level), 30, 70, 1000);
        // At level 10 the curve gives 70 + 930 / 841 x 81 = 159.57; times 1.04 that is 165.95, cut
        // to 165.
        EXPECT_EQ(static_cast<int>(curve * 0.8 * 1.3), c.price) << c.level;
    }
}

TEST(UTRangeTest, OneStepRangeStaysAtItsStart) {
    // With one level the divisor, top level minus 1, would be 0, so the start has to come back
    // without dividing.
    EXPECT_EQ(UT::getLinearRange(1, 1, 4, 9), 4.0f);
    EXPECT_EQ(UT::getCurvedRange(3, 1, 4, 9), 4.0f);
}

// ---- time ----

TEST(UTTimeTest, SecTimeMovesForward) {
    const int first = UT::getSecTime();
    const int second = UT::getSecTime();
    // Unsigned difference: the counter may wrap between the two reads.
    EXPECT_LT(static_cast<unsigned>(second) - static_cast<unsigned>(first), 1000u);
}

TEST(UTTimeTest, SecTimeIsTheFrameClockInWholeMilliseconds) {
    engine::Director* director = engine::Director::getInstance();
    // Earlier tests may have advanced the shared clock, so it is zeroed before exact values are
    // checked.
    director->reset();
    EXPECT_EQ(UT::getSecTime(), 0);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(UT::getSecTime(), 17);
    // 0.219f is a little under 219 ms; the clock rounds to the millisecond.
    director->mainLoop(0.219f);
    EXPECT_EQ(UT::getSecTime(), 236);
    director->reset();
}

// ---- text ----

std::vector<std::string> split(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    UT::split(text, separators, out);
    return out;
}

TEST(UTTextTest, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split("3|-1|0|", "|"), (Pieces{"3", "-1", "0", ""}));
    EXPECT_EQ(split("a__b", "_"), (Pieces{"a", "", "b"}));
    // The separators are a set of single characters, not one string, so "__" acts like "_".
    EXPECT_EQ(split("a__b", "__"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("", "|"), (Pieces{""}));
    EXPECT_EQ(split("|", "|"), (Pieces{"", ""}));
    EXPECT_EQ(split("a,b;c", ",;"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(split("abc", ""), (Pieces{"abc"}));
}

TEST(UTTextTest, SplitAppends) {
    std::vector<std::string> out{"kept"};
    // Existing entries stay, so a caller that reuses a vector has to clear it first.
    UT::split("x_y", "_", out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(UTTextTest, ReplaceString) {
    EXPECT_EQ(UT::replaceString("a<b<<c", "<", "!"), "a!b!!c");
    EXPECT_EQ(UT::replaceString("!x!", "!", "<"), "<x<");
    EXPECT_EQ(UT::replaceString("abcabc", "bc", "X"), "aXcaXc"); // first character of each occurrence
    EXPECT_EQ(UT::replaceString("aaa", "a", ""), "");
    EXPECT_EQ(UT::replaceString("none", "z", "y"), "none");
}

// An empty search string leaves the text unchanged, and the search moves on past inserted text. In
// the last case swapping a for a leaves ab in place, which a search from the start would find
// again without end.
TEST(UTTextTest, ReplaceStringEndsWhereALiteralLoopWouldNot) {
    EXPECT_EQ(UT::replaceString("abc", "", "x"), "abc");
    EXPECT_EQ(UT::replaceString("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(UT::replaceString("abb", "ab", "a"), "abb");
}

class UTConfStrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs at the same time from sharing a directory.
        root = std::filesystem::temp_directory_path() /
               ("ut_conf_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "conf");
        std::ofstream(root / "conf" / "sample.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>hello</key><string>Hello there</string>"
               "<key>count</key><integer>12</integer>"
               "</dict></plist>\n";
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(root.string(), true);
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
    }

    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        engine::Log::resetSink();
        // Keys already warned about are remembered across tests; forgetting them lets a later test
        // see its own first warning.
        engine::Log::forgetWarnedKeys();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::vector<std::string> savedPaths;
    std::vector<std::string> warnings;
};

TEST_F(UTConfStrTest, ReadsTheKeyOfTheFile) {
    EXPECT_EQ(UT::getConfStr("sample", "hello"), "Hello there");
    EXPECT_EQ(UT::getConfStr("sample", "count"), "12");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UTConfStrTest, ReadsTheFileOnEveryCall) {
    EXPECT_EQ(UT::getConfStr("sample", "hello"), "Hello there");
    // The temporary stream closes at the end of this statement, so the new text is written before
    // the next read. A cached first result would fail the check.
    std::ofstream(root / "conf" / "sample.xml")
        << "<plist version=\"1.0\"><dict><key>hello</key><string>Changed</string></dict></plist>\n";
    EXPECT_EQ(UT::getConfStr("sample", "hello"), "Changed");
}

TEST_F(UTConfStrTest, MissingKeyIsEmptyWithOneWarning) {
    EXPECT_EQ(UT::getConfStr("sample", "absent"), "");
    EXPECT_EQ(UT::getConfStr("sample", "absent"), "");
    // ASSERT ends the test on a wrong count, so warnings[0] is not read from an empty vector.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("absent"), std::string::npos);
}

TEST_F(UTConfStrTest, MissingFileIsEmptyWithOneWarning) {
    EXPECT_EQ(UT::getConfStr("nosuchfile", "hello"), "");
    EXPECT_EQ(UT::getConfStr("nosuchfile", "hello"), "");
    EXPECT_EQ(warnings.size(), 1u);
}

// ---- Range ----

TEST(RangeTest, StoresItsThreeValuesInOrder) {
    // The values all differ, so swapped arguments would show; current comes last although it lies
    // between the other two.
    const Range range(1.5f, 9.0f, 4.0f);
    EXPECT_EQ(range.lower, 1.5f);
    EXPECT_EQ(range.upper, 9.0f);
    EXPECT_EQ(range.current, 4.0f);
}

} // namespace
