#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LoadedBattleFixture.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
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
class HeadlessBattleTest : public testsupport::LoadedBattleFixture {
protected:
    void SetUp() override {
        LoadedBattleFixture::SetUp();
        ASSERT_NE(useStage([](const Stats_Missions& row) { return row.map == "construction"; }), nullptr);
        setScoreLimit(kFarScore);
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
