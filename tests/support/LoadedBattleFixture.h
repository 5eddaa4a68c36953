#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/FightLoadingTestAssets.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Missions.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "fighters/UnitMC.h"

namespace testsupport {

// A campaign stage on a generated map, loaded and started the way a battle
// starts: the player's first hero alone on his side against the stage's
// own opponents, at difficulty 1 with every stage open.
class LoadedBattleFixture : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        // The entry scene loads the fighters' skeletons before any battle.
        UnitMC::loadAssets();
        gVar::InitFirstGameData();
        gVar::stages.fill(0);
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
        SD::curDiff = 1;
        BattleAssets::use(&assets);
    }

    void TearDown() override {
        FightLoading::freeBattle();
        BattleAssets::use(nullptr);
        MatchSettings::useBots.clear();
        MatchSettings::useScore = 0;
        if (stage_) stage_->score = savedScore_;
        PlayerStateFixture::TearDown();
    }

    // The first campaign stage the row test picks becomes the current one;
    // null when none does.
    Stats_Missions* useStage(const std::function<bool(const Stats_Missions&)>& picks) {
        for (const auto& row : Stats_Missions::itemAr) {
            if (row->index == Stats_Missions::arenaStage || !picks(*row)) continue;
            stage_ = row.get();
            savedScore_ = stage_->score;
            SD::curStage = stage_->index;
            gVar::array_list[static_cast<std::size_t>(SD::curStage)] = {-1, 0, 0, 0, 0};
            return stage_;
        }
        return nullptr;
    }

    // The stage's score limit until the test ends.
    void setScoreLimit(int limit) { stage_->score = limit; }

    Game* runningBattle() const {
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (auto* battle = dynamic_cast<Game*>(child)) return battle;
        return nullptr;
    }

    // The battle after the start banner has started its tick.
    Game* startedBattle() {
        director->replaceScene(FightLoading::create(true));
        for (int frame = 0; frame < 3 * 60 && !runningBattle(); ++frame) step();
        Game* battle = runningBattle();
        if (!battle) return nullptr;
        for (int frame = 0; frame < 10 * 60 && battle->tick == 0; ++frame) step();
        return battle->tick > 0 ? battle : nullptr;
    }

    // Frames until `done`, at most `seconds` of them.
    template <class Done>
    bool stepUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Frames until the battle's next tick; at most a second of them.
    void stepOneTick(const Game& battle) {
        const int before = battle.tick;
        for (int frame = 0; frame < 60 && battle.tick == before; ++frame) step();
    }

    Stats_Missions* stage_ = nullptr;
    // The battle's asset calls, passed on to the engine's caches.
    RecordingAssets assets{true};

private:
    int savedScore_ = 0;
};

} // namespace testsupport
