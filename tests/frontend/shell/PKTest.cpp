#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "PKFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/ScoreMall.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/NameEdit.h"
#include "frontend/toolkit/NumNode.h"

namespace {

// One hero of a squad an attacker uploads.
constexpr const char* kRecord = "03120512022003010001-1-104";
// Kept as text because it serves both as a request field and as the name of a node looked up in
// the record rows.
constexpr const char* kRival = "105"; // "Obi", rank 5, three heroes

class PKTest : public testsupport::PKFixture {
protected:
    // Looks at direct children only and skips labels without text, so nested labels never show up
    // in the result.
    static std::vector<std::string> labelsOf(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && !label->getString().empty())
                texts.push_back(label->getString());
        return texts;
    }

    // Picks the row of that rank on the page.
    static bool pickRank(PK& page, int rank) {
        // Relies on rank_list and rowButtons sharing one order: entry i describes button i. False
        // means that no row has the rank or that the tap did not land.
        for (std::size_t i = 0; i < PK::rank_list.size(); ++i)
            if (PK::rank_list[i]->rank == rank) return tap(page.rowButtons()[i]);
        return false;
    }

    // The player's fight against the rival, from the pick to the reply.
    void fightRival(PK& page) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without a fight having been started.
        ASSERT_TRUE(pickRank(page, 5));
        EXPECT_EQ(PK::dest_user_id, 105);
        PK::fight();
    }

    void setFightsToday(int fights) {
        standIn.withWorld([&](GameWorld& world) { world.player(playerId)->fightsToday = fights; });
    }

    // Another player who beat the player in the arena.
    int attackerWhoWon() {
        // The new player's id goes to ask as asPlayer, since 0 there would mean the fixture's own
        // player. He uploads a squad of one hero under the name Ace and reports result 1, a win
        // for the attacker, so the fixture's player has a lost defence on record.
        int id = 0;
        standIn.withWorld([&id](GameWorld& world) { id = world.addPlayer(1).id; });
        ask({{"type", "4"}}, id);
        ask({{"type", "3"}, {"name", "Ace"}, {"array1", kRecord}}, id);
        ask({{"type", "7"}, {"dest_user_id", std::to_string(playerId)}, {"result", "1"}}, id);
        return id;
    }

    // Writes the row both to the live array and under its stored key, so the two copies agree
    // whichever one is read.
    static void storeLineUp(gVar::Row<int, gVar::lineUpSize> row) {
        gVar::array_list[gVar::arenaLineUp] = row;
        gVar::setValueVectorByKey("array_list" + std::to_string(gVar::arenaLineUp), row);
    }

    // Compares textures by identity, not by content. This relies on the cache handing back the
    // same texture when a picture is asked for again. A node that is not a sprite gives false.
    static bool shows(engine::Node* node, const std::string& picture) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }

    // Gives an empty list when there is no scroll view, which is also the case when the panel is
    // open but has no records to list.
    std::vector<engine::Node*> recordRows(const PK& page) const {
        if (!page.recordScroll()) return {};
        return page.recordScroll()->getInnerContainer()->getChildren();
    }
};

// ---- the ranking reply ----

TEST_F(PKTest, TheRankingReplySetsTheArenaStaticsAndTheRows) {
    // Starts from values that differ from the expected ones, so the checks prove that the reply
    // set the user id and that parsing cleared the old opponent.
    gVar::user_id = 0;
    PK::dest_user_id = 7;
    PK::dest_name = "old";
    // Bars separate the user id, the player's own data and the rows; colons separate rows within a
    // section. The own data reads rank, name, military, fights today, points. The empty section
    // between the last two bars adds no row, so three rows come out, with Di third.
    PK::parseRanking("1001|12_Ace_4_3_250|9_2_17_Bo_40:10_3_18_Cy_30||11_1_19_Di_20");
    EXPECT_EQ(gVar::user_id, 1001);
    EXPECT_EQ(PK::rank_id, 12);
    EXPECT_EQ(PK::name, "Ace");
    EXPECT_EQ(PK::military, 4);
    EXPECT_EQ(gVar::military, 4);
    EXPECT_EQ(storedOnDisk("military"), "4");
    EXPECT_EQ(PK::todaytimes, 3);
    EXPECT_EQ(PK::score, 250);
    EXPECT_EQ(PK::rate, 250);
    EXPECT_EQ(PK::dest_user_id, PK::noOpponent);
    EXPECT_EQ(PK::dest_name, "");
    ASSERT_EQ(PK::rank_list.size(), 3u);
    EXPECT_EQ(PK::rank_list[1]->user_id, 18);
    EXPECT_EQ(PK::rank_list[1]->name, "Cy");
    EXPECT_EQ(PK::rank_list[2]->rank, 11);
}

TEST_F(PKTest, PointsSpentInTheScoreShopStaySpentAndTheShopOpensFromThePage) {
    // Points spent are kept on the client under their own key: of the 250 in the reply, 250 - 40 =
    // 210 remain in score, while rate keeps the full 250.
    gVar::SaveIntData(ScoreMall::spentKey, 40);
    PK* page = openPageOn("1001|12_Ace_4_3_250|");
    EXPECT_EQ(PK::score, 210);
    EXPECT_EQ(PK::rate, 250);
    ASSERT_TRUE(tapNamed("scoreshop"));
    auto* shop = onRunningScene<ScoreMall>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), ZOrder::kDialog);
    // The first shop has to go, or the later check that no shop is open would find this one.
    shop->removeFromParent();
    // Not while the records are open.
    std::vector<std::string> none;
    // An empty list still opens the record panel. The shop button can be tapped after that, but
    // its tap has no effect.
    page->showRecord(&none);
    ASSERT_TRUE(tapNamed("scoreshop"));
    EXPECT_EQ(onRunningScene<ScoreMall>(), nullptr);
}

TEST_F(PKTest, DamagedTokensOfTheRankingAreLeftOutAndTheRestKept) {
    // A good reply first sets the values that the damaged one must not disturb. In the second, the
    // user id is no number and the own data has four fields instead of five, so 1001, 12 and 250
    // stay. The rows are replaced all the same: Bo is now short of a field and drops out, and only
    // Cy survives.
    PK::parseRanking("1001|12_Ace_4_3_250|9_2_17_Bo_40");
    PK::parseRanking("x1|12_Ace_4_3|9_2_17_Bo:10_3_18_Cy_30:11_99_19_Di_20:x_1_20_Ed_0");
    EXPECT_EQ(gVar::user_id, 1001);
    EXPECT_EQ(PK::rank_id, 12);
    EXPECT_EQ(PK::score, 250);
    ASSERT_EQ(PK::rank_list.size(), 1u);
    EXPECT_EQ(PK::rank_list[0]->name, "Cy");
    EXPECT_TRUE(logged("PK: arena data left out: \"12_Ace_4_3\""));
    EXPECT_TRUE(logged("PK: ranking row left out: \"9_2_17_Bo\""));
    EXPECT_TRUE(logged("PK: ranking row left out: \"11_99_19_Di_20\""));
    // Own data is taken whole or not at all: "1001|1_a_1_-1_0" has a valid military of 1, but its
    // fight count of -1 rejects it, so military stays 4. The row list has no such memory and ends
    // up empty after each of these replies.
    for (const char* reply : {"", "abc", "|||", "-5|1_a_0_0_0", "1001|1_a_1_-1_0", "1001|1_a_1_0_-3"}) {
        PK::parseRanking(reply);
        EXPECT_EQ(gVar::user_id, 1001) << reply;
        EXPECT_EQ(PK::score, 250) << reply;
        EXPECT_EQ(PK::military, 4) << reply;
        EXPECT_TRUE(PK::rank_list.empty()) << reply;
    }
}

TEST_F(PKTest, RowsShowWorstRankFirstWithPicturesByRankAndScrollToThePlayer) {
    PK* page = openPageOn("1001|40_Me_2_0_0|1_9_11_A_0:2_8_12_B_0:19_5_13_C_0:20_5_14_D_0:40_2_1001_Me_0:"
                          "41_1_15_E_0:42_1_16_F_0:43_1_17_G_0");
    // Sorted worst first, the ranks at index 0 to 7 are 43, 42, 41, 40, 20, 19, 2, 1. Rows are 55
    // high and y grows upwards, so rank 1 sits on top at 385.
    ASSERT_EQ(page->rowButtons().size(), 8u);
    // The pairs 20 and 19, and 19 and 2, show where the picture changes. Rank 40 is the player's
    // own row and has a picture of its own.
    const char* pictures[] = {"ui/pk/bg3.png", "ui/pk/bg3.png", "ui/pk/bg3.png", "ui/pk/bg3self.png",
                              "ui/pk/bg2.png", "ui/pk/bg12.png", "ui/pk/bg1.png", "ui/pk/bg1.png"};
    for (std::size_t i = 0; i < 8; ++i) {
        engine::ui::Button* row = page->rowButtons()[i];
        EXPECT_EQ(row->getName(), std::to_string(i));
        EXPECT_FLOAT_EQ(row->getPositionY(), 55.0f * static_cast<float>(i));
        EXPECT_TRUE(shows(row->getVirtualRenderer(), pictures[i])) << i;
    }
    EXPECT_EQ(labelsOf(page->rowButtons()[3]), std::vector<std::string>{"Me"});
    stepSeconds(0.5f);
    // Own row at sorted index 3 of 8: 100 - 4 * 100 / 8.
    EXPECT_NEAR(page->rankScroll()->getScrolledPercentVertical(), 50, 0.5);
    // The player's own row picks nothing.
    EXPECT_TRUE(tap(page->rowButtons()[3]));
    EXPECT_EQ(PK::dest_user_id, PK::noOpponent);
}

// The ranking holds one row, of rank rowRank, and picked tells whether tapping it selects that
// opponent.
struct PickCase {
    int playerRank;
    int rowRank;
    bool picked;
};

TEST_F(PKTest, TheTopThreeAreOpenOnlyToPlayersRankedTwentyOrBetter) {
    // 21 against 3 and 20 against 1 sit on either side of the limit, and an unranked player may
    // pick the top as well. In the last case the row belongs to user 77, not 1001, yet it cannot
    // be picked: equal rank alone marks a row as the player's own.
    const PickCase cases[] = {{25, 2, false}, {25, 4, true}, {21, 3, false}, {20, 1, true},
                              {PK::unranked, 1, true}, {4, 4, false}};
    for (const PickCase& c : cases) {
        const std::string ranking = "1001|" + std::to_string(c.playerRank) + "_Me_1_0_0|" +
                                    std::to_string(c.rowRank) + "_1_77_Foe_0";
        PK* page = openPageOn(ranking);
        ASSERT_EQ(page->rowButtons().size(), 1u);
        EXPECT_TRUE(tap(page->rowButtons()[0]));
        EXPECT_EQ(PK::dest_user_id, c.picked ? 77 : PK::noOpponent) << c.playerRank << " " << c.rowRank;
        // The picked row is disabled, which marks the choice; a row that was not picked stays
        // enabled.
        EXPECT_EQ(page->rowButtons()[0]->isEnabled(), !c.picked);
        // Only the top-three rule answers with a toast. A tap on the row of the player's own rank
        // is ignored silently.
        const bool refused = c.rowRank <= 3 && !c.picked;
        EXPECT_EQ(toastTexts().size(), refused ? 1u : 0u) << c.playerRank << " " << c.rowRank;
        if (c.picked) {
            EXPECT_EQ(PK::dest_rank_id, c.rowRank);
            EXPECT_EQ(PK::dest_name, "Foe");
        }
        page->removeFromParent();
        // Gives a toast time to close, since the next case counts toasts on the same scene.
        stepSeconds(2);
    }
}

TEST_F(PKTest, TheTopBarShowsTheStandingAndHidesRenameWhenUnranked) {
    // The reply carries -99999 as the rank of a player without one. The second page, with rank 8,
    // shows the button again.
    PK* page = openPageOn("1001|-99999_Me_3_4_0|5_1_77_Foe_0");
    engine::Node* rename = page->findDescendantByName("rename");
    ASSERT_NE(rename, nullptr);
    EXPECT_FALSE(rename->isVisible());
    EXPECT_EQ(page->nameLabel()->getString(), "Me");
    EXPECT_EQ(page->nameShadow()->getString(), "Me");
    page->removeFromParent();
    page = openPageOn("1001|8_Me_3_12_0|5_1_77_Foe_0");
    EXPECT_TRUE(page->findDescendantByName("rename")->isVisible());
}

TEST_F(PKTest, ANameTheServerAcceptsShowsInBothNameLabels) {
    gVar::money = 100;
    PK* page = openPage();
    ASSERT_TRUE(tapNamed("rename"));
    auto* dialog = onRunningScene<NameEdit>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), ZOrder::kDialog);
    step();
    dialog->getEditBox()->setText("Zed");
    ASSERT_TRUE(tap(dialog->findDescendantByName("confirm")));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(PK::name, "Zed");
    EXPECT_EQ(page->nameLabel()->getString(), "Zed");
    EXPECT_EQ(page->nameShadow()->getString(), "Zed");
}

TEST_F(PKTest, TheLineUpShowsItsHeroesCaptainLastOrTheSetButton) {
    // Zeros are empty places and a negative entry counts as a hero too, so 2, -5 and 3 make three
    // figures. The row has to be stored before the page is opened, because the figures are built
    // with it.
    storeLineUp({2, -5, 0, 3, 0});
    PK* page = openPageOn("1001|8_Me_3_0_0|");
    ASSERT_EQ(page->heroFigures().size(), 3u);
    const float xs[] = {110, 195, 280};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page->heroFigures()[i]->getParent(), page);
        EXPECT_FLOAT_EQ(page->heroFigures()[i]->getPositionX(), xs[i]);
    }
    EXPECT_FALSE(page->findDescendantByName("setlineup")->isVisible());
    page->removeFromParent();

    storeLineUp({0, 0, 0, 0, 0});
    page = openPageOn("1001|8_Me_3_0_0|");
    EXPECT_TRUE(page->heroFigures().empty());
    EXPECT_TRUE(page->findDescendantByName("setlineup")->isVisible());
}

// ---- fights against the stand-in ----

TEST_F(PKTest, AFreeFightAsksForTheSquadAndStartsTheArenaBattle) {
    gVar::money = 100;
    PK* page = openPage();
    // The first-run player stands at rank 6, directly behind the rival at rank 5, who is outside
    // the restricted top three.
    EXPECT_EQ(PK::rank_id, 6);
    fightRival(*page);
    ASSERT_TRUE(deliver());
    // The request carries the number of fights before this one, hence 0, although todaytimes reads
    // 1 once the battle has started.
    EXPECT_EQ(arenaTargets().back(), "/serv/serv1/serv1.php?type=5&fight_times=0&user_id=" +
                                         std::to_string(playerId) + "&dest_user_id=105");
    ASSERT_TRUE(inBattle());
    EXPECT_EQ(PK::todaytimes, 1);
    EXPECT_EQ(gVar::money, 100);
    EXPECT_EQ(SD::curStage, Stats_Missions::arenaStage);
    EXPECT_EQ(MatchSettings::matchType, MatchSettings::arenaMatch);
    // One entry for each of the rival's three heroes.
    ASSERT_EQ(MatchSettings::qmSquadCodeBots().size(), 3u);
    EXPECT_EQ(MatchSettings::qmSquadCodeBots()[2]->look, "hero3");
}

TEST_F(PKTest, NoOpponentChosenIsRefused) {
    // Opening the page leaves no opponent chosen, so the fight must stop at a toast before a
    // request is made.
    openPage();
    PK::fight();
    step();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("pknoselect")});
    EXPECT_TRUE(requestNodes().empty());
}

// fights is the number already fought today, so cost is the price of the next one.
struct CostCase {
    int fights;
    int cost;
};

TEST_F(PKTest, ThePriceOfAFightRisesFromTheTenthOn) {
    // The price does not rise in even steps: it gains 7 from 10 to 11 fights but 6 from 30 to 31.
    // Keep the exact values when touching the formula, as rounding shifts them.
    const CostCase cases[] = {{10, 68}, {11, 75}, {12, 82}, {20, 134}, {30, 200}, {31, 206}};
    for (const CostCase& c : cases) {
        PK::todaytimes = c.fights;
        EXPECT_EQ(PK::getCost(), c.cost) << c.fights;
    }
}

TEST_F(PKTest, AfterTenFightsTheDialogAsksThePriceAndThePaidFightTakesIt) {
    // With ten fights behind him the player's next one is no longer free, so PK::fight opens a
    // dialog instead of sending the request.
    setFightsToday(10);
    gVar::money = 100;
    PK* page = openPage();
    EXPECT_EQ(PK::todaytimes, 10);
    fightRival(*page);
    auto* dialog = onRunningScene<DialogLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getText(), UT::getConfStr("word", "pktip1") + "68" + UT::getConfStr("word", "pktip2"));
    step();
    ASSERT_TRUE(tap(dialog->findDescendantByName("confirm")));
    // Gives the confirmed dialog a frame to act, because deliver returns at once when no request
    // is waiting for a reply.
    step();
    ASSERT_TRUE(deliver());
    ASSERT_TRUE(inBattle());
    // 100 - 68 = 32, both in memory and in the stored value.
    EXPECT_EQ(gVar::money, 32);
    EXPECT_EQ(storedOnDisk("money"), "32");
    EXPECT_EQ(PK::todaytimes, 11);
}

TEST_F(PKTest, APriceThePlayerCannotPayStartsNoFight) {
    setFightsToday(12);
    // The price after 12 fights is 82, so 81 is short by exactly one.
    gVar::money = 81;
    PK* page = openPage();
    fightRival(*page);
    auto* dialog = onRunningScene<DialogLayer>();
    ASSERT_NE(dialog, nullptr);
    step();
    ASSERT_TRUE(tap(dialog->findDescendantByName("confirm")));
    step();
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{shown("lackresource"), shown("lackMoney")}));
    EXPECT_TRUE(requestNodes().empty());

    // Money that ran short by the time the squad came is not taken either.
    settle();
    // Calling fight2 directly goes past the dialog and its price check and sends the request. The
    // price therefore has to be checked again when the squad arrives. The rival picked earlier is
    // still the opponent.
    PK::fight2();
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(inBattle());
    EXPECT_EQ(gVar::money, 81);
    EXPECT_EQ(PK::todaytimes, 12);
    EXPECT_TRUE(MatchSettings::qmSquadCodeBots().empty());
    // A fresh ranking still reports 12, so the abandoned fight does not turn up in the count
    // later.
    PK::parseRanking(ask({{"type", "4"}}));
    EXPECT_EQ(PK::todaytimes, 12);
}

TEST_F(PKTest, AnOpponentWithoutASquadCostsNothingAndStartsNothing) {
    // This player never uploads a squad, unlike the one attackerWhoWon makes.
    int empty = 0;
    standIn.withWorld([&empty](GameWorld& world) { empty = world.addPlayer(1).id; });
    ask({{"type", "4"}}, empty);
    setFightsToday(10);
    gVar::money = 100;
    openPage();
    // Set after openPage, since parsing the ranking clears the chosen opponent. Ten fights are set
    // so that a fight would cost 68, which makes the unchanged 100 meaningful.
    PK::dest_user_id = empty;
    PK::fight2();
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(inBattle());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{shown("accessEnemyDataErr")});
    EXPECT_EQ(gVar::money, 100);
    EXPECT_EQ(PK::todaytimes, 10);
}

// ---- fight records and revenge ----

TEST_F(PKTest, RecordsShowBothKindsOfLineAndRevengeOnlyOnLostDefences) {
    const int attacker = attackerWhoWon();
    ask({{"type", "4"}});
    ask({{"type", "7"}, {"dest_user_id", kRival}, {"result", "0"}});
    // A player ranked 25 may not pick the second rank from the list.
    standIn.withWorld([&](GameWorld& world) {
        // Ranks are changed directly in the world after the fights, so that only revenge, not the
        // list, can reach the attacker.
        world.player(playerId)->rank = 25;
        world.player(attacker)->rank = 2;
    });
    PK* page = openPage();
    EXPECT_EQ(PK::rank_id, 25);
    ASSERT_TRUE(tapNamed("records"));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(arenaTargets().back(), "/serv/serv1/serv1.php?type=6&user_id=" + std::to_string(playerId));
    ASSERT_NE(page->recordPanel(), nullptr);
    const std::vector<engine::Node*> rows = recordRows(*page);
    ASSERT_EQ(rows.size(), 2u);
    // Rows are 60 apart with the newest first. The first of two stands at 300 rather than 60, so a
    // short list hangs from the top of the view.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 300);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), 240);
    const std::string word2 = UT::getConfStr("word", "pkrecord2");
    const std::string word1 = UT::getConfStr("word", "pkrecord1");
    // For the player's own attack the opponent's name follows the word; for a defence it comes
    // before it. The result is told from the attacker's side, so Ace's success is the player's
    // loss.
    EXPECT_EQ(labelsOf(rows[0]), std::vector<std::string>{"2026-01-01 00.00.02:" + word2 + "Obi" +
                                                          UT::getConfStr("word", "pkrecordfailor")});
    EXPECT_EQ(labelsOf(rows[1]), std::vector<std::string>{"2026-01-01 00.00.01:Ace" + word1 +
                                                          UT::getConfStr("word", "pkrecordsuccess")});
    EXPECT_FALSE(rows[0]->getChildByName(kRival) && rows[0]->getChildByName(kRival)->isVisible());
    // The revenge button is named after the opponent's user id, which is how a row is tied to its
    // target.
    engine::Node* revenge = rows[1]->getChildByName(std::to_string(attacker));
    ASSERT_NE(revenge, nullptr);
    EXPECT_TRUE(revenge->isVisible());

    // Revenge reaches him all the same.
    settle();
    ASSERT_TRUE(tap(revenge));
    ASSERT_TRUE(deliver());
    EXPECT_EQ(PK::dest_user_id, attacker);
    EXPECT_EQ(PK::dest_name, "Ace");
    // The player's own lost fight counts among today's.
    EXPECT_EQ(arenaTargets().back(), "/serv/serv1/serv1.php?type=5&fight_times=1&user_id=" +
                                         std::to_string(playerId) + "&dest_user_id=" + std::to_string(attacker));
    ASSERT_TRUE(inBattle());
    ASSERT_EQ(MatchSettings::qmSquadCodeBots().size(), 1u);
}

TEST_F(PKTest, NoRecordsShowTheEmptyPictureAndTheOpenPanelHoldsTheLineUpButtons) {
    PK* page = openPage();
    ASSERT_TRUE(tapNamed("records"));
    ASSERT_TRUE(deliver());
    ASSERT_NE(page->recordPanel(), nullptr);
    // The panel opens even without records, but no scroll view is made for it.
    EXPECT_EQ(page->recordScroll(), nullptr);
    settle();
    // The taps below land, yet must do nothing while the panel is open, so the number of requests
    // is noted first and compared after them.
    const std::size_t sent = standIn.targets().size();
    ASSERT_TRUE(tapNamed("records"));
    ASSERT_TRUE(tapNamed("lineup"));
    step();
    EXPECT_EQ(standIn.targets().size(), sent);
    EXPECT_EQ(onRunningScene<PageBattle>(), nullptr);
    ASSERT_TRUE(tapNamed("recordclose"));
    EXPECT_EQ(page->recordPanel(), nullptr);
    ASSERT_TRUE(tapNamed("lineup"));
    EXPECT_NE(onRunningScene<PageBattle>(), nullptr);
    EXPECT_EQ(SD::curStage, Stats_Missions::arenaStage);
}

TEST_F(PKTest, ShortRecordsAreLeftOutAndAListLongerThanTheViewRunsDown) {
    PK* page = openPageOn("1001|8_Me_3_0_0|");
    // A record needs six fields with numbers in the second and third. The first entry has five
    // fields, and the other two have a letter in one of the number places.
    std::vector<std::string> records{"t_1_2_a_b", "t_x_2_a_b_1", "t_1_y_a_b_1"};
    for (int i = 0; i < 8; ++i) records.push_back("t" + std::to_string(i) + "_5_5_N_M_1");
    page->showRecord(&records);
    const std::vector<engine::Node*> rows = recordRows(*page);
    ASSERT_EQ(rows.size(), 8u);
    // Eight rows of 60 need 480, so the first stands at 480 - 60 = 420 and the last at 0.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 420);
    EXPECT_FLOAT_EQ(rows[7]->getPositionY(), 0);
    EXPECT_TRUE(logged("PK: fight record left out: \"t_1_2_a_b\""));
}

// ---- the home scene's arena page ----

TEST_F(PKTest, TheHomeScenesArenaPageIsThisPageAndItsStartButtonFights) {
    auto* home = HomeScene::Create(HomeScene::campaignPage);
    director->replaceScene(home);
    step();
    // Switching sends the ranking request, and the page is looked up only after the reply has been
    // delivered.
    home->switchPage(HomeScene::arenaPage);
    ASSERT_TRUE(deliver());
    auto* page = dynamic_cast<PK*>(home->pageLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), 905);
    EXPECT_EQ(PK::rank_id, 6);
    // The request node has to go before the row is tapped, as the screen takes no touches until
    // then.
    settle();

    gVar::array_list[gVar::arenaLineUp] = {-1, 2, 3, 0, 0};
    ASSERT_TRUE(pickRank(*page, 4));
    // Starts the fight from the home scene instead of calling PK::fight. The pick of rank 4
    // arrives through the PK statics and shows up as opponent 104 in the request.
    home->startPK();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(arenaTargets().back(), "/serv/serv1/serv1.php?type=5&fight_times=0&user_id=" +
                                         std::to_string(playerId) + "&dest_user_id=104");
    EXPECT_TRUE(inBattle());
}

TEST_F(PKTest, TheHomeScenesArenaCounterShowsThePointsTheRankingBrings) {
    standIn.withWorld([this](GameWorld& world) { world.player(playerId)->score = 140; });
    auto* home = HomeScene::Create(HomeScene::campaignPage);
    director->replaceScene(home);
    step();
    home->switchPage(HomeScene::arenaPage);
    ASSERT_TRUE(deliver());
    // The counter is brought up to date at intervals, so one full interval must pass after the
    // reply before it is read.
    stepSeconds(HomeScene::refreshInterval);
    auto* points = dynamic_cast<NumNode*>(home->arenaPanel()->getChildren().front());
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getNum(), 140);
}

// ---- damaged replies ----

class PKFaultTest : public PKTest, public ::testing::WithParamInterface<FaultMode> {
protected:
    // kind names the request to spoil, such as type4, and the mode is the parameter of the running
    // case.
    ServerFault fault(const std::string& kind) const { return {kind, GetParam(), 1}; }
};

TEST_P(PKFaultTest, ADamagedRankingKeepsTheUserIdAndSaneStatics) {
    auto* home = HomeScene::Create(HomeScene::campaignPage);
    director->replaceScene(home);
    step();
    // Has to be in place before switchPage, which sends the request it is meant for.
    standIn.addFault(fault("type4"));
    home->switchPage(HomeScene::arenaPage);
    ASSERT_TRUE(deliver());
    settle();
    EXPECT_EQ(gVar::user_id, playerId);
    EXPECT_TRUE(TRankList::isTitle(PK::military));
    EXPECT_GE(PK::todaytimes, 0);
    for (const auto& row : PK::rank_list) EXPECT_TRUE(TRankList::isTitle(row->military));
    const bool refused = GetParam() == FaultMode::Refuse || GetParam() == FaultMode::Error ||
                         GetParam() == FaultMode::Page;
    // With Refuse, Error or Page the arena page is not built. In the other modes it opens with
    // whatever could be read, which is why the statics are checked for sane values above.
    EXPECT_EQ(dynamic_cast<PK*>(home->pageLayer()) != nullptr, !refused);
}

TEST_P(PKFaultTest, ADamagedSquadIsPaidOnlyWhenABattleStarts) {
    setFightsToday(10);
    gVar::money = 100;
    PK* page = openPage();
    ASSERT_TRUE(pickRank(*page, 5));
    // The page was built from a ranking asked of the world directly, so only the squad request
    // meets the fault.
    standIn.addFault(fault("type5"));
    PK::fight2();
    ASSERT_TRUE(deliver());
    // Payment, fight count and squad go together: either all three change, with 100 - 68 = 32
    // left, or none does.
    if (inBattle()) {
        EXPECT_EQ(gVar::money, 32);
        EXPECT_EQ(PK::todaytimes, 11);
        EXPECT_FALSE(MatchSettings::qmSquadCodeBots().empty());
    } else {
        EXPECT_EQ(gVar::money, 100);
        EXPECT_EQ(PK::todaytimes, 10);
        EXPECT_TRUE(MatchSettings::qmSquadCodeBots().empty());
        // Nor does the next ranking count the fight that was not fought.
        PK::parseRanking(ask({{"type", "4"}}));
        EXPECT_EQ(PK::todaytimes, 10);
    }
    // Only a cut reply still holds a whole record.
    EXPECT_EQ(inBattle(), GetParam() == FaultMode::Cut);
}

TEST_P(PKFaultTest, DamagedRecordsOpenAPanelOfWholeRecordsOrNone) {
    // Together with the player's own won fight below, this puts two whole records in the undamaged
    // reply.
    attackerWhoWon();
    ask({{"type", "4"}});
    ask({{"type", "7"}, {"dest_user_id", kRival}, {"result", "1"}});
    PK* page = openPage();
    standIn.addFault(fault("type6"));
    ASSERT_TRUE(tapNamed("records"));
    ASSERT_TRUE(deliver());
    settle();
    const bool refused = GetParam() == FaultMode::Refuse || GetParam() == FaultMode::Error ||
                         GetParam() == FaultMode::Page;
    EXPECT_EQ(page->recordPanel() != nullptr, !refused);
    // Of the two records at most one may survive the damage. Without a panel recordRows gives an
    // empty list, so the check holds then too.
    EXPECT_LE(recordRows(*page).size(), 1u);
    EXPECT_EQ(PK::dest_user_id, PK::noOpponent);
}

// Runs the three fault tests once for each mode listed. A new mode must be added here, and the
// tests' lists of refusing modes checked against it.
INSTANTIATE_TEST_SUITE_P(Modes, PKFaultTest,
                         ::testing::Values(FaultMode::Refuse, FaultMode::Error, FaultMode::Page, FaultMode::Cut,
                                           FaultMode::Bare, FaultMode::Text, FaultMode::Empty));

} // namespace
