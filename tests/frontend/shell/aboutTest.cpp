#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "ServerFault.h"
#include "core/SH.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBoxTyping.h"
#include "frontend/shell/HomeMaskBtn.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/about.h"
#include "frontend/toolkit/ToolkitImages.h"

namespace {

using testsupport::toastTexts;
using testsupport::uiSounds;

// Keeps the popup in a RefPtr, so a test can still inspect it after it has left the scene. The two
// image helpers are optionals because they must be created after the base SetUp and destroyed
// before the base TearDown.
class aboutTest : public testsupport::OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        images_.emplace();
        pictures_.emplace(std::initializer_list<const char*>{
            "ui/main/about/about.png", "ui/public/close.png", "ui/public/closeed.png", "ui/main/about/moregame.png",
            "ui/daily/btn.png", "ui/chat/sendEdit.png", "ui/result/pause/music1.png", "ui/result/pause/music2.png",
            "ui/result/pause/sound1.png", "ui/result/pause/sound2.png", "ui/main/about.png"});
        // A track name is in place before the popup opens; the music test expects one PlayMusic
        // call when the flag goes back on.
        SH::playingMusic = "music";
        gVar::gold = 0;
        gVar::money = 0;
    }

    void TearDown() override {
        // The popup reference goes first, then the picture helpers in reverse order of creation,
        // and the base fixture last, so nothing here outlives what it was set up on.
        popup = nullptr;
        SH::playingMusic.clear();
        pictures_.reset();
        images_.reset();
        OnlineFixture::TearDown();
    }

    // The returned pointer is borrowed from popup and stays valid until popup is assigned again or
    // cleared. The step runs one frame, so callers see the popup after its first update.
    about* open() {
        popup = about::create();
        scene->addChild(popup.get(), 10002);
        step();
        return popup.get();
    }

    // A button whose renderer is not a Sprite counts as not showing the picture, so a failed cast
    // gives false instead of a crash.
    static bool shows(engine::ui::Button* button, const std::string& picture) {
        auto* sprite = dynamic_cast<engine::Sprite*>(button->getVirtualRenderer());
        return sprite && testsupport::ToolkitImages::shows(*sprite, "ui/result/pause/" + picture + ".png");
    }

    int musicCalls(engine::AudioCallKind kind) const {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->recording()->calls())
            count += call.kind == kind;
        return count;
    }

    // Types the code, presses redeem and lets the reply arrive.
    void redeem(const std::string& code) {
        // A failed ASSERT in this helper leaves the helper but not the calling test, which goes on
        // to its own checks. The code in the message tells which call failed.
        popup->giftBox()->setText(code);
        ASSERT_TRUE(tap(popup->findDescendantByName("redeem"))) << code;
        ASSERT_TRUE(deliver()) << code;
    }

    engine::RefPtr<about> popup;

private:
    std::optional<testsupport::ToolkitImages> images_;
    std::optional<testsupport::PictureFolder> pictures_;
};

// The function swaps 0 and 1 and maps the other values tried here to 0. The toggles depend on
// this: a flag of 1 gives state 0, the "on" picture, and a flag of 0 gives state 1.
TEST_F(aboutTest, TheOtherStateOfZeroAndOneOnly) {
    EXPECT_EQ(about::getValue(0), 1);
    EXPECT_EQ(about::getValue(1), 0);
    for (const int x : {-1, 2, 7}) EXPECT_EQ(about::getValue(x), 0) << x;
}

TEST_F(aboutTest, MusicOnShowsItsOnPictureAndOnePressTurnsItOff) {
    open();
    engine::ui::Button* music = popup->toggle(about::musicToggle);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(popup->toggleState(about::musicToggle), 0);
    EXPECT_TRUE(shows(music, "music1"));
    ASSERT_TRUE(tap(music));
    step();
    EXPECT_EQ(gVar::game_conf[1], 0);
    EXPECT_EQ(popup->toggleState(about::musicToggle), 1);
    EXPECT_TRUE(shows(music, "music2"));
    EXPECT_EQ(musicCalls(engine::AudioCallKind::StopMusic), 1);
    // The whole flag list is stored as one text with a bar after each entry. The music flag is
    // index 1, so the second entry is the one that turns to 0.
    EXPECT_EQ(storedOnDisk("game_conf"), "1|0|1|1|1|");
    EXPECT_EQ(uiSounds("click"), 1);

    ASSERT_TRUE(tap(music));
    step();
    EXPECT_EQ(gVar::game_conf[1], 1);
    EXPECT_TRUE(shows(music, "music1"));
    EXPECT_EQ(musicCalls(engine::AudioCallKind::PlayMusic), 1);
    EXPECT_EQ(storedOnDisk("game_conf"), "1|1|1|1|1|");
}

TEST_F(aboutTest, TheSoundToggleSwitchesTheEffectsFlag) {
    // Set before open(), so the popup has to pick its first picture from a flag that is already
    // off.
    gVar::game_conf[2] = 0;
    open();
    engine::ui::Button* sound = popup->toggle(about::soundToggle);
    EXPECT_TRUE(shows(sound, "sound2"));
    ASSERT_TRUE(tap(sound));
    step();
    EXPECT_EQ(gVar::game_conf[2], 1);
    EXPECT_TRUE(shows(sound, "sound1"));
    // The effects flag is separate from the music flag: switching it must not stop the track.
    EXPECT_EQ(musicCalls(engine::AudioCallKind::StopMusic), 0);
    EXPECT_EQ(storedOnDisk("game_conf"), "1|1|1|1|1|");
}

TEST_F(aboutTest, AStoredFlagOtherThanZeroOrOneCountsAsOn) {
    // With 7 stored, the state is 0 and the "on" picture shows, so one press has to turn the music
    // off. The flag then becomes 0, which also brings it back into the normal range.
    gVar::game_conf[1] = 7;
    open();
    EXPECT_EQ(popup->toggleState(about::musicToggle), 0);
    EXPECT_TRUE(shows(popup->toggle(about::musicToggle), "music1"));
    ASSERT_TRUE(tap(popup->toggle(about::musicToggle)));
    step();
    EXPECT_EQ(gVar::game_conf[1], 0);
}

TEST_F(aboutTest, MoreGamesChannelsShowNoCodeBox) {
    // The channel is set before open(), since it decides whether the popup gets a code box or a
    // "moregame" button. Each round removes its popup, so the next one opens on a scene without
    // it.
    for (const char* channel : {"rusketh", "duskrin"}) {
        Data2::channel = channel;
        open();
        EXPECT_EQ(popup->giftBox(), nullptr) << channel;
        EXPECT_EQ(popup->findDescendantByName("redeem"), nullptr) << channel;
        ASSERT_TRUE(tap(popup->findDescendantByName("moregame"))) << channel;
        step();
        popup->removeFromParentAndCleanup(true);
    }
    int moreGames = 0;
    // The bridge's record runs across both rounds, so one call per channel makes two.
    for (const engine::AppBridgeCall& call : bridge().calls()) moreGames += call.method == "moreGame";
    EXPECT_EQ(moreGames, 2);
}

TEST_F(aboutTest, TheCodeBoxTakesTwentyCharactersOnOneLine) {
    open();
    engine::ui::EditBox* box = popup->giftBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMaxLength(), 20);
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::SINGLE_LINE);
    // The popup is its own edit box delegate, so the box refers back to the object that holds it.
    EXPECT_EQ(box->getDelegate(), popup.get());
    EXPECT_EQ(box->getPlaceHolder(), UT::getConfStr("battleTip", "catpkno4"));
    EXPECT_EQ(popup->findDescendantByName("moregame"), nullptr);
}

TEST_F(aboutTest, TheCloseButtonRemovesThePopup) {
    open();
    ASSERT_TRUE(tap(popup->findDescendantByName("close")));
    step();
    // The popup has left the scene here, but the fixture's RefPtr still holds it, so asking for
    // its parent is valid.
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(uiSounds("close"), 1);
}

// A code, the key of the toast it should raise, and the balances expected afterwards. As both
// balances start at 0, money and gold are also the amounts granted.
struct GiftCase {
    const char* code;
    const char* toast;
    int money;
    int gold;
};

class aboutGiftTest : public aboutTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(aboutGiftTest, EachReplyGrantsByTheCodesFirstLetter) {
    const GiftCase& c = GetParam();
    open();
    redeem(c.code);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown(c.toast)}) << c.code;
    EXPECT_EQ(gVar::money, c.money) << c.code;
    EXPECT_EQ(gVar::gold, c.gold) << c.code;
    // The stored value is compared only when money was granted; a refused code need not have
    // written anything.
    EXPECT_TRUE(c.money == 0 || storedOnDisk("money") == std::to_string(c.money)) << c.code;
    EXPECT_EQ(popup->code(), c.code);
}

// The first letters a, b and s and the digit 7 each lead to a different grant, while "nope"
// matches none of them and leaves both balances at 0.
INSTANTIATE_TEST_SUITE_P(Replies, aboutGiftTest,
                         ::testing::Values(GiftCase{"a100", "gift_s", 400, 40000},
                                           GiftCase{"b200", "gift_s", 200, 20000},
                                           GiftCase{"s300", "gift_01", 200, 50000},
                                           GiftCase{"7777", "gift_s", 300, 5000},
                                           GiftCase{"nope", "gift_1", 0, 0}));

TEST_F(aboutTest, ACodeTakenAlreadyOrAnUnknownPlayerGrantsNothing) {
    open();
    redeem("a100");
    // Two seconds let the first toast go away, so the next check sees just the toast of the second
    // attempt.
    stepSeconds(2);
    redeem("a100");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("gift_2")});
    EXPECT_EQ(gVar::money, 400);
    stepSeconds(2);
    // The id changes while the popup is open, and the request below carries 999, so the id is read
    // when the button is pressed and not when the popup is built.
    gVar::user_id = 999;
    redeem("b200");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("gift_3")});
    EXPECT_EQ(gVar::money, 400);
    EXPECT_EQ(requestsWith("gift.php").back(), "/serv/gift.php?code=b200&user_id=999&district=1&channel=windows");
}

// A raw & or = in the code would be read as part of the query string. The space becomes %20, &
// becomes %26 and = becomes %3D, so the server receives one code parameter.
TEST_F(aboutTest, TheCodeIsSentUrlEncoded) {
    open();
    redeem("a b&c=d");
    EXPECT_EQ(requestsWith("gift.php"), std::vector<std::string>{"/serv/gift.php?code=a%20b%26c%3Dd&user_id=" +
                                                                 std::to_string(playerId) +
                                                                 "&district=1&channel=windows"});
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("gift_1")});
}

// Two refusals, each with its own toast and a warning sound: an empty box first, then a filled box
// with user id 0. The final check shows that neither reached the server.
TEST_F(aboutTest, AnEmptyCodeOrNoIdIsRefusedBeforeAsking) {
    open();
    ASSERT_TRUE(tap(popup->findDescendantByName("redeem")));
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("catwordNULL")});
    stepSeconds(2);
    gVar::user_id = 0;
    popup->giftBox()->setText("a100");
    ASSERT_TRUE(tap(popup->findDescendantByName("redeem")));
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("lacknet")});
    EXPECT_EQ(uiSounds("warning"), 2);
    EXPECT_TRUE(standIn.targets().empty());
}

class aboutFaultTest : public aboutTest, public ::testing::WithParamInterface<const char*> {};

// Only a reply that is one number is an answer; a damaged one grants nothing.
TEST_P(aboutFaultTest, ADamagedGiftReplyGrantsNothing) {
    const std::string mode = GetParam();
    // The fault has to be in place before redeem(), because the reply is made while that call
    // runs.
    standIn.addFault(*ServerFault::parse("gift=" + mode));
    open();
    redeem("a100");
    // "bare" is the one mode whose reply still counts as a number, so it grants the normal a100
    // amounts of 400 money and 40000 gold. The other modes must leave both balances at 0 and show
    // the network error.
    const bool granted = mode == "bare";
    EXPECT_EQ(gVar::money, granted ? 400 : 0);
    EXPECT_EQ(gVar::gold, granted ? 40000 : 0);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown(granted ? "gift_s" : "networkerr")});
}

INSTANTIATE_TEST_SUITE_P(Faults, aboutFaultTest, ::testing::ValuesIn(testsupport::faultModes()));

// Builds on aboutTest because the settings button opens the same popup, which needs the same
// pictures.
class HomeEntryTest : public aboutTest {
protected:
    HomeScene* openHome() {
        gVar::release = 0; // no campaign-map tutorial over the buttons
        HomeScene* home = HomeScene::Create(HomeScene::campaignPage);
        director->replaceScene(home);
        step();
        return home;
    }
};

TEST_F(HomeEntryTest, TheCampaignMapShowsTheDailyAndSettingsButtons) {
    HomeScene* home = openHome();
    ASSERT_NE(home->dailyButtonLayer(), nullptr);
    EXPECT_EQ(home->dailyButtonLayer()->getLocalZOrder(), 10002);
    EXPECT_TRUE(home->dailyButtonLayer()->isVisible());
    EXPECT_TRUE(home->settingsButton()->isVisible());
    // The layer is there at once, but its button is looked for only after a short wait.
    stepSeconds(0.2f);
    EXPECT_NE(home->dailyButtonLayer()->dailyButton(), nullptr);

    home->switchPage(HomeScene::rosterPage);
    EXPECT_FALSE(home->dailyButtonLayer()->isVisible());
    EXPECT_FALSE(home->settingsButton()->isVisible());
    home->switchPage(HomeScene::campaignPage);
    EXPECT_TRUE(home->dailyButtonLayer()->isVisible());
    EXPECT_TRUE(home->settingsButton()->isVisible());
}

TEST_F(HomeEntryTest, TheSettingsButtonOpensThePopup) {
    HomeScene* home = openHome();
    ASSERT_TRUE(tap(home->settingsButton()));
    step();
    // The popup is looked up by type among the scene's direct children, since the test did not
    // create it and holds no pointer to it.
    about* settings = nullptr;
    for (engine::Node* child : home->getChildren())
        if (auto* found = dynamic_cast<about*>(child)) settings = found;
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 10002);
    EXPECT_EQ(uiSounds("click"), 1);
}

} // namespace
