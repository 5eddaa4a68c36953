#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "fighters/AI.h"

namespace testsupport {

// The HUD clock runs out on this tick of a match that is never paused.
constexpr int kClockTicks = Hud::matchSeconds * Hud::ticksPerClockSecond;

struct SideTotals {
    int blue = 0;
    int orange = 0;
};

// Each fighter's value summed on his side, the player's or the other.
template <class Value>
SideTotals sumSides(const Game& battle, Value value) {
    SideTotals sum;
    for (const AI* fighter : battle.units)
        (fighter->team == MatchSettings::playerTeam ? sum.blue : sum.orange) += value(*fighter);
    return sum;
}

inline SideTotals sideTotals(const Game& battle) {
    return sumSides(battle, [](const AI& fighter) { return fighter.matchScore; });
}

inline SideTotals sideSizes(const Game& battle) {
    return sumSides(battle, [](const AI&) { return 1; });
}

// Team 1 wins by reaching the limit first or, on time, by being ahead; the
// bar shows both totals capped at the limit.
inline void expectTeamResult(const Game& battle) {
    ASSERT_TRUE(battle.ended);
    const SideTotals sum = sideTotals(battle);
    const int limit = MatchSettings::useScore;
    if (sum.blue >= limit) {
        EXPECT_TRUE(battle.hud->won);
    } else if (sum.orange >= limit) {
        EXPECT_FALSE(battle.hud->won);
    } else {
        EXPECT_EQ(battle.tick, kClockTicks);
        EXPECT_EQ(battle.hud->won, sum.blue > sum.orange);
    }
    EXPECT_EQ(battle.hud->leftScore, std::min(sum.blue, limit));
    EXPECT_EQ(battle.hud->rightScore, std::min(sum.orange, limit));
}

// The first fighter at the limit, in the battle's order, wins for the
// player when it is his; on time the player must be ahead of everybody.
inline void expectFreeForAllResult(const Game& battle) {
    ASSERT_TRUE(battle.ended);
    const int limit = MatchSettings::useScore;
    const AI* player = battle.player;
    int best = 0;
    for (const AI* fighter : battle.units)
        if (fighter != player) best = std::max(best, fighter->matchScore);
    const auto leader = std::find_if(battle.units.begin(), battle.units.end(),
                                     [limit](const AI* f) { return f->matchScore >= limit; });
    if (leader != battle.units.end()) {
        EXPECT_EQ((*leader)->matchScore, limit);
        EXPECT_EQ(battle.hud->won, (*leader)->playerControlled);
    } else {
        EXPECT_EQ(battle.tick, kClockTicks);
        EXPECT_EQ(battle.hud->won, player->matchScore > best);
    }
    EXPECT_EQ(battle.hud->leftScore, player->matchScore);
    EXPECT_EQ(battle.hud->rightScore, best);
}

// The end by the mode's rule, at the limit or on time.
inline void expectResultOfTheMode(const Game& battle) {
    if (MatchSettings::useTeams)
        expectTeamResult(battle);
    else
        expectFreeForAllResult(battle);
}

} // namespace testsupport
