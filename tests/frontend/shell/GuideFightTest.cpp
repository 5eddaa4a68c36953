/*
 * Checks when GuideCheck::RunFight lays a tutorial over a battle and what that does to the battle.
 * The overlay appears and pauses the game when the stage being played is the newest open one,
 * while an older stage plays on untouched. Skipping the tutorial or working through its last step
 * takes the overlay off the scene and unpauses the game. The tests open some stages, run the check
 * directly or wait for the battle to do so, then look for the overlay on the scene.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/InputInjector.h"
#include "frontend/shell/GuideCheck.h"
#include "frontend/shell/GuideLayer.h"

namespace {

class GuideFightTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GuideLayer::is_showing = false;
        MatchSettings::campaign = false;
        setFighters({1, 2});
        game = Game::create();
        scene->addChild(game);
    }

    void TearDown() override {
        GuideLayer::is_showing = false;
        BattleFixture::TearDown();
    }

    // The first count stages become 0 and the rest -1. curStage counts from zero, so openStages(7,
    // 6) plays the newest stage, whose tutorial is guideBattle7.xml.
    static void openStages(int count, int curStage) {
        for (int i = 0; i < gVar::stageCount; ++i) gVar::stages[static_cast<std::size_t>(i)] = i < count ? 0 : -1;
        SD::curStage = curStage;
    }

    GuideLayer* overlay() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<GuideLayer*>(child)) return layer;
        return nullptr;
    }

    Game* game = nullptr;
};

TEST_F(GuideFightTest, TheNewestStagePausesTheBattleUnderItsTutorial) {
    openStages(7, 6);
    GuideCheck::RunFight(game);
    GuideLayer* layer = overlay();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->file(), "guideBattle7.xml");
    EXPECT_EQ(layer->getLocalZOrder(), 10004);
    EXPECT_TRUE(game->paused);
}

TEST_F(GuideFightTest, AnOlderStageShowsNothingAndKeepsTheBattleRunning) {
    openStages(7, 5);
    GuideCheck::RunFight(game);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(game->paused);
}

TEST_F(GuideFightTest, SkippingUnpausesTheBattle) {
    openStages(8, 7);
    GuideCheck::RunFight(game);
    // The reference keeps the layer alive once it has left the scene, so getParent can still be
    // asked.
    const engine::RefPtr<GuideLayer> layer(overlay());
    ASSERT_TRUE(layer);
    layer->skip();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(game->paused);
}

TEST_F(GuideFightTest, TheLastStepUnpausesTheBattle) {
    openStages(7, 6);
    GuideCheck::RunFight(game);
    const engine::RefPtr<GuideLayer> layer(overlay());
    ASSERT_TRUE(layer);
    for (int n = 1; n <= layer->stepCount(); ++n) {
        // Gives a head's text time to type out, since a head tapped during typing does not
        // advance.
        step(120);
        EXPECT_TRUE(game->paused);
        if (layer->getHead()) layer->clickHead();
        else layer->clickTarget();
    }
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(game->paused);
}

TEST_F(GuideFightTest, TheBattleRunsItsHookASecondAfterItEnters) {
    openStages(8, 7);
    stepSeconds(1.2f);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->file(), "guideBattle8.xml");
    EXPECT_TRUE(game->paused);
}

} // namespace
