/*
 * Drives a GameWorld directly, without HTTP, by handing it a path and decoded fields and comparing
 * the whole text reply. Each test owns a fresh world with the rivals 101 to 105, and its dates
 * advance by counting instead of following the real clock, so ids, ranks and dates can be written
 * out exactly. Requests change that world, so their order within a test matters. Where a reply
 * says little more than "1", the effect is read from the stored players and reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"

namespace {

const std::string kServ1 = "/serv/serv1/serv1.php";

class GameWorldTest : public ::testing::Test {
protected:
    std::string ask(const GameWorld::Fields& fields, const std::string& path = kServ1) {
        return world.answer(path, fields).value_or("<none>");
    }
    // Registration replies with the bare id. Anything that is not a number makes stoi throw, which
    // fails the test at this point.
    int newPlayer() { return std::stoi(ask({{"type", "0"}, {"version", "V1.10"}, {"channel", "windows"}})); }
    // The fields are taken by value because the player's id is added to them.
    std::string asPlayer(int id, GameWorld::Fields fields) {
        fields.emplace("user_id", std::to_string(id));
        return ask(fields);
    }

    GameWorld world;
};

TEST_F(GameWorldTest, RegistrationGivesNewIdsInTheDistrictAsked) {
    EXPECT_EQ(ask({}, "/serv/serv.php"), "1");
    const int first = newPlayer();
    EXPECT_EQ(first, GameWorld::firstPlayerId);
    // Ids run on across districts: the second player registers through serv3 and still gets the
    // next number, while the path sets the district.
    EXPECT_EQ(std::stoi(ask({{"type", "0"}}, "/serv/serv3/serv1.php")), first + 1);
    ASSERT_NE(world.player(first + 1), nullptr);
    EXPECT_EQ(world.player(first + 1)->district, 3);
    EXPECT_EQ(world.player(first)->channel, "windows");
}

TEST_F(GameWorldTest, PathsTheGameDoesNotUseHaveNoAnswer) {
    // Districts 0 and 9 have no answer at all, whereas a known path with an unknown or non-numeric
    // type is answered with "-1".
    EXPECT_FALSE(world.answer("/serv/serv0/serv1.php", {{"type", "0"}}));
    EXPECT_FALSE(world.answer("/serv/serv9/serv1.php", {{"type", "0"}}));
    EXPECT_FALSE(world.answer("/index.html", {}));
    EXPECT_EQ(ask({{"type", "9"}}), "-1");
    EXPECT_EQ(ask({{"type", "x"}}), "-1");
}

TEST_F(GameWorldTest, LoginTellsTheDailyStateAndTheClaimTakesIt) {
    const int id = newPlayer();
    // The two numbers swap to "1|0" once the daily claim is made, and a second claim is refused.
    // Gold and stage sent along with the login are stored for the player.
    EXPECT_EQ(asPlayer(id, {{"type", "1"}, {"gold", "500"}, {"stage", "3"}}), "0|1");
    EXPECT_EQ(world.player(id)->gold, 500);
    EXPECT_EQ(world.player(id)->stages, 3);
    EXPECT_EQ(asPlayer(id, {{"type", "2"}}), "1");
    EXPECT_EQ(asPlayer(id, {{"type", "2"}}), "-1");
    EXPECT_EQ(asPlayer(id, {{"type", "1"}}), "1|0");
    EXPECT_EQ(asPlayer(999999, {{"type", "1"}}), "-1");
}

TEST_F(GameWorldTest, RankingPutsANewPlayerBelowTheRivals) {
    const int id = newPlayer();
    // The reply has three parts split by "|": the player's id, the player's own entry and the
    // rivals' entries joined by ":". For id 1001 the own entry is "6_Player1001_1_0_0", where 6 is
    // the rank after five rivals and the name is the default one.
    EXPECT_EQ(asPlayer(id, {{"type", "4"}}), std::to_string(id) + "|6_Player" + std::to_string(id) +
                                                 "_1_0_0|1_2_101_Rook_190:2_2_102_Vesna_150:3_2_103_Marlo_110:"
                                                 "4_1_104_Tamsin_70:5_1_105_Obi_30");
    EXPECT_EQ(world.player(id)->rank, 6);
}

TEST_F(GameWorldTest, UploadKeepsTheSquadAndFightsReadIt) {
    const int id = newPlayer();
    // A record is 26 characters long: twenty digits, then "-1-104". It is stored as text, so the
    // fight requests below return it unchanged.
    const std::string record = "03120512022003010001-1-104";
    EXPECT_EQ(asPlayer(id, {{"type", "3"}, {"name", "Ace"}, {"array1", record}, {"array2", record}}), "1");
    EXPECT_EQ(world.player(id)->squad.size(), 2u);
    EXPECT_EQ(world.player(id)->name, "Ace");
    // The silent form's stand-in name keeps the name.
    EXPECT_EQ(asPlayer(id, {{"type", "3"}, {"name", "mz"}, {"array1", record}}), "1");
    EXPECT_EQ(world.player(id)->name, "Ace");
    // An upload replaces the squad instead of adding to it, so sending one record after two leaves
    // one.
    EXPECT_EQ(world.player(id)->squad.size(), 1u);

    const int other = newPlayer();
    EXPECT_EQ(asPlayer(other, {{"type", "5"}, {"fight_times", "0"}, {"dest_user_id", std::to_string(id)}}), record);
    EXPECT_EQ(asPlayer(other, {{"type", "11"}, {"dest_user_id", std::to_string(id)}}), record);
    // An unknown opponent gives "-1", which a caller can tell from the empty reply for a known
    // player without a squad.
    EXPECT_EQ(asPlayer(other, {{"type", "11"}, {"dest_user_id", "42"}}), "-1");
    // A player without a squad is fought with an empty one.
    EXPECT_EQ(asPlayer(id, {{"type", "11"}, {"dest_user_id", std::to_string(other)}}), "");
}

struct RecordCase {
    const char* record;
    bool valid;
};

class SquadRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SquadRecordTest, RecordsAreReadByPosition) {
    EXPECT_EQ(GameWorld::isSquadRecord(GetParam().record), GetParam().valid);
}

// After the valid record come one with a digit missing, one with a digit too many at the end, one
// with a letter among the digits, and one with 2 where the valid record has 1 between the dashes.
INSTANTIATE_TEST_SUITE_P(Records, SquadRecordTest,
                         ::testing::Values(RecordCase{"03120512022003010001-1-104", true},
                                           RecordCase{"0312051202200301000-1-104", false},
                                           RecordCase{"03120512022003010001-1-1045", false},
                                           RecordCase{"0312051202200301000x-1-104", false},
                                           RecordCase{"03120512022003010001-2-104", false}));

TEST_F(GameWorldTest, UploadRefusesADamagedRecordAndKeepsTheOldSquad) {
    const int id = newPlayer();
    EXPECT_EQ(asPlayer(id, {{"type", "3"}, {"array1", "03120512022003010001-1-104"}}), "1");
    EXPECT_EQ(asPlayer(id, {{"type", "3"}, {"array1", "short"}}), "-1");
    // Leaving out array1 is refused just like a damaged record. Both refusals leave the squad from
    // the first upload in place.
    EXPECT_EQ(asPlayer(id, {{"type", "3"}}), "-1");
    EXPECT_EQ(world.player(id)->squad.size(), 1u);
}

TEST_F(GameWorldTest, AWinOverAHigherRankSwapsRanksAndIsRecordedForBoth) {
    const int id = newPlayer();
    // Asking for the ranking leaves the new player at rank 6, directly below rival 105 at rank 5,
    // so the win that follows exchanges exactly these two ranks.
    asPlayer(id, {{"type", "4"}});
    EXPECT_EQ(asPlayer(id, {{"type", "7"}, {"dest_user_id", "105"}, {"result", "1"}}), "1");
    EXPECT_EQ(world.player(id)->rank, 5);
    EXPECT_EQ(world.player(105)->rank, 6);
    EXPECT_EQ(world.player(id)->score, GameWorld::winPoints);
    // A lost fight against the first in the ranking moves nobody, but it still enters the fight
    // list below.
    EXPECT_EQ(asPlayer(id, {{"type", "7"}, {"dest_user_id", "101"}, {"result", "0"}}), "1");
    EXPECT_EQ(world.player(id)->rank, 5);
    const std::string name = "Player" + std::to_string(id);
    // The newest fight comes first, and the last field is the result. Entries are joined by ":",
    // so the time is written with dots here, unlike the chat dates.
    EXPECT_EQ(asPlayer(id, {{"type", "6"}}), "2026-01-01 00.00.02_" + std::to_string(id) + "_" + std::to_string(id) +
                                                 "_" + name + "_Rook_0:2026-01-01 00.00.01_" + std::to_string(id) +
                                                 "_" + std::to_string(id) + "_" + name + "_Obi_1");
    // A player without fights gets an empty list, not a refusal.
    EXPECT_EQ(asPlayer(newPlayer(), {{"type", "6"}}), "");
}

TEST_F(GameWorldTest, AFightCountsWhenItsResultComesNotWhenItsSquadIsAsked) {
    const int id = newPlayer();
    asPlayer(id, {{"type", "4"}});
    // Asking for the opponent's squad leaves the count at 0; the result sent next raises it to 1,
    // even for a lost fight.
    asPlayer(id, {{"type", "5"}, {"fight_times", "0"}, {"dest_user_id", "105"}});
    EXPECT_EQ(world.player(id)->fightsToday, 0);
    asPlayer(id, {{"type", "7"}, {"dest_user_id", "105"}, {"result", "0"}});
    EXPECT_EQ(world.player(id)->fightsToday, 1);
    // The game's own count is taken when it is ahead, never when behind.
    asPlayer(id, {{"type", "5"}, {"fight_times", "4"}, {"dest_user_id", "105"}});
    asPlayer(id, {{"type", "5"}, {"fight_times", "2"}, {"dest_user_id", "105"}});
    // The first request lifted the count from 1 to 4, and the second, reporting 2, left it there.
    EXPECT_EQ(world.player(id)->fightsToday, 4);
}

TEST_F(GameWorldTest, RenameRefusesANameTakenOrEmpty) {
    const int id = newPlayer();
    EXPECT_EQ(asPlayer(id, {{"type", "8"}, {"name", "Rook"}}), "-2");
    // A name of nothing but underscores is refused with the same "-2" as a taken one. The
    // underscore separates the fields of ranking entries.
    EXPECT_EQ(asPlayer(id, {{"type", "8"}, {"name", "__"}}), "-2");
    EXPECT_EQ(asPlayer(id, {{"type", "8"}, {"name", "Nova"}}), "1");
    EXPECT_EQ(world.player(id)->name, "Nova");
}

TEST_F(GameWorldTest, ChatRepliesWithTheNewerLinesInTheTwelveFieldForm) {
    const int id = newPlayer();
    const std::string me = std::to_string(id);
    // Both "~" and the backtick are removed from the content, because the backtick separates the
    // fields of a line. The tenth field is the line's number, and last_date is compared with it.
    EXPECT_EQ(asPlayer(id, {{"type", "10"}, {"last_date", "0"}, {"name", "P" + me}, {"content", "hi~`there"}}),
              "2026-01-01 00:00:01`" + me + "`P" + me + "`hithere`0`0`0`0`0`1`0`0");
    EXPECT_EQ(asPlayer(id, {{"type", "10"}, {"last_date", "1"}, {"content", ""}}), "");
    // A duel's outcome is posted as a red line.
    EXPECT_EQ(asPlayer(id, {{"type", "12"}, {"dest_user_id", "101"}, {"team1score", "9"}, {"team2score", "3"}}),
              "1");
    EXPECT_EQ(asPlayer(id, {{"type", "10"}, {"last_date", "1"}}),
              "2026-01-01 00:00:02`" + me + "`P" + me + "`beat Rook`0`Rook`101`1`0`2`0`1");
    // The chat line left no report, so the duel's is the only one.
    ASSERT_EQ(world.beacons().size(), 1u);
    EXPECT_EQ(world.beacons()[0].kind, "duel");
}

// Removing separators byte by byte would leave the lead bytes B0 and 81 behind, and these would
// join into a wrong character. The expected text is split after \xD0 because a hex escape takes in
// every hex digit that follows, and "ab" would become part of it.
TEST_F(GameWorldTest, AGbkCharacterWhoseSecondByteIsASeparatorIsDroppedWhole) {
    const int id = newPlayer();
    const std::string me = std::to_string(id);
    // B0 60 and 81 7E end in "`" and "~"; D6 D0 travels; "a`b" loses its backtick.
    EXPECT_EQ(asPlayer(id, {{"type", "10"}, {"name", "P" + me}, {"content", "\xB0\x60\x81\x7E\xD6\xD0" "a`b"}}),
              "2026-01-01 00:00:01`" + me + "`P" + me + "`\xD6\xD0" "ab`0`0`0`0`0`1`0`0");
}

TEST_F(GameWorldTest, RepliesNeverNameAnHttpAddress) {
    const int id = newPlayer();
    // The line is posted first and read back by the next request, which checks that no "http" is
    // left anywhere in the reply.
    asPlayer(id, {{"type", "10"}, {"content", "see http://x"}});
    EXPECT_EQ(asPlayer(id, {{"type", "10"}, {"last_date", "0"}}).find("http"), std::string::npos);
}

TEST_F(GameWorldTest, ReportsAreRecorded) {
    const int id = newPlayer();
    EXPECT_EQ(asPlayer(id, {{"type", "15"}, {"step", "7"}}), "1");
    EXPECT_EQ(asPlayer(id, {{"type", "16"}, {"stage", "2"}}), "1");
    EXPECT_EQ(asPlayer(id, {{"type", "17"}, {"action", "1"}}), "1");
    // This request is answered with "0" instead of "1" but is recorded all the same, as the fourth
    // report.
    EXPECT_EQ(asPlayer(id, {{"type", "13"}}), "0");
    // The size is asserted before indexing, and reports stand in the order of the requests.
    ASSERT_EQ(world.beacons().size(), 4u);
    EXPECT_EQ(world.beacons()[0].kind, "funnel");
    EXPECT_EQ(world.beacons()[0].value, 7);
    EXPECT_EQ(world.beacons()[1].kind, "stage");
    EXPECT_EQ(world.beacons()[1].value, 2);
    EXPECT_EQ(world.beacons()[2].kind, "ad");
    EXPECT_EQ(world.beacons()[3].kind, "gold");
    EXPECT_EQ(world.beacons()[0].userId, id);
}

TEST_F(GameWorldTest, GiftCodesAreTakenOncePerPlayer) {
    const int id = newPlayer();
    const std::string me = std::to_string(id);
    // The replies seen here are "0" for a code accepted, "2" for one this player has already used,
    // "1" for an unknown code and "3" for an unknown player.
    EXPECT_EQ(ask({{"code", "a100"}, {"user_id", me}}, "/serv/gift.php"), "0");
    EXPECT_EQ(ask({{"code", "a100"}, {"user_id", me}}, "/serv/gift.php"), "2");
    EXPECT_EQ(ask({{"code", "zzz"}, {"user_id", me}}, "/serv/gift.php"), "1");
    EXPECT_EQ(ask({{"code", "b200"}, {"user_id", "0"}}, "/serv/gift.php"), "3");
}

TEST_F(GameWorldTest, AdFlagUpdateAndControlHaveFixedReplies) {
    EXPECT_EQ(ask({{"channel", "windows"}}, "/serv/ad.php"), "0");
    // The flag is read from the settings at each request, so a change takes effect without a new
    // world.
    world.settings().adFlag = "1";
    EXPECT_EQ(ask({}, "/serv/ad.php"), "1");
    EXPECT_EQ(ask({}, "/serv/update.php"), "0");
    EXPECT_EQ(ask({}, "/serv/control.php"), "0");
}

} // namespace
