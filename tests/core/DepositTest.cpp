/*
 * Tests how watched ads turn into rewards and reports. goVideo() notes a type and a value and asks
 * the Java side for an ad; the result arrives later through videoCallBack(), which grants whatever
 * was noted last. Two further callbacks handle the interstitial and the splash ad, which need no
 * request beforehand. The fixture records calls to the Java side through a desktop bridge and
 * picks reports and warnings out of the log, so the whole path runs without a device.
 */
#include "core/Deposit.h"

#include "PlayerStateFixture.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/DesktopAppBridge.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AppBridgeCall;

constexpr const char* kBridge = "com/tarnix/tools/JavaInterface";

class DepositTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto desktop = std::make_unique<engine::DesktopAppBridge>();
        // The raw pointer has to be taken before ownership moves to AppBridge. It is valid until
        // TearDown replaces the instance.
        bridge = desktop.get();
        engine::AppBridge::setInstance(std::move(desktop));
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning && text.rfind("Deposit", 0) == 0) warnings.push_back(text);
            // Keeps the line from "type=17&" to its end, so the tests need not know the address in
            // front of it.
            if (text.find("type=17&") != std::string::npos) reports.push_back(text.substr(text.find("type=17&")));
        });
        gVar::supportAdver = 1;
        Deposit::video_type = 0;
        Deposit::video_value = 0;
        Deposit::respawnAdFlag = 0;
    }

    void TearDown() override {
        // The sink writes into this fixture's lists, so it has to be gone before the fixture is
        // destroyed.
        engine::Log::resetSink();
        engine::AppBridge::setInstance(nullptr);
        Deposit::video_type = 0;
        Deposit::video_value = 0;
        Deposit::respawnAdFlag = 0;
    }

    // The expected call: "(I)I" is the JNI signature for one int in and an int back, and the code
    // is the argument.
    static AppBridgeCall adScreen(int code) { return {kBridge, "showAdScreen", "(I)I", code}; }

    testsupport::FreshPlayerState state;
    engine::DesktopAppBridge* bridge = nullptr;
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
};

TEST_F(DepositTest, GoVideoAsksForCodeFourPlusTypeAndTheLastRequestWins) {
    Deposit::goVideo(1, 3);
    EXPECT_EQ(Deposit::video_type, 1);
    EXPECT_EQ(Deposit::video_value, 3);
    Deposit::goVideo(2, 5);
    EXPECT_EQ(Deposit::video_type, 2);
    EXPECT_EQ(Deposit::video_value, 5);
    // 4 + 1 and 4 + 2 give the codes 5 and 6. Both requests reach the Java side, although just the
    // second is still remembered.
    EXPECT_EQ(bridge->calls(), (std::vector<AppBridgeCall>{adScreen(5), adScreen(6)}));
}

TEST_F(DepositTest, WithAdsOffGoVideoDoesNothingAndNoRewardFollows) {
    gVar::supportAdver = 0;
    gVar::hero_status[3] = 120;
    Deposit::goVideo(1, 3);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(Deposit::video_type, 0);
    // The result says "watched", but no type was noted, so the hero's 120 stays.
    Deposit::videoCallBack(1);
    EXPECT_EQ(gVar::hero_status[3], 120);
}

class VideoNotWatchedTest : public DepositTest, public ::testing::WithParamInterface<int> {};

TEST_P(VideoNotWatchedTest, GrantsNothingAndReportsNothing) {
    Deposit::goVideo(1, 3);
    gVar::hero_status[3] = 120;
    Deposit::videoCallBack(GetParam());
    EXPECT_EQ(gVar::hero_status[3], 120);
    EXPECT_TRUE(reports.empty());
}

// Zero and negative results all mean that the video was not watched to its end.
INSTANTIATE_TEST_SUITE_P(Results, VideoNotWatchedTest, ::testing::Values(0, -1, -100));

TEST_F(DepositTest, WatchedRestVideoRestoresTheHerosConditionAndSavesIt) {
    gVar::hero_status[3] = 120;
    Deposit::goVideo(1, 3);
    Deposit::videoCallBack(1);
    EXPECT_EQ(gVar::hero_status[3], UnitInfo::fullCondition);
    // The saved text lists all twelve heroes, each followed by a bar. The 400 for hero 3, the
    // fourth entry, shows that the reward was stored and not just set in memory.
    EXPECT_EQ(state.saved("hero_status"), "400|400|400|400|400|400|400|400|400|400|400|400|");
    EXPECT_EQ(reports, std::vector<std::string>{"type=17&action=2"});
}

TEST_F(DepositTest, WatchedTryVideoPutsTheHeroOnTrialWithTwoGuns) {
    // The hero must start out locked, or being on trial afterwards would not prove that the video
    // did it.
    ASSERT_EQ(gVar::hero_unlock[5], gVar::heroLocked);
    Deposit::goVideo(2, 5);
    // The result is 2 here and 1 elsewhere: a positive number counts as watched.
    Deposit::videoCallBack(2);
    EXPECT_EQ(gVar::hero_unlock[5], gVar::heroOnTrial);
    ASSERT_NE(gVar::heroes[5], nullptr);
    // -1 stands for no weapon in that place, so both places must have been filled.
    EXPECT_NE(gVar::hero_wp[5][gVar::wpPrimary], -1);
    EXPECT_NE(gVar::hero_wp[5][gVar::wpSecondary], -1);
    EXPECT_EQ(reports, std::vector<std::string>{"type=17&action=2"});
}

TEST_F(DepositTest, VideoRewardForASlotThatIsNoHeroIsDropped) {
    // The two values lie just outside the valid range, one at each end.
    for (const int slot : {-1, gVar::heroCount}) {
        Deposit::goVideo(1, slot);
        Deposit::videoCallBack(1);
        Deposit::goVideo(2, slot);
        Deposit::videoCallBack(1);
    }
    EXPECT_EQ(warnings.size(), 4u);
    // Two slots with two reward types make four. The ad was watched in each case and is reported
    // even though its reward is dropped.
    EXPECT_EQ(reports.size(), 4u);
}

struct InterstitialCase {
    int result;
    int flag;
    std::vector<std::string> reports;
};

class InterstitialTest : public DepositTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialTest, OnlyAWatchedAdArmsTheRespawnAndIsReported) {
    Deposit::adScreenCallBack(GetParam().result);
    EXPECT_EQ(Deposit::respawnAdFlag, GetParam().flag);
    EXPECT_EQ(reports, GetParam().reports);
}

// The flag is set to 1 and does not take over the result, as the entry with 7 shows.
INSTANTIATE_TEST_SUITE_P(Results, InterstitialTest,
                         ::testing::Values(InterstitialCase{1, 1, {"type=17&action=1"}},
                                           InterstitialCase{7, 1, {"type=17&action=1"}},
                                           InterstitialCase{0, 0, {}}, InterstitialCase{-1, 0, {}}));

TEST_F(DepositTest, SplashAdIsReportedWhateverTheResult) {
    // Unlike the other two callbacks, this one reports failed and unwatched ads as well, and it
    // leaves the respawn flag alone.
    for (const int result : {1, 0, -1}) Deposit::adKaiScreenCallBack(result);
    EXPECT_EQ(reports, std::vector<std::string>(3, "type=17&action=0"));
    EXPECT_EQ(Deposit::respawnAdFlag, 0);
}

} // namespace
