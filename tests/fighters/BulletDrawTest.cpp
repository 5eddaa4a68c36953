/*
 * Draws with a pen (style, move, line, curve) and then reads back the sprites that result: their
 * position, scale, rotation, tint and opacity. The base fixture puts a fresh drawer into the scene
 * before each test. Two parameterised fixtures build on it and draw one short line per colour code
 * or per alpha value. A style set first applies to the lines drawn after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShotFixture.h"
#include "engine/DrawNode.h"
#include "fighters/BulletDraw.h"

namespace {

class BulletDrawTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The scene comes from the base fixture, so its set-up has to run before the drawer can be
        // added.
        EngineFixture::SetUp();
        drawer = BulletDraw::create();
        scene->addChild(drawer.get());
    }

    // Collects the segments anew on each call; a list taken earlier does not show what was drawn
    // since.
    std::vector<engine::Sprite*> segments() const { return testsupport::segmentsOf(*drawer); }

    engine::RefPtr<BulletDraw> drawer;
};

TEST_F(BulletDrawTest, EnteringTheStageAddsAnEmptyDrawNode) {
    ASSERT_NE(drawer->drawNode, nullptr);
    EXPECT_EQ(drawer->drawNode->getParent(), drawer.get());
    EXPECT_TRUE(segments().empty());
}

TEST_F(BulletDrawTest, TwoLinesAfterOneMoveBothStartAtThePen) {
    drawer->lineStyle(2, 0xFF0000, 0.5f);
    drawer->moveTo(10.7f, 20.2f);
    drawer->lineTo(40, 20);
    drawer->lineTo(10, 60);
    const std::vector<engine::Sprite*> drawn = segments();
    ASSERT_EQ(drawn.size(), 2u);
    for (engine::Sprite* segment : drawn) {
        EXPECT_EQ(segment->getPosition().x, 10);
        EXPECT_EQ(segment->getPosition().y, 20);
        EXPECT_EQ(segment->getAnchorPoint().x, 0);
        EXPECT_FLOAT_EQ(segment->getScaleY(), 2 * 0.88f);
        // 0.5 x 255 = 127.5, cut to 127 and not rounded.
        EXPECT_EQ(segment->getOpacity(), 127);
    }
    EXPECT_FLOAT_EQ(drawn[0]->getScaleX(), 30);
    EXPECT_FLOAT_EQ(drawn[1]->getScaleX(), 40);
    EXPECT_NEAR(drawn[0]->getRotation(), 0, 1e-3f) << "pointing right";
    // Rotation counts clockwise while y grows upwards, hence the minus for a line going up.
    EXPECT_NEAR(drawn[1]->getRotation(), -90, 1e-3f) << "pointing up";
}

TEST_F(BulletDrawTest, ACurveIsAStraightSegmentFromTheControlPointAndLeavesThePenThere) {
    drawer->moveTo(0, 0);
    // The pen jumps to the control point (5, 6) and the line runs from there to (25, 6), 20 long;
    // nothing is drawn from the old pen at (0, 0).
    drawer->curveTo(5, 6, 25, 6);
    EXPECT_EQ(drawer->penX, 5);
    EXPECT_EQ(drawer->penY, 6);
    ASSERT_EQ(segments().size(), 1u);
    EXPECT_EQ(segments()[0]->getPosition().x, 5);
    EXPECT_FLOAT_EQ(segments()[0]->getScaleX(), 20);
}

struct ColourCase {
    float code;
    engine::Color3B colour;
};

class BulletDrawColourTest : public BulletDrawTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(BulletDrawColourTest, ColourCodesTintFromTheTable) {
    const ColourCase c = GetParam();
    drawer->lineStyle(1, c.code, 1);
    drawer->lineTo(10, 0);
    const engine::Color3B tint = segments().at(0)->getColor();
    EXPECT_EQ(tint.r, c.colour.r);
    EXPECT_EQ(tint.g, c.colour.g);
    EXPECT_EQ(tint.b, c.colour.b);
}

// The first code ends in the byte 0xC4 = 196 but expects a blue of 192, so the tint cannot come
// from unpacking the code. The last two codes share one tint.
INSTANTIATE_TEST_SUITE_P(
    Codes, BulletDrawColourTest,
    ::testing::Values(ColourCase{0xFFFFC4, {255, 255, 192}}, ColourCase{0xCCCCCC, {204, 204, 204}},
                      ColourCase{0xEEEEEE, {238, 238, 238}}, ColourCase{0xFFFFCC, {255, 255, 204}},
                      ColourCase{0xCCFFFF, {204, 255, 255}}, ColourCase{0x99CC00, {153, 204, 0}},
                      ColourCase{0xCCFFCC, {204, 255, 204}}, ColourCase{0xFF0000, {255, 0, 0}},
                      ColourCase{0xFFFF00, {255, 255, 0}}, ColourCase{52479, {255, 225, 196}},
                      ColourCase{-1, {255, 225, 196}}));

struct AlphaCase {
    float alpha;
    int opacity;
};

class BulletDrawAlphaTest : public BulletDrawTest, public ::testing::WithParamInterface<AlphaCase> {};

// The opacity keeps the low 8 bits of the whole value, as drawn.
TEST_P(BulletDrawAlphaTest, OpacityIsTheAlphaTimes255InItsLowEightBits) {
    drawer->lineStyle(1, 0, GetParam().alpha);
    drawer->lineTo(10, 0);
    EXPECT_EQ(segments().at(0)->getOpacity(), GetParam().opacity);
}

// 0.02 x 255 = 5.1 gives 5. Values outside 0 to 1 wrap instead of being clamped: -0.004 gives -1,
// whose low byte is 255, and 1.1 gives 280, which leaves 280 - 256 = 24.
INSTANTIATE_TEST_SUITE_P(Alphas, BulletDrawAlphaTest,
                         ::testing::Values(AlphaCase{0.02f, 5}, AlphaCase{1, 255}, AlphaCase{0, 0},
                                           AlphaCase{-0.004f, 255}, AlphaCase{1.1f, 24}));

} // namespace
