#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "engine/AudioEngine.h"
#include "engine/RecordingAudioBackend.h"
#include "fighters/AI.h"
#include "fighters/Status.h"

namespace testsupport {

// A started battle on the generated "construction" map, entered on an
// 854 x 480 window but not ticking: the tests drive the HUD themselves.
class HudFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        audio = engine::AudioEngine::getInstance()->recording();
    }

    void enterBattle(const std::vector<int>& teams = {1, 1, 2, 2}) {
        setFighters(teams);
        game = Game::create();
        game->startGame();
        scene->addChild(game);
        ASSERT_NE(game->hud, nullptr);
        hud = game->hud;
        player = game->player;
        player->status->spawnGuard = 0;
    }

    // Runs the HUD's own tick n times.
    void hudTicks(int n) const {
        for (int i = 0; i < n; ++i) hud->EnterFrame();
    }

    Game* game = nullptr;
    Hud* hud = nullptr;
    AI* player = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

} // namespace testsupport
