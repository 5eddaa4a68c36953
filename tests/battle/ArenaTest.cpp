/*
 * Checks the arena against a small hand-made map row. The pixel lookup reads an image whose bytes
 * tell their own column and row, so a wrong flip or rounding shows as a wrong colour; the rest
 * covers backgrounds, camera, shake, timed decorations and two maps with extra sprites. Values go
 * into the fixture's row, and the image into FightLoading::pGuideImage1, before makeArena() and
 * InitBgImg() run, because the arena is built from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ArenaFixture.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

using engine::Color4B;

// Transparent black, which no pixel of the test image equals: those have blue 7 and alpha 200 or
// more, or red 255 for the clear one. A miss can therefore not pass for a read.
constexpr Color4B kOutside{0, 0, 0, 0};

// A 4 x 3 collision image whose pixel (column, row) is (10 column, 10 row,
// 7, 200 + column), with one transparent red pixel at (2, 1).
engine::Image* makeImage() {
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool clearRed = column == 2 && row == 1;
            rgba.push_back(clearRed ? 255 : static_cast<std::uint8_t>(10 * column));
            rgba.push_back(clearRed ? 0 : static_cast<std::uint8_t>(10 * row));
            rgba.push_back(clearRed ? 0 : 7);
            rgba.push_back(clearRed ? 0 : static_cast<std::uint8_t>(200 + column));
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(rgba.data(), 4, 3);
    image->autorelease();
    return image;
}

Color4B imagePixel(int column, int row) {
    return {static_cast<std::uint8_t>(10 * column), static_cast<std::uint8_t>(10 * row), 7,
            static_cast<std::uint8_t>(200 + column)};
}

class ArenaTest : public testsupport::ArenaFixture {
protected:
    // A null image is allowed and leaves the arena without a pixel map. The map size may differ
    // from the image size.
    Arena* arenaWithImage(int mapWidth, int mapHeight, engine::Image* image) {
        map.mapWidth = mapWidth;
        map.mapHeight = mapHeight;
        FightLoading::pGuideImage1 = image;
        Arena* arena = makeArena();
        arena->InitBgImg();
        return arena;
    }
};

TEST_F(ArenaTest, PixelAtFlipsRowsAndTruncatesTowardZero) {
    const Arena* arena = arenaWithImage(4, 3, makeImage());
    struct Case {
        float x, y;
        Color4B expected;
    };
    const float huge = 1e30f;
    // The row read is 3 minus the truncated y: (3.9, 3.5) gives column 3 and row 3 - 3 = 0, while
    // y = 4 gives row -1. The huge values and NaN are cases where a plain float to int conversion
    // is undefined in C++; huge must count as outside and NaN as 0.
    const Case cases[] = {
        {0, 3, imagePixel(0, 0)},          // y = H is the image's top row
        {3.9f, 3.5f, imagePixel(3, 0)},
        {1, 1, imagePixel(1, 2)},
        {-0.5f, 3, imagePixel(0, 0)},      // -0.5 truncates to column 0
        {1, 0.9f, kOutside},               // y = 0 is row H, below the image
        {0, 0, kOutside},
        {-1, 3, kOutside},
        {4, 3, kOutside},                  // x = W
        {0, 4, kOutside},
        {huge, 1, kOutside},
        {-huge, 1, kOutside},
        {1, huge, kOutside},
        {1, -huge, kOutside},
        {std::numeric_limits<float>::quiet_NaN(), 3, imagePixel(0, 0)},
        {2, 2, Color4B(255, 0, 0, 0)},     // stored bytes, alpha not applied
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arena->pixelAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(ArenaTest, PixelAtIsBoundedByTheImageAsWellAsTheMapRow) {
    // The flip uses the map row's height, 5, not the image's 3: y = 5 gives row 0 and y = 3 gives
    // row 2. At y = 2 the row is 3, which the map has but the image has not.
    const Arena* arena = arenaWithImage(6, 5, makeImage());
    EXPECT_EQ(arena->pixelAt(0, 5), imagePixel(0, 0));
    EXPECT_EQ(arena->pixelAt(3, 3), imagePixel(3, 2));
    EXPECT_EQ(arena->pixelAt(4, 5), kOutside); // inside the row, beyond the image
    EXPECT_EQ(arena->pixelAt(0, 2), kOutside);
}

TEST_F(ArenaTest, PixelAtWithoutACollisionImageIsOutside) {
    const Arena* arena = arenaWithImage(4, 3, nullptr);
    EXPECT_FALSE(arena->pixelMap);
    EXPECT_EQ(arena->pixelAt(1, 1), kOutside);
    EXPECT_EQ(arena->pixelAt(0, 3), kOutside);
}

TEST_F(ArenaTest, PixelAtReadsTheGeneratedStreetMap) {
    useGeneratedAssets();
    Stats_Maps::Init();
    MatchSettings::useMap = Stats_Maps::getMap("street");
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile("arena/map/street/color.png"));
    image->autorelease();
    FightLoading::pGuideImage1 = image;
    Arena* arena = makeArena();
    arena->InitBgImg();

    EXPECT_EQ(arena->pixelAt(50, 700), Color4B(255, 0, 0, 255));   // the left wall
    EXPECT_EQ(arena->pixelAt(500, 100), Color4B(255, 0, 0, 255));  // under the floor
    EXPECT_EQ(arena->pixelAt(150, 176), Color4B(52, 82, 116, 255)); // bounce pad 1
    EXPECT_NE(arena->pixelAt(500, 400).r, 255);                      // open air
    EXPECT_EQ(arena->pixelAt(500, 0), kOutside);
}

TEST_F(ArenaTest, BackgroundsAreAddedOnlyWhenNamed) {
    map.backdrop = "";
    map.farBg = "far";
    map.nearBg = "";
    Game* game = makeGame();
    engine::RefPtr<engine::Sprite> stale(engine::Sprite::create());
    // Both pointers start out stale, on the layer that makeArena() will reuse. The near one must
    // become null, and the far one a sprite that has the layer as its parent, which the stale one
    // has not.
    game->nearBgSprite = game->farBgSprite = stale.get();
    makeArena();
    EXPECT_EQ(game->backdropSprite, nullptr);
    EXPECT_EQ(game->nearBgSprite, nullptr);
    ASSERT_NE(game->farBgSprite, nullptr);
    EXPECT_EQ(game->farBgSprite->getParent(), game);
    EXPECT_EQ(game->farBgSprite->getScale(), 2);
    EXPECT_EQ(game->farBgSprite->getPosition(), engine::Vec2(0, Arena::windowSize().height));
}

TEST_F(ArenaTest, ArenaNeedsAMapRow) {
    MatchSettings::useMap = nullptr;
    EXPECT_EQ(Arena::Create(makeGame()), nullptr);
}

TEST_F(ArenaTest, CameraMovesTheMapAndTheBackgroundsInProportion) {
    map.mapWidth = 3033;
    map.nearBg = "near";
    map.farBg = "far";
    Arena* arena = makeArena();
    arena->centerCamer(-1000.7f, -300.2f);

    EXPECT_EQ(arena->getPosition(), engine::Vec2(-1000, -300));
    // fx = -1000 / (854 - 3033), fy = -300 / -1520
    EXPECT_EQ(arena->game->nearBgSprite->getPosition(), engine::Vec2(-879, -234));
    // A background moves by its own spare size times the map's fraction, then is cut toward zero:
    // x is (854 - 2050) * 0.4589, about -548.9, so -548, and y is (480 - 1349) * 0.1974, about
    // -171.5, so -171.
    EXPECT_EQ(arena->game->farBgSprite->getPosition(), engine::Vec2(-548, -171));
    EXPECT_EQ(map.nearBgWidth, 2771);
    EXPECT_EQ(map.nearBgHeight, 1666);
    EXPECT_EQ(map.farBgWidth, 2050);
    EXPECT_EQ(map.farBgHeight, 1349);
}

TEST_F(ArenaTest, CameraOnAMapAsWideAsTheScreenKeepsTheBackgroundsAtTheLeft) {
    map.mapWidth = 854;
    map.mapHeight = 480;
    map.farBg = "far";
    Arena* arena = makeArena();
    // With 854 - 854 = 0 there is no sideways travel to divide by, and the fraction counts as 0.
    // The vertical one is still -152 / -1520 = 0.1 although the row is only 480 high, so it does
    // not follow mapHeight.
    arena->centerCamer(-20, -152);
    EXPECT_EQ(arena->getPosition(), engine::Vec2(-20, -152));
    EXPECT_EQ(arena->game->farBgSprite->getPosition(), engine::Vec2(0, -86)); // trunc(-869 * 0.1)
    EXPECT_EQ(arena->game->nearBgSprite, nullptr);
}

TEST_F(ArenaTest, ShakeTakesTheLastPositiveRequest) {
    gVar::game_conf[3] = 1;
    const Arena* arena = makeArena();
    float shakeX = 9;
    float shakeY = 4;
    // A request is doubled and replaces the old value: 3 makes 6, then 1 makes 2, so the later one
    // wins even when smaller. A zero or negative request leaves its axis alone, which is why y
    // keeps 4 until the 5 makes it 10.
    arena->setShake(3, 0, shakeX, shakeY);
    arena->setShake(1, 0, shakeX, shakeY);
    EXPECT_EQ(shakeX, 2);
    EXPECT_EQ(shakeY, 4);
    arena->setShake(0, 0, shakeX, shakeY);
    arena->setShake(-2, -1, shakeX, shakeY);
    EXPECT_EQ(shakeX, 2);
    EXPECT_EQ(shakeY, 4);
    arena->setShake(0, 5, shakeX, shakeY);
    EXPECT_EQ(shakeY, 10);
}

TEST_F(ArenaTest, ShakeSwitchedOffChangesNothing) {
    gVar::game_conf[3] = 0;
    const Arena* arena = makeArena();
    float shakeX = 0;
    float shakeY = 0;
    arena->setShake(5, 5, shakeX, shakeY);
    EXPECT_EQ(shakeX, 0);
    EXPECT_EQ(shakeY, 0);
}

TEST_F(ArenaTest, ADecorationStartsOnceWhenItsTickComes) {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    ASSERT_TRUE(factory->loadSkeletonData(GAME_TEST_FIXTURES "/mapinfo/light.xml", "light"));
    Arena* arena = makeArena();
    auto* light = factory->buildArmature("Sprite/light", "light");
    arena->addChild(light);
    // The three lists belong together by index: the armature, its tick counter and the count at
    // which it starts.
    arena->decorations = {light};
    arena->decorationTicks = {0};
    arena->decorationStarts = {5};

    // The counter goes up by one a call. Five calls start nothing, the sixth starts the animation
    // and leaves the counter at 6, where it stays, so twenty more calls keep the same animation
    // state.
    for (int call = 1; call <= 5; ++call) arena->EnterFrame();
    EXPECT_EQ(light->getAnimation()->getLastAnimationName(), "");
    arena->EnterFrame();
    ASSERT_TRUE(light->getAnimation()->isPlaying());
    const auto* started = light->getAnimation()->getLastAnimationState();
    for (int call = 0; call < 20; ++call) arena->EnterFrame();
    EXPECT_EQ(light->getAnimation()->getLastAnimationState(), started);
    EXPECT_EQ(arena->decorationTicks[0], 6);
}

TEST_F(ArenaTest, TutorialOverlayShowsOnlyAtItsStageCount) {
    map.assetName = "temple";
    // Each round builds a new arena on the same layer; one and three are the neighbours of the
    // only count that adds a child.
    for (const int open : {1, 2, 3}) {
        openStages(open);
        Arena* arena = makeArena();
        arena->InitBgImg();
        EXPECT_EQ(arena->backLayer->getChildrenCount(), open == 2 ? 1u : 0u) << open << " open stages";
    }
}

TEST_F(ArenaTest, FrigateHasFourSeaSpritesBehindItsBackLayer) {
    map.assetName = "frigate";
    Arena* arena = makeArena();
    arena->InitBgImg();
    std::vector<float> seaX;
    for (const engine::Node* child : arena->backLayer->getChildren()) {
        // The sea sprites are told from other children by their z order. They stand 1136.6 apart,
        // so the last is at 3 * 1136.6 = 3409.8.
        if (child->getLocalZOrder() != -1) continue;
        seaX.push_back(child->getPositionX());
        EXPECT_EQ(child->getPositionY(), 0);
        EXPECT_FLOAT_EQ(child->getScale(), 3.72656f);
        EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(seaX, (std::vector<float>{0, 1136.6f, 2273.2f, 3409.8f}));
}

} // namespace
