/*
 * Checks what happens after a battle: counting experience and gold, wear and rest of heroes,
 * opened stages, gun drops and duel reports. Tests fill in the heroes' match results and the SD
 * and MatchSettings globals, create the result screen, and step frames until it reaches phaseDone.
 * Experience is counted before gold, and most checks of saved values wait for the end of the
 * count. Leaving early has to settle the same battle without those frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "ShellFixture.h"
#include "battle/FightLoading.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "engine/InputInjector.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/result.h"
#include "frontend/toolkit/DialogResource.h"

namespace {

// Sets a neutral start: hero 0 fights alone at difficulty 1 on a stage that is already behind the
// newest one. Tests that need a larger squad, another stage or a duel override these globals
// before calling show().
class ResultTest : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        openStages(5);
        SD::curStage = 1; // an older stage: nothing opens
        SD::curDiff = 1;
        SD::soloTired = 1;
        SD::squad = {0, -1, -1};
        gVar::guide_story.fill(0);
    }

    UnitInfo& hero(int h) { return *gVar::heroes[static_cast<std::size_t>(h)]; }

    // Starts at 1 because hero 0 needs no unlocking, so a count of 3 makes heroes 0 to 2
    // available.
    void ownHeroes(int count) {
        for (int h = 1; h < count; ++h) gVar::unlockHero(h);
    }

    // Does not step a frame, so tests can read the totals before counting begins. The match
    // results have to be set before this call.
    result* show(bool win) {
        result* screen = result::Create(nullptr, win);
        scene->addChild(screen);
        return screen;
    }

    // Frames until the counting is over; -1 when it never ends.
    int countToEnd(const result* screen) {
        for (int frame = 1; frame <= 2000; ++frame) {
            step();
            if (screen->phase() == result::phaseDone) return frame;
        }
        return -1;
    }

    static int gunsWith(const std::string& name, int star) {
        const int id = Stats_Guns::getItemOb(name)->index;
        int count = 0;
        // A level of -1 marks an empty bag slot, whose id and star must not be counted.
        for (std::size_t slot = 0; slot < gVar::guns_id.size(); ++slot)
            if (gVar::guns_lvl[slot] != -1 && gVar::guns_id[slot] == id && gVar::guns_star[slot] == star) ++count;
        return count;
    }

    // The first ordinary stage whose successor is a challenge (or not).
    static int ordinaryStageBefore(bool challenge, int from = 0) {
        for (int stage = from; stage + 1 < gVar::stageCount; ++stage) {
            // A stage with an empty title is ordinary and one with a title is a challenge. With
            // challenge true, the second test passes only if the next title is not empty; with
            // false, only if it is empty.
            if (Stats_Missions::getItemAt(stage)->title.empty() &&
                Stats_Missions::getItemAt(stage + 1)->title.empty() != challenge)
                return stage;
        }
        return -1;
    }
};

TEST_F(ResultTest, CountsSixHundredGoldInSixtyFramesAndEndsWithExactlySixHundredMore) {
    const int before = gVar::gold;
    hero(0).matchGold = 600;
    hero(0).matchExp = 0;
    result* screen = show(true);
    EXPECT_FLOAT_EQ(screen->goldTotal(), 600);
    EXPECT_EQ(screen->goldLabel()->getString(), std::to_string(before) + " + 600");
    EXPECT_NE(screen->heroFigure(), nullptr);
    step(); // the hero's empty experience is counted in one frame
    ASSERT_EQ(screen->phase(), result::phaseFunds);
    // The gold goes up by 10 per frame, 600 over 60, so after 59 frames the count must still be
    // running and the next one ends it.
    step(59);
    EXPECT_EQ(screen->phase(), result::phaseFunds);
    step();
    EXPECT_EQ(screen->phase(), result::phaseDone);
    EXPECT_EQ(gVar::gold, before + 600);
    EXPECT_EQ(storedOnDisk("gold"), std::to_string(before + 600));
    EXPECT_EQ(screen->goldLabel()->getString(), std::to_string(before + 600));
    EXPECT_TRUE(screen->continueButton()->isVisible());
}

TEST_F(ResultTest, ThreeHeroesShareSixtyPercentOfTheirExperience) {
    ownHeroes(3);
    SD::squad = {0, 1, 2};
    for (int h = 0; h < 3; ++h) {
        hero(h).level = 8; // 328 to the next level
        hero(h).exp = 0;
        hero(h).matchExp = 300;
    }
    // Gives hero 2 a need far below his share, to show that the surplus is cut off rather than
    // carried over.
    hero(2).level = 1; // 44 to the next level limits what it counts
    result* screen = show(true);
    // 60 percent of 900 is 540, and each hero keeps 120 of his 300. A third of the pool, 180, is
    // added when a hero's turn comes, which is why hero 0 is at 300 while hero 1 is still at 120.
    EXPECT_FLOAT_EQ(screen->expPool(), 540);
    EXPECT_FLOAT_EQ(hero(0).matchExp, 300); // 120 kept + 180 of the pool, being counted
    EXPECT_FLOAT_EQ(hero(1).matchExp, 120);
    ASSERT_GT(countToEnd(screen), 0);
    // 120 + 180 = 300 stays below the 328 needed, so the level remains 8. Hero 2 stops at 44 and
    // is still level 1: filling the bar does not raise the level here.
    EXPECT_EQ(gVar::hero_exp[0], 300);
    EXPECT_EQ(gVar::hero_level[0], 8);
    EXPECT_EQ(gVar::hero_exp[1], 300);
    EXPECT_EQ(gVar::hero_level[2], 1);
    EXPECT_EQ(gVar::hero_exp[2], 44);
}

TEST_F(ResultTest, AHeroAtTheLevelCapKeepsTheExperienceOfTheNextLevel) {
    hero(0).level = Stats_Misc::maxLvl;
    hero(0).matchExp = 500;
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::hero_level[0], Stats_Misc::maxLvl);
    // At the cap the bar fills up to the amount for a next level and stops, while the level itself
    // does not move.
    EXPECT_EQ(gVar::hero_exp[0], Stats_Classes::getNextExp(Stats_Misc::maxLvl));
}

TEST_F(ResultTest, ALostCampaignMatchPaysATenthDropsNothingAndOpensNoStage) {
    // Ten gold counted in sixty steps of a sixth: exactly ten arrive.
    SD::curStage = 4; // the newest open stage
    hero(0).matchGold = 100;
    hero(0).matchExp = 50;
    const int before = gVar::gold;
    result* screen = show(false);
    EXPECT_FLOAT_EQ(screen->goldTotal(), 10);
    // A tenth of 50 experience is 5, and 60 percent of that goes into the pool, so the reduction
    // comes before the sharing.
    EXPECT_FLOAT_EQ(screen->expPool(), 3);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::gold, before + 10);
    EXPECT_EQ(gVar::getStageSize(), 5);
    EXPECT_EQ(onRunningScene<DialogResource>(), nullptr);
    EXPECT_TRUE(SD::mapItem.empty());
}

TEST_F(ResultTest, ConditionDrainFollowsTheBands) {
    const UnitInfo& record = hero(0);
    struct Case {
        int condition;
        int openStages;
        int expected;
    };
    // d = (stages x 0.25 + 15): 16 at 4 stages, times 10, 1.5, 1.1 or 1 by band.
    for (const Case& c : {Case{90, 4, 58}, Case{150, 4, 145}, Case{250, 4, 246}, Case{350, 4, 346}, Case{5, 4, 0}}) {
        EXPECT_EQ(result::drainedCondition(c.condition, c.openStages, 1, record), c.expected) << c.condition;
    }
}

TEST_F(ResultTest, ConditionDrainsOnlyWithAdsOnAfterACampaignMatch) {
    hero(0).condition = 90;
    // Four open stages and a condition of 90 repeat the first case of the band test, so 58 shows
    // that the screen applies that same calculation.
    openStages(4);
    gVar::supportAdver = 1;
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::hero_status[0], 58);
}

TEST_F(ResultTest, HeroesAtHomeRestFiftyAndTheRestIsStored) {
    ownHeroes(3);
    hero(1).condition = 100;
    // 380 + 50 would pass the maximum, so this hero ends at 400. Hero 0 fought and does not rest;
    // his stored 400 is unchanged.
    hero(2).condition = 380;
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::hero_status[1], 150);
    EXPECT_EQ(gVar::hero_status[2], UnitInfo::fullCondition);
    EXPECT_EQ(storedOnDisk("hero_status").rfind("400|150|400|", 0), 0u) << storedOnDisk("hero_status");
}

TEST_F(ResultTest, WinningTheNewestStageBeforeAChallengeOpensBoth) {
    const int stage = ordinaryStageBefore(true);
    ASSERT_GE(stage, 0);
    // Makes the chosen stage the newest open one, since only a win there opens more.
    openStages(stage + 1);
    SD::curStage = stage;
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    // From stage + 1 open stages, the win adds the challenge and the stage after it. The current
    // stage moves to the last of them, and the report carries the new count, not an index.
    EXPECT_EQ(gVar::getStageSize(), stage + 3);
    EXPECT_EQ(SD::curStage, stage + 2);
    EXPECT_EQ(gVar::stages[static_cast<std::size_t>(stage)], 1);
    EXPECT_EQ(reportsWith("type=16&stage=").back().find("type=16&stage=" + std::to_string(stage + 3)) != std::string::npos,
              true);
}

TEST_F(ResultTest, WinningAnOlderStageOpensNothingButRaisesItsProgress) {
    SD::curDiff = 3;
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::getStageSize(), 5);
    EXPECT_EQ(gVar::stages[1], 3);
    // The won stage stores the difficulty, 3. Open stages without a win hold 0, and -1 marks the
    // first one not yet open.
    EXPECT_EQ(storedOnDisk("stages").rfind("0|3|0|0|0|-1|", 0), 0u);
}

TEST_F(ResultTest, WinningTheFirstStageDropsTheAk12IntoTheBag) {
    openStages(1);
    SD::curStage = 0;
    const int before = gunsWith("AK12", 3);
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(gVar::getStageSize(), 2);
    // The gun is in the bag before the dialog is answered. The dialog only shows it, so take()
    // must not add a second one.
    EXPECT_EQ(gunsWith("AK12", 3), before + 1);
    auto* dialog = onRunningScene<DialogResource>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->key(), "AK12");
    EXPECT_TRUE(dialog->isNoInputBag());
    EXPECT_EQ(dialog->getLocalZOrder(), 100000);
    dialog->take();
    EXPECT_EQ(gunsWith("AK12", 3), before + 1);
    EXPECT_TRUE(SD::mapItem.empty());
}

TEST_F(ResultTest, DropGunsKeepTheirLevelInRange) {
    SD::curStage = 59;
    SD::curDiff = 3;
    // The drops vary from draw to draw, so each range is checked over fifty of them, first at the
    // last stage on the highest difficulty and then at the first stage on the lowest.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_LE(result::getHighRarity()->level, 31);
        EXPECT_GE(result::getLowRarity()->level, 1);
    }
    SD::curStage = 0;
    SD::curDiff = 1;
    for (int draw = 0; draw < 50; ++draw) EXPECT_GE(result::getHighRarity()->level, 1);
}

TEST_F(ResultTest, AChatDuelPaysDoubleReportsTheDuelAndDropsAGunWhenTheOpponentRanksHigher) {
    MatchSettings::matchType = MatchSettings::chatDuel;
    ChatScene::dest_user_id = 77;
    gVar::user_id = 5;
    // The opponent's rank, 3, is above the player's, 1, which is what makes this win drop a gun.
    Data2::chat_hero1_military = 1;
    Data2::chat_hero2_military = 3;
    hero(0).matchGold = 30;
    result* screen = show(true);
    EXPECT_FLOAT_EQ(screen->goldTotal(), 60);
    ASSERT_GT(countToEnd(screen), 0);
    std::vector<HttpNode*> nodes = requestNodes();
    ASSERT_EQ(nodes.size(), 1u);
    // The report is silent, so it runs without involving the player, and a duel leaves the number
    // of open stages alone.
    EXPECT_TRUE(nodes[0]->isSilent());
    EXPECT_EQ(nodes[0]->getQuery(), "type=12&user_id=5&dest_user_id=77&team1score=0&team2score=0&vip1=0");
    EXPECT_NE(onRunningScene<DialogResource>(), nullptr);
    EXPECT_EQ(gVar::getStageSize(), 5);
}

TEST_F(ResultTest, ALostDuelIsReportedAndPaysHalf) {
    MatchSettings::matchType = MatchSettings::chatDuel;
    hero(0).matchGold = 30;
    result* screen = show(false);
    // Half of what a won duel would pay: 30 is doubled to 60 for a win and stays 30 for a loss.
    EXPECT_FLOAT_EQ(screen->goldTotal(), 30);
    ASSERT_GT(countToEnd(screen), 0);
    EXPECT_EQ(requestNodes().size(), 1u);
    EXPECT_EQ(onRunningScene<DialogResource>(), nullptr);
}

TEST_F(ResultTest, LeavingBeforeTheCountingEndsSettlesTheBattleOnce) {
    const int stage = ordinaryStageBefore(false, 2);
    ASSERT_GE(stage, 2);
    openStages(stage + 1);
    SD::curStage = stage;
    hero(0).matchGold = 600;
    hero(0).matchExp = 40;
    const int before = gVar::gold;
    result* screen = show(true);
    // Only a few frames of the count have run, so most of the gold is still outstanding when the
    // screen is removed.
    step(3);
    screen->removeFromParent();
    // The full amount arrives, neither cut short nor counted twice, and the single type=16 report
    // shows that the stage was opened once.
    EXPECT_EQ(gVar::gold, before + 600);
    EXPECT_EQ(gVar::getStageSize(), stage + 2);
    EXPECT_EQ(reportsWith("type=16").size(), 1u);
    EXPECT_EQ(onRunningScene<DialogResource>(), nullptr); // the drop went straight into the bag
    EXPECT_EQ(gVar::hero_exp[0], static_cast<int>(hero(0).exp));
}

TEST_F(ResultTest, TheContinueButtonLeavesThroughTheUnloadPathOnce) {
    result* screen = show(true);
    ASSERT_GT(countToEnd(screen), 0);
    // A drop dialog has a very high z-order and would lie over the button, so it is closed first
    // if the win produced one.
    if (auto* dialog = onRunningScene<DialogResource>()) dialog->take();
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(screen->continueButton()));
    step(2);
    auto* unload = dynamic_cast<FightLoading*>(director->getRunningScene());
    ASSERT_NE(unload, nullptr);
    // The same scene class serves loading and unloading; false here means the screen left through
    // the unloading side.
    EXPECT_FALSE(unload->isLoading());
}

} // namespace
