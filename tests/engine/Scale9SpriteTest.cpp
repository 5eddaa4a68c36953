/*
 * Checks how a nine-slice sprite cuts its image into a 3 x 3 grid and lays the cells out at a
 * given size. Most tests build a sprite from a generated texture, change its size or insets and
 * compare the computed rectangles, without drawing. The tests about drawing install a
 * RecordingRenderer, add the sprite to the scene and call step, then count the recorded textures.
 * Cells are numbered from the bottom left, while rectangles within the image count from its top.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestImages.h"
#include "WarningRecorder.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::SpriteFrame;
using testsupport::RecordingRenderer;

class Scale9SpriteTest : public testsupport::EngineFixture {
protected:
    // A 30x30 image with 10-pixel caps on every side.
    static Scale9Sprite* makePanel() {
        // The second rectangle is the stretchable centre, given within the frame. The right cap is
        // what remains: 30 - 10 - 10 = 10.
        return Scale9Sprite::createWithSpriteFrame(
            SpriteFrame::create(testsupport::makeTexture(30, 30), Rect(0, 0, 30, 30)), Rect(10, 10, 10, 10));
    }

    // Both arrays are taken by reference with their size, so a table that does not have nine
    // entries fails to compile.
    static void expectSlices(const Scale9Sprite& sprite, const Rect (&textures)[9], const Rect (&quads)[9]) {
        const auto& slices = sprite.getSliceRects();
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(slices[i].texture, textures[i]) << "slice " << i;
            EXPECT_EQ(slices[i].quad, quads[i]) << "slice " << i;
        }
    }
};

// Row by row from the bottom left; texture rects count from the image's top.
constexpr Rect kPanelTextures[9] = {
    {0, 20, 10, 10}, {10, 20, 10, 10}, {20, 20, 10, 10},  // bottom
    {0, 10, 10, 10}, {10, 10, 10, 10}, {20, 10, 10, 10},  // middle
    {0, 0, 10, 10},  {10, 0, 10, 10},  {20, 0, 10, 10},   // top
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    Scale9Sprite* panel = makePanel();
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
    // The caps keep their 10 pixels and the centre takes the rest: 100 - 20 = 80 wide and 60 - 20
    // = 40 high. The top row therefore starts at 60 - 10 = 50.
    panel->setContentSize(Size(100, 60));
    const Rect quads[9] = {
        {0, 0, 10, 10},  {10, 0, 80, 10},  {90, 0, 10, 10},
        {0, 10, 10, 40}, {10, 10, 80, 40}, {90, 10, 10, 40},
        {0, 50, 10, 10}, {10, 50, 80, 10}, {90, 50, 10, 10},
    };
    expectSlices(*panel, kPanelTextures, quads);
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenTheyDoNotFit) {
    Scale9Sprite* panel = makePanel();
    // The two side caps need 20 but only 10 is available, so each shrinks to 5 and the middle
    // column gets no width. The height of 30 fits exactly, so the vertical caps stay at 10. The
    // texture rectangles do not change: caps are squeezed, not cropped.
    panel->setPreferredSize(Size(10, 30));
    const Rect quads[9] = {
        {0, 0, 5, 10},  {5, 0, 0, 10},  {5, 0, 5, 10},
        {0, 10, 5, 10}, {5, 10, 0, 10}, {5, 10, 5, 10},
        {0, 20, 5, 10}, {5, 20, 0, 10}, {5, 20, 5, 10},
    };
    expectSlices(*panel, kPanelTextures, quads);
}

TEST_F(Scale9SpriteTest, UnevenInsetsAndDefaultThirds) {
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(testsupport::makeTexture(40, 20), Rect(0, 0, 40, 20)), Rect(5, 2, 25, 10));
    // The left and top insets are the rectangle's origin; the others follow from the image size:
    // 40 - 5 - 25 = 10 on the right and 20 - 2 - 10 = 8 at the bottom.
    EXPECT_EQ(panel->getInsetLeft(), 5);
    EXPECT_EQ(panel->getInsetRight(), 10);
    EXPECT_EQ(panel->getInsetTop(), 2);
    EXPECT_EQ(panel->getInsetBottom(), 8);
    EXPECT_EQ(panel->getCapInsets(), Rect(5, 2, 25, 10));

    // An empty rectangle means no insets were chosen, and each axis is then split into equal
    // thirds, about 13.33 and 6.67 here. These have no exact float value, hence the tolerance.
    panel->setCapInsets(Rect());
    Rect thirds = panel->getCapInsets();
    EXPECT_NEAR(thirds.origin.x, 40.0f / 3, 1e-3);
    EXPECT_NEAR(thirds.origin.y, 20.0f / 3, 1e-3);
    EXPECT_NEAR(thirds.size.width, 40.0f / 3, 1e-3);
    EXPECT_NEAR(thirds.size.height, 20.0f / 3, 1e-3);

    // An inset larger than the image is cut to its width of 40, and the opposite inset gives way
    // to 0, so the two never add up to more than the image.
    panel->setInsetLeft(100);
    EXPECT_EQ(panel->getInsetLeft(), 40);
    EXPECT_EQ(panel->getInsetRight(), 0);
}

TEST_F(Scale9SpriteTest, DrawsEveryCellWithArea) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    Scale9Sprite* panel = makePanel();
    panel->setContentSize(Size(100, 60));
    scene->addChild(panel);
    step();
    EXPECT_EQ(renderer.textures.size(), 9u);

    panel->setContentSize(Size(10, 30));
    step();
    // At a width of 10 the middle column is empty, so its three cells are not drawn: 9 - 3 = 6.
    // The recorder starts afresh each frame, so the earlier nine are not included.
    EXPECT_EQ(renderer.textures.size(), 6u);
}

TEST_F(Scale9SpriteTest, PreferredSizeSurvivesANewFrame) {
    Scale9Sprite* panel = makePanel();
    panel->setContentSize(Size(80, 40));
    panel->setSpriteFrame(SpriteFrame::create(testsupport::makeTexture(12, 12), Rect(0, 0, 12, 12)),
                          Rect(4, 4, 4, 4));
    EXPECT_EQ(panel->getContentSize(), Size(80, 40));
    // Cell 4 is the centre. With the new caps of 4 it measures 80 - 8 = 72 by 40 - 8 = 32, which
    // shows that the slices were recomputed for the new frame at the old size.
    EXPECT_EQ(panel->getSliceRects()[4].quad, Rect(4, 4, 72, 32));
}

TEST_F(Scale9SpriteTest, FileWithRectUsesThatPartOfTheTexture) {
    testsupport::TempImageDir images;
    std::string path = images.writePng("panel.png", 64, 32);
    ASSERT_FALSE(path.empty());
    Scale9Sprite* whole = Scale9Sprite::create(path);
    EXPECT_EQ(whole->getContentSize(), Size(64, 32));
    // The part ends at x = 62 inside the 64-pixel image, and the insets are relative to the part,
    // not to the whole texture.
    Scale9Sprite* part = Scale9Sprite::create(path, Rect(32, 0, 30, 30), Rect(10, 10, 10, 10));
    EXPECT_EQ(part->getOriginalSize(), Size(30, 30));
    EXPECT_EQ(part->getSpriteFrame()->getRect(), Rect(32, 0, 30, 30));
}

TEST_F(Scale9SpriteTest, MissingImageGivesAnEmptyNodeAndOneWarning) {
    testsupport::WarningRecorder log;
    testsupport::TempImageDir images;
    Scale9Sprite* fromFile = Scale9Sprite::create(images.pathOf("none.png"));
    // Asks for the same missing path again, this time with insets. The result is not needed; the
    // call must not add a second warning for that path.
    Scale9Sprite::create(images.pathOf("none.png"), Rect(), Rect(1, 1, 1, 1));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(0, 0));
    EXPECT_EQ(log.warnings.size(), 1u);

    // A missing frame name is a separate failure and adds its own warning, which brings the count
    // to two.
    Scale9Sprite* fromFrame = Scale9Sprite::createWithSpriteFrameName("none-frame.png", Rect(1, 1, 1, 1));
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(log.warnings.size(), 2u);

    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    // Gives the node an area, so that an empty recording shows the missing texture is handled and
    // not merely that a zero-sized node was skipped.
    fromFrame->setContentSize(Size(50, 50));
    scene->addChild(fromFile);
    scene->addChild(fromFrame);
    step();
    EXPECT_TRUE(renderer.textures.empty());
}

} // namespace
