#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LoadedBattleFixture.h"
#include "MatchChecks.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodePickup.h"
#include "battle/Score.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "fighters/AI.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"
#include "fighters/TBulletExtra.h"

namespace {

using testsupport::kClockTicks;

// What the objectives give each fighter, counted from tick to tick as their
// rules say: in "dom" a point every 90 ticks to the taker of each held
// point, in "ctf" a point to a carrier whose flag leaves him alive. It also
// sees the bots take points, flags and pickups.
class ObjectiveTally {
public:
    void beforeTick(const Game& battle) {
        carriers_.clear();
        for (const AI* fighter : battle.units)
            if (fighter->carriedFlag) carriers_.insert(fighter);
        offered_.clear();
        for (const auto& pickup : FightLoading::pickups)
            if (pickup->available() && !standsOn(*battle.player, *pickup)) offered_.insert(pickup.get());
    }

    void afterTick(const Game& battle) {
        if (MatchSettings::useMode == "dom" && battle.tick % MatchSettings::holdCreditTicks == 0)
            for (const auto& point : FightLoading::holdpoints)
                if (point->owner != 0) ++points_[point->capturer];
        for (const AI* carrier : carriers_) {
            if (!carrier->playerControlled) botCarried = true;
            if (!carrier->isDead() && !carrier->carriedFlag) ++points_[carrier];
        }
        for (const auto& point : FightLoading::holdpoints)
            if (point->capturer && !point->capturer->playerControlled) botTook = true;
        for (const NodePickup* pickup : offered_)
            if (!pickup->available() && !standsOn(*battle.player, *pickup)) ++botPickups;
    }

    // Inside the box in which a fighter takes the pickup.
    static bool standsOn(const AI& fighter, const NodePickup& pickup) {
        const engine::Vec2 d = fighter.getPosition() - pickup.getPosition();
        return -40 < d.x && d.x < 40 && -70 < d.y && d.y < 80;
    }

    int pointsOf(const Unit* fighter) const {
        const auto found = points_.find(fighter);
        return found == points_.end() ? 0 : found->second;
    }

    bool botTook = false;
    bool botCarried = false;
    int botPickups = 0;

private:
    std::map<const Unit*, int> points_;
    std::set<const AI*> carriers_;
    std::set<const NodePickup*> offered_;
};

// Matches on the generated maps, played to their end on a seeded run. The
// fighters do not fight by themselves here: the tests move them onto the
// objectives and hand out kills through the fighters' own damage, and the
// battle's own rules do the rest.
class MatchEndBattleTest : public testsupport::LoadedBattleFixture {
protected:
    // The first campaign stage the row test picks, started, the random
    // source seeded.
    Game* startMatch(const std::function<bool(const Stats_Missions&)>& picks, long seed) {
        if (!useStage(picks)) return nullptr;
        Game* battle = startedBattle();
        srand48(seed);
        return battle;
    }

    // Runs `drive`, then a tick, then `observe`, until the match has ended,
    // keeping the tally; while it runs no side may stand at the limit.
    void playToTheEnd(Game& battle, const std::function<void()>& drive, const std::function<void()>& observe = [] {}) {
        while (!battle.ended && battle.tick <= kClockTicks) {
            drive();
            tally.beforeTick(battle);
            if (!battle.ended) stepOneTick(battle);
            tally.afterTick(battle);
            observe();
            if (!battle.ended) expectBelowTheLimit(battle);
            if (HasFailure()) return;
        }
    }

    // Each fighter's match score as its mode makes it: kills less suicides
    // and team kills (capped at the limit in free-for-all), or the tally of
    // its objectives.
    void expectScoresOfTheMode(const Game& battle) const {
        const bool byKills = MatchSettings::useMode == "tdm" || MatchSettings::useMode == "dm";
        for (const AI* fighter : battle.units) {
            int expected = byKills ? killScore(*fighter) : tally.pointsOf(fighter);
            if (!MatchSettings::useTeams) expected = std::min(expected, MatchSettings::useScore);
            EXPECT_EQ(fighter->matchScore, expected) << fighter->info->name;
        }
    }

    static void expectBelowTheLimit(const Game& battle) {
        const int limit = MatchSettings::useScore;
        if (MatchSettings::useTeams) {
            const testsupport::SideTotals sum = testsupport::sideTotals(battle);
            EXPECT_LT(sum.blue, limit) << "tick " << battle.tick;
            EXPECT_LT(sum.orange, limit) << "tick " << battle.tick;
        } else {
            for (const AI* fighter : battle.units) EXPECT_LT(fighter->matchScore, limit) << "tick " << battle.tick;
        }
    }

    // Kills less suicides and team kills.
    static int killScore(const AI& fighter) {
        return fighter.score->kills - fighter.score->suicides - fighter.score->betrayals;
    }

    // A blow no armour stops; a dodge may still let the victim live.
    static void strike(AI& attacker, AI& victim) {
        const Stats_Guns* gun = &attacker == &victim ? Stats_Guns::getItemOb("env") : attacker.guns->current();
        if (!gun) gun = Stats_Guns::getItemOb("env");
        TBulletExtra shot;
        victim.status->damage(1e6f, &attacker, gun, &shot, true);
    }

    template <class Picks>
    static std::vector<AI*> livingWhere(const Game& battle, Picks picks) {
        std::vector<AI*> found;
        for (AI* fighter : battle.units)
            if (!fighter->isDead() && picks(*fighter)) found.push_back(fighter);
        return found;
    }

    static AI* anyOf(const std::vector<AI*>& list) {
        if (list.empty()) return nullptr;
        return list[static_cast<std::size_t>(UT::irand(0, static_cast<int>(list.size()) - 1))];
    }

    static void moveTo(AI& fighter, const engine::Node& place) { fighter.setPosition(place.getPosition()); }

    ObjectiveTally tally;
};

class SeededMatchTest : public MatchEndBattleTest, public ::testing::WithParamInterface<long> {
protected:
    // The first campaign stage of the mode, on the run's seed.
    Game* startMatch(const std::string& mode) {
        const auto ofMode = [&mode](const Stats_Missions& row) { return row.mode == mode; };
        return MatchEndBattleTest::startMatch(ofMode, GetParam());
    }
};

// Every 15 ticks a death on the side drawn (the lone player's in two of
// three): mostly by the other side, now and then a suicide or, among the
// bots, a team kill.
TEST_P(SeededMatchTest, TdmEndsWhenASidesKillsReachTheLimit) {
    Game* battle = startMatch("tdm");
    ASSERT_NE(battle, nullptr);
    ASSERT_GE(battle->units.size(), 3u);
    playToTheEnd(*battle, [battle] {
        if (battle->tick % 15 != 0) return;
        const int side = UT::irand(1, 3) == 1 ? 2 : 1;
        AI* victim = anyOf(livingWhere(*battle, [side](const AI& f) { return f.team == side; }));
        if (!victim) return;
        const int roll = UT::irand(1, 20);
        // A team kill by a mate, else a kill by the other side.
        const auto mayKill = [victim, roll](const AI& f) {
            return roll == 2 ? f.team == victim->team && &f != victim : f.team != victim->team;
        };
        AI* killer = roll == 1 ? victim : anyOf(livingWhere(*battle, mayKill));
        if (killer) strike(*killer, *victim);
    });
    expectScoresOfTheMode(*battle);
    testsupport::expectTeamResult(*battle);
    const testsupport::SideTotals sum = testsupport::sideTotals(*battle);
    EXPECT_TRUE(sum.blue >= MatchSettings::useScore || sum.orange >= MatchSettings::useScore);
}

// Every 10 ticks a kill, the player's in two of three while he lives; a
// suicide now and then.
TEST_P(SeededMatchTest, DmEndsWhenAFightersKillsReachTheLimit) {
    Game* battle = startMatch("dm");
    ASSERT_NE(battle, nullptr);
    ASSERT_GE(battle->units.size(), 3u);
    AI* player = battle->player;
    playToTheEnd(*battle, [battle, player] {
        if (battle->tick % 10 != 0) return;
        AI* killer = UT::irand(1, 3) != 1 && !player->isDead()
                         ? player
                         : anyOf(livingWhere(*battle, [player](const AI& f) { return &f != player; }));
        if (!killer) return;
        AI* victim = UT::irand(1, 10) == 1
                         ? killer
                         : anyOf(livingWhere(*battle, [killer](const AI& f) { return &f != killer; }));
        if (victim) strike(*killer, *victim);
    });
    expectScoresOfTheMode(*battle);
    testsupport::expectFreeForAllResult(*battle);
    EXPECT_NE(std::find_if(battle->units.begin(), battle->units.end(),
                           [](const AI* f) { return f->matchScore >= MatchSettings::useScore; }),
              battle->units.end());
}

// Each fighter stands on a hold point drawn anew every 900 ticks; the
// points change hands by the real capture, and every 90 ticks each held
// point credits the fighter who took it.
TEST_P(SeededMatchTest, DomEndsWhenTheHeldPointsCreditsReachTheLimit) {
    Game* battle = startMatch("dom");
    ASSERT_NE(battle, nullptr);
    const auto& points = FightLoading::holdpoints;
    ASSERT_EQ(points.size(), 3u);
    std::map<const AI*, const NodeHoldpoint*> post;
    playToTheEnd(*battle, [&] {
        if (post.empty() || battle->tick % 900 == 0)
            for (const AI* fighter : battle->units)
                post[fighter] = points[static_cast<std::size_t>(UT::irand(0, 2))].get();
        for (AI* fighter : livingWhere(*battle, [](const AI&) { return true; })) moveTo(*fighter, *post[fighter]);
    });
    EXPECT_TRUE(tally.botTook);
    expectScoresOfTheMode(*battle);
    testsupport::expectTeamResult(*battle);
}

// Runs for the flag: a fighter of the side drawn (a bot's first) takes the
// other side's flag and brings it to his own; every third carrier is killed
// on the way and the flag is home again at once.
TEST_P(SeededMatchTest, CtfEndsWhenASidesCapturesReachTheLimit) {
    Game* battle = startMatch("ctf");
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(FightLoading::ctfflags.size(), 2u);
    const auto flagOf = [](int team) -> NodeCtfFlag* {
        for (const auto& flag : FightLoading::ctfflags)
            if (flag->team == team) return flag.get();
        return nullptr;
    };
    ASSERT_NE(flagOf(1), nullptr);
    ASSERT_NE(flagOf(2), nullptr);
    AI* runner = nullptr;
    int runs = 0;
    bool headingHome = false;
    std::map<int, int> captures;
    int killedCarriers = 0;
    playToTheEnd(
        *battle,
        [&] {
            headingHome = false;
            if (runner && runner->isDead()) runner = nullptr;
            if (!runner) {
                const int side = runs == 0 ? 2 : UT::irand(1, 2);
                runner = anyOf(livingWhere(*battle, [side](const AI& f) { return f.team == side; }));
                if (!runner) return;
                ++runs;
            }
            const int own = runner->team;
            NodeCtfFlag* enemyFlag = flagOf(own == 1 ? 2 : 1);
            if (!runner->carriedFlag) {
                moveTo(*runner, *enemyFlag);
                return;
            }
            AI* enemy = anyOf(livingWhere(*battle, [own](const AI& f) { return f.team != own; }));
            if (enemy && runs % 3 == 0) {
                strike(*enemy, *runner);
                if (runner->isDead()) {
                    ++killedCarriers;
                    EXPECT_EQ(enemyFlag->carrier, nullptr);
                    EXPECT_EQ(runner->carriedFlag, nullptr);
                    runner = nullptr;
                    return;
                }
            }
            moveTo(*runner, *flagOf(own));
            headingHome = true;
        },
        [&] {
            if (!headingHome || runner->isDead() || runner->carriedFlag) return;
            ++captures[runner->team];
            runner = nullptr;
        });
    EXPECT_TRUE(tally.botCarried);
    EXPECT_GT(killedCarriers, 0);
    const testsupport::SideTotals sum = testsupport::sideTotals(*battle);
    EXPECT_EQ(sum.blue, captures[1]);
    EXPECT_EQ(sum.orange, captures[2]);
    expectScoresOfTheMode(*battle);
    testsupport::expectTeamResult(*battle);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededMatchTest, ::testing::Values(1L, 2L, 3L, 4L, 5L, 6L));

// A match far from its score limit runs until the clock ends it, won only
// by being ahead; bots sent over the health and armour pickups take them,
// and the ambience's particles and the effects keep coming and going.
TEST_F(MatchEndBattleTest, AMatchFarFromItsLimitEndsOnTheClockWithBoundedParticleLists) {
    ASSERT_NE(useStage([](const Stats_Missions& row) { return row.mode == "tdm" && row.map == "forest"; }), nullptr);
    setScoreLimit(1000);
    Game* battle = startedBattle();
    ASSERT_NE(battle, nullptr);
    srand48(7);
    const auto& pickups = FightLoading::pickups;
    ASSERT_FALSE(pickups.empty());
    // The bots hold their fire.
    for (AI* fighter : battle->units) fighter->fireMult = 0;
    std::size_t mostParticles = 0;
    std::size_t mostEffects = 0;
    int sentPickups = 0;
    NodePickup* sentTo = nullptr;
    playToTheEnd(
        *battle,
        [&] {
            sentTo = nullptr;
            if (battle->tick % 300 != 0) return;
            const auto canWalk = [](const AI& f) { return !f.playerControlled && f.status->frozenTimer == 0; };
            AI* taker = anyOf(livingWhere(*battle, canWalk));
            const auto at = static_cast<std::size_t>(UT::irand(0, static_cast<int>(pickups.size()) - 1));
            NodePickup* pickup = pickups[at].get();
            if (!taker || !pickup->available() || pickup->kind.rfind("ammo", 0) == 0) return;
            taker->status->health = taker->status->maxHealth / 4;
            moveTo(*taker, *pickup);
            sentTo = pickup;
        },
        [&] {
            mostParticles = std::max(mostParticles, battle->particles.size());
            mostEffects = std::max(mostEffects, battle->effects.size());
            if (!sentTo) return;
            EXPECT_FALSE(sentTo->available()) << sentTo->kind;
            ++sentPickups;
        });
    expectScoresOfTheMode(*battle);
    testsupport::expectResultOfTheMode(*battle);
    EXPECT_EQ(battle->tick, kClockTicks);
    EXPECT_GT(sentPickups, 0);
    EXPECT_GT(mostParticles, 0u);
    // What the forest makes lives for less than a second.
    EXPECT_LT(mostParticles, 400u);
    EXPECT_LT(mostEffects, 100u);
}

// The bots play the match by themselves (the player's fighter stands idle):
// they kill, take the mode's objectives and walk over pickups, and the match
// ends by the mode's rule, at the limit or on time.
struct BotCase {
    const char* mode;
    bool holdsPoints;
    bool carriesFlags;
};

class BotMatchTest : public MatchEndBattleTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotMatchTest, ABotMatchEndsByTheRuleOfItsMode) {
    const BotCase& c = GetParam();
    const std::string mode = c.mode;
    Game* battle = startMatch([&mode](const Stats_Missions& row) { return row.mode == mode; }, 5);
    ASSERT_NE(battle, nullptr);
    std::size_t most = 0;
    const auto measure = [&] { most = std::max(most, battle->particles.size() + battle->effects.size()); };
    playToTheEnd(*battle, [] {}, measure);
    expectScoresOfTheMode(*battle);
    testsupport::expectResultOfTheMode(*battle);
    EXPECT_LT(most, 1000u);
    int kills = 0;
    for (const AI* fighter : battle->units) kills += fighter->score->kills;
    EXPECT_GT(kills, 0);
    EXPECT_EQ(tally.botTook, c.holdsPoints);
    EXPECT_EQ(tally.botCarried, c.carriesFlags);
    EXPECT_GT(tally.botPickups, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotMatchTest,
                         ::testing::Values(BotCase{"tdm", false, false}, BotCase{"dm", false, false},
                                           BotCase{"dom", true, false}, BotCase{"ctf", false, true}),
                         [](const ::testing::TestParamInfo<BotCase>& info) { return std::string(info.param.mode); });

} // namespace
