/*
 * These tests open the pause layer through the HUD's pause button during a battle and check what
 * its controls do. The layer shares its state with the rest of the game: the game's paused flag,
 * the stored option flags, the name of the playing music and the flag that says a key layer is
 * showing. SetUp therefore fixes the options first, then enters the battle and unpauses it,
 * because the button opens the layer only over a running battle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle/FightLoading.h"
#include "battle/Pause.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/InputInjector.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

class PauseTest : public testsupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The flags are global and outlive a test, so each test sets them again.
        for (int& flag : gVar::game_conf) flag = 1;
        enterBattle();
        game->paused = false;
    }

    // The HUD's pause button: pauses and opens the layer on the scene.
    Pause* openPause() {
        hud->pauseAction();
        Pause* layer = pauseOnScene();
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    // Null means that no layer is open. Each call also checks the layer's depth and that there is
    // only one.
    Pause* pauseOnScene() const {
        Pause* found = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Pause*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), 10001);
                EXPECT_EQ(found, nullptr) << "a second pause layer";
                found = layer;
            }
        return found;
    }

    static void press(engine::Node* button) { ASSERT_TRUE(engine::InputInjector::shared().tapNode(button)); }

    // Lists the tracks started since the calls were last cleared, in order.
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> tracks;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayMusic) tracks.push_back(call.path);
        return tracks;
    }
};

TEST_F(PauseTest, ThePauseButtonPausesTheBattleAndOpensOneLayer) {
    Pause* layer = openPause();
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(KeyLayer::showing);
    // A second press neither resumes the battle nor stacks another layer.
    hud->pauseAction();
    EXPECT_EQ(pauseOnScene(), layer);
    EXPECT_TRUE(game->paused);
}

TEST_F(PauseTest, TogglesOpenOnTheirStoredFlagsFlipSaveAndTheMusicOneActsAtOnce) {
    // Set before opening, because the layer reads the flags when it opens.
    gVar::game_conf[2] = 0;
    Pause* layer = openPause();
    // A state is the reverse of its flag: 0 stands for an option that is on.
    EXPECT_EQ(layer->states, (std::array<int, Pause::toggleCount>{0, 0, 1, 0, 0}));
    for (int i = 0; i < Pause::toggleCount; ++i) EXPECT_EQ(layer->toggles[i]->getName(), std::to_string(i));

    layer->togglePauseOption(layer->toggles[2]);
    EXPECT_EQ(layer->states[2], 0);
    EXPECT_EQ(gVar::game_conf[2], 1);
    layer->togglePauseOption(layer->toggles[3]);
    EXPECT_EQ(layer->states[3], 1);
    // Written to disk at once, with flag 3 now off and flag 2 back on.
    EXPECT_EQ(storedOnDisk("game_conf"), "1|1|1|0|1|");

    audio->clearCalls();
    layer->togglePauseOption(layer->toggles[1]);
    EXPECT_EQ(gVar::game_conf[1], 0);
    bool stopped = false;
    for (const engine::AudioCall& call : audio->calls())
        stopped = stopped || call.kind == engine::AudioCallKind::StopMusic;
    EXPECT_TRUE(stopped);
    // With the music off the arrow plays nothing but still moves the choice, so switching the
    // music on again starts the newly chosen track.
    layer->nextMusicTrack();
    EXPECT_TRUE(musicPlayed().empty());
    layer->togglePauseOption(layer->toggles[1]);
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sound/M_CuanYunStore.mp3"});
}

TEST_F(PauseTest, TheMusicArrowsStartFromTheFirstTrackAndWrapAround) {
    Pause* layer = openPause();
    // The label names the track now playing, while the arrows count from the first entry,
    // M_Action. Next therefore leads to M_CuanYunStore, and two steps back pass M_Action and wrap
    // to the last one, M_Speed.
    EXPECT_EQ(layer->musicLabel->getString(), "M_Rage");
    layer->nextMusicTrack();
    EXPECT_EQ(SH::playingMusic, "M_CuanYunStore");
    EXPECT_EQ(layer->musicLabel->getString(), "M_CuanYunStore");
    layer->prevMusicTrack();
    layer->prevMusicTrack();
    EXPECT_EQ(SH::playingMusic, "M_Speed");
    layer->nextMusicTrack();
    EXPECT_EQ(SH::playingMusic, "M_Action");
    EXPECT_EQ(Pause::getValue(0), 1);
    EXPECT_EQ(Pause::getValue(1), 0);
    // A flag need not be exactly 1 to count as on: 7 gives 0 as well.
    EXPECT_EQ(Pause::getValue(7), 0);
}

TEST_F(PauseTest, ResumeUnpausesAndClosesAndTheBackKeyWorksAgain) {
    Pause* layer = openPause();
    layer->resumeBattle();
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(pauseOnScene(), nullptr);
    EXPECT_FALSE(KeyLayer::showing);
}

TEST_F(PauseTest, QuitLeavesThePausedBattleThroughTheUnloader) {
    Pause* layer = openPause();
    layer->quitBattle();
    EXPECT_TRUE(game->leaving);
    EXPECT_TRUE(game->paused);
    // The scene changes only on the next step; until then the battle is marked as leaving and
    // stays paused.
    step();
    EXPECT_NE(dynamic_cast<FightLoading*>(director->getRunningScene()), nullptr);
}

TEST_F(PauseTest, TouchesOutsideItsButtonsStopAtTheLayer) {
    openPause();
    step();
    int* below = addTouchCounter();
    // The tap misses the layer's buttons, yet the counter underneath must not see it.
    engine::InputInjector::shared().tapWorld({5, 470});
    EXPECT_EQ(*below, 0);
}

TEST_F(PauseTest, AfterTheMatchHasEndedThePauseButtonDoesNothing) {
    game->endGame(true);
    hud->pauseAction();
    EXPECT_EQ(pauseOnScene(), nullptr);
    EXPECT_FALSE(KeyLayer::showing);
}

TEST_F(PauseTest, UnderAnotherPauseThePauseButtonDoesNotResumeTheBattle) {
    // Paused without a layer means that something else holds the battle, so the button must leave
    // the flag alone.
    game->paused = true;
    hud->pauseAction();
    EXPECT_TRUE(game->paused);
    EXPECT_EQ(pauseOnScene(), nullptr);
}

} // namespace
