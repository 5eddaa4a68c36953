/*
 * Runs computer-controlled fighters tick by tick and checks their choices: where they walk, when
 * they pause or crouch, whom they target and when they shoot. Most tests paint a flat floor, build
 * a small waypoint graph, place a bot and overwrite the few fields that matter before calling a
 * single tick. Random starts of pauses, crouches and scans are switched off by helpers so that one
 * cause remains per test. Waypoints go in first, then the graph is linked, then bots are aimed at
 * them. The last fixture lets ten bots fight a whole loaded match under fixed seeds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoadedBattleFixture.h"
#include "UnitFixture.h"
#include "battle/Game.h"
#include "battle/NodeAiAction.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodeWaypoint.h"
#include "content/GunInfo.h"
#include "content/TExtra.h"
#include "content/Stats_Perks.h"
#include "fighters/AI.h"
#include "fighters/Killstreak_Turret.h"

namespace {

// Terrain fills the map up to and including this height, and bots are placed with their feet on
// it.
constexpr int kFloorY = 40;
// A scan slot the scan clock never reaches.
constexpr int kNoScan = 99;

// Bots on a long flat floor: open above y 40, terrain below, and walls
// where a test puts them. The tests drive single bots through their tick.
class AIBrainTest : public testsupport::UnitFixture {
protected:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 400;

    void SetUp() override {
        UnitFixture::SetUp();
        map.mapWidth = map.playWidth = kWidth;
        map.mapHeight = map.playHeight = kHeight;
        // The mode is a static setting shared by all battles, and many tests change it. It is
        // saved here and put back in TearDown so that it cannot leak into the next test.
        savedMode_ = MatchSettings::useMode;
    }

    void TearDown() override {
        MatchSettings::useMode = savedMode_;
        UnitFixture::TearDown();
    }

    // The map with a wall of terrain over each x range [from, to).
    void floorWithWalls(const std::vector<std::pair<int, int>>& walls = {}) {
        battleOnPainted([walls](int x, int y) {
            // Red 255 marks terrain and 0 open space. A wall has no upper limit, so it can be
            // neither jumped nor seen over, and its right end is exclusive: {640, 700} fills x 640
            // to 699.
            bool solid = y <= kFloorY;
            for (const auto& [from, to] : walls) solid = solid || (x >= from && x < to);
            return engine::Color4B{static_cast<std::uint8_t>(solid ? 255 : 0), 0, 0, 255};
        });
        // Movement drops every key before the start.
        game->started = true;
    }

    // A bot standing at x with the given ratings, out of its spawn guard and
    // scanning only when a test asks.
    AI* bot(float x, int team = 1, int rating = 5) {
        UnitInfo& record = newRecord(10, team);
        record.aim = record.mobile = record.aggro = rating;
        AI* fighter = addFighterOf(record);
        fighter->setPosition(x, kFloorY);
        fighter->status->spawnGuard = 0;
        fighter->scanSlot = kNoScan;
        // Turns the ratings into the pause, crouch, fire, aim and sight values. Tests that set
        // such a value by hand must do so after bot() returns, or it would be overwritten here.
        fighter->setDiffStats();
        return fighter;
    }

    // Pauses and crouches never start on their own.
    static void steady(AI& fighter) {
        // Must follow bot(), which has just computed these chances from the ratings. Counters that
        // are already running are left alone.
        fighter.pauseChance = fighter.pauseChanceTarget = fighter.crouchChance = 0;
    }

    // A gun record whose stats have that range (in 10 px steps).
    GunInfo& gunOf(int range) {
        // Records are held by pointer so that a reference to one stays valid when the vector
        // grows, as when a test makes two guns for one fighter.
        guns_.push_back(std::make_unique<GunInfo>("fixturegun", 1, 0, false));
        GunInfo& gun = *guns_.back();
        gun.stats = std::make_unique<Stats_Guns>();
        gun.stats->name = "fixturegun";
        gun.stats->range = range;
        return gun;
    }

    // A gun in hand with that range, camera focus, type and rate.
    void giveGun(AI& fighter, int range, float focus = 0, int type = 0, float rate = 0) {
        GunInfo& gun = gunOf(range);
        gun.stats->aimReach = focus;
        gun.stats->type = type;
        gun.stats->rateOfFire = rate;
        // Replaces both slots and leaves the second empty. The sight range is not recomputed, so a
        // test that depends on the focus has to call setDiffStats again.
        fighter.guns->setGuns(&gun, nullptr);
    }

    // The next tick runs the target scan.
    static void scanNextTick(AI& fighter) {
        // The counter goes up before it is compared, so 4 becomes 5 on the next tick and matches
        // the slot.
        fighter.scanSlot = 5;
        fighter.scanCounter = 4;
    }

    // The name carries the graph: "b_ac" is waypoint b with links to a and c, and "-" after the
    // underscore stands for no links. The node is handed to the shared waypoint list.
    NodeWaypoint* waypoint(const std::string& slotName, float x, float y = kFloorY) {
        auto* node = NodeWaypoint::Create(arena, slotName, x, y);
        FightLoading::waypoints.emplace_back(node);
        return node;
    }

    // An action box around (x, y): 80 wide, 100 high, its corner above.
    void actionBox(const std::string& slotName, float x, float y = kFloorY) {
        // The name is an action word followed by the letters of the waypoints it serves. On the
        // floor at x 600 the box covers x 560 to 640 and y 20 to 120.
        FightLoading::aiactions.emplace_back(NodeAiAction::Create(slotName, x - 40, y + 80, 80.5f / 73, 100.5f / 69));
    }

    // Call it once the last waypoint and action box are in place and before a bot walks. Waypoints
    // added later need another call.
    void linkGraph() { arena->setConnectWay(); }

    NodeWaypoint* wp(const std::string& letter) const { return arena->getWpOb(letter); }

    // Waypoints a .. p along the floor, 90 px apart from x 100, each linked
    // to its neighbours.
    void letterLine() {
        const std::string letters = "abcdefghijklmnop";
        for (std::size_t i = 0; i < letters.size(); ++i) {
            std::string links;
            if (i > 0) links += letters[i - 1];
            if (i + 1 < letters.size()) links += letters[i + 1];
            // This gives "a_b", "b_ac" and so on up to "p_o". Tests use the resulting positions: f
            // is at x 550, k at 1000 and p at 1450.
            waypoint(std::string(1, letters[i]) + "_" + links, 100 + 90 * static_cast<float>(i));
        }
    }

    // A team's flag at home on waypoint `letter`, as the map reader sets it.
    NodeCtfFlag* flag(int flagTeam, const std::string& letter) {
        NodeCtfFlag* node = NodeCtfFlag::Create(game, letter + "__" + std::to_string(flagTeam), 0, 0);
        node->team = flagTeam;
        // Without a waypoint of that letter the flag stays at (0, 0).
        if (NodeWaypoint* at = wp(letter)) node->setPosition(at->getPosition());
        // Keeps a reference for the length of the test, while the arena is handed a plain pointer
        // on the next line.
        flags_.emplace_back(node);
        (flagTeam == 1 ? arena->flag1 : arena->flag2) = node;
        return node;
    }

    std::vector<std::unique_ptr<GunInfo>> guns_;
    std::vector<engine::RefPtr<NodeCtfFlag>> flags_;
    std::string savedMode_;
};

// ---- difficulty ----

struct KnobCase {
    int rating;
    int level;
    float focus;
    float pauseScale, pauseChance, pauseChanceTarget, crouchChance, fireMult, aimEase, sightRange;
    int difficulty;
};

// The knobs are single-precision interpolations.
constexpr float kKnobTolerance = 1e-5f;

TEST_F(AIBrainTest, DifficultyKnobsRunFromRatingOneToNineAndAFarSeeingGunStretchesTheSight) {
    floorWithWalls();
    // Values run linearly between ratings 1 and 9, so rating 5 gets the midpoint: a sight of (400
    // + 650) / 2 = 525 and a pause scale of 0.5. A focus of 200 stretches 650 by 1.3 to 845, while
    // 0.5 stretches nothing. Levels 29 and 30 sit on either side of a difficulty step.
    const std::vector<KnobCase> cases = {
        {1, 10, 0, 0.8f, 0.04f, 0.07f, 0.1f, 1, 0.09f, 400, 0},
        {9, 29, 0, 0.2f, 0.001f, 0.02f, 0.03f, 4, 0.9f, 650, 0},
        {9, 30, 200, 0.2f, 0.001f, 0.02f, 0.03f, 4, 0.9f, 845, 1},
        {5, 60, 0.5f, 0.5f, 0.0205f, 0.045f, 0.065f, 2.5f, 0.495f, 525, 2},
    };
    for (const KnobCase& c : cases) {
        UnitInfo& record = newRecord(c.level, 1);
        record.aim = record.mobile = record.aggro = c.rating;
        AI* fighter = addFighterOf(record);
        giveGun(*fighter, 50, c.focus);
        // Needed a second time because the gun, whose focus enters the sight range, was given
        // after the fighter was made.
        fighter->setDiffStats();
        SCOPED_TRACE(testing::Message() << "rating " << c.rating << " level " << c.level);
        // The tolerance is scaled by the expected value, so a chance of 0.001 is held as strictly
        // as a range of 845.
        EXPECT_NEAR(fighter->pauseScale, c.pauseScale, kKnobTolerance * c.pauseScale);
        EXPECT_NEAR(fighter->pauseChance, c.pauseChance, kKnobTolerance * c.pauseChance);
        EXPECT_NEAR(fighter->pauseChanceTarget, c.pauseChanceTarget, kKnobTolerance * c.pauseChanceTarget);
        EXPECT_NEAR(fighter->crouchChance, c.crouchChance, kKnobTolerance * c.crouchChance);
        EXPECT_NEAR(fighter->fireMult, c.fireMult, kKnobTolerance * c.fireMult);
        EXPECT_NEAR(fighter->aimEase, c.aimEase, kKnobTolerance * c.aimEase);
        EXPECT_NEAR(fighter->sightRange, c.sightRange, kKnobTolerance * c.sightRange);
        EXPECT_EQ(fighter->difficulty, c.difficulty);
    }
}

// ---- walking the graph ----

TEST_F(AIBrainTest, ABotWalksTowardItsWaypointAndPicksALinkOnArrival) {
    floorWithWalls();
    waypoint("a_b", 100);
    waypoint("b_ac", 300);
    waypoint("c_b", 500);
    linkGraph();
    AI* fighter = bot(200);
    steady(*fighter);
    // b is 100 px to the right, too far to count as reached, so the tick presses right and keeps
    // the waypoint.
    fighter->nextWp = wp("b");
    fighter->EnterFrame();
    EXPECT_EQ(fighter->keyMask & Unit::keyRight, Unit::keyRight);
    EXPECT_EQ(fighter->nextWp, wp("b"));

    // At 25 px from b the bot counts as arrived: b becomes the last waypoint and one of its links
    // the next. The arrival also clears the stuck counter, which may then have counted this one
    // tick.
    fighter->setPositionX(275);
    fighter->stuckTicks = 50;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->lastWp, wp("b"));
    EXPECT_TRUE(fighter->nextWp == wp("a") || fighter->nextWp == wp("c"));
    EXPECT_LE(fighter->stuckTicks, 1);
}

TEST_F(AIBrainTest, RandomStepsTakeEveryLinkOfTheLastWaypoint) {
    floorWithWalls();
    waypoint("a_b", 100);
    waypoint("b_acd", 300);
    waypoint("c_b", 500);
    waypoint("d_b", 700);
    linkGraph();
    AI* fighter = bot(300);
    srand48(3);
    std::set<std::string> taken;
    for (int i = 0; i < 60; ++i) {
        // Each round pretends the bot has just reached b. The route is emptied as well, because a
        // planned letter would go before a random step.
        fighter->nextWp = wp("b");
        fighter->route.clear();
        fighter->getNextWaypoint(nullptr, false);
        ASSERT_NE(fighter->nextWp, nullptr);
        taken.insert(fighter->nextWp->id);
    }
    // The fixed seed and 60 draws make it certain in practice that each of the three links turns
    // up. A draw that skipped the first or last link would fail here.
    EXPECT_EQ(taken, (std::set<std::string>{"a", "c", "d"}));
}

TEST_F(AIBrainTest, APlannedRouteIsWalkedLetterByLetterThenRandomStepsFollow) {
    floorWithWalls();
    letterLine();
    linkGraph();
    AI* fighter = bot(300);
    fighter->nextWp = wp("c");
    // The route is a string of waypoint letters still to visit, taken from the front. When the
    // last letter is used, "@" is left in its place.
    fighter->route = "de";
    fighter->getNextWaypoint(nullptr, false);
    EXPECT_EQ(fighter->nextWp, wp("d"));
    EXPECT_EQ(fighter->route, "e");
    fighter->getNextWaypoint(nullptr, false);
    EXPECT_EQ(fighter->nextWp, wp("e"));
    EXPECT_EQ(fighter->route, "@");
    // "@" is one random step.
    fighter->getNextWaypoint(nullptr, false);
    EXPECT_TRUE(fighter->nextWp == wp("d") || fighter->nextWp == wp("f"));
    EXPECT_EQ(fighter->route, "");
}

TEST_F(AIBrainTest, OffTheLastWaypointsLevelTheBotRetargetsToTheNearestLevelWaypoint) {
    floorWithWalls();
    waypoint("a_b", 100);
    waypoint("b_a", 300);
    waypoint("c_-", 420, 200);
    waypoint("d_-", 900, 240);
    linkGraph();
    AI* fighter = bot(400);
    // 51 px over b: the nearest waypoint within 100 px of height.
    fighter->setPositionY(kFloorY + 151);
    fighter->nextWp = wp("b");
    fighter->route = "a";
    fighter->getNextWaypoint(nullptr, false);
    EXPECT_EQ(fighter->lastWp, wp("b"));
    EXPECT_EQ(fighter->nextWp, wp("c"));
    // The planned "a" is dropped, since that route started from a level the bot has left. A single
    // random step follows instead.
    EXPECT_EQ(fighter->route, "@");
    // Exactly 50 px off is still level: the route goes on.
    fighter->setPositionY(kFloorY + 50);
    fighter->nextWp = wp("b");
    fighter->route = "a";
    fighter->getNextWaypoint(nullptr, false);
    EXPECT_EQ(fighter->nextWp, wp("a"));
}

TEST_F(AIBrainTest, AnAirborneBotOffItsWaypointsLevelKeepsItUnlessForced) {
    floorWithWalls();
    waypoint("a_b", 100);
    waypoint("b_a", 300);
    linkGraph();
    AI* fighter = bot(300);
    fighter->setPositionY(kFloorY + 31);
    fighter->movement->airborne = true;
    fighter->nextWp = wp("b");
    fighter->lastWp = nullptr;
    fighter->stuckTicks = 40;
    fighter->getNextWaypoint(nullptr, false);
    // In the air and 31 px above b, the bot has not really reached it, so b stays the goal and is
    // not recorded as visited. The stuck counter is cleared all the same.
    EXPECT_EQ(fighter->nextWp, wp("b"));
    EXPECT_EQ(fighter->lastWp, nullptr);
    EXPECT_EQ(fighter->stuckTicks, 0);
    // With a waypoint given and the second argument true, the height check is passed over: b
    // becomes the last waypoint and a the next.
    fighter->getNextWaypoint(wp("a"), true);
    EXPECT_EQ(fighter->lastWp, wp("b"));
    EXPECT_EQ(fighter->nextWp, wp("a"));
}

TEST_F(AIBrainTest, GroundTicksWithoutAWaypointChangeRetargetTheBot) {
    floorWithWalls();
    waypoint("a_-", 100);
    waypoint("b_-", 1200);
    linkGraph();
    AI* fighter = bot(1000);
    steady(*fighter);
    fighter->movement->airborne = false;
    fighter->nextWp = wp("a");
    // The counter already stands at the limit, so the next tick gives up on a, 900 px away, and
    // takes b at 200 px. No link is needed for that.
    fighter->stuckTicks = AI::stuckLimit;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->nextWp, wp("b"));
    EXPECT_EQ(fighter->route, "@");
}

// ---- empty graphs ----

TEST_F(AIBrainTest, EmptyGraphsLeaveTheBotStandingOrWandering) {
    floorWithWalls();
    // No waypoints at all.
    AI* lost = bot(300);
    lost->getClosestWp();
    EXPECT_EQ(lost->nextWp, nullptr);
    lost->getNextWaypoint(nullptr, false);
    EXPECT_EQ(lost->nextWp, nullptr);
    EXPECT_EQ(lost->pathFind("a", 5), "");
    MatchSettings::useMode = "ctf";
    // Runs in "ctf" with no flags and no waypoints, so each place in the tick that reads them has
    // to cope with null or an empty graph.
    for (int i = 0; i < 300; ++i) lost->EnterFrame();
    EXPECT_EQ(lost->nextWp, nullptr);

    // A waypoint without links: the bot stays on it.
    waypoint("a_-", 500);
    waypoint("b_-", 900, 300);
    linkGraph();
    AI* stuck = bot(500);
    stuck->nextWp = wp("a");
    stuck->getNextWaypoint(nullptr, false);
    EXPECT_EQ(stuck->lastWp, wp("a"));
    // With no link to draw from, the bot is sent back to the waypoint it stands on and not to
    // null.
    EXPECT_EQ(stuck->nextWp, wp("a"));
    // No last waypoint and nothing level with the bot.
    AI* high = bot(300);
    // At y 190 the bot is 150 px above a and 110 px below b, both beyond the 100 px of height
    // within which a waypoint counts.
    high->setPositionY(kFloorY + 150);
    high->getClosestWp();
    EXPECT_EQ(high->nextWp, nullptr);
    // No path to the goal.
    EXPECT_EQ(stuck->pathFind("b", 5), "");
}

// ---- routes ----

TEST_F(AIBrainTest, RouteSearchDrawsAmongTheShortestSimplePaths) {
    floorWithWalls();
    // a to d directly along the floor (b, c) or by the long way over e.
    waypoint("a_be", 100);
    waypoint("b_ac", 300);
    waypoint("c_bd", 500);
    waypoint("d_ce", 700);
    waypoint("e_ad", 400, 380);
    linkGraph();
    AI* fighter = bot(100);
    fighter->lastWp = wp("a");
    // Short means distance, not letters: over b and c it is 600 px, over e about 907, although
    // "ed" has fewer steps. The start is not part of the route.
    EXPECT_EQ(fighter->pathFind("d", 0), "bcd");
    srand48(11);
    std::set<std::string> routes;
    for (int i = 0; i < 40; ++i) routes.insert(fighter->pathFind("d", 5));
    // With 5 as the second argument the longer way is also drawn at times, so bots do not always
    // take the same path.
    EXPECT_EQ(routes, (std::set<std::string>{"bcd", "ed"}));
}

TEST_F(AIBrainTest, RouteSearchOnADenseGraphStopsAtItsBudgetWithAWholeRoute) {
    floorWithWalls();
    const std::string letters = "abcdefghijklmn";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        std::string links;
        for (const char other : letters)
            if (other != letters[i]) links += other;
        // All 14 waypoints are linked to one another, which gives more than a billion simple paths
        // from a to n. A search that tried them all would not finish in useful time.
        waypoint(std::string(1, letters[i]) + "_" + links, 100 + 100 * static_cast<float>(i));
    }
    linkGraph();
    AI* fighter = bot(100);
    fighter->lastWp = wp("a");
    const std::string route = fighter->pathFind("n", 5);
    ASSERT_FALSE(route.empty());
    // Which route comes out is left open. It only has to be complete, ending at n, and must not
    // pass through the start again.
    EXPECT_EQ(route.back(), 'n');
    EXPECT_EQ(route.find('a'), std::string::npos);
}

TEST_F(AIBrainTest, CtfCarriersPlanHomeAndOthersRaidOnlyAFlagAtHome) {
    floorWithWalls();
    letterLine();
    linkGraph();
    MatchSettings::useMode = "ctf";
    NodeCtfFlag* home = flag(1, "a");
    NodeCtfFlag* enemy = flag(2, "p");
    AI* fighter = bot(1000);
    // Plans start from the last waypoint. k lies between the two flags, so the direction of the
    // route shows which of them was chosen.
    fighter->lastWp = wp("k");

    fighter->carriedFlag = enemy;
    fighter->route.clear();
    fighter->shrugUppityHose();
    // The carrier heads for its own flag's home at a, and this plan is made without a draw.
    EXPECT_EQ(fighter->route, "jihgfedcba");

    fighter->carriedFlag = nullptr;
    srand48(5);
    int raids = 0;
    for (int i = 0; i < 200; ++i) {
        fighter->route.clear();
        fighter->shrugUppityHose();
        // An empty route means the draw went against a raid, so the bot would go on wandering.
        if (fighter->route.empty()) continue;
        EXPECT_EQ(fighter->route, "lmnop");
        ++raids;
    }
    // The bounds stand for roughly 15 to 45 percent of the 200 draws, wide enough to test the
    // chance without fixing its exact value.
    EXPECT_GT(raids, 30);
    EXPECT_LT(raids, 90);

    // With a carrier set the enemy flag is no longer at home, and across 50 tries no raid may be
    // planned.
    enemy->carrier = fighter;
    for (int i = 0; i < 50; ++i) {
        fighter->route.clear();
        fighter->shrugUppityHose();
        EXPECT_EQ(fighter->route, "");
    }
    static_cast<void>(home);
}

TEST_F(AIBrainTest, AtItsOwnFlagAtHomeABotStopsForAWhile) {
    floorWithWalls();
    letterLine();
    linkGraph();
    MatchSettings::useMode = "ctf";
    flag(1, "f");
    flag(2, "p");
    // 60 px from the flag is within its box, and 120 px further down is outside. steady() rules
    // out a random pause, so a stop can only come from the flag.
    AI* fighter = bot(wp("f")->getPositionX() + 60);
    steady(*fighter);
    fighter->EnterFrame();
    EXPECT_TRUE(fighter->pauseTicks > 0 || fighter->crouchTicks > 0);
    // After the stop the bot is kept from stopping again for 30 to 90 ticks beyond the pause. One
    // tick of leeway is allowed because this tick may already have been counted.
    EXPECT_GE(fighter->holdTicks, fighter->pauseTicks + 30 - 1);
    EXPECT_LE(fighter->holdTicks, fighter->pauseTicks + 90);
    // Beyond the box, or carrying a flag, nothing starts.
    AI* far = bot(wp("f")->getPositionX() + 120);
    steady(*far);
    far->EnterFrame();
    EXPECT_EQ(far->pauseTicks + far->crouchTicks + far->holdTicks, 0);
}

TEST_F(AIBrainTest, AFlagCarrierPausesAFifthAsLong) {
    floorWithWalls();
    letterLine();
    linkGraph();
    NodeCtfFlag* enemy = flag(2, "p");
    AI* carrier = bot(600);
    // A chance of 1 makes the pause certain and the crouch chance of 0 leaves it as the only
    // possible stop, so its length can be read directly.
    carrier->pauseChance = 1;
    carrier->pauseScale = 1;
    carrier->crouchChance = 0;
    carrier->carriedFlag = enemy;
    // The base lengths 30, 60 and 90 become 6, 12 and 18, which leaves 5, 11 or 17 after this
    // tick.
    carrier->EnterFrame();
    // One of 30, 60 or 90 ticks cut to a fifth, and one tick of it gone.
    EXPECT_TRUE(carrier->pauseTicks == 5 || carrier->pauseTicks == 11 || carrier->pauseTicks == 17)
        << carrier->pauseTicks;
    EXPECT_GE(carrier->holdTicks, 30 + 60 - 1);
}

TEST_F(AIBrainTest, InDomABotOnAPointStopsThere) {
    floorWithWalls();
    MatchSettings::useMode = "dom";
    FightLoading::holdpoints.emplace_back(NodeHoldpoint::Create(800, kFloorY));
    // 50 px from the point's position counts as standing on it, while 130 px in the second case
    // does not.
    AI* onPoint = bot(850);
    steady(*onPoint);
    onPoint->EnterFrame();
    EXPECT_TRUE(onPoint->pauseTicks > 0 || onPoint->crouchTicks > 0);
    // Unlike the stop at a flag, this one sets no hold, so nothing keeps the bot from stopping
    // here again.
    EXPECT_EQ(onPoint->holdTicks, 0);
    AI* off = bot(930);
    steady(*off);
    off->EnterFrame();
    EXPECT_EQ(off->pauseTicks + off->crouchTicks, 0);
    // Outside "dom" the point holds nobody.
    MatchSettings::useMode = "tdm";
    AI* other = bot(790);
    steady(*other);
    other->EnterFrame();
    EXPECT_EQ(other->pauseTicks + other->crouchTicks, 0);
}

// ---- pauses and crouches ----

TEST_F(AIBrainTest, ConveyorsAndMissionRecordsThatForbidPausesKeepTheBotGoing) {
    floorWithWalls();
    AI* fighter = bot(600);
    fighter->pauseTicks = 40;
    fighter->crouchTicks = 40;
    // A bot standing still on a belt would be carried off, so pauses and crouches already running
    // are dropped, not just new ones refused.
    fighter->movement->onConveyor = true;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->pauseTicks, 0);
    EXPECT_EQ(fighter->crouchTicks, 0);

    TExtra noPauses;
    noPauses.noPauses = true;
    UnitInfo& record = newRecord(10, 1);
    // The extra is attached before the fighter is made from the record, which is why this bot is
    // built by hand and not with bot().
    record.attachExtra(&noPauses);
    AI* steadyBot = addFighterOf(record);
    steadyBot->setPosition(700, kFloorY);
    // Even a certain pause must not start, and the 40 ticks already running must end.
    steadyBot->pauseChance = 1;
    steadyBot->pauseTicks = 40;
    steadyBot->EnterFrame();
    EXPECT_EQ(steadyBot->pauseTicks, 0);
}

TEST_F(AIBrainTest, ACrouchHoldsTheDownKeyAndEndsAtAWallItWalksInto) {
    floorWithWalls({{640, 700}});
    waypoint("a_-", 1000);
    linkGraph();
    AI* fighter = bot(300);
    steady(*fighter);
    fighter->crouchTicks = 10;
    fighter->crouchCooldown = 4;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->crouchTicks, 9);
    EXPECT_EQ(fighter->crouchCooldown, 3);
    EXPECT_EQ(fighter->keyMask & Unit::keyDown, Unit::keyDown);

    // The wall begins at x 640, 15 px ahead, and the waypoint at x 1000 makes the bot walk into
    // it. The crouch is dropped at once and does not run out its 10 ticks.
    AI* atWall = bot(625);
    steady(*atWall);
    atWall->nextWp = wp("a");
    atWall->crouchTicks = 10;
    atWall->EnterFrame();
    EXPECT_EQ(atWall->crouchTicks, 0);
    EXPECT_EQ(atWall->keyMask & Unit::keyDown, 0);
}

// ---- targets ----

TEST_F(AIBrainTest, TheScanTakesTheNearestVisibleEnemy) {
    floorWithWalls();
    AI* hunter = bot(200, 1, 1);
    giveGun(*hunter, 100);
    // The teammate is the closest fighter at 50 px, so picking purely by distance would choose it.
    // Of the two enemies one is 200 px away and the other 300.
    AI* mate = bot(250, 1);
    AI* farEnemy = bot(500, 2);
    AI* nearEnemy = bot(400, 2);
    static_cast<void>(mate);
    static_cast<void>(farEnemy);
    scanNextTick(*hunter);
    hunter->EnterFrame();
    ASSERT_TRUE(hunter->botTarget->have());
    EXPECT_EQ(hunter->botTarget->unit, nearEnemy);

    // Hidden or guarded enemies are not candidates.
    nearEnemy->status->stealthLevel = 1;
    farEnemy->status->spawnGuard = 10;
    scanNextTick(*hunter);
    hunter->EnterFrame();
    // The scan finds no candidate and must also let go of the target from the first half.
    EXPECT_FALSE(hunter->botTarget->have());
}

struct SightCase {
    const char* what;
    float distance;
    int visibility;
    bool tagged;
    int gunRange;
    bool seen;
};

TEST_F(AIBrainTest, SightReachesTheSightRangeForFullVisibilityTaggedFartherAndNeverPastTheGun) {
    floorWithWalls();
    // Rating 1: sightRange 400.
    const std::vector<SightCase> cases = {
        {"within sight", 399, 100, false, 100, true},
        {"past sight", 401, 100, false, 100, false},
        {"tagged", 549, 100, true, 100, true},
        {"tagged past", 551, 100, true, 100, false},
        {"half visible", 349, 50, false, 100, true},
        {"half visible past", 351, 50, false, 100, false},
        {"gun caps", 299, 100, false, 30, true},
        {"gun caps past", 301, 100, false, 30, false},
        {"sight floor", 99, -500, false, 100, true},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        AI* hunter = bot(200, 1, 1);
        giveGun(*hunter, c.gunRange);
        AI* prey = bot(200 + c.distance, 2);
        prey->visibility = c.visibility;
        if (c.tagged) prey->status->taggedTimer = 30;
        scanNextTick(*hunter);
        hunter->EnterFrame();
        EXPECT_EQ(hunter->botTarget->have(), c.seen);
        // Fighters from earlier rows stay in the match, so this one is moved far away and guarded
        // to keep it from being the next hunter's target.
        prey->setPositionY(-5000);
        prey->status->spawnGuard = 1;
    }
}

TEST_F(AIBrainTest, WallsBlockTheSightLineUnlessTheWallhackRuns) {
    floorWithWalls({{300, 320}});
    // Rating 9 sees 650 px and the prey is 200 px away, so only the wall can be the reason it is
    // missed.
    AI* hunter = bot(200, 1, 9);
    giveGun(*hunter, 100);
    AI* prey = bot(400, 2);
    scanNextTick(*hunter);
    hunter->EnterFrame();
    EXPECT_FALSE(hunter->botTarget->have());
    hunter->status->wallhackTimer = 100;
    scanNextTick(*hunter);
    hunter->EnterFrame();
    ASSERT_TRUE(hunter->botTarget->have());
    EXPECT_EQ(hunter->botTarget->unit, prey);
}

TEST_F(AIBrainTest, ScansComeOnceEveryThirteenTicksOnTheBotsSlot) {
    floorWithWalls();
    AI* hunter = bot(200);
    giveGun(*hunter, 100);
    AI* prey = bot(400, 2);
    hunter->scanSlot = 7;
    hunter->scanCounter = 7;
    std::vector<int> scans;
    for (int tick = 0; tick < 40; ++tick) {
        // The target is cleared before each tick, so having one afterwards means that a scan ran
        // in this very tick.
        hunter->botTarget->clear();
        hunter->EnterFrame();
        if (hunter->botTarget->have()) scans.push_back(tick);
    }
    // Starting with the counter on the slot, the first match comes after a full round of 13 ticks,
    // at index 12, and then every 13.
    EXPECT_EQ(scans, (std::vector<int>{12, 25, 38}));
    static_cast<void>(prey);
}

TEST_F(AIBrainTest, InFreeForAllModesEveryOtherFighterIsATarget) {
    floorWithWalls();
    for (const char* mode : {"dm", "gg", "zom"}) {
        SCOPED_TRACE(mode);
        MatchSettings::useMode = mode;
        // Both fighters are on team 0, so a check that compared teams would find no enemy in these
        // modes.
        AI* hunter = bot(200, 0);
        giveGun(*hunter, 100);
        AI* other = bot(300, 0);
        scanNextTick(*hunter);
        hunter->EnterFrame();
        EXPECT_EQ(hunter->botTarget->unit, other);
        // Both fighters are moved away and guarded so that the next mode starts with only its own
        // pair in reach.
        other->setPositionY(-5000);
        other->status->spawnGuard = 1;
        hunter->setPositionY(-5000);
        hunter->status->spawnGuard = 1;
    }
}

TEST_F(AIBrainTest, WithNoFighterInSightTheFirstActiveEnemyTurretInSightIsTheTarget) {
    floorWithWalls({{1000, 1020}});
    AI* hunter = bot(200, 1, 1);
    giveGun(*hunter, 100);
    AI* mate = bot(300, 1);
    // This fighter is only there to own turrets. Its distance and guard keep it from being chosen
    // itself, which would hide the turret search.
    AI* enemy = bot(-3000, 2);
    enemy->status->spawnGuard = 1;
    const auto turretAt = [&](AI* owner, float x) {
        Killstreak_Turret* turret = Killstreak_Turret::Create(game, owner, 300, "turret", false);
        turret->setPosition(x, kFloorY);
        game->streakObjects.emplace_back(turret);
        return turret;
    };
    // The unsuitable turrets are added before the valid one: the bot's own, a teammate's, one that
    // has ended, one behind the wall and one 450 px away. A search that skipped a check would stop
    // at one of them.
    turretAt(hunter, 250);
    turretAt(mate, 260);
    Killstreak_Turret* ended = turretAt(enemy, 270);
    ended->end(false);
    turretAt(enemy, 1100);  // behind the wall
    turretAt(enemy, 650);   // past the sight range of 400
    Killstreak_Turret* seen = turretAt(enemy, 390);
    scanNextTick(*hunter);
    hunter->EnterFrame();
    ASSERT_EQ(hunter->botTarget->kind, CTarget::turretKind);
    EXPECT_EQ(hunter->botTarget->turret, seen);

    // The aim goal stays where it was for a turret.
    hunter->aimGoalX = 123;
    hunter->aimGoalY = 45;
    // The next scan is 13 ticks off, so the turret is still the target on this tick and the goal
    // must not be moved.
    hunter->EnterFrame();
    EXPECT_FLOAT_EQ(hunter->aimGoalX, 123);
    EXPECT_FLOAT_EQ(hunter->aimGoalY, 45);
    // A fighter in sight comes first.
    AI* prey = bot(500, 2);
    scanNextTick(*hunter);
    hunter->EnterFrame();
    EXPECT_EQ(hunter->botTarget->unit, prey);
}

TEST_F(AIBrainTest, ABotUsesItsKillstreakAsSoonAsItIsReady) {
    floorWithWalls();
    Stats_Perks wallhack;
    wallhack.key = "wallhack";
    wallhack.value = 3;
    AI* fighter = bot(600);
    steady(*fighter);
    fighter->info->killstreak = "wallhack";
    fighter->streakRow = &wallhack;
    // The streak costs 3 points, so 2 must do nothing and the next point sets it off on the
    // following tick, without a delay or a draw.
    fighter->score->streakPoints = 2;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->status->wallhackTimer, 0);
    fighter->score->streakPoints = 3;
    fighter->EnterFrame();
    EXPECT_GT(fighter->status->wallhackTimer, 0);
    EXPECT_GT(fighter->streakTimer, 0);
}

TEST_F(AIBrainTest, TheAimEasesTowardTheTargetsBodyOrCorpse) {
    floorWithWalls();
    AI* hunter = bot(200);
    steady(*hunter);
    AI* prey = bot(400, 2);
    hunter->botTarget->setTarget(prey);
    hunter->aimX = 200;
    hunter->aimY = 0;
    // Half of the remaining distance is covered per tick: x goes from 200 to 300 on the way to
    // 400, and y from 0 to 40 on the way to 80.
    hunter->aimEase = 0.5f;
    hunter->EnterFrame();
    EXPECT_FLOAT_EQ(hunter->aimGoalX, 400);
    EXPECT_FLOAT_EQ(hunter->aimGoalY, kFloorY + 40);
    EXPECT_FLOAT_EQ(hunter->aimX, 300);
    EXPECT_FLOAT_EQ(hunter->aimY, (kFloorY + 40) / 2.0f);
    prey->movement->crouched = true;
    hunter->EnterFrame();
    // The aim point of a crouched target is 20 px above its feet, half the height used for a
    // standing one.
    EXPECT_FLOAT_EQ(hunter->aimGoalY, kFloorY + 20);
}

struct TriggerCase {
    const char* what;
    int type;
    float rate;
    float fireMult;
    float fireChance;
};

TEST_F(AIBrainTest, TheTriggerChanceGrowsWithTheRateAndAggressionAndElementalGunsAlwaysFire) {
    floorWithWalls();
    // Divided by its multiplier of 2, the fast case leaves 0.12, so a rate of 10 doubles the base
    // of 0.06. The elemental case has the same rate and multiplier but a chance of 1.
    const std::vector<TriggerCase> cases = {
        {"slow", 0, 0, 1, 0.06f},
        {"fast", 0, 10, 2, 0.24f},
        {"elemental", 9, 10, 2, 1},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.what);
        AI* hunter = bot(200);
        steady(*hunter);
        giveGun(*hunter, 100, 0, c.type, c.rate);
        hunter->fireMult = c.fireMult;
        AI* prey = bot(400, 2);
        hunter->botTarget->setTarget(prey);
        hunter->EnterFrame();
        EXPECT_FLOAT_EQ(hunter->fireChance, c.fireChance);
        prey->setPositionY(-5000);
    }
    // No chance is drawn without a target.
    AI* idle = bot(900);
    giveGun(*idle, 100);
    idle->EnterFrame();
    // Holding a gun is not enough. Without a target the chance stays 0, so the bot does not shoot
    // at nothing.
    EXPECT_EQ(idle->fireChance, 0);
}

TEST_F(AIBrainTest, AMeleeSecondaryIsDrawnWithinItsReachAndPutAwayBeyondIt) {
    floorWithWalls();
    AI* fighter = bot(200);
    steady(*fighter);
    // Takes the firing chance down to zero, so that no shot interferes with the weapon swap being
    // tested.
    fighter->fireMult = 0;
    GunInfo& blade = gunOf(5);
    blade.stats->melee = true;
    fighter->guns->setGuns(&gunOf(100), &blade);
    ASSERT_EQ(fighter->guns->current(), fighter->guns->primary());
    AI* prey = bot(270, 2);
    // Within 5 x 10 + 30 px.
    fighter->botTarget->setTarget(prey);
    // The delay is cleared before each tick so that only the distance decides. 70 px is within the
    // reach of 80, while the 90 px set up below is beyond it.
    fighter->guns->fireDelay = 0;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->guns->current(), fighter->guns->secondary());
    prey->setPositionX(290);
    fighter->setPositionX(200);
    fighter->guns->fireDelay = 0;
    fighter->EnterFrame();
    EXPECT_EQ(fighter->guns->current(), fighter->guns->primary());
}

// ---- action boxes ----

TEST_F(AIBrainTest, EachActionWordOfTheWaypointsBoxesActsOnABotInside) {
    floorWithWalls();
    letterLine();
    // The boxes lie on top of each other at x 600 and all serve both o and m, so a bot there is
    // inside each of them.
    for (const char* word : {"j", "c", "fc", "fp", "fd", "fx"}) actionBox(std::string(word) + "_om", 600);
    linkGraph();
    struct Case {
        std::string word;
        std::string headingFor;
        std::set<std::string> headsAfter;
    };
    const std::vector<Case> cases = {
        {"fc", "o", {"c"}}, {"fp", "o", {"p"}}, {"fd", "o", {"d"}}, {"fx", "o", {"m", "l"}}, {"fx", "m", {"m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " heading for " + c.headingFor);
        NodeWaypoint* target = wp(c.headingFor);
        std::vector<NodeAiAction*> all = target->actionBoxes;
        // The target keeps only the boxes of the word under test for this tick, since otherwise
        // the other words would act as well. The full list is put back afterwards for the next
        // case.
        target->actionBoxes.clear();
        for (NodeAiAction* box : all)
            if (box->action == c.word) target->actionBoxes.push_back(box);
        AI* fighter = bot(600);
        steady(*fighter);
        fighter->nextWp = target;
        fighter->EnterFrame();
        target->actionBoxes = all;
        ASSERT_NE(fighter->nextWp, nullptr);
        // "fc", "fp" and "fd" send the bot to the waypoint named by their second letter. "fx"
        // turns a bot bound for o toward m or l, but leaves one already bound for m alone.
        EXPECT_EQ(c.headsAfter.count(fighter->nextWp->id), 1U) << fighter->nextWp->id;
        fighter->setPositionY(-5000);
        fighter->status->spawnGuard = 1;
    }
}

TEST_F(AIBrainTest, AJumpBoxJumpsAndHoldsOffPausesButNotOnAnEnemyPoint) {
    floorWithWalls();
    letterLine();
    actionBox("j_o", 600);
    linkGraph();
    AI* jumper = bot(600);
    steady(*jumper);
    jumper->nextWp = wp("o");
    jumper->pauseTicks = 20;
    jumper->crouchTicks = 5;
    jumper->EnterFrame();
    EXPECT_EQ(jumper->pauseTicks, 0);
    // The jump cancels the pause and the crouch and then blocks new ones for 30 ticks, so the bot
    // keeps moving.
    EXPECT_EQ(jumper->holdTicks, 30);
    EXPECT_EQ(jumper->keyMask & Unit::keyDown, 0);
    EXPECT_TRUE(jumper->movement->jumped);
    EXPECT_GT(jumper->getPositionY(), kFloorY);

    AI* onPoint = bot(600);
    steady(*onPoint);
    onPoint->nextWp = wp("o");
    onPoint->onEnemyPoint = true;
    onPoint->pauseTicks = 20;
    onPoint->EnterFrame();
    // On an enemy point the box is ignored: the pause just counts down by one and the bot stays on
    // the ground.
    EXPECT_EQ(onPoint->pauseTicks, 19);
    EXPECT_FALSE(onPoint->movement->jumped);
}

TEST_F(AIBrainTest, ACrouchBoxHoldsTheDownKeyOnlyInside) {
    floorWithWalls();
    letterLine();
    actionBox("c_o", 600);
    linkGraph();
    AI* inside = bot(600);
    steady(*inside);
    inside->nextWp = wp("o");
    inside->EnterFrame();
    EXPECT_EQ(inside->keyMask & Unit::keyDown, Unit::keyDown);
    // The box ends at x 640, so this bot is outside although its waypoint is the one the box
    // serves.
    AI* outside = bot(700);
    steady(*outside);
    outside->nextWp = wp("o");
    outside->EnterFrame();
    EXPECT_EQ(outside->keyMask & Unit::keyDown, 0);
}

// ---- a whole match ----

// A "tdm" stage on the generated "construction" map, loaded as a battle
// starts, with five fighters a side, all of them bots.
class AIBrainMatchTest : public testsupport::LoadedBattleFixture {
protected:
    static constexpr int kTicks = 2400;
    static constexpr int kFarScore = 100000;
    static constexpr int kSideSize = 5;
    // A bot stands at a waypoint within these distances.
    static constexpr float kAtWaypointX = 30;
    static constexpr float kAtWaypointY = 50;

    void TearDown() override {
        // The stage row belongs to the loaded stats and is changed for the match, so its enemy
        // count is put back. A test that found no stage has nothing to restore.
        if (stage_) stage_->enemies = savedEnemies_;
        LoadedBattleFixture::TearDown();
    }

    Game* startedMatch(long seed) {
        Stats_Missions* row =
            useStage([](const Stats_Missions& r) { return r.map == "construction" && r.mode == "tdm"; });
        if (!row) return nullptr;
        savedEnemies_ = row->enemies;
        // The player alone on his side: the first four opponents join him.
        row->enemies = 2 * kSideSize - 1;
        // The limit is far out of reach, so the match does not end on score before the 2400 ticks
        // are over.
        setScoreLimit(kFarScore);
        Game* battle = startedBattle();
        if (!battle) return nullptr;
        // Seeding comes after loading, so whatever the loader drew does not shift the sequence the
        // bots fight with.
        srand48(seed);
        // Frees the player's own fighter from input so that the AI drives it like the others. The
        // loop below then moves units 1 to 4 to its side, making five against five.
        for (AI* fighter : battle->units) fighter->playerControlled = false;
        for (int i = 1; i < kSideSize && i < static_cast<int>(battle->units.size()); ++i)
            battle->units[static_cast<std::size_t>(i)]->changeTeam(MatchSettings::playerTeam);
        return battle;
    }

    // The waypoints some living bot stands at now.
    static void addVisits(const Game& battle, std::set<std::string>& visited) {
        for (const AI* fighter : battle.units) {
            if (fighter->isDead()) continue;
            for (const auto& waypoint : FightLoading::waypoints) {
                // Both distances have to fit. The height check keeps a bot on a platform from
                // counting as a visitor of the waypoint below it.
                if (std::fabs(waypoint->getPositionX() - fighter->getPositionX()) < kAtWaypointX &&
                    std::fabs(waypoint->getPositionY() - fighter->getPositionY()) < kAtWaypointY)
                    visited.insert(waypoint->id);
            }
        }
    }

    static int killsOf(const Game& battle, int side) {
        int kills = 0;
        for (const AI* fighter : battle.units)
            if (fighter->team == side) kills += fighter->score->kills;
        return kills;
    }

    int savedEnemies_ = 0;
};

class AIBrainSeededMatchTest : public AIBrainMatchTest, public ::testing::WithParamInterface<long> {};

TEST_P(AIBrainSeededMatchTest, BothSidesWalkTheWholeGraphFindAndShootEachOtherAndScoreKills) {
    Game* battle = startedMatch(GetParam());
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->units.size(), static_cast<std::size_t>(2 * kSideSize));
    std::set<std::string> all;
    for (const auto& waypoint : FightLoading::waypoints) all.insert(waypoint->id);
    // Guards the comparison at the end, which an empty graph would pass without a single visit.
    ASSERT_FALSE(all.empty());
    std::set<std::string> visited;
    const int first = battle->tick;
    while (battle->tick < first + kTicks && !battle->ended) {
        stepOneTick(*battle);
        // Visits are collected after every tick, as a bot running past a waypoint may be close to
        // it for only a few.
        addVisits(*battle, visited);
    }
    EXPECT_GT(killsOf(*battle, MatchSettings::playerTeam), 0);
    EXPECT_GT(killsOf(*battle, MatchSettings::enemyTeam), 0);
    // The sides share one set, so each waypoint has to be reached at least once by somebody. A
    // part of the map that bots cannot get to, or never choose, fails here.
    EXPECT_EQ(visited, all);
}

// Each seed plays a different match, which makes it less likely that the result rests on one lucky
// sequence.
INSTANTIATE_TEST_SUITE_P(Seeds, AIBrainSeededMatchTest, ::testing::Values(1L, 2L, 3L));

} // namespace
