#pragma once

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "core/gVar.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace testsupport {

// A battle layer (only the engine layer's own init) with an arena for the
// map row `map`; the match set-up, the screen-shake setting, the open stages
// and the registries are put back afterwards.
class ArenaFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedMap_ = MatchSettings::useMap;
        savedMode_ = MatchSettings::useMode;
        savedConf_ = gVar::game_conf;
        savedStages_ = gVar::stages;
        gVar::stages.fill(-1);
        map.key = map.assetName = "fixture";
        MatchSettings::useMap = &map;
        MatchSettings::useMode = "tdm";
    }

    void TearDown() override {
        arenaHold_.reset();
        game_.reset();
        FightLoading::clearRegistries();
        FightLoading::pGuideImage1.reset();
        MatchSettings::useMap = savedMap_;
        MatchSettings::useMode = savedMode_;
        gVar::game_conf = savedConf_;
        gVar::stages = savedStages_;
        EngineFixture::TearDown();
    }

    Game* makeGame() {
        auto* layer = new Game();
        layer->engine::Layer::init();
        game_ = layer;
        layer->release();
        return layer;
    }

    // The arena of the current map row, kept until the test ends.
    Arena* makeArena() {
        Game* layer = game_ ? game_.get() : makeGame();
        Arena* arena = Arena::Create(layer);
        layer->arena = arena;
        arenaHold_ = arena;
        return arena;
    }

    static void openStages(int count) {
        gVar::stages.fill(-1);
        for (int i = 0; i < count; ++i) gVar::stages[static_cast<std::size_t>(i)] = 0;
    }

    TMap map;

private:
    engine::RefPtr<Game> game_;
    engine::RefPtr<Arena> arenaHold_;
    TMap* savedMap_ = nullptr;
    std::string savedMode_;
    decltype(gVar::game_conf) savedConf_{};
    decltype(gVar::stages) savedStages_{};
};

} // namespace testsupport
