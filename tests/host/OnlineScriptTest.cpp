#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "GameServer.h"
#include "HostFirstRun.h"
#include "HostProcess.h"
#include "HostSaveFile.h"
#include "HostTempDir.h"

namespace {

constexpr int kSeededGold = 20000;
constexpr int kSeededMoney = 500;
constexpr int kPlayerId = 1001;
constexpr int kDistrict = 1;
// Arena points the server holds for the player before the run: title grade 2.
constexpr int kSeededPoints = 100;
constexpr int kSeededGrade = 2;
// Fights the server counts for the player today: the free ones are used up.
constexpr int kSeededFights = 10;
// The rival whose chat line is challenged.
constexpr int kChatRival = 101;
// The eleventh fight of the day.
constexpr int kFightPrice = 68;
// The score shop's first card, the first attachment.
constexpr int kShopPrice = 60;
constexpr int kShopPerk = 0;
// The arena result's pay for a lost fight.
constexpr int kArenaResultGold = 16;
// Day 1's reward.
constexpr int kDailyGold = 1000;
// Code "a100", granted by its first letter.
constexpr int kGiftMoney = 400;
constexpr int kGiftGold = 40000;
// Tutorial flags of guide_story.
constexpr std::size_t kLoginStoryFlag = 0;
constexpr std::size_t kChatFlag = 4;
constexpr std::size_t kDailySeenFlag = 6;
constexpr std::size_t kArenaFlag = 8;
// achieveData's count of money spent.
constexpr std::size_t kMoneySpentCount = 2;

void addTo(HostSaveFile::Entries& state, const std::string& key, int amount) {
    state[key] = std::to_string(std::stoi(state.at(key)) + amount);
}

void addToList(HostSaveFile::Entries& state, const std::string& key, std::size_t index, int amount) {
    HostSaveFile::setInList(state, key, index, HostSaveFile::list(state.at(key)).at(index) + amount);
}

// The script's actions in their order.
enum class Action { ChatBoard, ArenaPage, ArenaFight, ScoreShop, ChatDuel, DailyReward, GiftCode };

// What each action leaves in the saved state. The two grants at the end
// come only with a reply that reads as granted.
void applyAction(Action action, HostSaveFile::Entries& state, bool granted) {
    switch (action) {
    case Action::ChatBoard:
        HostSaveFile::setInList(state, "guide_story", kLoginStoryFlag, 1);
        HostSaveFile::setInList(state, "guide_story", kChatFlag, 1);
        break;
    case Action::ArenaPage:
        HostSaveFile::setInList(state, "guide_story", kArenaFlag, 1);
        state["military"] = std::to_string(kSeededGrade);
        break;
    case Action::ArenaFight:
        addTo(state, "money", -kFightPrice);
        addToList(state, "achieveData", kMoneySpentCount, kFightPrice);
        addTo(state, "gold", kArenaResultGold);
        break;
    case Action::ScoreShop:
        state["score_spent"] = std::to_string(kShopPrice);
        HostSaveFile::setInList(state, "perks_list_0", 0, kShopPerk);
        break;
    // The lost duel's result screen pays nothing.
    case Action::ChatDuel: break;
    case Action::DailyReward:
        HostSaveFile::setInList(state, "guide_story", kDailySeenFlag, 1);
        if (granted) addTo(state, "gold", kDailyGold);
        break;
    case Action::GiftCode:
        if (granted) {
            addTo(state, "gold", kGiftGold);
            addTo(state, "money", kGiftMoney);
        }
        break;
    }
}

// Every request of a whole run, in order: the entry's ad flag, the login's
// progress report, the home scene's beacon; the chat line, with the arena
// line-up's silent upload after it; the ranking of the arena page the
// challenge opens, the page's upload, the fight and its start beacon, the
// result; the page again; the second chat line and its upload, the duel
// and its start beacon, its report and the result screen's stage beacon;
// the home scene's beacon, the daily claim with the progress as it stood,
// the beacon of the home scene the popup's first close opens; the gift code.
const std::string kUpload = "/serv/serv1/serv1.php?type=3&user_id=1001&name=mz&array1=0001190201000102-1-1-1-1-1"
                            "&array2=0101190101000102-1-1-1-1-1&array3=0201190101000102-1-1-1-1-1";
const std::string kHomeBeacon = "/serv/serv1/serv1.php?type=15&step=13&user_id=1001";
const std::string kStartBeacon = "/serv/serv1/serv1.php?type=15&step=15&user_id=1001";
const std::string kRanking = "/serv/serv1/serv1.php?type=4&user_id=1001";
const std::vector<std::string> kTargets{
    "/serv/ad.php?channel=windows",
    "/serv/serv1/serv1.php?type=1&user_id=1001",
    kHomeBeacon,
    "/serv/serv1/serv1.php?type=10&user_id=1001&last_date=0&vip1=0&vip2=0&name=P1001&content=hello&dest_user_id=0"
    "&dest_name=0&result=0&drop_gun=0&military=0&rate=0",
    kUpload,
    kRanking,
    kHomeBeacon,
    kUpload,
    "/serv/serv1/serv1.php?type=5&fight_times=10&user_id=1001&dest_user_id=105",
    kStartBeacon,
    "/serv/serv1/serv1.php?type=7&user_id=1001&dest_user_id=105&result=0",
    kRanking,
    kHomeBeacon,
    kUpload,
    "/serv/serv1/serv1.php?type=10&user_id=1001&last_date=2&vip1=0&vip2=0&name=Player1001&content=again"
    "&dest_user_id=0&dest_name=0&result=0&drop_gun=0&military=2&rate=105",
    kUpload,
    "/serv/serv1/serv1.php?type=11&user_id=1001&dest_user_id=101",
    kStartBeacon,
    "/serv/serv1/serv1.php?type=12&user_id=1001&dest_user_id=101&team1score=0&team2score=0&vip1=0",
    "/serv/serv1/serv1.php?type=16&stage=3&user_id=1001",
    kHomeBeacon,
    "/serv/serv1/serv1.php?type=2&user_id=1001&gold=20016&money=432&stage=3&hero_level=1&hero_num=3",
    kHomeBeacon,
    "/serv/gift.php?code=a100&user_id=1001&district=1&channel=windows",
};

// A request log as the game's flow orders it: the requests in order, and
// the reports, which go out beside the requests of the same frame and may
// reach the server before or after them, as a sorted list.
struct RequestLog {
    std::vector<std::string> requests;
    std::vector<std::string> reports;
    bool operator==(const RequestLog&) const = default;
};

bool isReport(const std::string& target) {
    return target.find("type=15&") != std::string::npos || target.find("type=16&") != std::string::npos;
}

RequestLog logOf(const std::vector<std::string>& targets) {
    RequestLog log;
    for (const std::string& target : targets) (isReport(target) ? log.reports : log.requests).push_back(target);
    std::sort(log.reports.begin(), log.reports.end());
    return log;
}

std::ostream& operator<<(std::ostream& out, const RequestLog& log) {
    for (const std::string& request : log.requests) out << "\n  " << request;
    out << "\n reports:";
    for (const std::string& report : log.reports) out << "\n  " << report;
    return out;
}

// The log of a run that stops once the first request holding `part` is answered.
RequestLog logThrough(const std::string& part) {
    std::vector<std::string> sent;
    for (const std::string& target : kTargets) {
        sent.push_back(target);
        if (target.find(part) != std::string::npos) break;
    }
    return logOf(sent);
}

// The online script on a fresh data folder against the stand-in: a first
// run of game-host saves the new player's state, the test seeds it with
// what the script needs and the server with the player and a rival's chat
// line, the script plays, and the saved file and the server's request log
// must show exactly what the script did.
class OnlineScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        seeded = HostFirstRun::seeded(temp, dataDir, kSeededGold, kSeededMoney);
        ASSERT_FALSE(seeded.empty());
        seedPlayer();
        HostSaveFile::update(savePath(), seeded);
        server.withWorld([](GameWorld& world) {
            GameWorld::Player& player = world.addPlayer(kDistrict);
            player.score = kSeededPoints;
            player.fightsToday = kSeededFights;
            world.postChatAs(kChatRival, "hello");
        });
        ASSERT_TRUE(server.start());
    }

    // Three stages open, hero 0's rifle at level 2, heroes 1 and 2 owned with
    // rifles and sidearms of their own, the three of them in the arena
    // line-up (hero 0 leading), and the server's player id.
    void seedPlayer() {
        seeded["user_id"] = std::to_string(kPlayerId);
        seeded["district"] = std::to_string(kDistrict);
        for (std::size_t stage : {1, 2}) HostSaveFile::setInList(seeded, "stages", stage, 0);
        HostSaveFile::setInList(seeded, "guns_lvl", 0, 2);
        const std::vector<int> guns = HostSaveFile::list(seeded.at("guns_id"));
        const std::vector<int> stars = HostSaveFile::list(seeded.at("guns_star"));
        for (std::size_t hero : {1, 2}) {
            HostSaveFile::setInList(seeded, "hero_unlock", hero, 0);
            for (std::size_t hand : {0, 1}) {
                const std::size_t slot = 2 * hero + hand;
                HostSaveFile::setInList(seeded, "guns_id", slot, guns.at(hand));
                HostSaveFile::setInList(seeded, "guns_lvl", slot, 1);
                HostSaveFile::setInList(seeded, "guns_star", slot, stars.at(hand));
            }
            seeded["hero_wp" + std::to_string(hero)] =
                std::to_string(2 * hero) + "|" + std::to_string(2 * hero + 1) + "|-1|-1|";
        }
        seeded["array_list60"] = "-1|2|3|0|0|";
    }

    std::string savePath() const { return dataDir + "/UserDefault.xml"; }

    HostRun run() {
        return runGameHost({"--script", hostFixture("online.txt"), "--data", dataDir, "--server", server.url()},
                           {}, temp.path().string());
    }

    void play() {
        const HostRun played = run();
        ASSERT_EQ(played.exitCode, 0) << played.err;
    }

    // The saved state once the actions up to `last` are done.
    HostSaveFile::Entries stateAfter(Action last, bool granted = true) const {
        HostSaveFile::Entries state = seeded;
        for (int a = 0; a <= static_cast<int>(last); ++a) applyAction(static_cast<Action>(a), state, granted);
        return state;
    }

    GameWorld::Player player() {
        GameWorld::Player copy;
        server.withWorld([&copy](GameWorld& world) {
            if (const GameWorld::Player* found = world.player(kPlayerId)) copy = *found;
        });
        return copy;
    }

    void expectStoppedAt(const HostRun& stopped, const std::string& step) const {
        EXPECT_EQ(stopped.exitCode, 1);
        EXPECT_NE(stopped.err.find(step), std::string::npos) << stopped.err;
    }

    std::string changesAgainst(const HostSaveFile::Entries& expected) const {
        return HostSaveFile::differences(expected, HostSaveFile::read(savePath()));
    }

    HostTempDir temp;
    const std::string dataDir = temp / "data";
    HostSaveFile::Entries seeded;
    GameServer server;
};

TEST_F(OnlineScriptTest, EachActionIsPaidGrantedAndSavedAndEachRequestSentOnce) {
    play();

    EXPECT_EQ(changesAgainst(stateAfter(Action::GiftCode)), "");
    EXPECT_EQ(logOf(server.targets()), logOf(kTargets));
    const GameWorld::Player after = player();
    EXPECT_EQ(after.fightsToday, kSeededFights + 1);
    EXPECT_EQ(after.dailyTimes, 1);
}

struct DamageCase {
    FaultMode mode;
    // "1" and "0" hold no separator, so a bared reply is the true one.
    bool granted;
};

class OnlineScriptDamageTest : public OnlineScriptTest, public ::testing::WithParamInterface<DamageCase> {};

// The daily claim, the gift code, the arena result and the duel report are
// damaged. The script still plays to its end, each request is sent once,
// neither grant is saved, and the rest is as in a clean run: the arena
// result's pay is the client's own and the title grade stays the one the
// ranking gave.
TEST_P(OnlineScriptDamageTest, ADamagedGrantGrantsNothingAndTakesNothing) {
    for (const char* kind : {"type2", "gift", "type7", "type12"}) server.addFault({kind, GetParam().mode});
    play();

    EXPECT_EQ(changesAgainst(stateAfter(Action::GiftCode, GetParam().granted)), "");
    EXPECT_EQ(logOf(server.targets()), logOf(kTargets));
}

INSTANTIATE_TEST_SUITE_P(EveryFault, OnlineScriptDamageTest,
                         ::testing::Values(DamageCase{FaultMode::Refuse, false}, DamageCase{FaultMode::Error, false},
                                           DamageCase{FaultMode::Page, false}, DamageCase{FaultMode::Cut, false},
                                           DamageCase{FaultMode::Bare, true}, DamageCase{FaultMode::Text, false},
                                           DamageCase{FaultMode::Empty, false}));

// A request whose squad reply is damaged, and the battle it was to start.
struct SquadRequest {
    const char* kind;
    const char* target;
    // The last action done before it.
    Action before;
};

constexpr SquadRequest kArenaFight{"type5", "type=5&", Action::ArenaPage};
constexpr SquadRequest kChatDuel{"type11", "type=11&", Action::ScoreShop};

class OnlineScriptSquadDamageTest : public OnlineScriptTest,
                                    public ::testing::WithParamInterface<std::tuple<SquadRequest, FaultMode>> {};

// A squad reply without a whole hero record starts no battle and costs
// nothing: the script stops at the battle's scene with the state as it was
// before the request. Cut in half, the reply still holds its first record,
// which is a squad to fight, so the run plays to its end.
TEST_P(OnlineScriptSquadDamageTest, ASquadReplyWithoutARecordStartsNothingAndCostsNothing) {
    const auto [request, mode] = GetParam();
    server.addFault({request.kind, mode});
    const HostRun played = run();

    if (mode == FaultMode::Cut) {
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(changesAgainst(stateAfter(Action::GiftCode)), "");
        EXPECT_EQ(logOf(server.targets()), logOf(kTargets));
        return;
    }
    expectStoppedAt(played, "wait-scene Game 30: no Game scene");
    EXPECT_EQ(changesAgainst(stateAfter(request.before)), "");
    EXPECT_EQ(logOf(server.targets()), logThrough(request.target));
}

INSTANTIATE_TEST_SUITE_P(EveryFault, OnlineScriptSquadDamageTest,
                         ::testing::Combine(::testing::Values(kArenaFight, kChatDuel),
                                            ::testing::Values(FaultMode::Refuse, FaultMode::Error, FaultMode::Page,
                                                              FaultMode::Cut, FaultMode::Bare, FaultMode::Text,
                                                              FaultMode::Empty)));

struct AllDamageCase {
    FaultMode mode;
    // The damaged body still reaches the chat board (it is no refusal and
    // names no address), which then uploads the arena line-up as after any
    // reply.
    bool read;
};

class OnlineScriptAllDamageTest : public OnlineScriptTest, public ::testing::WithParamInterface<AllDamageCase> {};

// With every reply damaged the chat line brings no board, so there is no
// line to pick: the script stops there, with only the login's and the chat
// tutorial's marks saved. A board cut in half still holds whole lines, and
// the run goes on along the cut ranking's rows, so cut is left out here.
TEST_P(OnlineScriptAllDamageTest, EveryReplyDamagedStopsTheScriptAtTheChatBoardWithNothingPaid) {
    server.addFault({"all", GetParam().mode});
    const HostRun stopped = run();

    expectStoppedAt(stopped, "tap-node chatList/0: no node named 'chatList/0'");
    EXPECT_EQ(changesAgainst(stateAfter(Action::ChatBoard)), "");
    EXPECT_EQ(logOf(server.targets()), logThrough(GetParam().read ? "type=3&" : "type=10&"));
}

INSTANTIATE_TEST_SUITE_P(EveryFaultButCut, OnlineScriptAllDamageTest,
                         ::testing::Values(AllDamageCase{FaultMode::Refuse, false},
                                           AllDamageCase{FaultMode::Error, false},
                                           AllDamageCase{FaultMode::Page, false}, AllDamageCase{FaultMode::Bare, true},
                                           AllDamageCase{FaultMode::Text, true},
                                           AllDamageCase{FaultMode::Empty, true}));

} // namespace
