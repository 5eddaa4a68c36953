/*
 * Tests the account requests and the reward rules of Data2. Request tests give a local stub server
 * its reply, call the function, let the reply reach the waiting request node with deliverOne(),
 * and then compare the address the server saw and the player state in gVar. That state is global,
 * so the fixtures save what they change and put it back. The remaining tests need no server: they
 * check the channel and brand lookup, the star factors, and drop(), which reads a mission table
 * built once for its group.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameServerStub.h"
#include "content/Stats_Missions.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/gVar.h"
#include "engine/DesktopAppBridge.h"
#include "engine/UserDefault.h"
#include "frontend/shell/EntryScene.h"

namespace {

using testsupport::GameServerFixture;

const char* const kJavaInterface = "com/tarnix/tools/JavaInterface";

// Account requests with the player state they read and write; the stored
// settings live in a file of the test's own.
class Data2Test : public GameServerFixture {
protected:
    // The old values are saved before anything is overwritten. The settings file is removed first,
    // in case a process with the same id left one behind.
    void SetUp() override {
        GameServerFixture::SetUp();
        savedStages_ = gVar::stages;
        saved_ = {gVar::gold, gVar::money, gVar::daily_times, gVar::daily_today, gVar::hero_level, gVar::hero_unlock};
        // One file per process: test programs may run side by side.
        settingsFile_ = ::testing::TempDir() + "data2-test-settings-" + std::to_string(::getpid()) + ".xml";
        std::remove(settingsFile_.c_str());
        engine::UserDefault::getInstance()->reset();
        engine::UserDefault::getInstance()->setFilePath(settingsFile_);
        gVar::district = 3;
        // -1 and 0 are the starting marks: a refused registration must leave both as they are,
        // while an accepted one turns them into 0 and 1.
        gVar::daily_times = -1;
        gVar::daily_today = 0;
    }

    void TearDown() override {
        gVar::stages = savedStages_;
        gVar::gold = saved_.gold;
        gVar::money = saved_.money;
        gVar::daily_times = saved_.dailyTimes;
        gVar::daily_today = saved_.dailyToday;
        gVar::hero_level = saved_.heroLevel;
        gVar::hero_unlock = saved_.heroUnlock;
        engine::UserDefault::getInstance()->reset();
        std::remove(settingsFile_.c_str());
        GameServerFixture::TearDown();
    }

    // Sends through `request` and hands the reply to the node.
    void answer(void (*request)(), const std::string& reply) {
        // The reply has to be in place before the request goes out. The assertion below leaves
        // only this helper when it fails; the calling test runs on to its own checks.
        server.setReply(reply);
        request();
        ASSERT_TRUE(deliverOne());
    }

private:
    struct Saved {
        int gold, money, dailyTimes, dailyToday;
        gVar::HeroInts heroLevel, heroUnlock;
    };
    gVar::Row<int, gVar::stageCount> savedStages_{};
    Saved saved_{};
    std::string settingsFile_;
};

TEST_F(Data2Test, RegistrationSendsOneSilentRequestAndKeepsTheNewId) {
    gVar::user_id = 0;
    // The channel holds a space, an ampersand and an equals sign. Unescaped, it would break the
    // query apart and slip in a second brand parameter; the expected address shows it as one
    // escaped value.
    bridge().setStringHandler(kJavaInterface, "getDistrict", [] { return std::string("hua wei&brand=yes"); });
    // Blanks and line ends around the number are accepted, so this reads as 1234.
    server.setReply(" 1234\r\n");

    Data2::createUser();
    const std::vector<HttpNode*> nodes = requestNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0]->isSilent());
    EXPECT_EQ(nodes[0]->getLocalZOrder(), kRequestZ);
    ASSERT_TRUE(deliverOne());

    EXPECT_EQ(server.targets(),
              std::vector<std::string>{
                  "/serv/serv3/serv1.php?type=0&version=V1.10&channel=hua%20wei%26brand%3Dyes&brand=no"});
    EXPECT_EQ(gVar::user_id, 1234);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("user_id"), 1234);
    EXPECT_EQ(gVar::daily_times, 0);
    EXPECT_EQ(gVar::daily_today, 1);
    // The request node does not go away at the moment of delivery, so the test lets some time pass
    // before it expects the scene to be clear.
    stepSeconds(0.85f);
    EXPECT_TRUE(requestNodes().empty());
}

// The status defaults to 200, so for most entries the body alone must cause the refusal.
struct RefusedReply {
    std::string body;
    int status = 200;
};

class Data2RefusedRegistrationTest : public Data2Test, public ::testing::WithParamInterface<RefusedReply> {};

TEST_P(Data2RefusedRegistrationTest, ChangesNothing) {
    gVar::user_id = 0;
    server.setReply(GetParam().body, GetParam().status);
    Data2::createUser();
    ASSERT_TRUE(deliverOne());

    EXPECT_EQ(gVar::user_id, 0);
    // Read as a string, because an integer read could not tell a stored 0 from a missing entry.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("user_id"), "");
    EXPECT_EQ(gVar::daily_times, -1);
    EXPECT_EQ(gVar::daily_today, 0);
    EXPECT_TRUE(toasts().empty());
    // One of the replies is over ten megabytes long; it must not end up in the log in full.
    EXPECT_TRUE(loggedLinesShorterThan(200));
}

// The whole body has to be one positive number: "42abc" and "1e9" are refused although they start
// with digits, and so are 0 and negative values. The last two entries have a usable id but an
// error status, which is enough to refuse them.
INSTANTIATE_TEST_SUITE_P(Replies, Data2RefusedRegistrationTest,
                         ::testing::Values(RefusedReply{"-1"}, RefusedReply{""}, RefusedReply{"abc"}, RefusedReply{"0"},
                                           RefusedReply{"-7"}, RefusedReply{"42abc"}, RefusedReply{"5|6|7|8"},
                                           RefusedReply{"1e9"}, RefusedReply{"1" + std::string(10 * 1024 * 1024, 'A')},
                                           RefusedReply{"1", 500}, RefusedReply{"1234", 404}));

TEST_F(Data2Test, RegistrationThatCannotReachTheServerChangesNothing) {
    gVar::user_id = 0;
    HttpNode::hostUrl.clear();
    Data2::createUser();
    // A failed connection is still delivered to the node, so it finishes and is removed just as
    // after a reply.
    ASSERT_TRUE(deliverOne());

    EXPECT_EQ(gVar::user_id, 0);
    EXPECT_EQ(gVar::daily_today, 0);
    stepSeconds(0.85f);
    EXPECT_TRUE(requestNodes().empty());
}

TEST_F(Data2Test, ProgressReportCarriesTheFiguresAndReadsTheDailyState) {
    gVar::user_id = 1234;
    gVar::gold = 500;
    gVar::money = 20;
    // Three stages are set to 0 or more and the report says stage=3. The hero level sent is the
    // highest one, 7, and not a sum. The hero on trial counts along with the owned one, which
    // makes hero_num=2.
    gVar::stages.fill(-1);
    gVar::stages[0] = 3;
    gVar::stages[1] = 1;
    gVar::stages[2] = 0;
    gVar::hero_level.fill(1);
    gVar::hero_level[4] = 7;
    gVar::hero_unlock.fill(gVar::heroLocked);
    gVar::hero_unlock[0] = gVar::heroOwned;
    gVar::hero_unlock[5] = gVar::heroOnTrial;

    answer(&Data2::readServUser, "3|0");

    EXPECT_EQ(server.targets(), std::vector<std::string>{"/serv/serv3/serv1.php?type=1&user_id=1234&gold=500&money=20"
                                                         "&stage=3&hero_level=7&hero_num=2"});
    EXPECT_EQ(gVar::daily_times, 3);
    EXPECT_EQ(gVar::daily_today, 0);
    // The daily figures are kept in memory; nothing is written to the settings.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("daily_times"), "");
}

struct DailyCase {
    const char* reply;
    int times;
    int today;
};

class Data2DailyTest : public Data2Test, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(Data2DailyTest, ReplySetsTheDailyState) {
    gVar::user_id = 1234;
    // 5 is a value no reply here contains, so it shows whether the second field was written at
    // all.
    gVar::daily_today = 5;
    answer(&Data2::readServUser, GetParam().reply);

    EXPECT_EQ(gVar::daily_times, GetParam().times);
    EXPECT_EQ(gVar::daily_today, GetParam().today);
}

// The fields are split at the bar. "4" has no second field and leaves daily_today at 5, while the
// third field of "1|0|9" is ignored.
INSTANTIATE_TEST_SUITE_P(Replies, Data2DailyTest,
                         ::testing::Values(DailyCase{"2|1", 2, 1}, DailyCase{"4", 4, 5}, DailyCase{"1|0|9", 1, 0},
                                           DailyCase{"-1", -1, 5}));

TEST_F(Data2Test, AdReportIsAFireAndForgetVisit) {
    gVar::user_id = 1234;
    const std::size_t children = scene->getChildrenCount();

    EXPECT_EQ(Data2::sumAdOver(2), 1);

    EXPECT_EQ(scene->getChildrenCount(), children);
    // No node is added that could receive a reply, so the test waits until the server has seen the
    // request.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/serv/serv3/serv1.php?type=17&action=2&user_id=1234"});
}

TEST_F(Data2Test, ChannelIsAskedUntilTheJavaSideAnswersOnce) {
    std::string answer;
    bridge().setStringHandler(kJavaInterface, "getDistrict", [&answer] { return answer; });

    // An empty answer gives the fallback and is not remembered, so the next call asks again. The
    // first real answer is kept, and the later change to "other" goes unseen.
    EXPECT_EQ(Data2::getChannel(), "windows");
    answer = "huawei";
    EXPECT_EQ(Data2::getChannel(), "huawei");
    answer = "other";
    EXPECT_EQ(Data2::getChannel(), "huawei");

    const engine::AppBridgeCall asked{kJavaInterface, "getDistrict", "()Ljava/lang/String;", std::nullopt};
    // Three lookups but two calls: the third was served from the remembered value.
    EXPECT_EQ(bridge().calls(), (std::vector<engine::AppBridgeCall>{asked, asked}));
}

TEST(Data2Plain, BrandAndStarFactors) {
    EXPECT_EQ(Data2::getBrand(), "no");
    // The star picks a percentage of the base value, with three stars leaving it unchanged. Values
    // below 0 act like 0 and values above 5 like 5.
    const float expected[] = {0, 80, 95, 100, 105, 110};
    for (int star = 0; star <= 5; ++star) EXPECT_FLOAT_EQ(Data2::heroStarEffect(100, star), expected[star]) << star;
    EXPECT_FLOAT_EQ(Data2::heroStarEffect(100, -1), 0);
    EXPECT_FLOAT_EQ(Data2::heroStarEffect(100, 6), 110);
}

// The mission table draws its random squads while it is built, so it is
// built from a fixed seed.
class Data2DropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The seed must be set before the build, because that is when the random numbers are
        // drawn.
        srand48(7);
        EntryScene::buildContentTables();
    }
    static void TearDownTestSuite() { Stats_Missions::clear(); }

    // The table is shared by the whole group, so just the stage results are saved and restored
    // around each test.
    void SetUp() override { saved_ = gVar::stages; }
    void TearDown() override { gVar::stages = saved_; }

private:
    gVar::Row<int, gVar::stageCount> saved_{};
};

struct DropCase {
    int stage;
    int difficulty;
    int best; // gVar::stages[stage]
    const char* reward;
};

TEST_F(Data2DropTest, RewardsFollowTheStageAndTheBestDifficulty) {
    // A special reward needs a difficulty above the best one so far: stage 4 at difficulty 2 gives
    // its weapon when the best is 1, but an ordinary "random" when it is 2. Stages without a
    // weapon of their own, such as 7, give "random2" for a new best at difficulty 2 or 3, and
    // plain "random" at difficulty 1.
    const DropCase cases[] = {
        {4, 2, 1, "XM8A1"},       {4, 2, 2, "random"},  {4, 1, -1, "Club"},   {4, 3, 2, "Judge"},
        {59, 3, 0, "Rail Gun"},   {29, 1, 0, "Panzer"}, {54, 2, 3, "random"}, {7, 1, 0, "random"},
        {7, 3, 1, "random2"},     {7, 2, 2, "random"},  {0, 2, 0, "random2"}, {7, 3, 3, "random"},
    };
    for (const DropCase& c : cases) {
        gVar::stages[static_cast<std::size_t>(c.stage)] = c.best;
        EXPECT_EQ(Data2::drop(c.stage, c.difficulty), c.reward) << c.stage << " " << c.difficulty << " " << c.best;
    }
}

TEST_F(Data2DropTest, StageOrDifficultyOutOfRangeGivesAnOrdinaryDrop) {
    // With every best at 0, a difficulty of 4 would count as a new best if it were not turned away
    // by the range check. Stage 59 is the last valid one, so 60 is the first beyond the end.
    gVar::stages.fill(0);
    EXPECT_EQ(Data2::drop(-1, 2), "random");
    EXPECT_EQ(Data2::drop(60, 2), "random");
    EXPECT_EQ(Data2::drop(4, 0), "random");
    EXPECT_EQ(Data2::drop(4, 4), "random");
    EXPECT_EQ(Data2::drop(7, 4), "random");
}

} // namespace
