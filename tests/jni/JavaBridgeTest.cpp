/*
 * Checks the game's Java calls and the app's callbacks against a real Java VM, in both directions.
 * Outgoing calls run from Java, Data2 and Deposit through the installed bridge to a test Java
 * class, which gives preset answers and records the calls for takeCalls. Incoming callbacks start
 * on a Java thread and wait in MainThreadQueue, so their effect shows after step() has run a
 * frame. Ad reports are picked out of the log by a sink.
 */
#include "TestJvm.h"

#include "EngineFixture.h"
#include "PlayerStateFixture.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/Deposit.h"
#include "core/Java.h"
#include "core/gVar.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::TestJvm;
using Calls = std::vector<std::string>;

// The game's bridge calls and the app's callbacks through the JNI bridge
// that loading the game library installed.
class JavaBridgeTest : public testsupport::EngineFixture {
protected:
    // Ads are switched on here because with supportAdver at 0 the ad calls stop short of Java. The
    // sink keeps a log line from "type=17&" onwards and drops what stands before it, so reports
    // can be compared as whole strings.
    void SetUp() override {
        EngineFixture::SetUp();
        jvm.reset();
        gVar::supportAdver = 1;
        Deposit::video_type = 0;
        Deposit::video_value = 0;
        Deposit::respawnAdFlag = 0;
        engine::Log::setSink([this](engine::LogLevel, const std::string& text) {
            const auto at = text.find("type=17&");
            if (at != std::string::npos) reports.push_back(text.substr(at));
        });
    }

    // The channel goes back to its default so that a later test asks Java again. The base
    // tear-down removes the log sink, which holds this fixture's pointer and must not outlive it.
    void TearDown() override {
        Data2::channel = Data2::defaultChannel;
        Deposit::respawnAdFlag = 0;
        EngineFixture::TearDown();
    }

    TestJvm& jvm = TestJvm::shared();
    testsupport::FreshPlayerState state;
    std::vector<std::string> reports;
};

// One row of the table below: name becomes the test's suffix, so it must be unique and
// alphanumeric, and javaCall is the text the Java side records for the call.
struct Operation {
    const char* name;
    std::function<int()> call;
    const char* javaCall;
    bool gatedByAds;
};

void PrintTo(const Operation& op, std::ostream* out) { *out << op.name; }

// The row order counts: the ads-off test runs the table from the top and expects ExitApp() before
// moreGame().
const Operation kOperations[] = {
    {"exitApp", Java::exitApp, "ExitApp()", false},
    {"moreGame", Java::moreGame, "moreGame()", false},
    {"showBanner", [] { return Java::showBanner(1); }, "showBanner(1)", true},
    {"destroyBanner", Java::destroyBanner, "destroyBanner()", true},
    {"showAdScreen", [] { return Java::showAdScreen(2); }, "showAdScreen(2)", true},
    {"showKaiAdScreen", Java::showKaiAdScreen, "showKaiAdScreen()", true},
};

class JavaOperationOverJniTest : public JavaBridgeTest, public ::testing::WithParamInterface<Operation> {};

// The method name is javaCall up to its parenthesis, so "showBanner(1)" sets the answer of
// "showBanner". The answer 12 can't be mistaken for the 0 the bridge gives on failure.
TEST_P(JavaOperationOverJniTest, ReachesItsJavaMethodAndAnswersItsResult) {
    const Operation& op = GetParam();
    const std::string method(op.javaCall, std::string(op.javaCall).find('('));
    jvm.setAnswer(method, 12);
    EXPECT_EQ(op.call(), 12);
    EXPECT_EQ(jvm.takeCalls(), Calls{op.javaCall});
}

INSTANTIATE_TEST_SUITE_P(Operations, JavaOperationOverJniTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JavaBridgeTest, WithAdsOffOnlyExitAndMoreGamesReachJava) {
    gVar::supportAdver = 0;
    for (const Operation& op : kOperations) op.call();
    Deposit::goVideo(1, 3);
    EXPECT_EQ(jvm.takeCalls(), (Calls{"ExitApp()", "moreGame()"}));
}

// An empty answer gives "windows" and isn't kept, so the second call asks again. "xiaomi" is kept,
// hence two Java calls for three getChannel calls.
TEST_F(JavaBridgeTest, ChannelIsAskedFromJavaUntilItAnswers) {
    Data2::channel = Data2::defaultChannel;
    jvm.setDistrict(u"");
    EXPECT_EQ(Data2::getChannel(), "windows");
    jvm.setDistrict(u"xiaomi");
    EXPECT_EQ(Data2::getChannel(), "xiaomi");
    EXPECT_EQ(Data2::getChannel(), "xiaomi");
    EXPECT_EQ(jvm.takeCalls(), (Calls{"getDistrict()", "getDistrict()"}));
}

// Type 1 gives 4 + 1 = 5 and type 2 gives 4 + 2 = 6. The second argument doesn't reach Java.
TEST_F(JavaBridgeTest, RewardedVideoAsksJavaForCodeFourPlusType) {
    Deposit::goVideo(1, 3);
    Deposit::goVideo(2, 5);
    EXPECT_EQ(jvm.takeCalls(), (Calls{"showAdScreen(5)", "showAdScreen(6)"}));
}

// The Java thread has already ended when the flag is first checked, so a flag still at 0 shows
// that the work was queued, not that it was late.
TEST_F(JavaBridgeTest, WatchedInterstitialFromAJavaThreadArmsTheRespawnAtTheNextFrame) {
    jvm.callBackFromThread("adCallBack", 1);
    EXPECT_EQ(Deposit::respawnAdFlag, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(engine::MainThreadQueue::shared().empty());
    step();
    EXPECT_EQ(Deposit::respawnAdFlag, 1);
    EXPECT_EQ(reports, Calls{"type=17&action=1"});
}

TEST_F(JavaBridgeTest, UnwatchedInterstitialChangesNothingAtTheNextFrame) {
    jvm.callBackFromThread("adCallBack", 0);
    step();
    EXPECT_EQ(Deposit::respawnAdFlag, 0);
    EXPECT_TRUE(reports.empty());
}

// goVideo leaves the type and the hero index for the callback, which carries just a result. Hero 3
// goes from 120 to full condition, and the new state is saved as well.
TEST_F(JavaBridgeTest, WatchedRestVideoFromAJavaThreadRestsTheHeroAtTheNextFrame) {
    gVar::hero_status[3] = 120;
    Deposit::goVideo(1, 3);
    jvm.callBackFromThread("videoCallBack", 1);
    EXPECT_EQ(gVar::hero_status[3], 120);
    EXPECT_TRUE(reports.empty());
    step();
    EXPECT_EQ(gVar::hero_status[3], UnitInfo::fullCondition);
    EXPECT_EQ(state.saved("hero_status"), "400|400|400|400|400|400|400|400|400|400|400|400|");
    EXPECT_EQ(reports, Calls{"type=17&action=2"});
}

TEST_F(JavaBridgeTest, WatchedTryVideoFromAJavaThreadPutsTheHeroOnTrialAtTheNextFrame) {
    Deposit::goVideo(2, 5);
    jvm.callBackFromThread("videoCallBack", 1);
    EXPECT_EQ(gVar::hero_unlock[5], gVar::heroLocked);
    step();
    EXPECT_EQ(gVar::hero_unlock[5], gVar::heroOnTrial);
    EXPECT_NE(gVar::heroes[5], nullptr);
}

// Four callbacks queue up before a single frame runs them. They leave three reports, whose order
// shows that the queue is first in, first out. A result of 2 from adCallBack arms the respawn just
// as 1 does.
TEST_F(JavaBridgeTest, CallbacksFromJavaThreadsRunInTheirOrderOnTheMainThread) {
    Deposit::goVideo(1, 3);
    jvm.callBackFromThread("adKaiCallBack", -1);
    jvm.callBackFromThread("videoCallBack", -1);
    jvm.callBackFromThread("adCallBack", 2);
    jvm.callBackFromThread("videoCallBack", 1);
    EXPECT_TRUE(reports.empty());
    step();
    EXPECT_EQ(reports, (Calls{"type=17&action=0", "type=17&action=1", "type=17&action=2"}));
    EXPECT_EQ(Deposit::respawnAdFlag, 1);
}

} // namespace
