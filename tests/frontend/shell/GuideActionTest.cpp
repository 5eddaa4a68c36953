/*
 * Plays tutorial actions against a home scene and checks the pages, dialogs and player state they
 * leave. A test opens the home scene, has playActions() write a step file and lay an overlay on
 * the running scene, then taps the target once for each action. openHome() has to come first,
 * because playActions() uses both home_ and the running scene. The overlay removes itself when it
 * ends, so the tests hold it in a RefPtr to read it afterwards. One test walks through the
 * line-up's own step files instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "GuideFixture.h"
#include "content/Stats_Missions.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/InputInjector.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/Daily.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogWeapon.h"
#include "frontend/toolkit/Hero.h"

namespace {

class GuideActionTest : public testsupport::GuideFixture {
protected:
    // Steps once so the scene is running before an overlay is added, and keeps it in home_ for
    // playActions().
    HomeScene* openHome(int page) {
        home_ = HomeScene::Create(page);
        director->replaceScene(home_);
        step();
        return home_;
    }

    // An overlay on the home scene whose hand steps play the actions in turn.
    GuideLayer* playActions(std::initializer_list<std::string> actions, bool withHome = true) {
        // The step count comes from the list, and the steps are numbered from 1 by the increment
        // before each call, so their keys don't collide.
        testsupport::GuideFixture::Entries all{{"step_count", std::to_string(actions.size())}};
        int n = 0;
        for (const std::string& action : actions) {
            const Entries hand = handStep(++n, action);
            all.insert(hand.begin(), hand.end());
        }
        writeSteps("guideActs.xml", all);
        GuideLayer* layer = GuideLayer::Create();
        layer->showGuide("guideActs.xml");
        // Left out on request, to show what the actions do when the overlay knows no home scene.
        if (withHome) layer->setHome(home_);
        // 10004 puts the overlay above the dialogs its actions open, which the tests below find at
        // 10002.
        director->getRunningScene()->addChild(layer, 10004);
        step();
        return layer;
    }

    // The overlay goes after its last step; the test keeps it to look at.
    static void tapTarget(const engine::RefPtr<GuideLayer>& layer) { layer->clickTarget(); }

    // Finds the first direct child of the running scene that has the type, or null. Nodes deeper
    // in the tree are not seen.
    template <class T>
    T* dialogOnScene() const {
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) return node;
        return nullptr;
    }

    HomeScene* home_ = nullptr;
};

TEST_F(GuideActionTest, SwitchesTheHomePages) {
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_hero", "act_returnTown", "act_none"}));
    tapTarget(layer);
    EXPECT_EQ(home_->page(), HomeScene::rosterPage);
    EXPECT_NE(dynamic_cast<Hero*>(home_->pageLayer()), nullptr);
    tapTarget(layer);
    EXPECT_EQ(home_->page(), HomeScene::campaignPage);
    // act_none leaves the page as it is.
    tapTarget(layer);
    EXPECT_EQ(home_->page(), HomeScene::campaignPage);
}

TEST_F(GuideActionTest, WithoutAHomeSceneActionsDoNothing) {
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_hero", "act_battle1"}, false));
    // Hero 0 in this seat would be stored as 0, so starting from -1 makes a write by act_battle1
    // visible.
    gVar::array_list[0][0] = -1;
    tapTarget(layer);
    tapTarget(layer);
    EXPECT_EQ(home_->page(), HomeScene::inventoryPage);
    EXPECT_EQ(gVar::array_list[0][0], -1);
}

TEST_F(GuideActionTest, TheFirstBattleStepsHireAndLineUpThenTheLineUpTutorialFollows) {
    openStages(1);
    openHome(HomeScene::inventoryPage);
    // Seat 0 starts at -1, so the 0 found after the tap shows that hero 0 was put in.
    gVar::array_list[0] = {-1, 0, 0, 0, 0};
    const engine::RefPtr<GuideLayer> layer(playActions({"act_battle1"}));
    tapTarget(layer);
    step();
    EXPECT_EQ(home_->page(), HomeScene::lineUpPage);
    EXPECT_EQ(gVar::array_list[0][0], 0);
    // The line-up hook has its own overlay up; this one has ended.
    EXPECT_EQ(layer->getParent(), nullptr);
    GuideLayer* lineUp = dialogOnScene<GuideLayer>();
    ASSERT_NE(lineUp, nullptr);
    EXPECT_EQ(lineUp->file(), "guideStage1_battle.xml");
    EXPECT_EQ(gVar::gold, 600);

    auto* page = dynamic_cast<PageBattle*>(home_->pageLayer());
    ASSERT_NE(page, nullptr);
    // Waits at most 120 steps, so a page that never finishes loading fails the next assertion
    // instead of hanging the test.
    for (int i = 0; i < 120 && !page->isLoaded(); ++i) step();
    ASSERT_TRUE(page->isLoaded());
    // Cleared away so the overlay added next is the only one on the scene.
    lineUp->removeFromParent();
    const engine::RefPtr<GuideLayer> cards(playActions({"act_unlockgirl", "act_uparray1", "act_uparray2"}));
    tapTarget(cards);
    EXPECT_EQ(gVar::hero_unlock[1], gVar::heroOwned);
    // Hiring hero 1 costs 500: the 600 found above becomes 100.
    EXPECT_EQ(gVar::gold, 100);
    tapTarget(cards);
    tapTarget(cards);
    EXPECT_EQ(page->lineUpCount(), 2);
}

// Each of these stages takes more than one hero: the line-up's steps put in
// both owned ones before their last step points at the start button.
TEST_F(GuideActionTest, TheLaterLineUpStepsFillTheTeamBeforeTheFight) {
    gVar::unlockHero(1);
    for (int stages = 2; stages <= 4; ++stages) {
        openStages(stages);
        // curStage counts from 0, so with three stages open the newest one is 2. It is set before
        // the page for it is built.
        SD::curStage = stages - 1;
        ASSERT_GT(Stats_Missions::getItemAt(SD::curStage)->allies, 1);
        openHome(HomeScene::lineUpPage);
        auto* page = dynamic_cast<PageBattle*>(home_->pageLayer());
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 120 && !page->isLoaded(); ++i) step();
        ASSERT_TRUE(page->isLoaded());
        // This overlay was put up by opening the line-up page, not by playActions().
        const engine::RefPtr<GuideLayer> layer(dialogOnScene<GuideLayer>());
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->file(), "guideStage" + std::to_string(stages) + "_battle.xml");
        // Steps count from 1, so the loop halts on the last step without playing it. A step
        // without a head is a hand step and gets a tap on its target; one with a head is clicked
        // on once its text has been typed out.
        while (layer->currentStep() < layer->stepCount()) {
            if (!layer->getHead()) {
                layer->clickTarget();
                continue;
            }
            while (layer->isTyping()) step();
            layer->clickHead();
        }
        EXPECT_NE(layer->getTarget(), nullptr) << stages;
        EXPECT_EQ(page->lineUpCount(), 2) << stages;
    }
}

TEST_F(GuideActionTest, TheRosterStepsOpenTheGunDialogAndThePicker) {
    openHome(HomeScene::rosterPage);
    // Ample gold, so the upgrade can be paid for. The check further down asks only that the sum
    // fell, not by how much.
    gVar::gold = 100000;
    gVar::hero_level[0] = 30;
    // A second gun like hero 0's own, to pick.
    gVar::InsertGun(gVar::guns_id[static_cast<std::size_t>(gVar::hero_wp[0][0])], 0, 1);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_gun", "act_strlen", "act_replace", "act_bagSeleGun"}));
    tapTarget(layer);
    DialogWeapon* gun = layer->getGunDialog();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getParent(), director->getRunningScene());
    EXPECT_EQ(gun->getLocalZOrder(), 10002);
    step();
    // This tap plays act_strlen, which pays for an upgrade in the gun dialog that act_gun opened.
    tapTarget(layer);
    EXPECT_LT(gVar::gold, 100000) << "the upgrade was paid";
    tapTarget(layer);
    Bag* bag = layer->getBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getLocalZOrder(), 10002);
    EXPECT_TRUE(bag->isEquipMode());
    step(30);
    tapTarget(layer);
    step(30);
    EXPECT_EQ(gun->getParent(), nullptr) << "the pick closes the gun dialog";
}

TEST_F(GuideActionTest, GunDialogStepsNeedTheRosterAndAnOpenDialog) {
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(
        playActions({"act_gun", "act_replace", "act_strlen", "act_closeWp", "act_bagSeleGun"}));
    const int gold = gVar::gold;
    // One tap for each of the five actions: none may open a dialog or spend gold from the
    // inventory page.
    for (int i = 0; i < 5; ++i) tapTarget(layer);
    EXPECT_EQ(dialogOnScene<DialogWeapon>(), nullptr);
    EXPECT_EQ(layer->getBag(), nullptr) << "the inventory page is no picker";
    EXPECT_EQ(gVar::gold, gold);
}

TEST_F(GuideActionTest, ClosingTheGunDialogAndUsingItAfterwards) {
    openHome(HomeScene::rosterPage);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_gun", "act_closeWp", "act_strlen", "act_closeWp"}));
    tapTarget(layer);
    // Holding a reference keeps the dialog alive after it closes, so its parent can still be read.
    const engine::RefPtr<DialogWeapon> gun(layer->getGunDialog());
    tapTarget(layer);
    EXPECT_EQ(gun->getParent(), nullptr);
    const int gold = gVar::gold;
    // The last two taps play act_strlen and act_closeWp with the dialog already gone; they must do
    // nothing and cost nothing.
    tapTarget(layer);
    tapTarget(layer);
    EXPECT_EQ(gVar::gold, gold);
}

TEST_F(GuideActionTest, TheChatStepOpensTheChatBoard) {
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_chat", "act_none"}));
    tapTarget(layer);
    step();
    EXPECT_NE(dynamic_cast<ChatScene*>(director->getRunningScene()), nullptr);
}

TEST_F(GuideActionTest, TheDailyStepsOpenAcceptAndCloseThePanel) {
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(
        playActions({"act_clickDaily", "act_acceptDaily", "act_closeDaily", "act_none"}));
    tapTarget(layer);
    const engine::RefPtr<Daily> daily(layer->getDaily());
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->getParent(), director->getRunningScene());
    EXPECT_EQ(daily->getLocalZOrder(), 10002);
    step();
    tapTarget(layer);
    tapTarget(layer);
    EXPECT_EQ(daily->getParent(), nullptr);
    // Closing the panel for the first time sets entry 2 and saves it. Each entry takes two
    // characters on disk, so the first six cover entries 0 to 2.
    EXPECT_EQ(gVar::guide_story[2], 1);
    EXPECT_EQ(storedOnDisk("guide_story").substr(0, 6), "0|0|1|");
    // The tap ended with the overlay: it moved on no further.
    EXPECT_EQ(layer->getParent(), nullptr);
    // Still on step 3 of 4, so it was the close that ended the overlay and not the end of the
    // steps.
    EXPECT_EQ(layer->currentStep(), 3);
    step();
    auto* home = dynamic_cast<HomeScene*>(director->getRunningScene());
    ASSERT_NE(home, nullptr);
    // The close brought in a new home scene on the campaign page; the old one is compared by
    // address only.
    EXPECT_NE(home, home_);
    EXPECT_EQ(home->page(), HomeScene::campaignPage);
}

TEST_F(GuideActionTest, AfterTheFirstDailyClosingGoesOnWithTheSteps) {
    // With entry 2 already set, the same close leaves the scene and the overlay in place and moves
    // on to step 2.
    gVar::guide_story[2] = 1;
    openHome(HomeScene::inventoryPage);
    const engine::RefPtr<GuideLayer> layer(playActions({"act_closeDaily", "act_none"}));
    tapTarget(layer);
    EXPECT_EQ(layer->getParent(), director->getRunningScene());
    EXPECT_EQ(layer->currentStep(), 2);
    EXPECT_EQ(director->getRunningScene(), home_);
}

} // namespace
