/*
 * Runs the opening story from its first frame to the scene that follows it. The fixture writes its
 * own three paragraphs and pictures, so the tests know the exact byte lengths and can count typing
 * steps. Most tests call open(), then typeAndTap() once per paragraph, and nextScene() to see
 * where the story leads. The outcome depends on gVar::release and gVar::platform, which must be
 * set before open(); it shows in MatchSettings::campaign and in whether the FightLoading scene is
 * loading or unloading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "engine/TestImages.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "frontend/shell/guideStory.h"

namespace {

// The opening story on a fresh player state, with three short paragraphs
// and sized pictures of its own, every setting on so sounds play.
class GuideStoryTest : public testsupport::PlayerStateFixture {
protected:
    static constexpr int kTypeFrames = 3; // 0.05 s at 60 frames per second

    void SetUp() override {
        PlayerStateFixture::SetUp();
        writeStory();
        for (const char* picture : {"ui/guide/bg.jpg", "ui/guide/citybg.png", "ui/guide/txtbg.png"})
            EXPECT_FALSE(files_.writePng(picture, 1000, 480).empty()) << picture;
        EXPECT_FALSE(files_.writePng("ui/guide/skipBtn.png", 120, 60).empty());
        engine::FileUtils::getInstance()->addSearchPath(files_.pathOf(""), true);
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        // These values select the longest route: with release at 0 the story ends at once, and
        // with platform at 1 it leads back to the front end instead of into the campaign.
        gVar::release = 1;
        gVar::platform = 0;
        MatchSettings::campaign = false;
    }

    void TearDown() override {
        // The campaign flag is global and the last paragraph can set it, so it is cleared again
        // for whatever test runs next.
        MatchSettings::campaign = false;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        PlayerStateFixture::TearDown();
    }

    // The paragraphs are plain ASCII, so bytes and characters agree and the expected cuts are easy
    // to count. There are three keys, word1 to word3, which is why three taps end the story.
    void writeStory() const {
        std::filesystem::create_directories(files_.pathOf("conf"));
        std::ofstream(files_.pathOf("conf/guideStory.xml"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "<key>word1</key><string>The city fell.</string>\n"
               "<key>word2</key><string>We hid.</string>\n"
               "<key>word3</key><string>Now we fight.</string>\n"
               "</dict>\n</plist>\n";
    }

    // The scene owns the story; the raw pointer is good only while the story is still in it. No
    // frame is stepped here, so a test can check the state before any typing.
    guideStory* open() {
        story = guideStory::create();
        scene->addChild(story);
        return story;
    }

    // Types the paragraph out and taps the button.
    void typeAndTap() {
        // The limit of 300 frames, 5 seconds at 60 per second, turns a story that never stops
        // typing into a failed check instead of an endless loop. The first paragraph needs just 15
        // frames.
        for (int frame = 0; frame < 300 && story->isTyping(); ++frame) step();
        ASSERT_FALSE(story->isTyping());
        ASSERT_TRUE(engine::InputInjector::shared().tapNode(story->getButton()));
    }

    int sounds(const std::string& path) const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            count += call.path == path;
        return count;
    }

    // Later calls overwrite earlier ones, so this is the track started last, or an empty string if
    // no music was played.
    std::string music() const {
        std::string last;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            if (call.kind == engine::AudioCallKind::PlayMusic) last = call.path;
        return last;
    }

    // The step lets the director change scenes before the running one is read. The result is null
    // if that scene is not a FightLoading, so callers check it first.
    FightLoading* nextScene() {
        step();
        return dynamic_cast<FightLoading*>(director->getRunningScene());
    }

    guideStory* story = nullptr;
    testsupport::TempImageDir files_;
};

// The text is 6 bytes long. Cuts at 3 and 4 fall inside the three-byte character and drop back to
// "ab"; a cut at 5 includes it whole, and a length of 60 is limited to the full text.
TEST(GuideStoryTyping, CutsBackToWholeCharacters) {
    // The literal is split before "c" because c is a hex digit and would otherwise be read as part
    // of the \xAD escape.
    const std::string text = "ab\xE4\xB8\xAD" "c"; // "ab" + one three-byte character + "c"
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab\xE4\xB8\xAD"}, {6, text}, {60, text},
    };
    for (const auto& [n, part] : cases) EXPECT_EQ(guideStory::typedPart(text, n), part) << n;
}

TEST_F(GuideStoryTest, TheCityScrollsBehindTheFirstParagraphTypedOutThreeBytesAtATime) {
    open();
    EXPECT_EQ(music(), "sound/guideMusic_moving.mp3");
    ASSERT_GE(story->getChildrenCount(), 3u);
    engine::Node* backdrop = story->getChildren()[0];
    engine::Node* city = story->getChildren()[1];
    EXPECT_FLOAT_EQ(backdrop->getAnchorPoint().x, 0);
    EXPECT_FALSE(story->getButton()->isVisible());
    EXPECT_TRUE(story->isTyping());
    EXPECT_EQ(story->getParagraph(), 1);
    EXPECT_FLOAT_EQ(story->getText()->getPositionX(), 30);
    EXPECT_FLOAT_EQ(story->getText()->getPositionY(), 45);
    EXPECT_FLOAT_EQ(story->getText()->getSystemFontSize(), 22);

    // One typing step takes 3 frames and adds 3 bytes, so the text grows to 3, 6, 9, 12 and then
    // 14 bytes. The last step adds only the 2 that are left.
    step(kTypeFrames);
    EXPECT_EQ(story->getText()->getString(), "The");
    step(kTypeFrames);
    EXPECT_EQ(story->getText()->getString(), "The ci");
    // "The city fell." is 14 bytes: five steps.
    step(3 * kTypeFrames);
    EXPECT_EQ(story->getText()->getString(), "The city fell.");
    EXPECT_FALSE(story->isTyping());
    EXPECT_TRUE(story->getButton()->isVisible());
    // The typing sound is played once per step, not once per letter, hence 5 for 14 bytes.
    EXPECT_EQ(sounds("sound/UI/type.mp3"), 5);

    // Waiting the full scroll time on top of the frames already used for typing brings both layers
    // to their final positions.
    stepSeconds(guideStory::kScrollSeconds);
    EXPECT_FLOAT_EQ(backdrop->getPositionX(), -146);
    EXPECT_FLOAT_EQ(city->getPositionX(), -370);
}

TEST_F(GuideStoryTest, TheButtonWaitsForTheTypingThenTurnsThePage) {
    open();
    step(kTypeFrames);
    // Called directly, because the button is hidden during typing and cannot be tapped. The call
    // must not turn the page while the paragraph is unfinished.
    story->onSkip();
    EXPECT_EQ(story->getParagraph(), 1);
    typeAndTap();
    EXPECT_EQ(story->getParagraph(), 2);
    // The new paragraph starts empty and types from its own first byte, with nothing left over
    // from the page before.
    EXPECT_EQ(story->getText()->getString(), "");
    typeAndTap();
    EXPECT_EQ(story->getParagraph(), 3);
    EXPECT_EQ(story->getText()->getString(), "");
}

TEST_F(GuideStoryTest, AfterTheLastParagraphTheStoryCampaignLoads) {
    open();
    typeAndTap();
    typeAndTap();
    typeAndTap();
    EXPECT_TRUE(MatchSettings::campaign);
    EXPECT_EQ(music(), "sound/guideMusic.mp3");
    FightLoading* loading = nextScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isLoading());
    // Leaving the story also drops its pictures from the texture cache, checked here through the
    // button's picture.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("ui/guide/skipBtn.png"), nullptr);
}

// The same three taps take another route here: guide_story[0] records the story as seen, the
// campaign flag stays false, and the loading scene runs in its unloading mode.
TEST_F(GuideStoryTest, OnPlatformOneTheStoryIsMarkedSeenAndTheFrontEndReturns) {
    gVar::platform = 1;
    open();
    typeAndTap();
    typeAndTap();
    typeAndTap();
    EXPECT_EQ(gVar::guide_story[0], 1);
    EXPECT_FALSE(MatchSettings::campaign);
    FightLoading* unloading = nextScene();
    ASSERT_NE(unloading, nullptr);
    EXPECT_FALSE(unloading->isLoading());
}

TEST_F(GuideStoryTest, WithoutTheReleaseFlagItReturnsToTheFrontEndAtOnce) {
    gVar::release = 0;
    open();
    // No button is built on this route, so there is nothing to tap; one step alone must lead to
    // the next scene.
    EXPECT_EQ(story->getButton(), nullptr);
    FightLoading* unloading = nextScene();
    ASSERT_NE(unloading, nullptr);
    EXPECT_FALSE(unloading->isLoading());
}

} // namespace
