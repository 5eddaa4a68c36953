/*
 * Checks which part of a sprite a progress timer shows and what it sends to the renderer. A table
 * of parameters covers the visible rectangle for bar and radial timers, each case running against
 * a new timer over a 100x50 sprite. Separate tests cover defaults, clamping, a null sprite,
 * ownership of the sprite, and the draw recorded during a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestImages.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using testsupport::RecordingRenderer;

class ProgressTimerTest : public testsupport::EngineFixture {
protected:
    // Over a 100x50 sprite.
    static ProgressTimer* makeTimer() {
        return ProgressTimer::create(Sprite::createWithTexture(testsupport::makeTexture(100, 50)));
    }
};

// One set of timer settings and the rectangle they should leave visible, in the node's coordinates
// with y pointing up. The name becomes part of the test's name, so it must be unique and use only
// letters, digits or underscores.
struct BarCase {
    std::string name;
    ProgressTimer::Type type;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    bool reverse;
    Rect visible;
};

// Combines the engine fixture with the parameter interface, so each case gets its own engine setup
// as well as its settings.
class ProgressBarTest : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, VisibleRect) {
    const BarCase& c = GetParam();
    ProgressTimer* timer = makeTimer();
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    Rect visible = timer->getVisibleRect();
    EXPECT_NEAR(visible.origin.x, c.visible.origin.x, 1e-3);
    EXPECT_NEAR(visible.origin.y, c.visible.origin.y, 1e-3);
    EXPECT_NEAR(visible.size.width, c.visible.size.width, 1e-3);
    EXPECT_NEAR(visible.size.height, c.visible.size.height, 1e-3);
}

constexpr auto kBar = ProgressTimer::Type::Bar;
constexpr auto kRadial = ProgressTimer::Type::Radial;

// The midpoint is the side a bar grows from: at x = 1, 25% of 100 is 25 wide and starts at 75. The
// change rate is the share of an axis that varies: at 0.5, half the width always shows and 0.01%
// of the other 50 adds 0.005. A radial timer above zero reports the whole sprite, since its shape
// is not a rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBarTest,
    ::testing::Values(BarCase{"FromLeft", kBar, {0, 0.5f}, {1, 0}, 25, false, Rect(0, 0, 25, 50)},
                      BarCase{"FromRight", kBar, {1, 0.5f}, {1, 0}, 25, false, Rect(75, 0, 25, 50)},
                      BarCase{"FromBottom", kBar, {0.5f, 0}, {0, 1}, 40, false, Rect(0, 0, 100, 20)},
                      BarCase{"FromTop", kBar, {0.5f, 1}, {0, 1}, 40, false, Rect(0, 30, 100, 20)},
                      BarCase{"FromCentreBothWays", kBar, {0.5f, 0.5f}, {1, 1}, 50, false, Rect(25, 12.5f, 50, 25)},
                      BarCase{"HalfRateKeepsPartOfTheAxis", kBar, {0, 0}, {0.5f, 0}, 0.01f, false,
                              Rect(0, 0, 50.005f, 50)},
                      BarCase{"ReverseGrowsFromTheOtherSide", kBar, {0, 0.5f}, {1, 0}, 25, true, Rect(75, 0, 25, 50)},
                      BarCase{"Full", kBar, {0, 0.5f}, {1, 0}, 100, false, Rect(0, 0, 100, 50)},
                      BarCase{"Empty", kBar, {0, 0.5f}, {1, 0}, 0, false, Rect()},
                      BarCase{"OverHundredIsFull", kBar, {0, 0.5f}, {1, 0}, 150, false, Rect(0, 0, 100, 50)},
                      BarCase{"RadialShowsAll", kRadial, {0.5f, 0.5f}, {1, 1}, 30, false, Rect(0, 0, 100, 50)},
                      BarCase{"RadialAtZeroShowsNothing", kRadial, {0.5f, 0.5f}, {1, 1}, 0, false, Rect()}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

TEST_F(ProgressTimerTest, DefaultsAndClamping) {
    ProgressTimer* timer = makeTimer();
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getContentSize(), Size(100, 50));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setPercentage(120);
    EXPECT_EQ(timer->getPercentage(), 100);
    // Each coordinate is clamped to the range 0 to 1 separately, so -1 becomes 0 and 2 becomes 1.
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
}

TEST_F(ProgressTimerTest, NullSpriteGivesAnEmptyTimer) {
    ProgressTimer* timer = ProgressTimer::create(nullptr);
    ASSERT_NE(timer, nullptr);
    // A null sprite is replaced by an empty one, so callers can use the result without a check.
    ASSERT_NE(timer->getSprite(), nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(0, 0));
    timer->setPercentage(50);
    scene->addChild(timer);
    // Runs a frame with a nonzero percentage, so drawing has to cope with a sprite of no size.
    step();
}

TEST_F(ProgressTimerTest, BarDrawsTheVisiblePartOfTheTexture) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    ProgressTimer* timer = makeTimer();
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0.5f, 0));
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setPercentage(40);
    // The colour is set on the sprite, not on the timer, and must still reach the draw call as its
    // tint.
    timer->getSprite()->setColor(Color3B::RED);
    scene->addChild(timer);
    step();
    ASSERT_EQ(renderer.textures.size(), 1u);
    const auto& draw = renderer.textures[0];
    EXPECT_EQ(draw.quad, Rect(0, 0, 100, 20));
    // The bottom 20 rows of the node are the last 20 rows of the image.
    EXPECT_EQ(draw.textureRect, Rect(0, 30, 100, 20));
    EXPECT_EQ(draw.tint, Color4B(255, 0, 0, 255));

    timer->setPercentage(0);
    step();
    // The first frame's draw is gone from the list as well, so the recorder holds just the latest
    // frame.
    EXPECT_TRUE(renderer.textures.empty());
}

TEST_F(ProgressTimerTest, TimerKeepsItsSprite) {
    Sprite* sprite = Sprite::createWithTexture(testsupport::makeTexture(4, 4));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->retain();
    // The end of the frame drops the autoreleased references of both objects. The timer survives
    // through the retain above, and the sprite's one remaining reference is the timer's.
    step();
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    timer->release();
}

} // namespace
