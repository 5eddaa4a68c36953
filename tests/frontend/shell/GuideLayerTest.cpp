/*
 * Plays small step files written by the tests through GuideLayer and checks what each kind of step
 * shows and how the player gets past it. A head step types a text and waits for a tap on the head;
 * a hand step covers the window with four mask bands around a target button and waits for a tap on
 * that. The static lock GuideLayer::is_showing follows the overlay's life: it is set while the
 * overlay is on the scene and cleared once the last step or the skip button ends it. Layout
 * helpers are also checked directly with plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideFixture.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/shell/GuideLayer.h"

namespace {

// Whole characters only: no lead byte without all its continuation bytes.
bool validUtf8(const std::string& text) {
    // Walks from lead byte to lead byte. A continuation byte in lead position gives length 0 and
    // fails, and so does a character running past the end: E2 82 without its AC asks for three
    // bytes where two are left.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

class GuideLayerTest : public testsupport::GuideFixture {};

// Step 1 is a head, so the head, text and skip button exist while the target and hand stay null.
// The head stands in the middle of an 854 by 480 window, at (427, 240).
TEST_F(GuideLayerTest, ReadsTheStepCountAndShowsATalkingHead) {
    writeFile("guideT.xml", {headStep(1, "Hello"), handStep(2, "")});
    GuideLayer* layer = openGuide("guideT.xml");
    EXPECT_EQ(layer->file(), "guideT.xml");
    EXPECT_EQ(layer->stepCount(), 2);
    EXPECT_EQ(layer->currentStep(), 1);
    EXPECT_TRUE(GuideLayer::is_showing);
    ASSERT_NE(layer->getHead(), nullptr);
    EXPECT_EQ(layer->getHead()->getPosition(), engine::Vec2(427, 240));
    EXPECT_EQ(layer->getHead()->getScaleX(), 1);
    ASSERT_NE(layer->getText(), nullptr);
    EXPECT_EQ(layer->getText()->getPosition(), engine::Vec2(238, 80));
    EXPECT_EQ(layer->getText()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    ASSERT_NE(layer->getSkip(), nullptr);
    EXPECT_EQ(layer->getSkip()->getPosition(), engine::Vec2(427, 460));
    EXPECT_EQ(layer->getTarget(), nullptr);
    EXPECT_EQ(layer->getHand(), nullptr);
}

TEST_F(GuideLayerTest, AMirroredHeadPutsTheTextOnTheLeft) {
    writeFile("guideT.xml", {headStep(1, "Hello", 1)});
    GuideLayer* layer = openGuide("guideT.xml");
    EXPECT_EQ(layer->getHead()->getScaleX(), -1);
    EXPECT_EQ(layer->getText()->getPosition(), engine::Vec2(88, 80));
}

// Ten letters show as 3, 6, 9 and then 10 bytes, the last call adding the one that is left. Nine
// letters end exactly on the third call, with no further change after it.
TEST_F(GuideLayerTest, TypesThreeBytesACallAndEndsOnTheWholeText) {
    struct Case {
        std::string text;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"abcdefghi", {"", "abc", "abcdef", "abcdefghi"}},
        {"abcdefghij", {"", "abc", "abcdef", "abcdefghi", "abcdefghij"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        writeFile("guideT.xml", {headStep(1, c.text)});
        GuideLayer* layer = openGuide("guideT.xml");
        EXPECT_EQ(typeOut(layer), c.shown) << c.text;
        EXPECT_FALSE(layer->isTyping());
        // Takes this case's overlay off the scene, so the next one plays alone.
        layer->removeFromParent();
    }
}

TEST_F(GuideLayerTest, TypingNeverSplitsACharacter) {
    // Characters of 2, 2, 3, 4, 1, 1 and 3 bytes, 16 in all. Plain steps of three bytes would
    // already cut the second character in half.
    const std::string text = "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80ok\xE2\x82\xAC";
    writeFile("guideT.xml", {headStep(1, text)});
    GuideLayer* layer = openGuide("guideT.xml");
    const std::vector<std::string> shown = typeOut(layer);
    for (const std::string& part : shown) {
        EXPECT_TRUE(validUtf8(part)) << part.size();
        // What is shown has to be the beginning of the text, not merely well formed.
        EXPECT_EQ(text.compare(0, part.size(), part), 0);
    }
    EXPECT_EQ(shown.back(), text);
}

// The same tap is made twice: during typing it leaves the step and the typing as they are, and
// after typeOut has run the text to its end it moves on to step 2.
TEST_F(GuideLayerTest, TappingTheHeadWhileTypingNeitherSkipsNorAdvances) {
    writeFile("guideT.xml", {headStep(1, "A longer line to type out"), headStep(2, "Next")});
    GuideLayer* layer = openGuide("guideT.xml");
    step(3);
    ASSERT_TRUE(layer->isTyping());
    const std::string before = layer->getText()->getString();
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(layer->getHead()));
    step();
    EXPECT_EQ(layer->currentStep(), 1);
    EXPECT_TRUE(layer->isTyping());
    EXPECT_LT(before.size(), layer->fullText().size());
    typeOut(layer);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(layer->getHead()));
    step();
    EXPECT_EQ(layer->currentStep(), 2);
    EXPECT_EQ(layer->fullText(), "Next");
}

TEST_F(GuideLayerTest, AHandStepMasksAllButItsTarget) {
    // Offsets count from the reference point, so -100 from the right edge of an 854 wide window
    // puts the target's left edge at 754.
    writeFile("guideT.xml", {handStep(1, "", -100, 50, "right", 1)});
    GuideLayer* layer = openGuide("guideT.xml");
    engine::ui::Button* target = layer->getTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPosition(), engine::Vec2(754, 50));
    EXPECT_EQ(target->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(target->getBoundingBox().size, engine::Size(80, 60));
    // In order below, above, left and right of the 80 by 60 target. The upper band starts at 50 +
    // 60 = 110 and is 480 - 110 = 370 high; the right one starts at 754 + 80 = 834 and is 20 wide.
    // The side bands are as high as the target, so the bands meet without overlapping.
    const engine::Rect bands[] = {{0, 0, 854, 50}, {0, 110, 854, 370}, {0, 50, 754, 60}, {834, 50, 20, 60}};
    for (int i = 0; i < GuideLayer::kMaskBands; ++i) {
        engine::Sprite* band = layer->getBand(i);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(band->getBoundingBox().origin, bands[i].origin) << i;
        EXPECT_EQ(band->getContentSize(), bands[i].size) << i;
    }
    ASSERT_NE(layer->getHand(), nullptr);
    // Beside the target, on its way 15 points back and forth.
    EXPECT_NEAR(layer->getHand()->getPositionX(), 754 + 80 + 60 - 7.5f, 7.5f);
    EXPECT_EQ(layer->getHand()->getPositionY(), 75);
    EXPECT_TRUE(layer->getHand()->isFlippedX());
    EXPECT_EQ(layer->getHand()->getNumberOfRunningActions(), 1u);
}

TEST_F(GuideLayerTest, TheMaskReachesTheEdgesOfAWiderWindow) {
    // The view is replaced before the overlay is made, because the layout is worked out from the
    // window size. With the height fixed at 480 the window is 1280 wide, not the 800 of the design
    // size.
    director->setOpenGLView(engine::GLView::createWithRect("wide", {0, 0, 1280, 480}));
    director->getOpenGLView()->setDesignResolutionSize(800, 480, engine::ResolutionPolicy::FixedHeight);
    const engine::Size window = director->getWinSize();
    ASSERT_EQ(window.width, 1280);
    writeFile("guideT.xml", {handStep(1, "", -40, -30, "center")});
    GuideLayer* layer = openGuide("guideT.xml");
    // The centre (640, 240) moved by (-40, -30) gives (600, 210). The right band then starts at
    // 680 and needs 600 more to reach the edge at 1280.
    EXPECT_EQ(layer->getTarget()->getPosition(), engine::Vec2(600, 210));
    EXPECT_EQ(layer->getBand(0)->getContentSize(), engine::Size(1280, 210));
    EXPECT_EQ(layer->getBand(1)->getContentSize(), engine::Size(1280, 210));
    EXPECT_EQ(layer->getBand(3)->getBoundingBox().origin, engine::Vec2(680, 210));
    EXPECT_EQ(layer->getBand(3)->getContentSize(), engine::Size(600, 60));
}

// The hand stands 60 left of the target for direction 0 and 60 beyond its right edge for 1 (100 +
// 81 + 60 = 241), both at 50 + 30 - 5 = 75. For 2 it is 45 above the top (50 + 60 + 45 = 155) and
// for 3 it is 80 below the bottom, at x 100 + 40. The move points towards the target in each case,
// and an unknown direction such as 9 is laid out like 0.
TEST_F(GuideLayerTest, TheHandStandsByItsDirection) {
    struct Case {
        int direction;
        engine::Vec2 position;
        bool mirrored;
        float rotation;
        engine::Vec2 move;
    };
    // Target at (100, 50), 81 x 60: the halving drops the odd unit.
    const Case cases[] = {
        {0, {40, 75}, false, 0, {15, 0}},     {1, {241, 75}, true, 0, {-15, 0}},
        {2, {140, 155}, false, 90, {0, -15}}, {3, {140, -30}, false, -90, {0, 15}},
        {9, {40, 75}, false, 0, {15, 0}},
    };
    for (const Case& c : cases) {
        const GuideLayer::HandPlacement place = GuideLayer::handPlacement(100, 50, 81, 60, c.direction);
        EXPECT_EQ(place.position, c.position) << c.direction;
        EXPECT_EQ(place.mirrored, c.mirrored) << c.direction;
        EXPECT_EQ(place.rotation, c.rotation) << c.direction;
        EXPECT_EQ(place.move, c.move) << c.direction;
    }
}

// Left and right are the bottom corners, so y counts up from the bottom edge for both; the centre
// is halfway in both directions.
TEST_F(GuideLayerTest, ReferencesMoveTheTarget) {
    const engine::Size window(854, 480);
    EXPECT_EQ(GuideLayer::referencePoint("left", window), engine::Vec2(0, 0));
    EXPECT_EQ(GuideLayer::referencePoint("right", window), engine::Vec2(854, 0));
    EXPECT_EQ(GuideLayer::referencePoint("center", window), engine::Vec2(427, 240));
    EXPECT_EQ(GuideLayer::referencePoint("", window), engine::Vec2(427, 240));
}

TEST_F(GuideLayerTest, TappingTheTargetMovesOnAndTheLastStepEndsTheOverlay) {
    writeFile("guideT.xml", {handStep(1, "act_unknown"), handStep(2, "")});
    // Holds the layer past its removal, so its parent can be checked after the last step.
    const engine::RefPtr<GuideLayer> layer(openGuide("guideT.xml"));
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(layer->getTarget()));
    step();
    EXPECT_EQ(layer->currentStep(), 2);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(layer->getTarget()));
    step();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(GuideLayer::is_showing);
    // Long enough for the overlay's repeated taking of the lock to show, had it gone on running
    // after the end.
    stepSeconds(0.5f);
    EXPECT_FALSE(GuideLayer::is_showing);
}

// The tap at (600, 400) is far from the target, which covers 100 to 180 by 50 to 110. It must
// neither reach the counter beneath nor count as a tap on the target.
TEST_F(GuideLayerTest, TheOverlaySwallowsTouchesOutsideItsTarget) {
    int* below = addTouchCounter();
    writeFile("guideT.xml", {handStep(1, "")});
    GuideLayer* layer = openGuide("guideT.xml");
    engine::InputInjector::shared().tapWorld({600, 400});
    step();
    EXPECT_EQ(*below, 0);
    EXPECT_EQ(layer->currentStep(), 1);
}

TEST_F(GuideLayerTest, TheLockIsTakenAgainWhileTheOverlayLives) {
    writeFile("guideT.xml", {headStep(1, "Hi")});
    openGuide("guideT.xml");
    GuideLayer::is_showing = false;
    stepSeconds(0.2f);
    EXPECT_TRUE(GuideLayer::is_showing);
}

TEST_F(GuideLayerTest, SkipEndsTheWholeTutorial) {
    writeFile("guideT.xml", {headStep(1, "Hi"), headStep(2, "Again")});
    const engine::RefPtr<GuideLayer> layer(openGuide("guideT.xml"));
    // Tapped on the first of two steps, so the end cannot come from having run out of steps.
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(layer->getSkip()));
    step();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(GuideLayer::is_showing);
}

// A file that cannot be found leaves the count at 0 and builds neither a head nor a target. The
// layer is asked directly, without being put on a scene.
TEST_F(GuideLayerTest, AMissingFileHasNoSteps) {
    GuideLayer* layer = GuideLayer::Create();
    layer->showGuide("guideNone.xml");
    EXPECT_EQ(layer->stepCount(), 0);
    EXPECT_EQ(layer->getHead(), nullptr);
    EXPECT_EQ(layer->getTarget(), nullptr);
}

} // namespace
