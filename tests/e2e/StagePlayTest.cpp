#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "HeadlessGame.h"
#include "MatchChecks.h"
#include "Matches.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "fighters/AI.h"

namespace {

constexpr long kSeed = 19;
// Each shot, effect and particle ends within its own few seconds, so the
// lists stay well below these at every tick; the busiest stages of seed 19
// peak near 35 shots, 480 effects and 230 particles.
constexpr std::size_t kMostShots = 200;
constexpr std::size_t kMostEffects = 1000;
constexpr std::size_t kMostParticles = 1000;

struct Peaks {
    std::size_t shots = 0;
    std::size_t effects = 0;
    std::size_t particles = 0;

    void measure(const Game& battle) {
        shots = std::max(shots, battle.bullets.size());
        effects = std::max(effects, battle.effects.size());
        particles = std::max(particles, battle.particles.size());
    }
};

// Each mission row, played headless from its start as `game-host --battle`
// plays it: the player's fighter stands, the bots fight it out.
class StagePlayTest : public ::testing::TestWithParam<int> {};

TEST_P(StagePlayTest, PlaysToTheEndByTheRuleOfItsMode) {
    e2e::HeadlessGame game;
    ASSERT_TRUE(game.booted());
    Game* battle = game.startBattle({GetParam(), 1, Stats_Missions::arenaStage}, kSeed);
    ASSERT_NE(battle, nullptr);
    ASSERT_GE(battle->units.size(), 2u);
    EXPECT_EQ(battle->units.size(), MatchSettings::useBots.size());
    Peaks peaks;
    ASSERT_TRUE(e2e::playToEnd(*battle, [&peaks](const Game& running) { peaks.measure(running); }))
        << "no tick after " << battle->tick;
    ASSERT_TRUE(battle->ended) << MatchSettings::useMode << " still running at tick " << battle->tick;
    testsupport::expectResultOfTheMode(*battle);
    for (const AI* fighter : battle->units) EXPECT_FALSE(fighter->firstSpawn) << fighter->info->name;
    EXPECT_LT(peaks.shots, kMostShots);
    EXPECT_LT(peaks.effects, kMostEffects);
    EXPECT_LT(peaks.particles, kMostParticles);
}

INSTANTIATE_TEST_SUITE_P(Rows, StagePlayTest, ::testing::Range(0, Stats_Missions::arenaStage + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

} // namespace
