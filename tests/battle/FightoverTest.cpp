/*
 * Plays battles to their end and checks what follows on the scene: a banner, then a result screen
 * or dialog. The tests enter a battle through the fixture, call endGame and step time to just
 * before and just after the expected change. The helpers count scene children by type and z-order,
 * and count sounds in the recorded audio calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/MatchSettings.h"
#include "battle/fightover.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "frontend/shell/result.h"
#include "frontend/toolkit/DialogPKResult.h"

namespace {

class FightoverTest : public testsupport::HudFixture {
protected:
    // Opens three stages, entries 0 to 2, and leaves the rest at -1. With user_id at 0 a test that
    // wants a signed-in player has to set its own id before entering the battle.
    void SetUp() override {
        HudFixture::SetUp();
        gVar::stages.fill(-1);
        for (int i = 0; i < 3; ++i) gVar::stages[static_cast<std::size_t>(i)] = 0;
        gVar::user_id = 0;
    }

    // Looks at direct children only, and a node of the right type at another z-order is not
    // counted, so a count of 1 proves both the type and the layer.
    template <class T>
    int onScene(int zOrder) const {
        int count = 0;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<T*>(child) && child->getLocalZOrder() == zOrder) ++count;
        return count;
    }

    static engine::ui::Button* quitButton(const fightover& banner) {
        for (engine::Node* child : banner.getChildren())
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) return button;
        return nullptr;
    }

    int uiSounds(const std::string& name) const {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == "sound/UI/" + name + ".mp3") ++count;
        return count;
    }
};

TEST_F(FightoverTest, AWonCampaignBattleReportsItsStepOnceAndOpensTheResultScreenAfterFourSeconds) {
    gVar::user_id = 77;
    enterBattle();
    game->endGame(true);
    ASSERT_EQ(onScene<fightover>(ZOrder::kDialog), 1);
    EXPECT_EQ(uiSounds("win"), 1);
    EXPECT_EQ(fightover::reportStep(3), 17);
    stepSeconds(3.9f);
    EXPECT_EQ(onScene<result>(ZOrder::kStatusDialog), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(onScene<result>(ZOrder::kStatusDialog), 1);
    EXPECT_EQ(onScene<fightover>(ZOrder::kDialog), 0);
}

// The steps are not evenly spaced (6, 12, 17, 22), so they can't be computed from the count. Zero
// stages and five or more give 0.
TEST(FightoverReport, StepsForTheFirstFourOpenStagesOnly) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 6}, {2, 12}, {3, 17}, {4, 22}, {5, 0}, {60, 0}};
    for (const auto& [stages, step] : cases) EXPECT_EQ(fightover::reportStep(stages), step) << stages;
}

TEST_F(FightoverTest, ALostCampaignBattleWaitsOnItsQuitButton) {
    enterBattle();
    game->endGame(false);
    EXPECT_EQ(uiSounds("lost"), 1);
    // Ten seconds is well past the four after which a won battle moves on, so the banner still
    // being there shows that a loss has no timer.
    stepSeconds(10);
    ASSERT_EQ(onScene<fightover>(ZOrder::kDialog), 1);
    EXPECT_EQ(onScene<result>(ZOrder::kStatusDialog), 0);
    fightover* banner = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<fightover*>(child)) banner = found;
    engine::ui::Button* quit = quitButton(*banner);
    ASSERT_NE(quit, nullptr);
    EXPECT_FLOAT_EQ(quit->getPositionX(), 427);
    EXPECT_FLOAT_EQ(quit->getPositionY(), 45);
    ASSERT_TRUE(engine::InputInjector::shared().tapNode(quit));
    EXPECT_EQ(onScene<result>(ZOrder::kStatusDialog), 1);
    EXPECT_EQ(onScene<fightover>(ZOrder::kDialog), 0);
}

// The two waits, 1.4 and then 1.6 seconds in total, straddle the 1.5 second delay. The game is
// removed after each round so that the second battle starts without the first.
TEST_F(FightoverTest, AnArenaFightOpensTheArenaResultDialogAfterOneAndAHalfSecondsWonOrLost) {
    MatchSettings::matchType = MatchSettings::arenaMatch;
    for (bool won : {true, false}) {
        enterBattle();
        game->endGame(won);
        stepSeconds(1.4f);
        EXPECT_EQ(onScene<DialogPKResult>(ZOrder::kDialog), 0);
        stepSeconds(0.2f);
        ASSERT_EQ(onScene<DialogPKResult>(ZOrder::kDialog), 1) << won;
        EXPECT_EQ(onScene<fightover>(ZOrder::kDialog), 0);
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<DialogPKResult*>(child)) {
                EXPECT_EQ(dialog->win, won);
                dialog->removeFromParent();
            }
        game->removeFromParent();
    }
}

// The tap lands near the window's left edge, away from any button, and has to reach the counter
// underneath exactly once.
TEST_F(FightoverTest, TheBannerTakesNoTouchesOfItsOwn) {
    enterBattle();
    game->endGame(true);
    step();
    int* below = addTouchCounter();
    engine::InputInjector::shared().tapWorld({5, 470});
    EXPECT_EQ(*below, 1);
}

} // namespace
