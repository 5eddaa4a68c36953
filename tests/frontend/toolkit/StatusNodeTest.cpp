/*
 * Covers StatusNode, the badge that shows a hero's condition, and StatusDialog, which it opens to
 * rest the hero for a watched video. badgeOf() writes a condition into gVar::hero_status, puts a
 * badge on the scene and counts its owner's callback in rested. A desktop bridge records the calls
 * meant for the app, and the tests play the app's part by calling the JNI entry from another
 * thread. The reward takes effect only when the main loop steps, so the order of taps, steps and
 * checks matters.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeroScreenFixture.h"
#include "ToolkitImages.h"
#include "core/Deposit.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/AudioEngine.h"
#include "engine/DesktopAppBridge.h"
#include "engine/InputInjector.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "frontend/toolkit/StatusDialog.h"
#include "frontend/toolkit/StatusNode.h"

// The app's entry for a watched rewarded video, called on the app's thread.
extern "C" JNIEXPORT void JNICALL Java_com_tarnix_tools_JavaInterface_videoCallBack(JNIEnv*, jclass, jint result);

namespace {

constexpr const char* kBridge = "com/tarnix/tools/JavaInterface";

class StatusNodeTest : public testsupport::HeroScreenFixture {
protected:
    void SetUp() override {
        HeroScreenFixture::SetUp();
        auto desktop = std::make_unique<engine::DesktopAppBridge>();
        // AppBridge takes ownership on the next line. This plain pointer is kept for reading the
        // recorded calls and is valid only until TearDown replaces the instance.
        bridge = desktop.get();
        engine::AppBridge::setInstance(std::move(desktop));
        gVar::supportAdver = 1;
        // The Deposit values are static and outlive a test, so they are cleared both here and in
        // TearDown to keep a pending reward from reaching the next test.
        Deposit::video_type = 0;
        Deposit::video_value = 0;
    }
    void TearDown() override {
        engine::AppBridge::setInstance(nullptr);
        Deposit::video_type = 0;
        Deposit::video_value = 0;
        HeroScreenFixture::TearDown();
    }

    StatusNode* badgeOf(int hero, int condition) {
        // Written before the badge is made, so that the badge starts out with this condition.
        gVar::hero_status[static_cast<std::size_t>(hero)] = condition;
        StatusNode* badge = StatusNode::Create(hero);
        badge->addConfirmListen([this] { ++rested; });
        scene->addChild(badge);
        step();
        // Forgets the audio recorded while the badge came up, leaving only what the test itself
        // causes.
        engine::AudioEngine::getInstance()->recording()->clearCalls();
        return badge;
    }

    // Hero h's condition in the saved file.
    static std::string storedCondition(int hero) {
        std::string text = storedOnDisk("hero_status");
        // The file holds the conditions in hero order, divided by bars. For hero 1 in
        // "380|120|400" the loop cuts "380|", and the text up to the next bar is "120". If the
        // list is too short, the last entry is returned, not an empty text.
        for (int skip = 0; skip < hero && text.find('|') != std::string::npos; ++skip) text.erase(0, text.find('|') + 1);
        return text.substr(0, text.find('|'));
    }

    engine::DesktopAppBridge* bridge = nullptr;
    int rested = 0;
};

struct BadgeCase {
    int condition;
    const char* picture;
    bool shown;
};

class StatusNodeBadgeTest : public StatusNodeTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(StatusNodeBadgeTest, ShowsTheBandOfTheCondition) {
    const BadgeCase& c = GetParam();
    StatusNode* badge = badgeOf(2, c.condition);
    engine::ui::Button* button = badge->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(StatusNode::badgePicture(c.condition), c.picture);
    EXPECT_EQ(button->isVisible(), c.shown);
    // A hidden badge is also not bright, so both flags follow the same threshold.
    EXPECT_EQ(button->isBright(), c.shown);
    auto* face = dynamic_cast<engine::Sprite*>(button->getVirtualRenderer());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(testsupport::ToolkitImages::shows(*face, c.picture));
}

// The values sit on both sides of each edge: above 300 the badge is hidden, 201 to 300 shows
// status0, 101 to 200 status1, and 100 or less status2, negative values included.
INSTANTIATE_TEST_SUITE_P(Bands, StatusNodeBadgeTest,
                         ::testing::Values(BadgeCase{400, "ui/battle/status0.png", false},
                                           BadgeCase{301, "ui/battle/status0.png", false},
                                           BadgeCase{300, "ui/battle/status0.png", true},
                                           BadgeCase{201, "ui/battle/status0.png", true},
                                           BadgeCase{200, "ui/battle/status1.png", true},
                                           BadgeCase{101, "ui/battle/status1.png", true},
                                           BadgeCase{100, "ui/battle/status2.png", true},
                                           BadgeCase{0, "ui/battle/status2.png", true},
                                           BadgeCase{-5, "ui/battle/status2.png", true}));

TEST_F(StatusNodeTest, NoHeroBehindTheIndexMakesNoBadgeOrDialog) {
    // The indexes just outside both ends of the hero range, since valid ones run from 0 to
    // heroCount - 1.
    for (int hero : {-1, gVar::heroCount}) {
        EXPECT_EQ(StatusNode::Create(hero), nullptr) << hero;
        EXPECT_EQ(StatusDialog::Create(hero), nullptr) << hero;
    }
}

TEST_F(StatusNodeTest, TapOpensTheRestDialogOnTheScene) {
    StatusNode* badge = badgeOf(4, 150);
    tap(badge, "badge");
    auto* dialog = onScene<StatusDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getHeroIndex(), 4);
    EXPECT_EQ(dialog->getLocalZOrder(), ZOrder::kStatusDialog);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/UI/click.mp3"});
}

// The video is asked for; its reward comes on the app's thread, reaches the
// main thread through the queue, is saved there, and the next poll closes
// the dialog, hides the badge and tells the badge's owner once.
TEST_F(StatusNodeTest, WatchedVideoRestsTheHeroSavesAndClosesEverything) {
    StatusNode* badge = badgeOf(3, 120);
    // Puts the tired value on disk first, so that finding 400 there later proves the reward itself
    // was saved.
    gVar::saveRestData();
    EXPECT_EQ(storedCondition(3), "120");
    tap(badge, "badge");
    step();
    StatusDialog* dialog = onScene<StatusDialog>();
    ASSERT_NE(dialog, nullptr);
    tap(dialog, "video");
    // The request carries one int, the reward type plus the code base. The signature "(I)I" means
    // an int argument and an int result.
    EXPECT_EQ(bridge->calls(), (std::vector<engine::AppBridgeCall>{
                                   {kBridge, "showAdScreen", "(I)I", Deposit::videoRestHero + Deposit::videoCodeBase}}));
    stepSeconds(0.5f);
    // Time alone must not close the dialog; it waits for the reward.
    EXPECT_EQ(onScene<StatusDialog>(), dialog);

    std::thread app([] { Java_com_tarnix_tools_JavaInterface_videoCallBack(nullptr, nullptr, 1); });
    // Joining first means the callback has finished. The hero still at 120 then shows that the
    // app's thread only queued the reward, without touching the game state.
    app.join();
    EXPECT_EQ(gVar::hero_status[3], 120);
    // Lets the main thread take the queued reward and the dialog's poll notice the new condition.
    step(3);
    EXPECT_EQ(gVar::hero_status[3], 400);
    EXPECT_EQ(storedCondition(3), "400");
    EXPECT_EQ(onScene<StatusDialog>(), nullptr);
    EXPECT_EQ(rested, 1);
    EXPECT_FALSE(badge->getButton()->isVisible());
    EXPECT_FALSE(badge->getButton()->isBright());
    const std::vector<std::string> sounds = soundsPlayed();
    EXPECT_EQ(sounds.back(), "sound/UI/ucommand.mp3");
    step(10);
    // Further frames must not report the same rest again.
    EXPECT_EQ(rested, 1);
}

TEST_F(StatusNodeTest, DialogForARestedHeroClosesOnItsFirstPollAndCallsOnce) {
    gVar::hero_status[5] = 400;
    int calls = 0;
    StatusDialog* dialog = StatusDialog::Create(5);
    dialog->addConfirmListen([&] { ++calls; });
    dialog->addConfirmListen([&] { calls += 100; });
    // The dialog removes itself from the scene, which could free it; this reference keeps
    // getParent() valid afterwards.
    engine::RefPtr<StatusDialog> held(dialog);
    scene->addChild(dialog, ZOrder::kStatusDialog);
    step();
    // The dialog does not poll on its first frame, so nothing has been called yet. The total of 1
    // later also shows that the second listener, which adds 100, is not used.
    EXPECT_EQ(calls, 0);
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(StatusNodeTest, CloseButtonLeavesTheBadgeAndTheHeroAsTheyWere) {
    StatusNode* badge = badgeOf(1, 250);
    tap(badge, "badge");
    step();
    StatusDialog* dialog = onScene<StatusDialog>();
    ASSERT_NE(dialog, nullptr);
    tap(dialog, "close");
    step();
    EXPECT_EQ(onScene<StatusDialog>(), nullptr);
    EXPECT_TRUE(badge->getButton()->isVisible());
    EXPECT_EQ(rested, 0);
    EXPECT_EQ(gVar::hero_status[1], 250);
    EXPECT_EQ(soundsPlayed().back(), "sound/UI/close.mp3");
}

TEST_F(StatusNodeTest, WithoutAdsTheVideoButtonDoesNothingAndTheDialogStays) {
    // Overrides the value from SetUp, which sets it back to 1 for the next test.
    gVar::supportAdver = 0;
    StatusNode* badge = badgeOf(0, 90);
    tap(badge, "badge");
    step();
    StatusDialog* dialog = onScene<StatusDialog>();
    ASSERT_NE(dialog, nullptr);
    tap(dialog, "video");
    stepSeconds(1);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(onScene<StatusDialog>(), dialog);
    EXPECT_EQ(gVar::hero_status[0], 90);
}

TEST_F(StatusNodeTest, DialogSwallowsTouchesBelowIt) {
    int* below = addTouchCounter();
    StatusDialog* dialog = StatusDialog::Create(0);
    scene->addChild(dialog, ZOrder::kStatusDialog);
    step();
    engine::InputInjector::shared().tapWorld({20, 20});
    EXPECT_EQ(*below, 0);
    // The same tap after the removal reaches the counter, which proves that the earlier 0 came
    // from the dialog and not from a tap that missed.
    dialog->removeFromParent();
    engine::InputInjector::shared().tapWorld({20, 20});
    EXPECT_EQ(*below, 1);
}

} // namespace
