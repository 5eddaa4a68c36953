/*
 * Plays one won campaign stage through the screens a player sees and compares the progress in
 * memory with what was stored on disk. Taps go in through the input injector, and stepUntil runs
 * the game until the next screen is there or its limit is reached, so the steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoadedBattleFixture.h"
#include "content/GunInfo.h"
#include "content/UnitInfo.h"
#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/HomeTopBar.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/PageMission.h"
#include "frontend/shell/result.h"
#include "frontend/toolkit/DialogResource.h"

namespace {

// From the home scene's campaign map through the line-up into a battle on a
// generated map, its end, the result screen and back home.
class CampaignRoundTripTest : public testsupport::LoadedBattleFixture {
protected:
    // Looks at direct children of the running scene and returns null while there is none of the
    // type, which lets it serve as a waiting condition.
    template <class T>
    T* onRunningScene() const {
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) return node;
        return nullptr;
    }

    // The step runs even after a failed tap and gives the game a frame to react.
    bool tap(const engine::Node* node) {
        const bool tapped = node && engine::InputInjector::shared().tapNode(node);
        step();
        return tapped;
    }

    // 0 marks an open stage, -1 a closed one; a won stage is stored as 1.
    static void openStagesUpTo(int stage) {
        for (int i = 0; i < gVar::stageCount; ++i) gVar::stages[static_cast<std::size_t>(i)] = i <= stage ? 0 : -1;
    }
};

TEST_F(CampaignRoundTripTest, AWonStageFromTheMapOpensTheNextAndSavesTheRewards) {
    // The next row must exist too, since winning has to open it.
    const Stats_Missions* row = useStage([](const Stats_Missions& r) {
        const Stats_Missions* next = Stats_Missions::getItemAt(r.index + 1);
        return r.index >= 2 && r.title.empty() && r.map == "construction" && next && next->title.empty();
    });
    ASSERT_NE(row, nullptr);
    const int stage = row->index;
    openStagesUpTo(stage);
    gVar::unlockHero(1);

    auto* home = HomeScene::Create(HomeScene::campaignPage);
    director->replaceScene(home);
    step(2);
    ASSERT_NE(dynamic_cast<PageMission*>(home->pageLayer()), nullptr);
    EXPECT_EQ(SD::curStage, stage);

    ASSERT_TRUE(tap(home->bottomBar()->startButton()));
    auto* lineUp = dynamic_cast<PageBattle*>(home->pageLayer());
    ASSERT_NE(lineUp, nullptr);
    ASSERT_TRUE(stepUntil([lineUp] { return lineUp->isLoaded(); }, 1));
    if (PageBattle::heroLimit() > 1) lineUp->click(1); // the second owned hero's card
    ASSERT_TRUE(tap(lineUp->getChildByName("startFight")));

    ASSERT_TRUE(stepUntil([this] { return runningBattle() && runningBattle()->tick > 0; }, 15));
    const int goldBefore = gVar::gold;
    // Rewards are written straight into the hero before the battle ends, as the result screen pays
    // them out.
    gVar::heroes[0]->matchGold = 120;
    gVar::heroes[0]->matchExp = 30;
    runningBattle()->endGame(true);

    ASSERT_TRUE(stepUntil([this] { return onRunningScene<result>() != nullptr; }, 6));
    result* screen = onRunningScene<result>();
    ASSERT_TRUE(stepUntil([screen] { return screen->phase() == result::phaseDone; }, 10));
    // This dialog may or may not appear; it is taken first so that the continue button can be
    // tapped.
    if (auto* dialog = onRunningScene<DialogResource>()) dialog->take();
    step();
    ASSERT_TRUE(tap(screen->continueButton()));

    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<HomeScene*>(director->getRunningScene()) != nullptr; }, 5));
    step(2);
    // Stages count from 0, so with stage + 1 open there are stage + 2.
    EXPECT_EQ(gVar::getStageSize(), stage + 2);
    EXPECT_EQ(SD::curStage, stage + 1); // the map selects the newly opened stage
    EXPECT_GE(gVar::gold, goldBefore + 120);
    EXPECT_EQ(storedOnDisk("gold"), std::to_string(gVar::gold));
    std::string stages;
    // For stage 2 this builds "0|0|1|0|-1|". The rfind at position 0 compares just this beginning
    // of the stored list.
    for (int i = 0; i < stage + 3; ++i) stages += i == stage ? "1|" : i <= stage + 1 ? "0|" : "-1|";
    EXPECT_EQ(storedOnDisk("stages").rfind(stages, 0), 0u) << storedOnDisk("stages");
    EXPECT_EQ(storedOnDisk("hero_exp"), testsupport::PlayerStateFixture::listText(
                                            {gVar::hero_exp.begin(), gVar::hero_exp.end()}));
}

} // namespace
