/*
 * Checks the stage map: turning a map description into stage dots, how many dots show, selecting a
 * stage, dragging the map and the panel beside it. Pure calculations are tested through static
 * calls without a page; the rest opens the page and steps frames. Stage indexes start at 0, so the
 * challenge numbered 5 is index 4. The selected stage, SD::curStage and the panel are expected to
 * move together when a stage is clicked, and the map position depends on both touch and a drift
 * applied each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "content/GunInfo.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/TMissionExtra.h"
#include "core/Data2.h"
#include "frontend/shell/BattlePrePanel.h"
#include "engine/InputInjector.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "frontend/shell/PageMission.h"

namespace {

using Slot = PageMission::DescriptionSlot;

// 48 ordinary dots and 12 challenges numbered 5, 10, ... 60, as the map
// description lays them out.
std::vector<Slot> campaignDescription() {
    std::vector<Slot> slots;
    for (int i = 0; i < 48; ++i) slots.push_back({"dot" + std::to_string(i), "Sprite/MissionDot", 10.0f * i, -20});
    for (int c = 1; c <= 12; ++c) slots.push_back({"c_" + std::to_string(5 * c), "Sprite/ChallengeDot", 5.0f * c, -40});
    // Belongs to neither kind of dot, so a result of exactly 60 shows that unrelated slots are
    // skipped.
    slots.push_back({"deco", "Sprite/other", 0, 0});
    return slots;
}

class PageMissionTest : public testsupport::ShellFixture {
protected:
    // Adds the page and steps one frame, so the map has already drifted once when a test first
    // looks at it.
    PageMission* openMap() {
        PageMission* page = PageMission::Create();
        scene->addChild(page);
        step();
        return page;
    }
};

TEST_F(PageMissionTest, FortyEightOrdinaryDotsAndTwelveChallengesMakeSixtyStages) {
    const std::vector<TStageDot> dots = PageMission::stageDots(campaignDescription());
    ASSERT_EQ(dots.size(), 60u);
    int challenges = 0;
    // kind is 1 for a challenge and 0 for an ordinary dot, so the sum is the number of challenges.
    for (const TStageDot& dot : dots) challenges += dot.kind;
    EXPECT_EQ(challenges, 12);
    // Challenges are listed after all the ordinary dots, yet land at the index given by their
    // number: c_5 at 4, c_10 at 9, up to c_60 at 59. The ordinary dots fill the places between, as
    // indexes 3 and 5 show.
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(dots[static_cast<std::size_t>(5 * c - 1)].kind, 1) << c;
    EXPECT_EQ(dots[3].kind, 0);
    EXPECT_EQ(dots[5].kind, 0);
}

TEST_F(PageMissionTest, ADotSitsAtTheScaledSlotPlace) {
    const std::vector<TStageDot> dots = PageMission::stageDots({{"a", "Sprite/MissionDot", 100, -50}});
    ASSERT_EQ(dots.size(), 1u);
    // The slot is scaled by 1.2 and shifted: 100 becomes 120, plus 168 gives 288. The y axis is
    // flipped, so -50 becomes 60, and the sum 560.2 is cut to 560.
    EXPECT_EQ(dots[0].x, 120 + 168);
    EXPECT_EQ(dots[0].y, static_cast<int>(60 + 463.2 + 33 + 4));
}

TEST_F(PageMissionTest, OneOpenStageShowsThreeDotsAndTheLastStagesShowSixty) {
    // Two dots beyond the open stages are shown, capped by the total: 1 open gives 3, 59 would
    // give 61 and stops at 60, and 5 open of 4 gives 4.
    EXPECT_EQ(PageMission::shownDots(1, 60), 3);
    EXPECT_EQ(PageMission::shownDots(59, 60), 60);
    EXPECT_EQ(PageMission::shownDots(60, 60), 60);
    EXPECT_EQ(PageMission::shownDots(5, 4), 4);
}

TEST_F(PageMissionTest, TheGeneratedMapDescriptionGivesSixtyStagesAndOneOpenStageShowsThreeDots) {
    useGeneratedAssets();
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    // The skeleton and its atlas are loaded under the same name before the page opens, so the page
    // can take its slots from the generated description.
    ASSERT_TRUE(factory->loadSkeletonData("ui/main/map/skeleton.xml", "map_point"));
    ASSERT_TRUE(factory->loadTextureAtlas("ui/main/map/texture.xml", "map_point"));
    openStages(1);
    PageMission* page = openMap();
    ASSERT_EQ(page->dots().size(), 60u);
    for (int stage = 0; stage < 60; ++stage)
        EXPECT_EQ(page->dots()[static_cast<std::size_t>(stage)].kind, (stage + 1) % 5 == 0 ? 1 : 0) << stage;
    // Open stages have a child named after their index. Stage 1 has a dot within the three shown
    // but no such child.
    EXPECT_NE(page->mapLayer()->getChildByName("0"), nullptr);
    EXPECT_EQ(page->mapLayer()->getChildByName("1"), nullptr); // shown, not open
    EXPECT_EQ(page->selectedStage(), 0);
    const float lastShownX = static_cast<float>(page->dots()[2].x);
    EXPECT_FLOAT_EQ(page->mapLayer()->getPositionX(), 270 - lastShownX - 2 * 1); // one frame of drift
}

TEST_F(PageMissionTest, EnteringSelectsTheNewestOpenStageForACampaignMatch) {
    openStages(4);
    // Starts from another match type to show that entering the map resets it to a campaign match.
    MatchSettings::matchType = MatchSettings::arenaMatch;
    PageMission* page = openMap();
    EXPECT_EQ(page->selectedStage(), 3);
    EXPECT_EQ(SD::curStage, 3);
    EXPECT_EQ(MatchSettings::matchType, MatchSettings::campaignMatch);
    EXPECT_EQ(page->panel()->stage(), 3);
    page->clickStage(1);
    EXPECT_EQ(SD::curStage, 1);
    EXPECT_EQ(page->panel()->stage(), 1);
    // Changes the global behind the page's back. If clicking the selected stage ran the selection
    // again, it would write 1 here.
    SD::curStage = 2;
    page->clickStage(1); // already selected: nothing changes
    EXPECT_EQ(SD::curStage, 2);
}

TEST_F(PageMissionTest, DraggingStopsAtTheLimitsAndTheMapDriftsBack) {
    PageMission* page = openMap();
    engine::Node* map = page->mapLayer();
    map->setPositionX(-1000);
    page->onTouchBegan(400);
    // The finger moves by 4600, far past the limit, so the result is the clamp itself and not the
    // distance dragged.
    page->onTouchMoved(5000);
    EXPECT_FLOAT_EQ(map->getPositionX(), PageMission::dragMaxX);
    step(3);
    EXPECT_FLOAT_EQ(map->getPositionX(), PageMission::dragMaxX); // no drift while touching
    page->onTouchEnded();
    step();
    // Releasing the touch lets the drift resume, and one frame of it ends here. The next twenty
    // are enough to reach the rest limit, where the map stops.
    EXPECT_FLOAT_EQ(map->getPositionX(), -122);
    step(20);
    EXPECT_FLOAT_EQ(map->getPositionX(), PageMission::restMaxX);
    page->onTouchBegan(400);
    page->onTouchMoved(-5000);
    EXPECT_FLOAT_EQ(map->getPositionX(), PageMission::dragMinX);
    page->onTouchEnded();
    step(20);
    // Compared with a tolerance, unlike the other limit, so small rounding differences in the
    // resting place are accepted.
    EXPECT_NEAR(map->getPositionX(), PageMission::restMinX, 0.01f);
}

TEST_F(PageMissionTest, TheDifficultyGoesRoundAndRefreshesTheEnemyLevel) {
    EXPECT_EQ(BattlePrePanel::previousDifficulty(1), 3);
    EXPECT_EQ(BattlePrePanel::nextDifficulty(3), 1);
    EXPECT_EQ(BattlePrePanel::nextDifficulty(1), 2);
    openStages(10);
    // Set before the map opens, so the later tap has a known start: one step to the right gives 2.
    SD::curDiff = 1;
    PageMission* page = openMap();
    page->clickStage(8);
    const Stats_Missions& row = *Stats_Missions::getItemAt(8);
    // extra is null for stages without special settings, which then add no bonus to the required
    // level.
    const int bonus = row.extra ? row.extra->levelBonus : 0;
    EXPECT_EQ(page->panel()->enemyLevel(), Stats_Misc::getLevelReq(8, 1) + bonus);
    auto* right = dynamic_cast<engine::ui::Button*>(page->panel()->elements()->getChildByName("right"));
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(right));
    step();
    EXPECT_EQ(SD::curDiff, 2);
    // The tap must refresh the level and the reward along with the global difficulty; a panel that
    // kept the old values would fail here.
    EXPECT_EQ(page->panel()->enemyLevel(), Stats_Misc::getLevelReq(8, 2) + bonus);
    EXPECT_EQ(page->panel()->rewardName(), Data2::drop(8, 2));
}

} // namespace
