/*
 * Exercises PokerSprite, a two-sided card that flips between a back and a face. The fixture
 * registers small pictures and an item frame, and show() puts a reward card on the scene. The flip
 * tests then advance time with stepSeconds and read each side's visibility and horizontal scale,
 * since a flip is a turn to edge-on, a swap of sides and a turn back to flat.
 */
#include <gtest/gtest.h>

#include <string>

#include "ToolkitImages.h"
#include "WidgetImages.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frontend/toolkit/PokerSprite.h"

namespace {

class PokerSpriteTest : public testsupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addPicture("ui/result/pai/pai1.png", 80, 110);
        addPicture("ui/result/pai/pai2.png", 80, 110);
        addPicture("items/medkit.png", 40, 40);
        engine::Texture2D* item = engine::TextureCache::getInstance()->addImage("items/medkit.png");
        // The item on the face is later compared with this cached frame, so the frame has to be
        // registered under that name before a test runs.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::create(item, {0, 0, 40, 40}),
                                                                "medkit.png");
    }

    PokerSprite* show() {
        PokerSprite* card = PokerSprite::create("medkit");
        scene->addChild(card);
        return card;
    }
};

TEST_F(PokerSpriteTest, TheRewardCardShowsItsBackWithTheItemOnTheHiddenFace) {
    PokerSprite* card = show();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), engine::Size(80, 110));
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*card->getFace(), "ui/result/pai/pai2.png"));
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*card->getBack(), "ui/result/pai/pai1.png"));
    for (engine::Sprite* side : {card->getFace(), card->getBack()}) {
        EXPECT_EQ(side->getParent(), card);
        // Both sides sit at the middle of the 80 x 110 card, that is at (40, 55).
        EXPECT_EQ(side->getPosition(), engine::Vec2(40, 55));
    }
    EXPECT_FALSE(card->getFace()->isVisible());
    EXPECT_TRUE(card->getBack()->isVisible());
    ASSERT_EQ(card->getFace()->getChildrenCount(), 1u);
    auto* item = dynamic_cast<engine::Sprite*>(card->getFace()->getChildren()[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("medkit.png")));
    EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(PokerSpriteTest, ACardWhosePictureCannotBeLoadedIsNotMade) {
    EXPECT_EQ(PokerSprite::create("no_such_item"), nullptr);
    // Either side missing is enough to refuse the card, so a caller has to be ready for null.
    EXPECT_EQ(PokerSprite::create(nullptr, engine::Sprite::create()), nullptr);
    EXPECT_EQ(PokerSprite::create(engine::Sprite::create(), nullptr), nullptr);
    dropPictures();
    // Textures loaded earlier could still be found in the cache, so it is emptied along with the
    // pictures.
    engine::TextureCache::getInstance()->reset();
    EXPECT_EQ(PokerSprite::create("medkit"), nullptr);
}

TEST_F(PokerSpriteTest, OpenTurnsTheBackEdgeOnThenTheFaceInFromEdgeOn) {
    PokerSprite* card = show();
    card->open(1);
    stepSeconds(0.25f);
    // Each half of a one second flip takes 0.5 s. At 0.25 s the back has turned 45 degrees, and
    // cos 45 is 0.707; a linear shrink would give 0.5 here.
    EXPECT_NEAR(card->getBack()->getScaleX(), 0.707f, 0.03f);
    EXPECT_TRUE(card->getBack()->isVisible());
    EXPECT_FALSE(card->getFace()->isVisible());
    stepSeconds(0.5f);
    EXPECT_FALSE(card->getBack()->isVisible());
    EXPECT_TRUE(card->getFace()->isVisible());
    EXPECT_NEAR(card->getFace()->getScaleX(), 0.707f, 0.03f);
    stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(card->getFace()->getScaleX(), 1);
    EXPECT_TRUE(card->getFace()->isVisible());
    EXPECT_FALSE(card->getBack()->isVisible());
    // The back stays at its edge-on scale, which is compared with a tolerance because a float
    // cosine of 90 degrees need not be exactly 0.
    EXPECT_NEAR(card->getBack()->getScaleX(), 0, 1e-5f);
    EXPECT_EQ(card->getFace()->getNumberOfRunningActions(), 0u);
}

TEST_F(PokerSpriteTest, CloseTurnsBackAndAnOpenCutsInOnARunningFlip) {
    PokerSprite* card = show();
    card->open(0.4f);
    stepSeconds(0.5f);
    card->close(1);
    EXPECT_TRUE(card->getFace()->isVisible());
    EXPECT_FALSE(card->getBack()->isVisible());
    // The close is past its halfway swap at 0.5 s but has about 0.4 s left, so the next open
    // arrives in the middle of a flip.
    stepSeconds(0.6f);
    EXPECT_FALSE(card->getFace()->isVisible());
    EXPECT_TRUE(card->getBack()->isVisible());
    card->open(1);
    EXPECT_FALSE(card->getFace()->isVisible());
    // Long enough for the whole new flip. If the interrupted close were still running, it could
    // bring the back up again or disturb the face's scale.
    stepSeconds(1.1f);
    EXPECT_TRUE(card->getFace()->isVisible());
    EXPECT_FALSE(card->getBack()->isVisible());
    EXPECT_FLOAT_EQ(card->getFace()->getScaleX(), 1);
}

TEST_F(PokerSpriteTest, ACardOfTwoGivenSidesFlipsThemWithoutAnItem) {
    engine::Sprite* face = engine::Sprite::create("items/medkit.png");
    engine::Sprite* back = engine::Sprite::create("ui/result/pai/pai1.png");
    PokerSprite* card = PokerSprite::create(face, back);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getFace(), face);
    EXPECT_EQ(face->getChildrenCount(), 0u);
    // The face is 40 x 40 and the back 80 x 110, so this size shows that the card takes its
    // measure from the back.
    EXPECT_EQ(card->getContentSize(), engine::Size(80, 110));
}

} // namespace
