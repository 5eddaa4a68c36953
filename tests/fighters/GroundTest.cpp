/*
 * Checks what the colour of the ground does to a fighter standing on it. A table pairs colours
 * with the state expected afterwards, and stepOn builds a new battle on one colour, gives a fresh
 * fighter known timers and runs specialPlace once. The table test does this twice per row: with
 * the match stopped for modifiers, timers and death, then with it running for the jump. Further
 * tests cover a launch pad under a rising fighter, hazards that depend on the map key, and the
 * laser floor, which burns a player on the fifth tick when a second fighter is present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "fighters/Movement.h"
#include "fighters/Status.h"
#include "fighters/Unit.h"

namespace {

using engine::Color4B;

// What one tick's ground step leaves on a fighter that arrived with
// airTicks 5, vy 0 and running fire 10, acid 10, chill 5 and marked 5.
struct Ground {
    // The helpers below and the bare rows of the table fill these fields by position. A field
    // inserted or moved in the middle can shift their values and still compile, so a new one
    // belongs at the end, with a default.
    Color4B colour;
    bool airTicksCleared = false;
    float jumpMod = 1;
    float gravityMod = 1;
    float speedMod = 1;
    float frictionMod = 1;
    float conveyorX = 0;
    // Upward speed is negative: launchPad stores a push of 1.1 as -1.1.
    float vy = 0;
    // A jump starts while the match runs.
    bool jumps = false;
    // Water clears fire and acid, 10 to 0, and adds one to chill and marked, 5 to 6.
    bool water = false;
    bool kills = false;
};

Ground plain(Color4B c) { return {c}; }
Ground jumpFloor(Color4B c, float jump) { return {c, false, jump, 1, 1, 1, 0, 0, true}; }
// The list stops before jumps, so these rows expect no jump even while the match runs, unlike
// those of jumpFloor and launchPad.
Ground floaty(Color4B c, float jump, float gravity) { return {c, true, jump, gravity}; }
Ground conveyor(Color4B c, float speed) { return {c, false, 1, 1, 1, 1, speed}; }
Ground launchPad(Color4B c, float push) { return {c, true, 0.3f, 1, 1, 1, 0, -push, true}; }
Ground hazard(Color4B c) { return {c, false, 1, 1, 1, 1, 0, 0, false, false, true}; }

const std::vector<Ground>& groundTable() {
    static const std::vector<Ground> rows = {
        {{51, 204, 153, 255}, true},
        {{50, 203, 153, 255}, true},
        launchPad({255, 102, 153, 255}, 1.1f),
        launchPad({255, 102, 102, 255}, 0.7f),
        conveyor({153, 153, 102, 255}, 2),
        jumpFloor({0, 102, 255, 255}, 1.0f),
        jumpFloor({0, 105, 255, 255}, 1.0f),
        jumpFloor({52, 82, 116, 255}, 1.5f),
        jumpFloor({0, 120, 255, 255}, 1.5f),
        jumpFloor({34, 78, 128, 255}, 1.5f),
        jumpFloor({145, 169, 197, 255}, 1.5f),
        jumpFloor({0, 119, 255, 255}, 1.4f),
        jumpFloor({0, 121, 255, 255}, 1.4f),
        jumpFloor({0, 150, 255, 255}, 2.0f),
        jumpFloor({0, 153, 255, 255}, 2.0f),
        {{51, 96, 255, 255}, false, 1.15f},
        {{51, 99, 255, 255}, false, 1, 0.5f},
        {{50, 98, 255, 255}, false, 1, 0.5f},
        {{50, 102, 255, 255}, false, 1.4f},
        {{51, 105, 255, 255}, false, 1.4f},
        floaty({96, 0, 96, 255}, 0.8f, 0.5f),
        floaty({102, 0, 255, 255}, 1.4f, 0.3f),
        floaty({98, 0, 96, 255}, 0.75f, 0.45f),
        floaty({98, 0, 255, 255}, 1.1f, 0.3f),
        {{102, 153, 255, 255}, false, 0.8f, 1, 0.8f, 1.8f, 0, 0, false, true},
        {{255, 255, 255, 255}, false, 1, 1, 1, 2.0f},
        conveyor({102, 102, 102, 255}, 5),
        {{0, 255, 255, 255}, false, 1.8f},
        hazard({51, 0, 0, 255}),
        hazard({50, 0, 0, 255}),
        hazard({44, 0, 0, 255}),
        hazard({42, 0, 0, 255}),
        hazard({46, 0, 0, 255}),
        hazard({43, 0, 0, 255}),
        hazard({47, 0, 0, 255}),
        hazard({45, 0, 0, 255}),
        plain({102, 0, 0, 255}),
        plain({98, 0, 0, 255}),
        plain({99, 0, 0, 255}),
        plain({100, 0, 0, 255}),
        // The laser floor burns only the player; this fighter is a bot.
        plain({153, 0, 0, 255}),
        // Alpha is not compared, and colours off the table do nothing.
        {{51, 204, 153, 0}, true},
        plain({51, 204, 154, 255}),
        plain({0, 0, 0, 255}),
    };
    return rows;
}

// Alpha is left out, so the table's two rows for 51, 204, 153 print the same text in a failure.
std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class GroundTest : public testsupport::UnitFixture {
protected:
    // One ground step of a fresh fighter standing on `ground`.
    Unit* stepOn(Color4B ground, bool matchRuns) {
        battleOn(ground);
        game->started = matchRuns;
        Unit* fighter = addFighter(100, 100);
        Movement& m = *fighter->movement;
        // The counters start above zero so that the checks can tell a cleared one from an
        // untouched one.
        m.airTicks = 5;
        Status& s = *fighter->status;
        s.fireTimer = s.acidTimer = 10;
        s.chillTimer = s.markedTimer = 5;
        // The modifiers are reset just before the step, so what the checks read afterwards comes
        // from this one ground colour.
        m.resetMods();
        fighter->specialPlace();
        return fighter;
    }
};

TEST_F(GroundTest, EveryGroundColourHasItsEffect) {
    for (const Ground& row : groundTable()) {
        SCOPED_TRACE(describe(row.colour));
        // The checks on this fighter are finished before the second stepOn, which sets up another
        // battle.
        const Unit* fighter = stepOn(row.colour, false);
        const Movement& m = *fighter->movement;
        EXPECT_EQ(m.airTicks, row.airTicksCleared ? 0 : 5);
        EXPECT_FLOAT_EQ(m.jumpMod, row.jumpMod);
        EXPECT_FLOAT_EQ(m.gravityMod, row.gravityMod);
        EXPECT_FLOAT_EQ(m.speedMod, row.speedMod);
        EXPECT_FLOAT_EQ(m.frictionMod, row.frictionMod);
        EXPECT_FLOAT_EQ(m.conveyorX, row.conveyorX);
        EXPECT_EQ(m.onConveyor, row.conveyorX != 0);
        EXPECT_FLOAT_EQ(m.vy, row.vy);
        const Status& s = *fighter->status;
        EXPECT_EQ(s.fireTimer, row.water ? 0 : 10);
        EXPECT_EQ(s.acidTimer, row.water ? 0 : 10);
        EXPECT_EQ(s.chillTimer, row.water ? 6 : 5);
        EXPECT_EQ(s.markedTimer, row.water ? 6 : 5);
        EXPECT_EQ(fighter->isDead(), row.kills);

        // The jump needs a fresh fighter in a running match, so the step is repeated rather than
        // continued from the one above.
        const Unit* running = stepOn(row.colour, true);
        EXPECT_EQ(running->movement->jumped, row.jumps);
    }
}

// The first step gives the pad's own -1.1. The fighter is then made to rise faster, at -2.5, and a
// second step must leave that speed alone instead of slowing it to -1.1.
TEST_F(GroundTest, ALaunchPadGivesARisingFighterNoMoreThanItsJump) {
    Unit* fighter = stepOn({255, 102, 153, 255}, false);
    fighter->movement->vy = -2.5f;
    fighter->movement->resetMods();
    fighter->specialPlace();
    EXPECT_FLOAT_EQ(fighter->movement->vy, -2.5f);
}

struct HazardCase {
    const char* map;
    Color4B colour;
    bool kills;
};

class GroundHazardTest : public GroundTest, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(GroundHazardTest, HazardsKillByMap) {
    // The key is set before stepOn, because the ground step runs inside that call.
    map.key = GetParam().map;
    const Unit* fighter = stepOn(GetParam().colour, false);
    EXPECT_EQ(fighter->isDead(), GetParam().kills);
}

// The same red can kill on one map and not on another: 51 kills on street but not on junkyard or
// temple, while 50 kills on street, junkyard and frigate but not on guide or temple.
INSTANTIATE_TEST_SUITE_P(Maps, GroundHazardTest,
                         ::testing::Values(HazardCase{"street", {50, 0, 0, 255}, true},
                                           HazardCase{"street", {51, 0, 0, 255}, true},
                                           HazardCase{"junkyard", {50, 0, 0, 255}, true},
                                           HazardCase{"junkyard", {51, 0, 0, 255}, false},
                                           HazardCase{"frigate", {50, 0, 0, 255}, true},
                                           HazardCase{"frigate", {45, 0, 0, 255}, false},
                                           HazardCase{"guide", {50, 0, 0, 255}, false},
                                           HazardCase{"temple", {50, 0, 0, 255}, false},
                                           HazardCase{"temple", {51, 0, 0, 255}, false}));

TEST_F(GroundTest, TheLaserFloorBurnsThePlayerEveryFifthTickInTheSecondFightersName) {
    battleOn({153, 0, 0, 255});
    Unit* player = addFighter(100, 100);
    addFighter(150, 100, 1);
    player->playerControlled = true;
    for (int tick = 1; tick <= 5; ++tick) {
        // specialPlace is called directly here, so the test sets the tick itself. Ticks 1 to 4
        // must leave health exactly as it was, and tick 5 must lower it.
        player->tick = tick;
        const float before = player->status->health;
        player->specialPlace();
        if (tick < 5) EXPECT_EQ(player->status->health, before) << tick;
        else EXPECT_LT(player->status->health, before);
    }
}

// Uses tick 5, on which the test above sees a burn, so the absent second fighter is what keeps the
// health unchanged.
TEST_F(GroundTest, TheLaserFloorWithoutASecondFighterDoesNothing) {
    battleOn({153, 0, 0, 255});
    Unit* player = addFighter(100, 100);
    player->playerControlled = true;
    player->tick = 5;
    const float before = player->status->health;
    player->specialPlace();
    EXPECT_EQ(player->status->health, before);
}

} // namespace
