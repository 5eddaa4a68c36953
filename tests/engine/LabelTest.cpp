/*
 * Checks how Label measures, wraps, aligns and draws text. A table of cases drives the layout
 * test, while separate tests cover fixed dimensions, font changes, alignment and TTF settings. The
 * drawing test puts a label in the scene, steps a frame and inspects what RecordingRenderer
 * captured. Expected sizes rest on fixed character widths that grow with the font size, so
 * changing those metrics shifts the numbers throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "WarningRecorder.h"
#include "engine/Label.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::TTFConfig;
using engine::Vec2;
using testsupport::RecordingRenderer;

using LabelTest = testsupport::EngineFixture;

// At font size 10 a Latin character is 6 wide, a CJK one 10, a line 12 high.
struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string text;
    // Zero turns wrapping off.
    float maxLineWidth;
    bool breakWithoutSpace;
    // Empty for an empty string, which has no lines at all, whereas a trailing newline does add an
    // empty one.
    std::vector<std::string> lines;
    Size size;
};

class LabelLayoutTest : public LabelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LabelLayoutTest, MeasuresAndWraps) {
    const LayoutCase& c = GetParam();
    Label* label = Label::createWithSystemFont("", "Arial", 10);
    label->setMaxLineWidth(c.maxLineWidth);
    label->setLineBreakWithoutSpace(c.breakWithoutSpace);
    label->setString(c.text);
    EXPECT_EQ(label->getLines(), c.lines);
    EXPECT_EQ(label->getStringNumLines(), c.lines.size());
    EXPECT_NEAR(label->getContentSize().width, c.size.width, 1e-3);
    EXPECT_NEAR(label->getContentSize().height, c.size.height, 1e-3);
}

// The limit is inclusive: "ab cd" is 5 x 6 = 30 wide and fits 30. At 40, six Latin characters fit
// (36) and a seventh does not (42), so "ab cdefgh" breaks at the space, or after "ab cde" when
// breaking without spaces is on. In the mixed case 12 + 10 = 22 fits 25, but another wide
// character would make 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLayoutTest,
    ::testing::Values(
        LayoutCase{"OneLine", "hello", 0, false, {"hello"}, Size(30, 12)},
        LayoutCase{"Empty", "", 0, false, {}, Size(0, 0)},
        LayoutCase{"ExplicitNewlines", "ab\ncd e", 0, false, {"ab", "cd e"}, Size(24, 24)},
        LayoutCase{"TrailingNewline", "a\n", 0, false, {"a", ""}, Size(6, 24)},
        LayoutCase{"SpacesCountUnwrapped", "a  ", 0, false, {"a  "}, Size(18, 12)},
        LayoutCase{"WrapsAtSpace", "hello world", 40, false, {"hello", "world"}, Size(30, 24)},
        LayoutCase{"ExactFitDoesNotWrap", "ab cd", 30, false, {"ab cd"}, Size(30, 12)},
        LayoutCase{"SpacesAtWrapAreDropped", "aa   bb", 20, false, {"aa", "bb"}, Size(12, 24)},
        LayoutCase{"LongWordIsSplit", "abcdefghij", 40, false, {"abcdef", "ghij"}, Size(36, 24)},
        LayoutCase{"WordsStayWhole", "ab cdefgh", 40, false, {"ab", "cdefgh"}, Size(36, 24)},
        LayoutCase{"BreakWithoutSpace", "ab cdefgh", 40, true, {"ab cde", "fgh"}, Size(36, 24)},
        LayoutCase{"CjkBreaksAnywhere", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 25, false,
                   {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}, Size(20, 24)},
        LayoutCase{"LatinBeforeCjk", "ok\xE4\xBD\xA0\xE5\xA5\xBD", 25, false, {"ok\xE4\xBD\xA0", "\xE5\xA5\xBD"},
                   Size(22, 24)},
        LayoutCase{"NarrowerThanOneCharacter", "ab", 3, false, {"a", "b"}, Size(6, 24)},
        // Each stray byte measures as one U+FFFD, a wide character.
        LayoutCase{"MalformedUtf8StillMeasures", "\xFF\xFE", 0, false, {"\xFF\xFE"}, Size(20, 12)},
        LayoutCase{"TruncatedSequence", "a\xE4\xBD", 0, false, {"a\xE4\xBD"}, Size(26, 12)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(LabelTest, DimensionsSetTheContentSizeAndTheWrapWidth) {
    // Height 0 leaves the height to the text: at width 40 it wraps to two lines, 2 x 12 = 24.
    Label* label = Label::createWithSystemFont("hello world", "Arial", 10, Size(40, 0));
    EXPECT_EQ(label->getStringNumLines(), 2u);
    EXPECT_NEAR(label->getContentSize().width, 40, 1e-3);
    EXPECT_NEAR(label->getContentSize().height, 24, 1e-3);

    // The text is 66 wide and fits in 100, so it returns to one line, while the content size is
    // the given box and not the text.
    label->setDimensions(100, 50);
    EXPECT_EQ(label->getStringNumLines(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(100, 50));

    // Zero lifts both constraints, and the natural width of 11 x 6 = 66 comes back.
    label->setWidth(0);
    label->setHeight(0);
    EXPECT_NEAR(label->getContentSize().width, 66, 1e-3);
}

TEST_F(LabelTest, FontSizeChangesRelayout) {
    Label* label = Label::createWithSystemFont("abc", "Arial", 10);
    // Twice the size doubles the metrics: 3 x 12 = 36 wide and 24 high.
    label->setSystemFontSize(20);
    EXPECT_NEAR(label->getContentSize().width, 36, 1e-3);
    EXPECT_NEAR(label->getContentSize().height, 24, 1e-3);
    EXPECT_EQ(label->getSystemFontSize(), 20);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getStringLength(), 3u);
}

TEST_F(LabelTest, LineBoxesFollowTheAlignment) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Rect box;
    };
    // "hello" is 30x12 inside a 100x50 box.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, Rect(0, 38, 30, 12)},
        {TextHAlignment::Center, TextVAlignment::Center, Rect(35, 19, 30, 12)},
        {TextHAlignment::Right, TextVAlignment::Bottom, Rect(70, 0, 30, 12)},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("hello", "Arial", 10, Size(100, 50), c.h, c.v);
        Rect box = label->getLineRect(0);
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(LabelTest, TtfLabelUsesTheConfigSizeAndReportsAMissingFontOnce) {
    testsupport::WarningRecorder log;
    TTFConfig config("fonts/none.ttf", 20);
    Label* label = Label::createWithTTF(config, "ab", TextHAlignment::Center);
    // Uses the same missing font again, which must not add a second warning.
    Label::createWithTTF(config, "cd");
    EXPECT_TRUE(label->isTTF());
    // Measuring works without the font file: 2 characters x 12 at size 20.
    EXPECT_NEAR(label->getContentSize().width, 24, 1e-3);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(log.warnings.size(), 1u);

    config.fontSize = 10;
    // Changing the local config has no effect on the label until it is set again; then 2 x 6 = 12.
    label->setTTFConfig(config);
    EXPECT_NEAR(label->getContentSize().width, 12, 1e-3);
}

TEST_F(LabelTest, TtfMaxLineWidthWraps) {
    Label* label = Label::createWithTTF(TTFConfig("", 10), "hello world", TextHAlignment::Left, 40);
    EXPECT_EQ(label->getStringNumLines(), 2u);
}

TEST_F(LabelTest, DrawsEachLineWithTintedColourAndShadowFirst) {
    RecordingRenderer& renderer = RecordingRenderer::install(*director);
    Label* label = Label::createWithSystemFont("one\ntwo", "Arial", 10);
    label->setTextColor(Color4B(200, 100, 50, 255));
    // The node colour multiplies the text colour per channel: 200 and 50 meet 255 and stay, 100
    // meets 0 and vanishes. Opacity 51 scales the alpha of text and shadow alike, from 255 to 51.
    label->setColor(Color3B{255, 0, 255});
    label->setOpacity(51);
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    scene->addChild(label);
    step();
    // Two lines, each drawn as shadow and then text, give four entries; a shadow drawn later would
    // cover its text.
    ASSERT_EQ(renderer.texts.size(), 4u);
    EXPECT_EQ(renderer.texts[0].text, "one");
    EXPECT_EQ(renderer.texts[0].color, Color4B(0, 0, 0, 51));
    EXPECT_EQ(renderer.texts[1].text, "one");
    EXPECT_EQ(renderer.texts[1].color, Color4B(200, 0, 50, 51));
    EXPECT_EQ(renderer.texts[1].font, "Arial");
    EXPECT_EQ(renderer.texts[3].text, "two");
    EXPECT_NEAR(renderer.texts[0].box.origin.x - renderer.texts[1].box.origin.x, 2, 1e-3);

    label->disableEffect();
    EXPECT_FALSE(label->isShadowEnabled());
    step();
    // Only the latest frame is recorded, so two entries mean that the shadows are gone.
    EXPECT_EQ(renderer.texts.size(), 2u);
}

TEST_F(LabelTest, OutlineIsRecordedWithoutChangingTheLayout) {
    Label* label = Label::createWithSystemFont("abc", "Arial", 10);
    Size before = label->getContentSize();
    label->enableOutline(Color4B::BLACK, 2);
    EXPECT_EQ(label->getOutlineSize(), 2);
    EXPECT_EQ(label->getOutlineColor(), Color4B::BLACK);
    EXPECT_EQ(label->getContentSize(), before);
    // The same call that switches off a shadow also resets the outline size to 0.
    label->disableEffect();
    EXPECT_EQ(label->getOutlineSize(), 0);
}

} // namespace
