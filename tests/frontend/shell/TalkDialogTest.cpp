/*
 * Checks the talk panel that slides in over a campaign stage with a speaker's name and a line.
 * Create() takes the keys of speaker, text and voice; adding the dialog to the running scene plays
 * the voice and starts the slide, and close() or dispearDelay() slides the panel out and then runs
 * a callback. Removing the dialog is left to that callback. Outside the campaign the dialog leaves
 * the scene as soon as it is added and callbacks run at once, so MatchSettings::matchType has to
 * be set before open().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "battle/MatchSettings.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TestImages.h"
#include "frontend/shell/TalkDialog.h"

namespace {

// A campaign stage's running scene on the 854 x 480 window, with a story
// dictionary and the panel's picture of its own, every setting on so
// voices play, and the recording audio backend.
class TalkDialogTest : public testsupport::EngineFixture {
protected:
    // Heights count from the bottom of the window, so the shown place lies below the top edge at
    // 480 and the hidden one above it.
    static constexpr float kShownY = 480 - TalkDialog::kShownDrop;
    static constexpr float kHiddenY = 480 + TalkDialog::kHiddenRise;

    void SetUp() override {
        EngineFixture::SetUp();
        writeStory();
        EXPECT_FALSE(files_.writePng("ui/guide/talk/bg.png", 500, 120).empty());
        // Makes the dictionary and the picture written above reachable by their relative names.
        engine::FileUtils::getInstance()->addSearchPath(files_.pathOf(""), true);
        // Settings, match type and audio backend are shared by the whole test program, so TearDown
        // puts them back even when a test has changed the match type.
        savedConf_ = gVar::game_conf;
        for (int& flag : gVar::game_conf) flag = 1;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MatchSettings::matchType = MatchSettings::campaignMatch;
    }

    void TearDown() override {
        MatchSettings::matchType = MatchSettings::campaignMatch;
        gVar::game_conf = savedConf_;
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        EngineFixture::TearDown();
    }

    void writeStory() const {
        std::filesystem::create_directories(files_.pathOf("conf"));
        std::ofstream(files_.pathOf("conf/guideStory.xml"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "<key>cammander</key><string>Commander</string>\n"
               "<key>guide_171</key><string>Good, now through the door.</string>\n"
               "</dict>\n</plist>\n";
    }

    // Put over the scene as the battle code does.
    TalkDialog* open(const std::string& voiceKey = "", const std::string& textKey = "guide_171") {
        // The scene holds the dialog and the caller gets a plain pointer, so a test that uses the
        // dialog after it has left the scene needs a RefPtr.
        TalkDialog* talk = TalkDialog::Create("cammander", textKey, voiceKey);
        talk->setAnchorPoint({0, 0});
        scene->addChild(talk);
        return talk;
    }

    // Paths of the effects played since the last clearCalls(), in playing order; other kinds of
    // audio call are skipped.
    static std::vector<std::string> voices() {
        std::vector<std::string> played;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect) played.push_back(call.path);
        return played;
    }

    // Looks at direct children only and keeps their order, which puts the speaker's name before
    // the line.
    static std::vector<engine::Label*> labelsOf(const engine::Node& panel) {
        std::vector<engine::Label*> labels;
        for (engine::Node* child : panel.getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
        return labels;
    }

    testsupport::TempImageDir files_;
    decltype(gVar::game_conf) savedConf_{};
};

// Eight exact keys share one voice. The girl_ prefix alone does not decide it: girl_dead5 comes
// back unchanged, as the empty key does.
TEST(TalkDialogVoice, TheGirlsLinesShareOneVoiceOtherKeysNameTheirOwn) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"girl_ctf1", "sound 171"},  {"girl_ctf2", "sound 171"},  {"girl_dead1", "sound 171"},
        {"girl_dead2", "sound 171"}, {"girl_dead3", "sound 171"}, {"girl_dead4", "sound 171"},
        {"girl_hdead1", "sound 171"}, {"girl_hdead2", "sound 171"}, {"girl_dead5", "girl_dead5"},
        {"hello", "hello"},          {"guide_7", "guide_7"},      {"", ""},
    };
    for (const auto& [key, voice] : cases) EXPECT_EQ(TalkDialog::voiceOf(key), voice) << key;
}

TEST_F(TalkDialogTest, TheVoiceKeyPlaysItsVoiceWhenThePanelComesIn) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"girl_dead3", {"sound/voice/sound 171.mp3"}},
        {"hello", {"sound/voice/hello.mp3"}},
        {"", {}},
    };
    for (const auto& [key, played] : cases) {
        // Each case clears the recording first and removes its dialog after, so a voice is not
        // counted for the case that follows. An empty key plays nothing.
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        open(key)->removeFromParent();
        EXPECT_EQ(voices(), played) << key;
    }
}

// The panel is centred at 854 / 2 = 427 and only its height changes during the slide.
TEST_F(TalkDialogTest, ThePanelSlidesDownFromAboveTheTopEdgeWithItsPortraitNameAndLine) {
    TalkDialog* talk = open();
    engine::Sprite* panel = talk->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(panel->getAnchorPoint().y, 0);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 427);
    EXPECT_FLOAT_EQ(panel->getPositionY(), kHiddenY);
    // The extra 0.05 seconds carry the clock past the end of the slide, so the final place can be
    // compared exactly.
    stepSeconds(TalkDialog::kSlideSeconds + 0.05f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 427);
    EXPECT_FLOAT_EQ(panel->getPositionY(), kShownY);

    ASSERT_EQ(panel->getChildrenCount(), 4u);
    // The first two children are the pictures; with the two labels checked below they account for
    // all four.
    for (int i : {0, 1}) {
        engine::Node* picture = panel->getChildren()[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().x, 0) << i;
        EXPECT_FLOAT_EQ(picture->getPositionX(), 0) << i;
        EXPECT_FLOAT_EQ(picture->getPositionY(), 0) << i;
    }
    const std::vector<engine::Label*> labels = labelsOf(*panel);
    ASSERT_EQ(labels.size(), 2u);
    struct Text {
        const char* text;
        const char* font;
        float x, y;
    };
    // The name comes first and the line stands 24 units below it, both measured in the panel's own
    // space.
    const Text texts[] = {{"Commander", "Arial-BoldMT", 175, -45}, {"Good, now through the door.", "Arial", 100, -69}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(labels[i]->getString(), texts[i].text);
        EXPECT_EQ(labels[i]->getSystemFontName(), texts[i].font);
        EXPECT_FLOAT_EQ(labels[i]->getSystemFontSize(), 14);
        EXPECT_FLOAT_EQ(labels[i]->getPositionX(), texts[i].x);
        EXPECT_FLOAT_EQ(labels[i]->getPositionY(), texts[i].y);
        EXPECT_FLOAT_EQ(labels[i]->getAnchorPoint().y, 0);
    }
}

// A text that is missing shows its key on the panel instead of a blank line.
TEST_F(TalkDialogTest, AKeyTheStoryLacksShowsTheKey) {
    TalkDialog* talk = open("", "guide_999");
    const std::vector<engine::Label*> labels = labelsOf(*talk->getPanel());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->getString(), "guide_999");
}

// dispearDelay() has stored f first, so close() starts a slide but g is dropped. That slide begins
// after 1 second and f runs at its end, which is why the calls are checked 0.05 seconds before
// that moment and again 0.05 seconds after it.
TEST_F(TalkDialogTest, OnlyTheFirstCallbackRunsOncePerClosingAndThePanelStaysOffScreen) {
    TalkDialog* talk = open();
    std::vector<char> calls;
    talk->dispearDelay(10, [&calls](engine::Node*) { calls.push_back('f'); });
    stepSeconds(1);
    talk->close([&calls](engine::Node*) { calls.push_back('g'); });
    stepSeconds(TalkDialog::kSlideSeconds - 0.05f);
    EXPECT_TRUE(calls.empty());
    stepSeconds(0.1f);
    EXPECT_EQ(calls, std::vector<char>{'f'});
    EXPECT_EQ(talk->getParent(), scene);
    EXPECT_FLOAT_EQ(talk->getPanel()->getPositionY(), kHiddenY);
    // The delay still runs out: a second slide and a second call of f.
    stepSeconds(9 + TalkDialog::kSlideSeconds);
    // By now the clock is past 10 + kSlideSeconds, the moment at which the slide started by the
    // delay ends.
    EXPECT_EQ(calls, (std::vector<char>{'f', 'f'}));
}

// The callback takes the dialog that is calling it out of the scene and adds another. A single
// child afterwards means that the old dialog is gone and the new one has stayed.
TEST_F(TalkDialogTest, ACallbackMayRemoveThePanelAndOpenTheNext) {
    TalkDialog* talk = open();
    TalkDialog* next = nullptr;
    talk->close([this, &next](engine::Node* panel) {
        panel->removeFromParent();
        next = open();
    });
    stepSeconds(TalkDialog::kSlideSeconds + 0.05f);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], next);
}

TEST_F(TalkDialogTest, OutsideTheCampaignThePanelLeavesAtOnceAndStillCallsBack) {
    for (const int type : {MatchSettings::arenaMatch, MatchSettings::chatDuel}) {
        MatchSettings::matchType = type;
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        // The dialog has already left the scene when open() returns, so this reference is what
        // keeps it for the calls below.
        engine::RefPtr<TalkDialog> talk(open("hello"));
        EXPECT_EQ(talk->getParent(), nullptr) << type;
        EXPECT_EQ(talk->getPanel(), nullptr) << type;
        EXPECT_TRUE(voices().empty()) << type;
        std::vector<char> calls;
        talk->dispearDelay(10, [&calls](engine::Node*) { calls.push_back('f'); });
        // The ten seconds are skipped, yet f still counts as the first callback, so close() runs f
        // again and not g. Stepping 11 seconds at the end shows that no delayed call was left
        // waiting.
        EXPECT_EQ(calls, std::vector<char>{'f'}) << type;
        talk->close([&calls](engine::Node*) { calls.push_back('g'); });
        EXPECT_EQ(calls, (std::vector<char>{'f', 'f'})) << type;
        stepSeconds(11);
        EXPECT_EQ(calls.size(), 2u) << type;
    }
}

} // namespace
