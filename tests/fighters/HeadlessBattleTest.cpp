#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/FightLoading.h"
#include "battle/FightLoadingTestAssets.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "fighters/AI.h"

namespace {

constexpr int kTicks = 3000;
// Far beyond what a battle without shots scores: the rules never end it.
constexpr int kFarScore = 100000;

// The player's input: `key` pressed at the phase's start, released at its end.
struct KeyPhase {
    int key;
    int ticks;
};

const std::vector<KeyPhase> kPlayerInput = {
    {AI::kRight, 500}, {AI::kJump, 10}, {AI::kRight, 300}, {AI::kLeft, 700},
    {AI::kJump, 10},   {AI::kLeft, 300}, {AI::kCrouch, 150}, {AI::kRight, 400},
};

// A campaign stage on the generated "construction" map, loaded the way a
// battle starts, played for kTicks ticks with the stage's own fighters.
class HeadlessBattleTest : public testsupport::PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        useGeneratedAssets();
        gVar::InitFirstGameData();
        gVar::stages.fill(0);
        MatchSettings::matchType = MatchSettings::campaignMatch;
        MatchSettings::campaign = false;
        stage_ = stageOn("construction");
        ASSERT_NE(stage_, nullptr);
        savedScore_ = stage_->score;
        stage_->score = kFarScore;
        SD::curStage = stage_->index;
        SD::curDiff = 1;
        gVar::array_list[static_cast<std::size_t>(SD::curStage)] = {-1, 0, 0, 0, 0};
        BattleAssets::use(&assets_);
    }

    void TearDown() override {
        FightLoading::freeBattle();
        BattleAssets::use(nullptr);
        MatchSettings::useBots.clear();
        MatchSettings::useScore = 0;
        if (stage_) stage_->score = savedScore_;
        PlayerStateFixture::TearDown();
    }

    static Stats_Missions* stageOn(const std::string& map) {
        for (const auto& row : Stats_Missions::itemAr)
            if (row->map == map && row->index != Stats_Missions::arenaStage) return row.get();
        return nullptr;
    }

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

    // Frames until the battle's next tick; at most a second of them.
    void stepOneTick(const Game& battle) {
        const int before = battle.tick;
        for (int frame = 0; frame < 60 && battle.tick == before; ++frame) step();
    }

    // Where a living fighter may end a tick: inside the map, its feet on
    // no solid pixel.
    static void expectOnTheFloors(const AI& fighter, const TMap& map, int tick) {
        const float x = fighter.getPositionX();
        const float y = fighter.getPositionY();
        EXPECT_TRUE(x >= 0 && x < static_cast<float>(map.mapWidth) && y >= 0 && y < static_cast<float>(map.mapHeight))
            << fighter.info->name << " left the map at (" << x << ", " << y << ") on tick " << tick;
        EXPECT_FALSE(fighter.movement->hitTest(0, 0))
            << fighter.info->name << " inside terrain at (" << x << ", " << y << ") on tick " << tick;
    }

    Stats_Missions* stage_ = nullptr;
    int savedScore_ = 0;
    testsupport::RecordingAssets assets_{true};
};

TEST_F(HeadlessBattleTest, EveryFighterStaysOnTheMapsFloorsWhileThePlayerWalksJumpsAndCrouches) {
    Game* battle = startedBattle();
    ASSERT_NE(battle, nullptr) << "the battle never started its tick";
    ASSERT_NE(MatchSettings::useMap, nullptr);
    const TMap& map = *MatchSettings::useMap;
    ASSERT_EQ(battle->units.size(), MatchSettings::useBots.size());
    ASSERT_GE(battle->units.size(), 2U);
    AI* player = battle->player;
    ASSERT_NE(player, nullptr);
    for (const AI* fighter : battle->units) EXPECT_FALSE(fighter->isDead()) << fighter->info->name << " not spawned";

    const float startX = player->getPositionX();
    float leftmost = startX;
    float rightmost = startX;
    auto phase = kPlayerInput.begin();
    int phaseTicks = 0;
    const int first = battle->tick;
    while (battle->tick < first + kTicks) {
        if (phase != kPlayerInput.end() && phaseTicks == 0) player->KeyDown(phase->key);
        stepOneTick(*battle);
        ASSERT_FALSE(battle->ended) << "the match rules ended the battle on tick " << battle->tick;
        for (const AI* fighter : battle->units)
            if (!fighter->isDead()) expectOnTheFloors(*fighter, map, battle->tick);
        if (HasFailure()) return;
        leftmost = std::min(leftmost, player->getPositionX());
        rightmost = std::max(rightmost, player->getPositionX());
        if (phase != kPlayerInput.end() && ++phaseTicks == phase->ticks) {
            player->KeyUp(phase->key);
            ++phase;
            phaseTicks = 0;
        }
    }
    EXPECT_EQ(battle->tick, first + kTicks);
    // The keys moved the player both ways.
    EXPECT_GT(rightmost - startX, 20);
    EXPECT_GT(rightmost - leftmost, 40);
}

} // namespace
