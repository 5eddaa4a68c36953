#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostFirstRun.h"
#include "HostProcess.h"
#include "HostSaveFile.h"
#include "HostTempDir.h"

namespace {

constexpr int kSeededGold = 20000;
constexpr int kSeededMoney = 500;
// The stand-in's first new player.
constexpr int kPlayerId = 1001;
// Day 1's reward.
constexpr int kDailyGold = 1000;
// Code "a100", granted by its first letter.
constexpr int kGiftMoney = 400;
constexpr int kGiftGold = 40000;

std::string hostFixture(const std::string& name) { return std::string(GAME_TEST_FIXTURES) + "/host/" + name; }

// Every request of a run, in order: the entry's ad flag, the login's
// district and registration, the home scene's beacon; the daily claim with
// the progress as it stood, the beacon of the home scene the popup's first
// close opens; the gift code.
const std::vector<std::string> kTargets{
    "/serv/ad.php?channel=windows",
    "/serv/serv.php?version=V1.10&channel=windows",
    "/serv/serv1/serv1.php?type=0&version=V1.10&channel=windows&brand=no",
    "/serv/serv1/serv1.php?type=15&step=1&user_id=1001",
    "/serv/serv1/serv1.php?type=2&user_id=1001&gold=20000&money=500&stage=1&hero_level=1&hero_num=1",
    "/serv/serv1/serv1.php?type=15&step=1&user_id=1001",
    "/serv/gift.php?code=a100&user_id=1001&district=1&channel=windows",
};

// The online script on a fresh data folder against the stand-in: a first
// run of game-host saves the new player's state, the test seeds it with
// currencies, the script plays against the server, and the saved file and
// the server's request log must show exactly what the script did.
class OnlineScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        seeded = HostFirstRun::seeded(temp, dataDir, kSeededGold, kSeededMoney);
        ASSERT_FALSE(seeded.empty());
        HostSaveFile::update(savePath(), seeded);
        ASSERT_TRUE(server.start());
    }

    std::string savePath() const { return dataDir + "/UserDefault.xml"; }

    HostRun run() {
        return runGameHost({"--script", hostFixture("online.txt"), "--data", dataDir, "--server", server.url()}, {},
                           temp.path().string());
    }

    void play() {
        const HostRun played = run();
        ASSERT_EQ(played.exitCode, 0) << played.err;
    }

    // The saved state once the login registered the player and the first
    // close of the daily popup was marked, before any reward or gift.
    HostSaveFile::Entries loggedIn() const {
        HostSaveFile::Entries state = seeded;
        state["user_id"] = std::to_string(kPlayerId);
        state["district"] = "1";
        std::vector<int> story = HostSaveFile::list(state.at("guide_story"));
        story.at(6) = 1;
        state["guide_story"] = HostSaveFile::listText(story);
        return state;
    }

    std::string changesAgainst(const HostSaveFile::Entries& expected) const {
        return HostSaveFile::differences(expected, HostSaveFile::read(savePath()));
    }

    int dailyTimes() {
        int times = -1;
        server.withWorld([&times](GameWorld& world) {
            if (const GameWorld::Player* player = world.player(kPlayerId)) times = player->dailyTimes;
        });
        return times;
    }

    HostTempDir temp;
    const std::string dataDir = temp / "data";
    HostSaveFile::Entries seeded;
    GameServer server;
};

TEST_F(OnlineScriptTest, TheDailyRewardAndTheGiftAreGrantedAndSavedAndEachRequestSentOnce) {
    play();

    HostSaveFile::Entries expected = loggedIn();
    expected["gold"] = std::to_string(kSeededGold + kDailyGold + kGiftGold);
    expected["money"] = std::to_string(kSeededMoney + kGiftMoney);
    EXPECT_EQ(changesAgainst(expected), "");
    EXPECT_EQ(server.targets(), kTargets);
    EXPECT_EQ(dailyTimes(), 1);
}

struct DamageCase {
    FaultMode mode;
    // "1" and "0" hold no separator, so a bared reply is the true one.
    bool granted;
};

class OnlineScriptDamageTest : public OnlineScriptTest, public ::testing::WithParamInterface<DamageCase> {};

// The login is answered truly; the daily claim and the gift code are
// damaged. The script still plays to its end, each request is sent once,
// and the saved state keeps what it had before the two steps.
TEST_P(OnlineScriptDamageTest, ADamagedReplyGrantsNothingAndTakesNothing) {
    for (const char* kind : {"type2", "gift"}) server.addFault({kind, GetParam().mode});
    play();

    HostSaveFile::Entries expected = loggedIn();
    if (GetParam().granted) {
        expected["gold"] = std::to_string(kSeededGold + kDailyGold + kGiftGold);
        expected["money"] = std::to_string(kSeededMoney + kGiftMoney);
    }
    EXPECT_EQ(changesAgainst(expected), "");
    EXPECT_EQ(server.targets(), kTargets);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, OnlineScriptDamageTest,
                         ::testing::Values(DamageCase{FaultMode::Refuse, false}, DamageCase{FaultMode::Error, false},
                                           DamageCase{FaultMode::Page, false}, DamageCase{FaultMode::Cut, false},
                                           DamageCase{FaultMode::Bare, true}, DamageCase{FaultMode::Text, false},
                                           DamageCase{FaultMode::Empty, false}));

// A bared reply of the login's is its true one, so bare is left out here.
class OnlineScriptLoginDamageTest : public OnlineScriptTest, public ::testing::WithParamInterface<FaultMode> {};

// With every reply damaged the login registers no one, so the daily popup
// never opens: the script stops at its step with a clear failure, and the
// saved state is the seeded one.
TEST_P(OnlineScriptLoginDamageTest, EveryReplyDamagedStopsTheScriptAtTheDailyPopupWithNothingChanged) {
    server.addFault({"all", GetParam()});
    const HostRun stopped = run();

    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.err.find("tap-node Daily/0: no node named 'Daily/0'"), std::string::npos) << stopped.err;
    EXPECT_EQ(changesAgainst(seeded), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDamagingFault, OnlineScriptLoginDamageTest,
                         ::testing::Values(FaultMode::Refuse, FaultMode::Error, FaultMode::Page, FaultMode::Cut,
                                           FaultMode::Text, FaultMode::Empty));

} // namespace
