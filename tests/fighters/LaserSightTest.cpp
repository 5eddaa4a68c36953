/*
 * Checks how a laser sight stretches its line with the ray and pulses its glow. Each test steps
 * EnterFrame by hand, passing a hidden flag first and the ray's two ends last. The glow carries
 * over from call to call, so the expected numbers depend on the ticks before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Ref.h"
#include "fighters/LaserSight.h"

namespace {

class LaserSightTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sight = LaserSight::create();
        ASSERT_NE(sight.get(), nullptr);
        scene->addChild(sight.get());
        sight->attached = true;
    }

    engine::RefPtr<LaserSight> sight;
};

TEST_F(LaserSightTest, EnteringTheStageBuildsTheDotAndItsLine) {
    ASSERT_NE(sight->dot, nullptr);
    ASSERT_NE(sight->line, nullptr);
    EXPECT_EQ(sight->line->getParent(), sight->dot);
    EXPECT_FLOAT_EQ(sight->line->getScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(sight->glow, laser_startAngle);
}

TEST_F(LaserSightTest, ARayOf300PixelsStretchesTheLineTo2Point2) {
    sight->EnterFrame(false, 0, 0, 10, 20, 310, 20);
    EXPECT_FLOAT_EQ(sight->line->getScaleX(), 2.2f);
    // 1.54 is 0.7 of 2.2: the line grows thicker along with its length.
    EXPECT_FLOAT_EQ(sight->line->getScaleY(), 1.54f);
}

TEST_F(LaserSightTest, TheGlowPulsesBetweenItsBoundsEveryThirtyTicks) {
    std::vector<float> glows;
    for (int tick = 0; tick < 60; ++tick) {
        sight->EnterFrame(false, 0, 0, 0, 0, 100, 0);
        glows.push_back(sight->glow);
    }
    // The glow moves by 0.02 a tick: 0.34 + 14 * 0.02 = 0.62 on the fifteenth, then down to 0.32
    // on the thirtieth.
    EXPECT_NEAR(glows[0], 0.34f, 1e-6f);
    EXPECT_NEAR(glows[14], 0.62f, 1e-6f);
    EXPECT_NEAR(glows[15], 0.60f, 1e-6f);
    for (int tick = 0; tick < 30; ++tick) EXPECT_FLOAT_EQ(glows[static_cast<std::size_t>(tick)], glows[static_cast<std::size_t>(tick + 30)]) << tick;
    for (float glow : glows) {
        EXPECT_GE(glow, 0.30f);
        EXPECT_LE(glow, 0.621f);
    }
    EXPECT_EQ(sight->dot->getOpacity(), static_cast<int>(glows.back() * 255) % 256);
}

TEST_F(LaserSightTest, AHiddenSightKeepsPulsingAtZeroOpacity) {
    sight->EnterFrame(true, 0, 0, 0, 0, 100, 0);
    EXPECT_FALSE(sight->dot->isVisible());
    EXPECT_EQ(sight->dot->getOpacity(), 0);
    EXPECT_EQ(sight->line->getOpacity(), 0);
    // The same value as a visible sight has after one tick, so hiding doesn't hold up the pulse.
    EXPECT_NEAR(sight->glow, 0.34f, 1e-6f);
    sight->EnterFrame(false, 0, 0, 0, 0, 100, 0);
    EXPECT_TRUE(sight->dot->isVisible());
    EXPECT_EQ(sight->line->getOpacity(), static_cast<int>(sight->glow * 255 * 0.8f) % 256);
}

} // namespace
