/*
 * Builds sprites from files, textures, frames and cached frame names, then checks their geometry,
 * their references and what they draw. Size and rectangle rules are read straight from the sprite.
 * Drawing tests install a recording renderer, add the sprite to the fixture's scene, run one frame
 * and inspect the recorded draw. A missing image or frame should yield a usable empty sprite or
 * leave the old picture in place, with a warning that a recorder counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestImages.h"
#include "WarningRecorder.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::Vec2;
using testsupport::RecordingRenderer;

class SpriteTest : public testsupport::EngineFixture {
protected:
    // An empty sprite still has a texture, 0 pixels wide, and a frame object. The ASSERTs leave
    // this helper at the first null, before it would be dereferenced.
    static void expectEmpty(const Sprite* sprite) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 0);
        ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    }

    testsupport::TempImageDir images;
};

TEST_F(SpriteTest, MissingFileGivesAnEmptySpriteAndOneWarningPerName) {
    testsupport::WarningRecorder log;
    std::string missing = images.pathOf("missing.png");
    // Two ways of creating the sprite and a later setTexture ask for the same path and share one
    // warning, as the limit goes by name and not by call.
    expectEmpty(Sprite::create(missing));
    expectEmpty(Sprite::create(missing, Rect(0, 0, 4, 4)));
    Sprite* sprite = Sprite::create();
    sprite->setTexture(missing);
    expectEmpty(sprite);
    EXPECT_EQ(log.warnings.size(), 1u);

    expectEmpty(Sprite::create(images.pathOf("other.png")));
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(SpriteTest, MissingFrameGivesAnEmptySpriteAndOneWarningPerName) {
    testsupport::WarningRecorder log;
    expectEmpty(Sprite::createWithSpriteFrameName("ghost.png"));
    expectEmpty(Sprite::createWithSpriteFrameName("ghost.png"));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
    // Installed before the frame runs, so that a draw by either sprite would be recorded.
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    scene->addChild(Sprite::create());
    scene->addChild(Sprite::createWithTexture(nullptr));
    step();
    EXPECT_TRUE(renderer.textures.empty());
}

TEST_F(SpriteTest, SpriteFromFileTakesTheImageOrTheGivenRect) {
    std::string path = images.writePng("box.png", 8, 4);
    ASSERT_FALSE(path.empty());
    Sprite* whole = Sprite::create(path);
    EXPECT_EQ(whole->getContentSize(), Size(8, 4));
    EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* part = Sprite::create(path, Rect(2, 1, 4, 2));
    EXPECT_EQ(part->getContentSize(), Size(4, 2));
    EXPECT_EQ(part->getTextureRect(), Rect(2, 1, 4, 2));
    // Loading one path twice gives the same texture object; the rectangle belongs to the sprite.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
}

TEST_F(SpriteTest, ContentSizeIsTheFramesOriginalSize) {
    // A 6x4 region cut from a 10x8 original. Layout goes by the original size, so trimming empty
    // borders does not change how much room the sprite takes.
    SpriteFrame* frame = SpriteFrame::create(testsupport::makeTexture(32, 32), Rect(10, 0, 6, 4), false,
                                             Vec2(1, -1), Size(10, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
}

// Centring 6x4 in 10x8 gives the corner (2, 2), and the offset (1, -1) moves it to (3, 1).
// Flipping mirrors that placement within the original: x becomes 10 - 3 - 6 = 1 and y becomes 8 -
// 1 - 4 = 3.
TEST_F(SpriteTest, TrimmedQuadMovesWithFlipping) {
    struct Case {
        bool flipX;
        bool flipY;
        Rect quad;
    };
    // Trimmed 6x4 region placed at (3, 1) of a 10x8 original.
    const Case cases[] = {
        {false, false, Rect(3, 1, 6, 4)},
        {true, false, Rect(1, 1, 6, 4)},
        {false, true, Rect(3, 3, 6, 4)},
        {true, true, Rect(1, 3, 6, 4)},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(
            testsupport::makeTexture(32, 32), Rect(10, 0, 6, 4), false, Vec2(1, -1), Size(10, 8)));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->isFlippedX(), c.flipX);
        EXPECT_EQ(sprite->isFlippedY(), c.flipY);
        EXPECT_EQ(sprite->getQuadRect(), c.quad) << "flipX " << c.flipX << " flipY " << c.flipY;
    }
}

TEST_F(SpriteTest, DrawsItsRectTintedWithColourAndOpacity) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    Texture2D* texture = testsupport::makeTexture(16, 16);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(4, 2, 8, 6));
    sprite->setColor(Color3B::RED);
    sprite->setOpacity(128);
    scene->addChild(sprite);
    step();
    // An ASSERT, because the next line indexes the first draw.
    ASSERT_EQ(renderer.textures.size(), 1u);
    const auto& draw = renderer.textures[0];
    EXPECT_EQ(draw.texture, texture);
    EXPECT_EQ(draw.textureRect, Rect(4, 2, 8, 6));
    // The quad is in the sprite's own space and starts at 0; the (4, 2) corner matters just for
    // where the texture is read.
    EXPECT_EQ(draw.quad, Rect(0, 0, 8, 6));
    EXPECT_FALSE(draw.rotated);
    EXPECT_EQ(draw.tint, Color4B(255, 0, 0, 128));
}

TEST_F(SpriteTest, FlippedSpriteDrawsThroughAMirror) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    Sprite* sprite = Sprite::createWithTexture(testsupport::makeTexture(8, 4));
    // With the default centre anchor the world points below would be shifted by half the sprite,
    // (-4, -2).
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    step();
    ASSERT_EQ(renderer.textures.size(), 1u);
    const auto& draw = renderer.textures[0];
    // The texture's left edge lands on the sprite's right edge.
    EXPECT_EQ(draw.toWorld.apply(Vec2(0, 0)), Vec2(8, 0));
    // The mirror maps x to 8 - x and leaves y alone, so the corner (8, 4) lands on (0, 4).
    EXPECT_EQ(draw.toWorld.apply(Vec2(8, 4)), Vec2(0, 4));
}

TEST_F(SpriteTest, SpriteKeepsItsFrameAndTextureAlive) {
    SpriteFrame* frame = SpriteFrame::create(testsupport::makeTexture(4, 4), Rect(0, 0, 4, 4));
    Sprite* sprite = Sprite::create();
    // The sprite is not in the scene, so without this reference the drain in step would free it.
    sprite->retain();
    sprite->setSpriteFrame(frame);
    step();  // drains the pool: only the sprite holds the frame now
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4);
    sprite->release();
}

TEST_F(SpriteTest, SetSpriteFrameByNameSwapsOrKeepsTheSprite) {
    Texture2D* texture = testsupport::makeTexture(16, 16);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 5, 7)), "a.png");
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 2, 2));
    sprite->setSpriteFrame("a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(5, 7));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png")));

    testsupport::WarningRecorder log;
    // A failed lookup on an existing sprite keeps the frame it shows, where
    // createWithSpriteFrameName would give an empty sprite.
    sprite->setSpriteFrame("nothing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(5, 7));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(SpriteTest, TextureAndRectChanges) {
    Texture2D* small = testsupport::makeTexture(4, 4);
    Texture2D* large = testsupport::makeTexture(20, 10);

    Sprite* empty = Sprite::create();
    // A sprite with no picture yet takes the full size of its first texture.
    empty->setTexture(large);
    EXPECT_EQ(empty->getTextureRect(), Rect(0, 0, 20, 10));

    Sprite* sprite = Sprite::createWithTexture(small);
    // A sprite that already has a picture keeps its 4x4 rectangle when the texture is swapped for
    // a 20x10 one; a caller who wants the whole image must set the rectangle too.
    sprite->setTexture(large);
    EXPECT_EQ(sprite->getTexture(), large);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));

    sprite->setTextureRect(Rect(5, 5, 10, 3));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 3));
    EXPECT_EQ(sprite->getTexture(), large);
    EXPECT_FALSE(sprite->isFrameDisplayed(nullptr));
}

TEST_F(SpriteTest, TextureRectForRegionsOfRotatedAndUprightFrames) {
    struct Case {
        bool rotated;
        Rect region;
        Rect expected;
    };
    // The frame's upright image is 6 wide and 4 high, stored at (10, 20).
    const Case cases[] = {
        {false, Rect(0, 0, 6, 4), Rect(10, 20, 6, 4)},
        {false, Rect(1, 2, 3, 1), Rect(11, 22, 3, 1)},
        {true, Rect(0, 0, 6, 4), Rect(10, 20, 6, 4)},
        // Top-left 2x1 of the upright image is the top-right of the stored one.
        {true, Rect(0, 0, 2, 1), Rect(13, 20, 2, 1)},
        {true, Rect(0, 3, 6, 1), Rect(10, 20, 6, 1)},
    };
    // An upright frame just adds its corner to the region. A rotated one is stored 4 wide and 6
    // high, turned clockwise, so the stored x is 10 + 4 - y - height and the stored y is 20 + x.
    // For region (0, 0, 2, 1) that is 10 + 4 - 0 - 1 = 13 and 20. Width and height are returned as
    // in the upright image, not swapped.
    for (const Case& c : cases) {
        SpriteFrame* frame =
            SpriteFrame::create(testsupport::makeTexture(32, 32), Rect(10, 20, 6, 4), c.rotated, Vec2(), Size(6, 4));
        EXPECT_EQ(Sprite::textureRectFor(*frame, c.region), c.expected)
            << "rotated " << c.rotated << " region " << c.region.origin.x << "," << c.region.origin.y;
    }
}

} // namespace
