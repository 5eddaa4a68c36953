/*
 * Opens the home scene on different pages and checks which layer each page shows and how the
 * bottom bar changes with it. Page changes come from taps on the bar or from switchPage, and the
 * result is read back through page() and pageLayer(). The arena page differs from the others: it
 * first sends a request, and the shown page changes when the answer permits it. The remaining
 * tests cover the gold counter's delayed refresh and the progress report sent when the scene
 * opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "content/GunInfo.h"
#include "frontend/toolkit/InventoryImages.h"
#include "core/UT.h"
#include "engine/InputInjector.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/HomeTopBar.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/PageMission.h"
#include "frontend/toolkit/Achievement.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/Box.h"
#include "frontend/toolkit/Hero.h"
#include "frontend/toolkit/Mall.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

class HomeSceneTest : public testsupport::ShellFixture {
protected:
    // The step after replaceScene lets the new scene become the running one, so taps and lookups
    // on the running scene reach it.
    HomeScene* openHome(int page) {
        HomeScene* home = HomeScene::Create(page);
        director->replaceScene(home);
        step();
        return home;
    }

    // Looks at direct children, which is where the scene keeps its requests while they are under
    // way.
    static std::vector<HttpNode*> requestsOf(const HomeScene* home) {
        std::vector<HttpNode*> nodes;
        for (engine::Node* child : home->getChildren())
            if (auto* node = dynamic_cast<HttpNode*>(child)) nodes.push_back(node);
        return nodes;
    }
};

TEST_F(HomeSceneTest, OpensTheCampaignMapWithTheStartButton) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    EXPECT_EQ(gVar::runningScene, "HomeScene");
    ASSERT_NE(dynamic_cast<PageMission*>(home->pageLayer()), nullptr);
    EXPECT_EQ(home->pageLayer()->getLocalZOrder(), 905);
    HomeTopBar* bar = home->bottomBar();
    EXPECT_EQ(bar->getLocalZOrder(), 10000);
    // The button of the page being shown is disabled, so it cannot be tapped again, while the
    // other page buttons stay enabled.
    EXPECT_FALSE(bar->pageButton(0)->isEnabled());
    for (int i = 1; i < HomeTopBar::pageButtonCount; ++i) EXPECT_TRUE(bar->pageButton(i)->isEnabled());
    EXPECT_TRUE(bar->startButton()->isVisible());
}

TEST_F(HomeSceneTest, TheStartButtonOpensTheLineUpAndHidesTheBar) {
    openStages(5); // past the campaign map's tutorial, which covers the bar
    HomeScene* home = openHome(HomeScene::campaignPage);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(home->bottomBar()->startButton()));
    step();
    EXPECT_EQ(home->page(), HomeScene::lineUpPage);
    EXPECT_NE(dynamic_cast<PageBattle*>(home->pageLayer()), nullptr);
    // The line-up page hides the page buttons together with the start button; the way back is not
    // through the bar.
    EXPECT_FALSE(home->bottomBar()->startButton()->isVisible());
    EXPECT_FALSE(home->bottomBar()->pageButton(0)->isVisible());
}

TEST_F(HomeSceneTest, TheInventoryPageBrowsesTheBag) {
    openStages(5); // past the campaign map's tutorial, which covers the bar
    HomeScene* home = openHome(HomeScene::campaignPage);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(home->bottomBar()->pageButton(HomeScene::inventoryPage)));
    step();
    EXPECT_EQ(home->page(), HomeScene::inventoryPage);
    EXPECT_NE(dynamic_cast<Bag*>(home->pageLayer()), nullptr);
    EXPECT_FALSE(home->bottomBar()->startButton()->isVisible());
}

// Switches by a direct call instead of a tap, so a tutorial covering the bar does not matter here.
TEST_F(HomeSceneTest, PageOneIsTheRoster) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    home->switchPage(HomeScene::rosterPage);
    EXPECT_EQ(home->page(), HomeScene::rosterPage);
    EXPECT_NE(dynamic_cast<Hero*>(home->pageLayer()), nullptr);
}

// A number without a page of its own is still accepted: the old layer goes, pageLayer becomes null
// and page() answers 8. The switches that follow show that the scene can leave this empty state
// again. Achievements keep the bar with their own button disabled, while the shop hides the page
// buttons.
TEST_F(HomeSceneTest, PageEightShowsNothingAndPagesThreeToFiveAreTheLootBoxAchievementsAndShop) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    home->switchPage(8);
    EXPECT_EQ(home->pageLayer(), nullptr);
    EXPECT_EQ(home->page(), 8);
    home->switchPage(HomeScene::boxPage);
    EXPECT_NE(dynamic_cast<Box*>(home->pageLayer()), nullptr);
    home->switchPage(HomeScene::achievementPage);
    EXPECT_NE(dynamic_cast<Achievement*>(home->pageLayer()), nullptr);
    EXPECT_EQ(home->page(), HomeScene::achievementPage);
    EXPECT_FALSE(home->bottomBar()->pageButton(4)->isEnabled());
    EXPECT_FALSE(home->bottomBar()->startButton()->isVisible());
    home->switchPage(HomeScene::shopPage);
    EXPECT_NE(dynamic_cast<Mall*>(home->pageLayer()), nullptr);
    EXPECT_EQ(home->pageLayer()->getLocalZOrder(), 905);
    EXPECT_FALSE(home->bottomBar()->pageButton(0)->isVisible());
}

TEST_F(HomeSceneTest, TheShopsReturnButtonOpensANewHomeOnTheCampaignMap) {
    // Gives the return button a picture of 60 by 30 before the shop is built, so that the tap has
    // an area to hit.
    const testsupport::InventoryImages pictures{{"ui/public/returnBtn.png", 60, 30}};
    HomeScene* home = openHome(HomeScene::shopPage);
    engine::Node* back = home->findDescendantByName("mallReturn");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(back));
    step();
    auto* next = dynamic_cast<HomeScene*>(director->getRunningScene());
    ASSERT_NE(next, nullptr);
    // The button does not switch pages within the old scene; it replaces the scene, so the
    // pointers have to differ.
    EXPECT_NE(next, home);
    EXPECT_EQ(next->page(), HomeScene::campaignPage);
}

// Without a user id the switch is turned down before anything is sent. A toast tells the player,
// and the campaign page stays where it was.
TEST_F(HomeSceneTest, TheArenaPageNeedsAUserId) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    home->switchPage(HomeScene::arenaPage);
    EXPECT_TRUE(requestsOf(home).empty());
    auto* toast = onRunningScene<ToastNode>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(home->page(), HomeScene::campaignPage);
    EXPECT_NE(home->pageLayer(), nullptr);
}

// Creating the scene on the arena page sends the ranking request straight away, with no earlier
// page to stay on. When it fails, the scene has to choose a page itself and takes the campaign
// map.
TEST_F(HomeSceneTest, ReturningFromAnArenaFightAsksAtOnceAndFallsBackToTheMapWhenTheRequestFails) {
    gVar::user_id = 42;
    HomeScene* home = HomeScene::Create(HomeScene::arenaPage);
    director->replaceScene(home);
    step();
    const std::vector<HttpNode*> nodes = requestsOf(home);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->getQuery(), "type=4&user_id=42");
    EXPECT_FALSE(nodes[0]->isSilent());
    EXPECT_EQ(nodes[0]->getLocalZOrder(), 10003);
    // No page is shown while the answer is awaited, so none of the page buttons is disabled.
    for (int i = 0; i < HomeTopBar::pageButtonCount; ++i) EXPECT_TRUE(home->bottomBar()->pageButton(i)->isEnabled());
    EXPECT_TRUE(home->bottomBar()->startButton()->isVisible());
    stepSeconds(1); // no server: the request fails
    EXPECT_EQ(home->page(), HomeScene::campaignPage);
    EXPECT_NE(dynamic_cast<PageMission*>(home->pageLayer()), nullptr);
}

TEST_F(HomeSceneTest, AFailedArenaRequestLeavesTheShownPage) {
    gVar::user_id = 42;
    HomeScene* home = openHome(HomeScene::lineUpPage);
    // Kept to compare pointers: after the failure the very same layer must still be there, not a
    // rebuilt line-up. This is the difference from opening the scene on the arena page, where the
    // map steps in.
    engine::Node* shown = home->pageLayer();
    home->switchPage(HomeScene::arenaPage);
    stepSeconds(1);
    EXPECT_EQ(home->pageLayer(), shown);
    EXPECT_EQ(home->page(), HomeScene::lineUpPage);
}

TEST_F(HomeSceneTest, ArenaStartWantsThreeHeroesInTheArenaLineUp) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    // Too few heroes for an arena fight, so startPK answers with a toast.
    gVar::array_list[gVar::arenaLineUp] = {-1, 2, 0, 0, 0};
    home->startPK();
    EXPECT_NE(onRunningScene<ToastNode>(), nullptr);
}

// The counter is refreshed by a check that runs each half second, not by addGold itself. One frame
// later it still shows the old amount; after the check it shows the new one, and needUpdateGold is
// cleared so the work is not repeated.
TEST_F(HomeSceneTest, GoldChangesShowAtTheNextHalfSecond) {
    HomeScene* home = openHome(HomeScene::campaignPage);
    gVar::addGold(250);
    step();
    EXPECT_NE(home->goldCounter()->getNum(), gVar::gold);
    stepSeconds(0.5f);
    EXPECT_EQ(home->goldCounter()->getNum(), gVar::gold);
    EXPECT_FALSE(gVar::needUpdateGold);
}

// Opening the scene reports a step that depends on how many stages are open: one stage reports 1,
// two report 7, five report 23. Step 0 means there is nothing to report, as with six stages.
TEST_F(HomeSceneTest, FunnelBeaconsFollowTheOpenStages) {
    struct Case {
        int stages;
        int step;
    };
    gVar::user_id = 3;
    for (const Case& c : {Case{1, 1}, Case{2, 7}, Case{3, 13}, Case{4, 18}, Case{5, 23}, Case{6, 0}}) {
        openStages(c.stages);
        EXPECT_EQ(HomeScene::beaconStep(c.stages), c.step);
        // Reports from earlier rounds of the loop stay in the list, so each round compares against
        // the count taken just before it opens the scene.
        const std::size_t before = reportsWith("type=15&step=").size();
        openHome(HomeScene::campaignPage);
        const auto sent = reportsWith("type=15&step=");
        if (c.step == 0) {
            EXPECT_EQ(sent.size(), before) << c.stages;
        } else {
            ASSERT_EQ(sent.size(), before + 1) << c.stages;
            EXPECT_NE(sent.back().find("type=15&step=" + std::to_string(c.step)), std::string::npos);
        }
    }
}

} // namespace
