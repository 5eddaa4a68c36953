/*
 * Tests the achievement page: its reward tables, the value measured for each row, and the claiming
 * of rewards. There are 14 rows, four to a tab, so row r sits on tab r / 4 at place r % 4. The
 * stored tier in gVar::achieveAcceptReward says how many goals of a row's ladder have been claimed
 * and so selects the next goal and reward. The tests set gVar state first, open the page or a
 * separate probe, and compare what is shown, granted and saved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "content/Stats_Missions.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/toolkit/Achievement.h"
#include "frontend/toolkit/NumNode.h"

namespace {

// Starts from a player with no claimed tiers, no progress counters, grade 0 and one owned hero.
// The pictures come after the base SetUp and are released before the base TearDown.
class AchievementTest : public testsupport::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        gVar::achieveAcceptReward.fill(0);
        gVar::achieveData.fill(0);
        gVar::military = 0;
        gVar::hero_unlock.fill(gVar::heroLocked);
        // Hero 0 is owned from the start, so the row that counts heroes begins at 1 and needs two
        // more to reach its first goal of 3.
        gVar::hero_unlock[0] = gVar::heroOwned;
        pictures_.emplace(std::initializer_list<testsupport::InventoryImages::Picture>{
            {"ui/achieve/accept1.png", 80, 40},
            {"ui/achieve/btn1.png", 120, 40},
            {"ui/achieve/btn2.png", 120, 40},
            {"ui/achieve/btn3.png", 120, 40},
            {"ui/achieve/btn4.png", 120, 40},
        });
    }
    void TearDown() override {
        pictures_.reset();
        InventoryFixture::TearDown();
    }

    // Falls back to the key itself when the text table has no entry, so the expected toast is
    // never empty for a named key.
    static std::string word(const std::string& key) {
        const std::string text = UT::getConfStr("word", key);
        return text.empty() ? key : text;
    }

    Achievement* openPage() {
        page = Achievement::Create();
        scene->addChild(page.get());
        return page.get();
    }

    // Returns null for a name that is not on the page. Tests use this to tell a row's state, since
    // the accept, unfinished and finished nodes have names of their own.
    engine::Node* shown(const std::string& name) const { return page->findDescendantByName(name); }

    // The tables are flat, with ladderLength entries per row, so row r starts at ladderLength * r.
    // The copy takes in the end mark and the padding as well as the goals.
    static std::vector<int> block(const Achievement::Ladders& ladders, int row) {
        const auto first = ladders.begin() + Achievement::ladderLength * row;
        return {first, first + Achievement::ladderLength};
    }

    // Makes the first count stages won with the given best result, opens the next one with 0 and
    // leaves the rest at -1. For example, count 9 wins stages 0 to 8 and opens stage 9; with count
    // 60 there is no stage left to open.
    static void winStages(int count, int best) {
        gVar::stages.fill(-1);
        for (int stage = 0; stage < gVar::stageCount; ++stage)
            if (stage <= count) gVar::stages[static_cast<std::size_t>(stage)] = stage < count ? best : 0;
    }

    // Current value, goal and reward of row r, and whether its ladder is done.
    struct Shown {
        // Copied out of the probe page, so the numbers stay readable after the probe is gone.
        int value, goal, reward;
        bool finished;
    };
    // Uses a page of its own that is never added to the scene, so it works without openPage().
    // calCurData has to run before the three getters are read, as they report the row it worked
    // out last. Row 11 becomes tab 2, place 3.
    Shown calc(int row) {
        engine::RefPtr<Achievement> probe(Achievement::Create());
        const int done = probe->calCurData(row / 4, row % 4);
        return {probe->curValue(), probe->curGoal(), probe->curReward(), done == 1};
    }

    engine::RefPtr<Achievement> page;

private:
    std::optional<testsupport::InventoryImages> pictures_;
};

// Compares the full blocks, not just the used entries, so a goal that slipped into a neighbouring
// row would be noticed. Goals and rewards must have the same count, as one tier picks from both.
TEST_F(AchievementTest, EachRowHoldsItsLadderOfGoalsAndMoneyRewards) {
    struct Row {
        const char* icon;
        std::vector<int> goals;
        std::vector<int> rewards;
    };
    const std::vector<Row> rows = {
        {"campaign", {5, 10, 15, 20, 30, 40, 50, 60}, {5, 8, 10, 10, 10, 10, 10, 10}},
        {"nin", {2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<int>(9, 20)},
        {"secret1", {2, 4, 6, 8, 12}, {30, 30, 40, 40, 60}},
        {"insane", {5, 10, 15, 20, 30, 40, 50, 60}, {20, 20, 20, 20, 30, 30, 30, 30}},
        {"levelmax", {3, 5, 10, 15, 20, 25, 30}, std::vector<int>(7, 20)},
        {"upgrade", {4, 5}, {30, 30}},
        {"mer", {2, 4, 8, 16, 20}, {5, 5, 5, 5, 10}},
        {"gunclass", {5, 10, 20, 30, 40, 50}, {20, 22, 25, 30, 35, 40}},
        {"levelmaxhero", {3, 5, 10, 15, 20, 25, 30}, {10, 10, 10, 15, 20, 25, 30}},
        {"med", {5, 10, 15, 20, 25, 30, 35, 40}, std::vector<int>(8, 20)},
        {"classes", {3, 5, 6, 7, 8, 9, 10, 11, 12}, {20, 30, 40, 50, 60, 80, 100, 200, 300}},
        {"jug1", {20, 60, 90, 120, 160, 200, 250, 350, 499}, {10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {"sell", {1000, 2000, 3000, 5000, 8000, 10000, 20000, 40000, 60000}, {10, 15, 20, 25, 30, 35, 40, 45, 60}},
        {"buy", {100, 200, 300, 500, 800, 1000, 2000, 4000, 6000}, {10, 15, 20, 25, 30, 50, 200, 400, 200}},
    };
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Achievement::rowCount));
    for (int r = 0; r < Achievement::rowCount; ++r) {
        SCOPED_TRACE(r);
        const Row& row = rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(std::string(Achievement::cls_icon_list[static_cast<std::size_t>(r)]), row.icon);
        EXPECT_EQ(Achievement::def_reward_type[static_cast<std::size_t>(r)], 1);
        const std::pair<const Achievement::Ladders*, std::vector<int>> tables[] = {
            {&Achievement::def_reward_level, row.goals}, {&Achievement::def_reward_num, row.rewards}};
        for (const auto& [ladders, entries] : tables) {
            // A ladder ends with -1 and is filled up with zeros. The "upgrade" row with goals 4
            // and 5 is therefore expected as 4, 5, -1, 0 and so on.
            std::vector<int> expected = entries;
            expected.push_back(-1);
            expected.resize(Achievement::ladderLength, 0);
            EXPECT_EQ(block(*ladders, r), expected);
        }
    }
}

TEST_F(AchievementTest, EachRowMeasuresItsOwnValue) {
    // The first stage with a title and the first without.
    const auto firstStage = [](bool titled) {
        for (int stage = 0; stage < gVar::stageCount; ++stage)
            if (Stats_Missions::itemAr[static_cast<std::size_t>(stage)]->title.empty() != titled) return stage;
        return -1;
    };
    const int titled = firstStage(true);
    const int ordinary = firstStage(false);
    ASSERT_GE(titled, 0);
    ASSERT_GE(ordinary, 0);
    struct Case {
        const char* what;
        int row;
        std::function<void()> set;
        int value;
    };
    const std::vector<Case> cases = {
        {"a fresh player", 0, [] { winStages(0, 1); }, 0},
        {"nine stages won", 0, [] { winStages(9, 1); }, 9},
        {"all open, the last not won", 0, [] { winStages(59, 1); }, 59},
        {"all sixty won", 0, [] { winStages(60, 1); }, 60},
        {"military grade", 1, [] { gVar::military = 7; }, 7},
        {"won titled stages", 2,
         [titled, ordinary] {
             // Both stages are won, but just one has a title, so the row counts 1. The winStages
             // call comes first because it overwrites the whole list.
             winStages(0, 1);
             gVar::stages[static_cast<std::size_t>(titled)] = 2;
             gVar::stages[static_cast<std::size_t>(ordinary)] = 3;
         },
         1},
        {"stages won above difficulty 2", 3,
         [] {
             // Four stages are won at 3, then stage 1 is lowered to 2. As 2 is not above the
             // limit, three remain.
             winStages(4, 3);
             gVar::stages[1] = 2;
         },
         3},
        {"top gun level", 4,
         [] {
             // The last two arguments are star and level. The row takes the highest level, 12,
             // although the other gun has more stars.
             addGun(gunOfType(0), 2, 12);
             addGun(gunOfType(1), 5, 7);
         },
         12},
        {"top gun star, free slots ignored", 5,
         [] {
             addGun(gunOfType(0), 4, 1);
             addGun(gunOfType(1), 2, 1);
             // Slot 100 has a star value but no gun in it. If it were counted, the result would be
             // 9 instead of 4.
             gVar::guns_star[100] = 9;
         },
         4},
        {"perks in both lists", 6,
         [] {
             // The same perk twice in list 0 and one perk in list 1 make 3, so copies count here,
             // unlike in the gun row below.
             gVar::InsertPerk(0, 3);
             gVar::InsertPerk(0, 3);
             gVar::InsertPerk(1, 0);
         },
         3},
        {"different guns, copies once", 7,
         [] {
             // Three guns of two types count as 2; a second copy with other stars and another
             // level adds nothing.
             addGun(gunOfType(2), 2, 1);
             addGun(gunOfType(2), 4, 9);
             addGun(gunOfType(3), 2, 1);
         },
         2},
        {"highest stored hero level, locked heroes too", 8, [] { gVar::hero_level[7] = 17; }, 17},
        {"killstreak uses", 9, [] { gVar::achieveData[gVar::achieveStreaks] = 11; }, 11},
        {"owned and trial heroes", 10,
         [] {
             // Together with hero 0, one owned and one trial hero give 3, so a hero on trial
             // counts like an owned one.
             gVar::hero_unlock[3] = gVar::heroOwned;
             gVar::hero_unlock[5] = gVar::heroOnTrial;
         },
         3},
        {"kills", 11, [] { gVar::achieveData[gVar::achieveKills] = 321; }, 321},
        {"gold spent", 12, [] { gVar::achieveData[gVar::achieveGoldSpent] = 4500; }, 4500},
        {"money spent", 13, [] { gVar::achieveData[gVar::achieveMoneySpent] = 250; }, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyInventory();
        c.set();
        // Read in two ways, through the static function and through a page, so that the number
        // shown cannot drift from the number measured.
        EXPECT_EQ(Achievement::measure(c.row), c.value);
        EXPECT_EQ(calc(c.row).value, c.value);
    }
}

TEST_F(AchievementTest, EveryRowIsClaimedAtItsFirstGoalForItsFirstReward) {
    std::vector<int> titled;
    for (int stage = 0; stage < gVar::stageCount; ++stage)
        if (!Stats_Missions::itemAr[static_cast<std::size_t>(stage)]->title.empty()) titled.push_back(stage);
    // The titled-stage row has 2 as its first goal, and the set-up below uses the first two
    // entries of this list.
    ASSERT_GE(titled.size(), 2u);
    // Per row, what brings its value to the first goal.
    const std::vector<std::function<void()>> reachFirstGoal = {
        [] { winStages(5, 1); },
        [] { gVar::military = 2; },
        [&titled] {
            // A best result of 1 is enough for a stage to count as won in this row.
            for (const int stage : {titled[0], titled[1]}) gVar::stages[static_cast<std::size_t>(stage)] = 1;
        },
        [] { winStages(5, 3); },
        [] { addGun(gunOfType(0), 2, 3); },
        [] { addGun(gunOfType(0), 4, 1); },
        [] {
            // One perk in each list reaches the goal of 2, because the two lists are added
            // together.
            gVar::InsertPerk(0, 1);
            gVar::InsertPerk(1, 1);
        },
        [] {
            // Five different types are needed, since copies of one gun count once.
            for (int type = 0; type < 5; ++type) addGun(gunOfType(type), 2, 1);
        },
        [] { gVar::hero_level[0] = 3; },
        [] { gVar::achieveData[gVar::achieveStreaks] = 5; },
        [] { gVar::hero_unlock[1] = gVar::hero_unlock[2] = gVar::heroOwned; },
        [] { gVar::achieveData[gVar::achieveKills] = 20; },
        [] { gVar::achieveData[gVar::achieveGoldSpent] = 1000; },
        [] { gVar::achieveData[gVar::achieveMoneySpent] = 100; },
    };
    ASSERT_EQ(reachFirstGoal.size(), static_cast<std::size_t>(Achievement::rowCount));
    for (int row = 0; row < Achievement::rowCount; ++row) {
        SCOPED_TRACE(row);
        emptyInventory();
        reachFirstGoal[static_cast<std::size_t>(row)]();
        gVar::money = 0;
        gVar::gold = 0;
        // The state is set before the page is opened, so the row already shows its accept button.
        // The tab must then be switched, as nodes exist only for the rows of the current tab.
        openPage();
        page->click(row / 4);
        tap(shown("accept" + std::to_string(row)));
        EXPECT_EQ(gVar::money, Achievement::def_reward_num[static_cast<std::size_t>(Achievement::ladderLength * row)]);
        EXPECT_EQ(gVar::gold, 0);
        // The tier moves from 0 to 1, which means one goal claimed. It is also the index of the
        // next entry in the ladder.
        EXPECT_EQ(gVar::achieveAcceptReward[static_cast<std::size_t>(row)], 1);
        // Loops over a copy of the child list, because removing a child changes the scene's own
        // list during the loop. Emptying the scene keeps one round's page and toast out of the
        // next.
        for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren())) child->removeFromParent();
    }
}

TEST_F(AchievementTest, TheStageLadderFinishesOnceAllSixtyStagesAreWon) {
    gVar::achieveAcceptReward[0] = 7; // every goal up to 50 accepted
    winStages(59, 1);
    // Tier 7 points at the eighth entry, goal 60. With 59 stages won the goal is still open; the
    // sixtieth win makes it claimable.
    EXPECT_EQ(calc(0).goal, 60);
    EXPECT_EQ(calc(0).value, 59);
    winStages(60, 1);
    openPage();
    tap(shown("accept0"));
    EXPECT_EQ(gVar::achieveAcceptReward[0], 8);
    const Shown done = calc(0);
    EXPECT_TRUE(done.finished);
    // After the last claim the page keeps showing the last goal, 60, but with a reward of 0.
    EXPECT_EQ(done.goal, 60);
    EXPECT_EQ(done.reward, 0);
}

// A tier on the end mark gives the last real goal, no reward and the finished state: row 5 has two
// goals, so tier 2 is finished at goal 5. Stored tiers outside the ladder, such as -1 or 99, are
// treated the same way, so a damaged value cannot grant anything or be used as an index.
TEST_F(AchievementTest, LaddersEndAfterTheirLastGoalAndDamagedTiersGrantNothing) {
    struct Case {
        int row, tier, goal, reward;
        bool finished;
    };
    const Case cases[] = {
        {0, 0, 5, 5, false},    {5, 1, 5, 30, false},   {5, 2, 5, 0, true},       {11, 8, 499, 50, false},
        {11, 9, 499, 0, true},  {13, 7, 4000, 400, false}, {13, 8, 6000, 200, false}, {13, 9, 6000, 0, true},
        {3, -1, 60, 0, true},   {3, 99, 60, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " tier " + std::to_string(c.tier));
        gVar::achieveAcceptReward[static_cast<std::size_t>(c.row)] = c.tier;
        const Shown s = calc(c.row);
        EXPECT_EQ(s.goal, c.goal);
        EXPECT_EQ(s.reward, c.reward);
        EXPECT_EQ(s.finished, c.finished);
    }
}

TEST_F(AchievementTest, AFreshPlayerSeesTheFirstGoalUnfinished) {
    openPage();
    EXPECT_EQ(page->tab(), 0);
    // The button of the current tab is disabled, which marks it as selected and keeps it from
    // being pressed again.
    EXPECT_FALSE(page->tabButton(0)->isEnabled());
    EXPECT_TRUE(page->tabButton(1)->isEnabled());
    auto* progress = dynamic_cast<engine::Label*>(shown("progress0"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getString(), "0/5");
    EXPECT_NE(shown("unfinished0"), nullptr);
    EXPECT_EQ(shown("accept0"), nullptr);
    EXPECT_EQ(dynamic_cast<NumNode*>(shown("reward0"))->getNum(), 5);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ProgressTimer*>(shown("bar0"))->getPercentage(), 0);
    for (int row = 0; row < 4; ++row) EXPECT_NE(shown("progress" + std::to_string(row)), nullptr) << row;
    // Row 4 belongs to the second tab and has no nodes until that tab is chosen.
    EXPECT_EQ(shown("progress4"), nullptr);
}

// The last tab holds just rows 12 and 13, because 14 rows at four per tab leave two over. Going
// back to a full tab must show four again, so old rows are removed and not added to.
TEST_F(AchievementTest, TheTabsShowTheirRows) {
    openPage();
    clearSounds();
    tap(page->tabButton(3));
    EXPECT_TRUE(played("click"));
    EXPECT_EQ(page->tab(), 3);
    EXPECT_FALSE(page->tabButton(3)->isEnabled());
    EXPECT_TRUE(page->tabButton(0)->isEnabled());
    EXPECT_NE(shown("progress12"), nullptr);
    EXPECT_NE(shown("progress13"), nullptr);
    EXPECT_EQ(shown("progress0"), nullptr);
    EXPECT_EQ(page->list()->getChildrenCount(), 2u);
    tap(page->tabButton(1));
    EXPECT_EQ(page->list()->getChildrenCount(), 4u);
    EXPECT_NE(shown("progress4"), nullptr);
}

// With 70 kills, two goals can be claimed in a row: 10 money for the goal of 20, then 15 for the
// goal of 60. Money goes from 10 to 20 to 35, and the next goal of 90 is out of reach.
TEST_F(AchievementTest, AcceptingAddsTheShownMoneyRewardSavesAndShowsTheNextGoal) {
    gVar::achieveData[gVar::achieveKills] = 70; // row 11: past 20 and 60
    gVar::money = 10;
    gVar::gold = 500;
    openPage();
    page->click(2);
    ASSERT_NE(shown("accept11"), nullptr);
    EXPECT_EQ(dynamic_cast<NumNode*>(shown("reward11"))->getNum(), 10);
    clearSounds();
    tap(shown("accept11"));
    EXPECT_EQ(gVar::money, 20);
    EXPECT_EQ(gVar::gold, 500);
    EXPECT_EQ(gVar::achieveAcceptReward[11], 1);
    EXPECT_TRUE(played("click"));
    EXPECT_TRUE(played("sell"));
    EXPECT_EQ(toasts(), std::vector<std::string>{word("achieveAccepted")});
    EXPECT_EQ(storedOnDisk("money"), "20");
    // The tiers are stored as one list, so the claim for row 11 appears as a 1 in the twelfth
    // place and the others stay 0.
    EXPECT_EQ(storedOnDisk("achieveAcceptReward"), listText({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(dynamic_cast<engine::Label*>(shown("progress11"))->getString(), "70/60");
    EXPECT_EQ(dynamic_cast<NumNode*>(shown("reward11"))->getNum(), 15);
    stepSeconds(1.5f); // the toast has closed
    tap(shown("accept11"));
    EXPECT_EQ(gVar::money, 35);
    EXPECT_EQ(dynamic_cast<engine::Label*>(shown("progress11"))->getString(), "70/90");
    EXPECT_NE(shown("unfinished11"), nullptr);
    // Calls the method directly, since an unfinished row has no accept button to tap. The goal
    // must be checked inside accept() and not just by hiding the button.
    page->accept(11); // not reached: nothing
    EXPECT_EQ(gVar::money, 35);
    EXPECT_EQ(gVar::achieveAcceptReward[11], 2);
}

TEST_F(AchievementTest, TheLastRewardOfALadderFinishesTheRow) {
    gVar::achieveData[gVar::achieveKills] = 499;
    // Tier 8 is the last goal of this ladder, 499 kills for 50 money. Claiming it leaves no
    // further tier.
    gVar::achieveAcceptReward[11] = 8;
    gVar::money = 0;
    openPage();
    page->click(2);
    tap(shown("accept11"));
    EXPECT_EQ(gVar::money, 50);
    EXPECT_NE(shown("finished11"), nullptr);
    EXPECT_EQ(dynamic_cast<NumNode*>(shown("reward11"))->getNum(), 0);
    // A second claim on a finished ladder must add nothing, so money stays at 50.
    page->accept(11);
    EXPECT_EQ(gVar::money, 50);
}

TEST_F(AchievementTest, SpendingProgressIsSavedWithTheCurrencyAndSurvivesARestart) {
    gVar::gold = 5000;
    gVar::money = 500;
    ASSERT_TRUE(gVar::cutGold(1200));
    ASSERT_TRUE(gVar::cutMoney(150));
    EXPECT_EQ(storedOnDisk("gold"), "3800");
    // The counters are saved along with the balance: 150 money spent is the third entry and 1200
    // gold spent the fourth.
    EXPECT_EQ(storedOnDisk("achieveData"), "0|0|150|1200|");
    // Clearing the state in memory before loadData() makes sure the numbers checked below come
    // from storage.
    resetState();
    gVar::loadData();
    EXPECT_EQ(gVar::gold, 3800);
    EXPECT_EQ(Achievement::measure(12), 1200);
    EXPECT_EQ(Achievement::measure(13), 150);
    // The loaded counters are past the first goals, 1200 against 1000 gold and 150 against 100
    // money, so both rewards can still be claimed after the restart.
    EXPECT_TRUE(calc(12).value >= calc(12).goal);
    EXPECT_TRUE(calc(13).value >= calc(13).goal);
}

} // namespace
