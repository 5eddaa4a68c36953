/*
 * Checks how a fighter's Status sheet answers hits, timed effects, regeneration, deaths and the
 * story talks that deaths and wounds open. startBattle builds a Game and levels its fighters with
 * plain; a test then sets skills, gun chances or timers, sends damage through hit or lossOf, or
 * steps EnterFrame by hand, and reads the sheet back. Chances are set to 1 where a roll matters,
 * so outcomes are certain and not a matter of luck. The fixture's gun is shared by the hits of a
 * test, and gVar and MatchSettings hold static state, so a value set for one case stays until
 * something sets it again. startBattle has to run before unit or sheet, which look fighters up in
 * the current game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "SceneTalks.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/PhysWorld.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "fighters/AI.h"
#include "fighters/Status.h"
#include "fighters/TBulletExtra.h"

namespace {

// A battle on the generated "construction" map, entered but not ticking;
// the tests drive the sheets themselves. Every fighter starts at 100 of 100
// health, no armour, no skills and no critical chance.
class StatusTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        audio = engine::AudioEngine::getInstance()->recording();
        // With a self factor of 1 and criticals off, the gun adds no scaling of its own, so
        // expected losses can be worked out exactly.
        gun.selfDamageFactor = 1;
        gun.noCritical = true;
    }

    // The player is units[0]; then one fighter per further team entry.
    void startBattle(const std::vector<int>& teams = {1, 1, 2, 2}) {
        // The team list is set before Game::create so that the new battle has these fighters. A
        // second call points game at a new battle without removing the earlier one from the scene,
        // which is why tests that loop call removeFromParent at the end of a pass.
        setFighters(teams);
        game = Game::create();
        game->startGame();
        scene->addChild(game);
        for (AI* fighter : game->units) plain(*fighter);
    }

    // Writes the record first and resets the sheet afterwards, because reset derives the maxima
    // from the record. Reset clears effect timers but keeps regenDelay, tick and the effect
    // sources, so those carry over when a test calls this again between cases.
    static void plain(AI& fighter) {
        fighter.info->activeSkills.clear();
        fighter.info->crit = 0;
        fighter.info->health = 100;
        fighter.info->armour = 0;
        fighter.status->reset();
        fighter.status->spawnGuard = 0;
        fighter.status->stealthLevel = 0;
    }

    // Uses at, so an index beyond the team list throws instead of reading past the end.
    AI& unit(int index) const { return *game->units.at(static_cast<std::size_t>(index)); }
    Status& sheet(int index) const { return *unit(index).status; }

    // Puts the fighter where the screen shows it.
    void onScreen(AI& fighter) const {
        // Cancels the arena's offset so that offset and position add up to 200 on both axes. With
        // the arena at x = -300 the fighter goes to 500, and 500 - 300 = 200.
        fighter.setPosition(200 - game->arena->getPositionX(), 200 - game->arena->getPositionY());
    }

    // Each call makes a fresh shot record, so flags such as teamHit or critHit can't leak from one
    // hit into the next. Tests that need to read or preset the record call damage themselves.
    void hit(int victim, int attacker, float amount, bool force = false) {
        TBulletExtra shot;
        sheet(victim).damage(amount, &unit(attacker), &gun, &shot, force);
    }

    // Health the victim loses from a hit of 100.
    float lossOf(int victim, int attacker) {
        // Raising health and maximum to 1000 first keeps a hit of 100 from killing and makes each
        // measurement independent of earlier ones. The victim is left with that raised maximum,
        // and armour is not touched, so it must be zero for the result to be the full loss.
        Status& status = sheet(victim);
        status.health = status.maxHealth = 1000;
        hit(victim, attacker, 100);
        return 1000 - status.health;
    }

    // Counts over the whole recording, so a test that wants the sounds of one phase subtracts a
    // count taken before it.
    int soundsPlayed(const std::string& path) const {
        int count = 0;
        for (const engine::AudioCall& call : audio->calls())
            if (call.kind == engine::AudioCallKind::PlayEffect && call.path == path) ++count;
        return count;
    }

    // Closes the stages with -1 and opens the first count of them with 0. The count must not
    // exceed the size of the array, as the index is unchecked.
    static void openStages(int count) {
        gVar::stages.fill(-1);
        for (int i = 0; i < count; ++i) gVar::stages[static_cast<std::size_t>(i)] = 0;
    }

    std::vector<TalkDialog*> talksOnScene() const { return testsupport::talksOn(*scene); }

    // These indexes fit the default teams {1, 1, 2, 2}. Tests with another list use plain numbers,
    // since in {1, 2} index 1 is already an enemy.
    static constexpr int player = 0;
    static constexpr int mate = 1;
    static constexpr int enemy = 2;
    static constexpr int enemyMate = 3;

    Game* game = nullptr;
    // Passed by pointer to each damage call made through hit, so changing a field between two hits
    // changes just the later one.
    Stats_Guns gun;
    engine::RecordingAudioBackend* audio = nullptr;
};

// ---- the damage pipeline ----

TEST_F(StatusTest, ArmourTakesTheHitFirstAndOnlyTheOverflowReachesHealth) {
    startBattle();
    sheet(enemy).armour = sheet(enemy).maxArmour = 30;
    // The 30 points of armour are used up and the remaining 20 come off 100 health, leaving 80.
    hit(enemy, player, 50);
    EXPECT_FLOAT_EQ(sheet(enemy).armour, 0);
    EXPECT_FLOAT_EQ(sheet(enemy).health, 80);
    EXPECT_EQ(sheet(enemy).regenDelay, Status::hitRegenDelay);
    EXPECT_EQ(sheet(enemy).stealthDelay, Status::shotStealthDelay);
}

// The same 50 points are sent twice under the guard. Unforced they change nothing; forced they
// leave the armour at 30 and take health from 100 to 50.
TEST_F(StatusTest, TheSpawnGuardStopsHitsAndAForcedHitPassesItAndTheArmour) {
    startBattle();
    Status& status = sheet(enemy);
    status.armour = status.maxArmour = 30;
    status.spawnGuard = 45;
    hit(enemy, player, 50);
    EXPECT_FLOAT_EQ(status.health, 100);
    hit(enemy, player, 50, true);
    EXPECT_FLOAT_EQ(status.armour, 30);
    EXPECT_FLOAT_EQ(status.health, 50);
}

TEST_F(StatusTest, AHitWithoutShotRecordDoesNothing) {
    startBattle();
    // The hit is forced, so the spawn guard can't be what stops it. A regenDelay still at 0 shows
    // that damage ended before its side effects too.
    sheet(enemy).damage(50, &unit(player), &gun, nullptr, true);
    EXPECT_FLOAT_EQ(sheet(enemy).health, 100);
    EXPECT_EQ(sheet(enemy).regenDelay, 0);
}

// The shooter hits itself with 100 points; loss is the health that should go. The player's loss
// follows the gun's self factor, while a bot's ordinary gun gives 100 x 0.3 x 0.3 = 9.
struct SelfHitCase {
    bool player;
    int gunType;
    float selfFactor;
    float loss;
};

TEST_F(StatusTest, SelfDamageDependsOnWhoShootsAndNeverStartsAnEffect) {
    const std::vector<SelfHitCase> cases = {
        {false, 9, 1, 0}, // a bot's elemental gun
        {false, 0, 1, 100 * 0.3f * 0.3f}, // also a hit on its own team
        {true, 0, 0.5f, 50},
        {true, 9, 1, 100},
    };
    startBattle();
    // Certain chances make the zero timers below meaningful: on another victim these hits would
    // start fire, acid and chill.
    gun.igniteChance = gun.freezeChance = gun.poisonChance = 1;
    for (const SelfHitCase& c : cases) {
        const int shooter = c.player ? player : mate;
        gun.type = c.gunType;
        gun.selfDamageFactor = c.selfFactor;
        EXPECT_NEAR(lossOf(shooter, shooter), c.loss, 1e-3) << c.player << " " << c.gunType;
        EXPECT_EQ(sheet(shooter).fireTimer, 0);
        EXPECT_EQ(sheet(shooter).acidTimer, 0);
        EXPECT_EQ(sheet(shooter).chillTimer, 0);
    }
}

// The factor is the share of a 100 point hit that should arrive. The difficulty is set on the
// attacker, so the row where the player attacks at difficulty 0 shows that the player's own value
// does not weaken its hits.
struct DifficultyCase {
    int victim;
    int attacker;
    int matchType;
    int difficulty;
    float factor;
};

TEST_F(StatusTest, DifficultyScalesHitsByWhoIsHitAndTheMatchType) {
    const std::vector<DifficultyCase> cases = {
        {player, enemy, MatchSettings::campaignMatch, 0, 0.6f},
        {player, enemy, MatchSettings::campaignMatch, 1, 1.0f},
        {enemy, player, MatchSettings::campaignMatch, 0, 1.0f},
        {mate, enemy, MatchSettings::campaignMatch, 0, 0.6f}, // a team-1 bot
        {enemy, mate, MatchSettings::campaignMatch, 0, 0.7f},
        {mate, enemy, MatchSettings::arenaMatch, 0, 0.7f},
        {mate, enemy, MatchSettings::chatDuel, 1, 1.0f},
    };
    startBattle();
    for (const DifficultyCase& c : cases) {
        MatchSettings::matchType = c.matchType;
        // Each row sets its own attacker's difficulty, because the battle is shared and values
        // from earlier rows stay on the fighters.
        unit(c.attacker).difficulty = c.difficulty;
        EXPECT_NEAR(lossOf(c.victim, c.attacker), 100 * c.factor, 1e-3)
            << c.victim << " by " << c.attacker << " match " << c.matchType;
    }
}

TEST_F(StatusTest, TeamHitsDoAThirdAndABotsTeamHitAThirdAgain) {
    startBattle();
    // At difficulty 1 a bot's hit is not scaled down, so the loss of 9 comes purely from 100 x 0.3
    // for the team and x 0.3 again for a bot. The player's team hit gets just the first factor and
    // does 30.
    unit(enemyMate).difficulty = 1;
    TBulletExtra shot;
    sheet(enemy).damage(100, &unit(enemyMate), &gun, &shot, false);
    EXPECT_NEAR(100 - sheet(enemy).health, 9, 1e-3);
    EXPECT_TRUE(shot.teamHit);
    EXPECT_NEAR(lossOf(mate, player), 30, 1e-3);
    EXPECT_NEAR(lossOf(enemy, player), 100, 1e-3);
}

TEST_F(StatusTest, AnAttackerBelowLevelOneDoesHalfDamage) {
    startBattle();
    // Levels start at 1 for the normal damage; at 0 a hit of 100 takes 50.
    unit(player).info->level = 0;
    EXPECT_NEAR(lossOf(enemy, player), 50, 1e-3);
}

TEST_F(StatusTest, MultipliersComeInTheirOrderAndTheArmourTakesTheResult) {
    startBattle();
    // The headshot factor needs a gun that allows headshots, and the tag skill belongs to the
    // attacker, while the mark and the juggernaut flag belong to the victim.
    gun.noHeadshot = false;
    unit(player).info->activeSkills.setSkill("tag", 1);
    Status& status = sheet(enemy);
    status.markedTimer = 10;
    status.armour = status.maxArmour = 50;
    unit(enemy).isJug = true;
    TBulletExtra shot;
    shot.headFactor = 1.5f;
    shot.splashForce = 0.5f;
    status.damage(100, &unit(player), &gun, &shot, false);
    // 100 x 1.1 marked x 0.7 juggernaut x 1.4 headshot x 0.5 splash = 53.9.
    EXPECT_FLOAT_EQ(status.armour, 0);
    // The 53.9 points meet 50 armour first, so 3.9 reach health. Were the armour taken before the
    // multipliers, the remainder would be a different number.
    EXPECT_NEAR(status.health, 100 - 3.9f, 1e-3);
    EXPECT_EQ(status.taggedTimer, Status::taggedTicks);
    EXPECT_FALSE(shot.critHit);
}

// The skill value is the share of the hit that gets through: 0.5 lets 50 of 100 pass and 0.25 lets
// 25 pass. Both skills stay set throughout, so the full loss with the pistol shows that neither
// acts on an ordinary hit.
TEST_F(StatusTest, ResistancesApplyOnlyToTheirKindOfHit) {
    startBattle();
    unit(enemy).info->activeSkills.setSkill("burn0", 0.5f);
    unit(enemy).info->activeSkills.setSkill("explo0", 0.25f);
    gun.name = "fire";
    EXPECT_NEAR(lossOf(enemy, player), 50, 1e-3);
    gun.name = "pistol";
    EXPECT_NEAR(lossOf(enemy, player), 100, 1e-3);
    // The gun keeps its pistol name here, so the explosive flag alone brings in the second
    // resistance.
    gun.explosive = true;
    EXPECT_NEAR(lossOf(enemy, player), 25, 1e-3);
}

// From 50 health a hit of 80 would kill, but the skill leaves 1. The next hit finds the fighter at
// 1, and from there the skill no longer saves it.
TEST_F(StatusTest, AdrenalineKeepsASturdyFighterAtOneHealthOnce) {
    startBattle();
    unit(enemy).info->activeSkills.setSkill("adren", 1);
    Status& status = sheet(enemy);
    status.health = 50;
    hit(enemy, player, 80);
    EXPECT_FLOAT_EQ(status.health, 1);
    EXPECT_FALSE(unit(enemy).isDead());
    hit(enemy, player, 80);
    EXPECT_FLOAT_EQ(status.health, 0);
    EXPECT_TRUE(unit(enemy).isDead());
}

TEST_F(StatusTest, VictimsLuckMakesEveryHitCriticalUnlessTheGunCannotCrit) {
    startBattle();
    unit(enemy).info->activeSkills.setSkill("luck0", 1);
    gun.noCritical = false;
    for (int round = 0; round < 5; ++round) {
        TBulletExtra shot;
        // Refilled before each hit and far above the maximum of 100, so five criticals of 10 x 1.3
        // = 13 can't bring the fighter near death.
        sheet(enemy).health = 1000;
        sheet(enemy).damage(10, &unit(player), &gun, &shot, false);
        EXPECT_TRUE(shot.critHit);
        EXPECT_NEAR(1000 - sheet(enemy).health, 13, 1e-3);
    }
    gun.noCritical = true;
    TBulletExtra shot;
    sheet(enemy).damage(10, &unit(player), &gun, &shot, false);
    EXPECT_FALSE(shot.critHit);
}

// Both skills at 1 cancel the hit, but they differ in what they leave behind: a dodge sets its
// flash, luck does not. The untouched regenDelay shows that a dodged hit doesn't interrupt
// regeneration.
TEST_F(StatusTest, LuckAndDodgeEndTheHit) {
    startBattle();
    unit(enemy).info->activeSkills.setSkill("dodge", 1);
    hit(enemy, player, 50);
    EXPECT_FLOAT_EQ(sheet(enemy).health, 100);
    EXPECT_EQ(sheet(enemy).dodgeFlash, Status::dodgeFlashTicks);
    EXPECT_EQ(sheet(enemy).regenDelay, 0);
    unit(mate).info->activeSkills.setSkill("luck1", 1);
    hit(mate, enemy, 50);
    EXPECT_FLOAT_EQ(sheet(mate).health, 100);
    EXPECT_EQ(sheet(mate).dodgeFlash, 0);
}

TEST_F(StatusTest, EachChanceOfTheGunStartsItsEffectAndResistanceCanLiftTheRoll) {
    startBattle();
    gun.igniteChance = gun.poisonChance = gun.freezeChance = gun.electrocuteChance = gun.fifthStatusChance = 1;
    // One point of damage is enough to start the effects and leaves the fighter alive to carry
    // them.
    hit(enemy, player, 1);
    const Status& status = sheet(enemy);
    EXPECT_EQ(status.fireTimer, 60);
    EXPECT_EQ(status.acidTimer, 300);
    EXPECT_EQ(status.chillTimer, 60);
    EXPECT_EQ(status.markedTimer, 60);
    EXPECT_EQ(status.zapTimer, 90);
    EXPECT_EQ(status.fireSource, &unit(player));
    EXPECT_EQ(status.acidSource, &unit(player));

    // The victim's resistance at 1 cancels effects although the gun's chances are still certain.
    unit(mate).info->activeSkills.setSkill("status0", 1);
    hit(mate, enemy, 1);
    EXPECT_EQ(sheet(mate).fireTimer, 0);
    EXPECT_EQ(sheet(mate).zapTimer, 0);
}

// The longer duration wins and the latest source is credited in any case: fire of 45 then 20 stays
// at 45 but names the mate. The acid calls go the other way round, 20 then 300, and the timer
// rises.
TEST_F(StatusTest, AShorterBurnKeepsTheLongerOneButCreditsTheNewSource) {
    startBattle();
    Status& status = sheet(enemy);
    status.setFire(&unit(player), 45);
    status.setFire(&unit(mate), 20);
    EXPECT_EQ(status.fireTimer, 45);
    EXPECT_EQ(status.fireSource, &unit(mate));
    status.setAcid(&unit(player), 20);
    status.setAcid(&unit(mate), 300);
    EXPECT_EQ(status.acidTimer, 300);
}

TEST_F(StatusTest, HealingAndRepairStopAtTheirMaximumAndSkipTheDeadUnlessForced) {
    startBattle();
    Status& status = sheet(enemy);
    status.maxArmour = 40;
    status.health = 50;
    status.heal(80, false, false);
    EXPECT_FLOAT_EQ(status.health, 100);
    // Two repairs of 25 would make 50, so the second one meets the maximum of 40.
    status.repair(25, true, false);
    status.repair(25, false, false);
    EXPECT_FLOAT_EQ(status.armour, 40);

    hit(enemy, player, 500);
    ASSERT_TRUE(unit(enemy).isDead());
    status.heal(30, false, false);
    status.repair(30, false, false);
    EXPECT_FLOAT_EQ(status.health, 0);
    // The last argument forces the healing. The same 30 points that did nothing to the dead
    // fighter now raise health from 0 to 30.
    status.heal(30, false, true);
    EXPECT_FLOAT_EQ(status.health, 30);
}

TEST_F(StatusTest, ResetStartsALifeAndKeepsTheSourcesAndTheTickCounter) {
    startBattle();
    AI& fighter = unit(enemy);
    fighter.info->health = 200;
    fighter.info->armour = 50;
    // The maximum becomes 200 x 0.5 = 100, so the expected value below is the reduced one and not
    // the record's 200.
    fighter.info->activeSkills.setSkill("sacrifice", 0.5f);
    fighter.info->activeSkills.setSkill("stealth_", 1);
    fighter.info->getExtra().permaMirror = true;
    Status& status = *fighter.status;
    status.armour = 10;
    status.fireTimer = status.chillCount = status.smokeTimer = 7;
    status.fireSource = &unit(player);
    status.regenDelay = 33;
    status.tick = 500;
    status.fireTouch = true;
    status.reset();
    EXPECT_FLOAT_EQ(status.maxHealth, 100);
    EXPECT_FLOAT_EQ(status.health, 100);
    // A life starts with empty armour even though the maximum is 50; armour has to be earned by
    // repair.
    EXPECT_FLOAT_EQ(status.armour, 0);
    EXPECT_FLOAT_EQ(status.maxArmour, 50);
    EXPECT_EQ(status.fireTimer, 0);
    EXPECT_EQ(status.chillCount, 0);
    EXPECT_EQ(status.smokeTimer, 0);
    EXPECT_FALSE(status.fireTouch);
    EXPECT_FLOAT_EQ(status.stealthLevel, 1);
    EXPECT_EQ(status.mirrorTimer, Status::permanent);
    EXPECT_EQ(status.wallhackTimer, 0);
    EXPECT_EQ(status.fireSource, &unit(player));
    EXPECT_EQ(status.regenDelay, 33);
    EXPECT_EQ(status.tick, 500);
}

// ---- the ticks ----

TEST_F(StatusTest, AChillHitFreezesAfterSixtyChilledTicksAndProofHalvesTheFreeze) {
    // Each pass builds its own battle and removes it at the end, so no chill, skill or sound
    // source of the first pass is left for the second.
    for (const bool proof : {false, true}) {
        startBattle();
        AI& fighter = unit(enemy);
        onScreen(fighter);
        if (proof) fighter.info->activeSkills.setSkill("proof", 1);
        Status& status = *fighter.status;
        gun.freezeChance = 1;
        hit(enemy, player, 1);
        ASSERT_EQ(status.chillTimer, 60);
        const int soundsBefore = soundsPlayed("sound/S_Ice.mp3");
        int firstFrozen = 0;
        int lastFrozen = 0;
        for (int tick = 1; tick <= 200; ++tick) {
            status.EnterFrame();
            // Read after EnterFrame, so a freeze of 60 that begins on tick 60 has already been
            // counted down once. It is seen on ticks 60 to 118, which is 59 ticks; with proof on
            // 60 to 88, which is 29. The chill before it takes 60 ticks in both passes.
            if (status.frozenTimer > 0) {
                if (firstFrozen == 0) firstFrozen = tick;
                lastFrozen = tick;
            }
        }
        EXPECT_EQ(firstFrozen, 60) << proof;
        EXPECT_EQ(lastFrozen, proof ? 88 : 118) << proof;
        EXPECT_EQ(status.chillTimer, 0);
        EXPECT_EQ(status.chillCount, 0);
        EXPECT_EQ(soundsPlayed("sound/S_Ice.mp3") - soundsBefore, 1) << proof;
        game->removeFromParent();
    }
}

TEST_F(StatusTest, FireBurnsOnTicksOfTenAndProofBurnsHalfAsLong) {
    for (const bool proof : {false, true}) {
        startBattle();
        Status& status = sheet(enemy);
        if (proof) unit(enemy).info->activeSkills.setSkill("proof", 1);
        // Burning follows the sheet's own tick counter, so starting it at 0 fixes which ticks
        // hurt: 10 to 60 in full, 10 to 30 with proof.
        status.tick = 0;
        status.setFire(&unit(player), 60);
        std::vector<int> hurtTicks;
        int burnTicks = 0;
        for (int tick = 1; tick <= 100; ++tick) {
            const float before = status.health;
            // Counted before the step, so the tick that brings the timer to 0 is included. That is
            // also why tick 60 still hurts and the full burn has six hits and not five.
            if (status.fireTimer > 0) ++burnTicks;
            status.EnterFrame();
            if (status.health < before) hurtTicks.push_back(status.tick);
        }
        EXPECT_EQ(burnTicks, proof ? 30 : 60) << proof;
        for (int tick : hurtTicks) EXPECT_EQ(tick % 10, 0) << tick;
        EXPECT_EQ(hurtTicks.size(), proof ? 3u : 6u) << proof;
        game->removeFromParent();
    }
}

TEST_F(StatusTest, AcidCorrodesOnTicksOfTenThroughThePipeline) {
    startBattle();
    Status& status = sheet(enemy);
    // The same skill that halves fire hits also halves acid, which shows that corrosion goes
    // through the damage factors and isn't taken straight from health.
    unit(enemy).info->activeSkills.setSkill("burn0", 0.5f);
    status.tick = 0;
    status.setAcid(&unit(player), 300);
    for (int tick = 1; tick <= 300; ++tick) status.EnterFrame();
    EXPECT_EQ(status.acidTimer, 0);
    // Thirty ticks of the level-10 factor, halved by the resistance; a
    // burning fighter does not regenerate.
    const float perTick = Stats_Guns::getDamageAtLevel("acid", 10) * 0.5f;
    EXPECT_NEAR(100 - status.health, 30 * perTick, 1e-3);
}

// A pointer to member lets one loop drive any timer of the sheet. Rows with proof set and the full
// number of ticks state that proof does not shorten that timer.
struct CountdownCase {
    int Status::*timer;
    int start;
    bool proof;
    int ticks; // ticks until it is off
};

TEST_F(StatusTest, TimedEffectsCountDownAndProofHalvesItsOwn) {
    const std::vector<CountdownCase> cases = {
        {&Status::markedTimer, 60, false, 60}, {&Status::markedTimer, 60, true, 30},
        {&Status::zapTimer, 90, false, 90},    {&Status::zapTimer, 90, true, 45},
        {&Status::taggedTimer, 150, true, 150}, {&Status::aimbotTimer, 20, true, 20},
        {&Status::speedBuffTimer, 60, true, 60}, {&Status::critBoostTimer, 30, true, 30},
        {&Status::inspiredTimer, 15, false, 15}, {&Status::rateBoostTimer, 30, false, 30},
        {&Status::dodgeFlash, 20, true, 20},     {&Status::elementTimer, 25, false, 25},
    };
    startBattle();
    for (const CountdownCase& c : cases) {
        // The fighter is reused for the rows, so the skill and timers of the row before must be
        // cleared first.
        plain(unit(enemy));
        if (c.proof) unit(enemy).info->activeSkills.setSkill("proof", 1);
        Status& status = sheet(enemy);
        status.*c.timer = c.start;
        int ticks = 0;
        // The limit of 1000 turns a timer that never runs out into a failed expectation instead of
        // an endless loop.
        while (status.*c.timer > 0 && ticks < 1000) {
            status.EnterFrame();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.start << " proof " << c.proof;
    }
}

TEST_F(StatusTest, AStealthFighterThatFiresFadesInAndHidesAgain) {
    startBattle();
    AI& fighter = unit(enemy);
    fighter.setPosition(100, 100);
    // The stealth skill weakens near enemies, so both opponents are moved far off. What changes
    // the level afterwards is then the shot alone.
    unit(player).setPosition(5000, 100);
    unit(mate).setPosition(5000, 100);
    fighter.info->activeSkills.setSkill("stealth", 1);
    Status& status = *fighter.status;
    status.reset();
    ASSERT_FLOAT_EQ(status.stealthLevel, 1);
    status.setStealthDelay(false);
    for (int tick = 0; tick < 10; ++tick) status.EnterFrame();
    EXPECT_NEAR(status.stealthLevel, 0.5f, 1e-4);
    EXPECT_TRUE(status.visible());
    for (int tick = 0; tick < 10; ++tick) status.EnterFrame();
    EXPECT_NEAR(status.stealthLevel, 1, 1e-4);
    EXPECT_FALSE(status.visible());
}

// The player stands 200 px away for 100 ticks. That brings one skill's stealth below 0.7 and
// leaves the other at 1.
TEST_F(StatusTest, OnlyTheStealthSkillLosesStealthNearAnEnemy) {
    for (const char* skill : {"stealth", "stealth_"}) {
        startBattle();
        AI& fighter = unit(enemy);
        fighter.setPosition(100, 100);
        unit(player).setPosition(300, 100);
        fighter.info->activeSkills.setSkill(skill, 1);
        Status& status = *fighter.status;
        status.reset();
        for (int tick = 0; tick < 100; ++tick) status.EnterFrame();
        // Converted to a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(skill) == "stealth")
            EXPECT_LT(status.stealthLevel, 0.7f);
        else
            EXPECT_FLOAT_EQ(status.stealthLevel, 1);
        game->removeFromParent();
    }
}

// The fighter has no stealth skill, so the smoke alone lifts the level to 1. Once a shot clears
// the smoke timer nothing holds the level, and it falls to 0 within 20 ticks.
TEST_F(StatusTest, SmokeHoldsStealthAndAnyShotEndsIt) {
    startBattle();
    Status& status = sheet(enemy);
    status.smokeTimer = 50;
    status.EnterFrame();
    EXPECT_FLOAT_EQ(status.stealthLevel, 1);
    status.setStealthDelay(false);
    EXPECT_EQ(status.smokeTimer, 0);
    for (int tick = 0; tick < 20; ++tick) status.EnterFrame();
    EXPECT_NEAR(status.stealthLevel, 0, 1e-4);
}

struct RegenCase {
    const char* skill;
    int wait;  // ticks after the hit without regeneration
    int every; // then one step every that many ticks; 0 none
};

TEST_F(StatusTest, NaturalRegenerationWaitsAfterAHitThenHealsOnePercentAStep) {
    const std::vector<RegenCase> cases = {
        {"", 90, 9}, {"regen1", 0, 9}, {"regen2", 90, 3}, {"regen0", 90, 0}};
    startBattle();
    for (const RegenCase& c : cases) {
        // Keeps the old regenDelay, but each case runs 30 ticks past its wait, so the delay has
        // run out before the next case checks its own.
        plain(unit(enemy));
        if (*c.skill) unit(enemy).info->activeSkills.setSkill(c.skill, 1);
        Status& status = sheet(enemy);
        hit(enemy, player, 50);
        ASSERT_EQ(status.regenDelay, c.wait) << c.skill;
        // Steps fall on multiples of the interval, counted on this counter. After a wait of 90 the
        // interval 9 heals on 99, 108 and 117, and the interval 3 heals ten times from 93 to 120.
        status.tick = 0;
        std::vector<int> healTicks;
        for (int tick = 1; tick <= c.wait + 30; ++tick) {
            const float before = status.health;
            status.EnterFrame();
            if (status.health > before) healTicks.push_back(status.tick);
        }
        if (c.every == 0) {
            EXPECT_TRUE(healTicks.empty()) << c.skill;
            continue;
        }
        ASSERT_FALSE(healTicks.empty()) << c.skill;
        EXPECT_GT(healTicks.front(), c.wait) << c.skill;
        for (int tick : healTicks) EXPECT_EQ(tick % c.every, 0) << c.skill << " " << tick;
        // Integer division gives the count of steps in the last 30 ticks: 30 / 9 = 3 and 30 / 3 =
        // 10. Each step is 1 point of the maximum of 100, so three steps end at 53.
        EXPECT_EQ(healTicks.size(), static_cast<std::size_t>(30 / c.every)) << c.skill;
        EXPECT_NEAR(status.health, 50 + healTicks.size(), 1e-3) << c.skill;
    }
}

TEST_F(StatusTest, AuraHealsAndInspireLiftsNearbyMatesOnTheirTicks) {
    startBattle();
    AI& support = unit(mate);
    support.info->activeSkills.setSkill("aura", 1);
    support.info->activeSkills.setSkill("inspire", 1);
    support.setPosition(100, 100);
    unit(player).setPosition(150, 100);
    unit(enemy).setPosition(120, 100);
    sheet(player).health = 50;
    sheet(enemy).health = 50;
    // The step raises the counter to 90, the tick on which both skills act, so a single EnterFrame
    // is enough. The player goes from 50 to 65, while the enemy, though closer, gets nothing.
    sheet(mate).tick = 89;
    sheet(mate).EnterFrame();
    EXPECT_FLOAT_EQ(sheet(player).health, 65);
    EXPECT_EQ(sheet(player).inspiredTimer, Status::inspiredTicks);
    EXPECT_FLOAT_EQ(sheet(enemy).health, 50);
    EXPECT_EQ(sheet(enemy).inspiredTimer, 0);
}

// The one step reaches the opponent 100 px away but not the one at 700. The fighter's own mate is
// closest of all and stays unlit, so team counts as well as distance.
TEST_F(StatusTest, TheElementAuraSetsNearbyEnemiesAlight) {
    startBattle();
    unit(enemy).setPosition(100, 100);
    unit(player).setPosition(200, 100);
    unit(mate).setPosition(800, 100);
    unit(enemyMate).setPosition(120, 100);
    sheet(enemy).elementTimer = 5;
    sheet(enemy).tick = 0;
    sheet(enemy).EnterFrame();
    EXPECT_EQ(sheet(player).fireTimer, 20);
    EXPECT_EQ(sheet(player).acidTimer, 20);
    EXPECT_EQ(sheet(player).fireSource, &unit(enemy));
    EXPECT_EQ(sheet(mate).fireTimer, 0);
    EXPECT_EQ(sheet(enemyMate).fireTimer, 0);
}

TEST_F(StatusTest, TheIceBeamHitsOnceAndFreezes) {
    startBattle();
    Status& status = sheet(enemy);
    status.beamSource = &unit(player);
    status.iceBeamTimer = 90;
    status.tick = 0;
    int hits = 0;
    // Up to the tick before the beam's fire first burns.
    for (int tick = 0; tick < 89; ++tick) {
        const float before = status.health;
        status.EnterFrame();
        if (status.health < before) {
            ++hits;
            EXPECT_EQ(status.iceBeamTimer, 2);
            EXPECT_EQ(status.frozenTimer, 59); // counted down in the same tick
            EXPECT_EQ(status.fireSource, &unit(player));
        }
    }
    EXPECT_EQ(hits, 1);
}

TEST_F(StatusTest, BootsGiveSpeedUnderFortyPercentHealth) {
    startBattle();
    unit(enemy).info->activeSkills.setSkill("boots", 1);
    sheet(enemy).EnterFrame();
    EXPECT_EQ(sheet(enemy).speedBuffTimer, 0);
    // 39 of 100 is just under the 40 percent limit; at full health the step above gave no speed.
    sheet(enemy).health = 39;
    sheet(enemy).EnterFrame();
    EXPECT_EQ(sheet(enemy).speedBuffTimer, 5);
}

// ---- deaths ----

TEST_F(StatusTest, AKilledFighterWithoutACorpseIsDeadUntilItsTimerRespawnsIt) {
    startBattle();
    AI& fighter = unit(enemy);
    fighter.info->activeSkills.setSkill("spawn0", 1);
    fighter.info->activeSkills.setSkill("spawn1", 0.5f);
    // Every corpse slot taken.
    for (int i = 0; i < PhysWorld::kSlots; ++i) game->physWorld->createCorpse(&unit(player), nullptr, nullptr, nullptr);
    hit(enemy, player, 500);
    ASSERT_TRUE(fighter.isDead());
    EXPECT_EQ(fighter.corpse, nullptr);
    EXPECT_EQ(fighter.respawnTimer, 195);
    // The dead take no hits and no healing.
    hit(enemy, player, 10, true);
    fighter.status->heal(10, false, false);
    EXPECT_FLOAT_EQ(fighter.status->health, 0);

    int ticks = 0;
    while (fighter.isDead() && ticks < 1000) {
        // The fighter is stepped here and not just its sheet, because the respawn countdown
        // belongs to the fighter.
        fighter.EnterFrame();
        ++ticks;
    }
    EXPECT_EQ(ticks, 196); // 195 ticks of countdown, then the spawn
    EXPECT_FALSE(fighter.isDead());
    EXPECT_FLOAT_EQ(fighter.status->health, fighter.status->maxHealth);
}

// The first victim is ten levels above the killer, beyond the cap, and is worth 22. The second is
// below its killer, so the amount for level 5 applies unchanged.
TEST_F(StatusTest, AKillGivesTheKillerExperienceCappedThreeLevelsAbove) {
    startBattle();
    unit(player).info->level = 10;
    unit(enemy).info->level = 20;
    unit(mate).info->level = 20;
    unit(enemyMate).info->level = 5;
    const float before = unit(player).info->matchExp;
    hit(enemy, player, 500);
    EXPECT_FLOAT_EQ(unit(player).info->matchExp - before, 22);
    EXPECT_EQ(unit(player).score->kills, 1);
    EXPECT_EQ(unit(enemy).info->deaths, 1);

    const float mateBefore = unit(mate).info->matchExp;
    unit(mate).difficulty = 1;
    hit(enemyMate, mate, 5000);
    EXPECT_FLOAT_EQ(unit(mate).info->matchExp - mateBefore, static_cast<float>(Stats_Classes::getUnitExp(5)));
}

TEST_F(StatusTest, ASuicideAndATeamKillGiveNoExperience) {
    startBattle();
    const float before = unit(enemy).info->matchExp;
    // The amount has to survive the reductions for a bot hitting itself: 5000 x 0.3 x 0.3 = 450,
    // still far above 100 health even if difficulty lowers it further.
    hit(enemy, enemy, 5000);
    ASSERT_TRUE(unit(enemy).isDead());
    EXPECT_EQ(unit(enemy).score->suicides, 1);
    EXPECT_EQ(unit(enemy).info->deaths, 0);
    EXPECT_FLOAT_EQ(unit(enemy).info->matchExp, before);

    const float killerBefore = unit(player).info->matchExp;
    hit(mate, player, 5000);
    ASSERT_TRUE(unit(mate).isDead());
    // The betrayal is counted on the victim's score, not the killer's, and neither the suicide nor
    // the team kill adds to the record's deaths.
    EXPECT_EQ(unit(mate).score->betrayals, 1);
    EXPECT_EQ(unit(player).score->kills, 0);
    EXPECT_FLOAT_EQ(unit(player).info->matchExp, killerBefore);
    EXPECT_EQ(unit(mate).info->deaths, 0);
}

// The table's bomb row has no splash radius: for one test, a copy with one
// stands in its place, so the bomb reaches who stands beside it.
class LentBombRadius {
public:
    // Swaps the row inside the shared table, so code that looks the bomb up meanwhile gets the
    // copy. The table must contain a row named bomb, and it must not be resized while this object
    // lives, because slot_ points into it.
    explicit LentBombRadius(float radius) {
        for (auto& row : Stats_Guns::itemAr)
            if (row->name == "bomb") slot_ = &row;
        auto copy = std::make_unique<Stats_Guns>(**slot_);
        copy->splashRadius = radius;
        // The original row is kept, not destroyed, so pointers to it taken earlier stay valid
        // during the loan.
        tableRow_ = std::exchange(*slot_, std::move(copy));
    }
    // Runs at the end of the test's scope, also when a failed ASSERT leaves the test early, so
    // later tests see the original row. The copy is destroyed here.
    ~LentBombRadius() { *slot_ = std::move(tableRow_); }
    // Two objects holding the same slot would both try to put the row back.
    LentBombRadius(const LentBombRadius&) = delete;
    LentBombRadius& operator=(const LentBombRadius&) = delete;

private:
    std::unique_ptr<const Stats_Guns>* slot_ = nullptr;
    std::unique_ptr<const Stats_Guns> tableRow_;
};

TEST_F(StatusTest, ADeathBombHitsWhoStandsNearAndADeathByItDropsNoSecondBomb) {
    startBattle();
    const LentBombRadius radius(200);
    // The enemy carries the bomb; the player, beside it, carries one too.
    for (int index : {enemy, player}) unit(index).info->activeSkills.setSkill("bomb", 1);
    // Standing on the same spot puts the player well inside the radius of 200, and with 1 health
    // the blast is sure to kill.
    unit(player).setPosition(unit(enemy).getPosition());
    sheet(player).health = 1;
    const std::size_t shotsBefore = game->bullets.size();

    // The mate fires the killing hit, so a kill on the enemy's score can come just from its bomb
    // taking the player.
    hit(enemy, mate, 5000);
    ASSERT_TRUE(unit(enemy).isDead());
    EXPECT_EQ(unit(enemy).info->deaths, 1);
    ASSERT_TRUE(unit(player).isDead());
    EXPECT_EQ(unit(enemy).score->kills, 1);
    // The enemy's bomb only: the player died by a bomb and dropped none.
    EXPECT_EQ(game->bullets.size(), shotsBefore + 1);
}

// The bomb goes off where its dead owner lies. The counts stay at one death and one kill, with no
// suicide, so the blast must not process the owner's death again.
TEST_F(StatusTest, AFighterCaughtInItsOwnDeathBombDiesOnce) {
    startBattle();
    const LentBombRadius radius(200);
    unit(enemy).info->activeSkills.setSkill("bomb", 1);
    hit(enemy, player, 5000);
    ASSERT_TRUE(unit(enemy).isDead());
    EXPECT_EQ(unit(enemy).info->deaths, 1);
    EXPECT_EQ(unit(player).score->kills, 1);
    EXPECT_EQ(unit(enemy).score->suicides, 0);
}

// ---- story talk ----

TEST_F(StatusTest, TheThirdEnemyDeathTauntsAndAnOpenTalkKeepsOthersAway) {
    startBattle({1, 2, 2, 2, 2});
    gVar::stages.fill(-1);
    gVar::stages[0] = 0;
    // The player isn't named hero1 yet; under that name the first kill would open the mode's guide
    // and the scene would not be empty.
    for (int victim = 1; victim <= 2; ++victim) hit(victim, player, 5000);
    EXPECT_EQ(game->enemyDeaths, 2);
    EXPECT_TRUE(talksOnScene().empty());
    hit(3, player, 5000);
    ASSERT_EQ(talksOnScene().size(), 1u);
    // A match at position 0 tests the prefix, so the rest of the key is left open.
    EXPECT_EQ(talksOnScene()[0]->textKey.rfind("enimytalk", 0), 0u);
    EXPECT_FALSE(game->speechAllowed);
    // The blood talk finds the taunt open and is not shown later.
    unit(player).info->name = "hero1";
    hit(player, 4, 50);
    // The hint counts as shown although no talk was added, which is what keeps it from appearing
    // after the taunt ends.
    EXPECT_TRUE(game->hintLowHealthShown);
    EXPECT_EQ(talksOnScene().size(), 1u);
    // Lets the open talk run its time; speechAllowed becoming true again is the sign that another
    // talk may open.
    stepSeconds(10.5f);
    EXPECT_TRUE(game->speechAllowed);
}

TEST_F(StatusTest, TheFirstEnemyKilledByTheHeroShowsTheModesGuide) {
    startBattle({1, 2});
    gVar::stages.fill(-1);
    gVar::stages[0] = 0;
    unit(player).info->name = "hero1";
    hit(1, player, 5000);
    ASSERT_EQ(talksOnScene().size(), 1u);
    EXPECT_EQ(talksOnScene()[0]->textKey, "guide_tdm");
    EXPECT_EQ(talksOnScene()[0]->voiceKey, "guide_10");
    EXPECT_EQ(talksOnScene()[0]->speaker, "cammander");
}

// The report is the one expected from the last of the deaths. A user id of 0 stands for no server
// id and gives no report.
struct BeaconCase {
    int userId;
    int openStages;
    int deaths;         // enemy deaths by the player's "hero1"
    std::string report; // empty: none
};

TEST_F(StatusTest, EarlyEnemyDeathsReportTheStoryProgressWithAServerId) {
    const std::vector<BeaconCase> cases = {
        {5, 1, 3, "type=15&step=5"}, {5, 2, 3, "type=15&step=11"}, {5, 3, 3, "type=15&step=16"},
        {5, 4, 3, "type=15&step=21"}, {5, 5, 3, ""},               {0, 1, 3, ""},
        {5, 1, 1, "type=15&step=4"}, {5, 2, 1, "type=15&step=10"}, {5, 3, 1, ""},
    };
    for (const BeaconCase& c : cases) {
        startBattle({1, 2, 2, 2});
        unit(player).info->name = "hero1";
        gVar::user_id = c.userId;
        openStages(c.openStages);
        // These earlier kills happen before the sink is installed, so reports they cause are not
        // collected.
        for (int victim = 1; victim < c.deaths; ++victim) hit(victim, player, 5000);
        std::vector<std::string> reports;
        // The sink holds a reference to the local list, so it has to be reset before the list goes
        // out of scope, and before an ASSERT can leave the test.
        engine::Log::setSink([&reports](engine::LogLevel, const std::string& text) {
            if (text.find("type=15") != std::string::npos) reports.push_back(text);
        });
        hit(c.deaths, player, 5000);
        engine::Log::resetSink();
        if (c.report.empty()) {
            EXPECT_TRUE(reports.empty()) << c.openStages << " " << c.deaths;
        } else {
            ASSERT_EQ(reports.size(), 1u) << c.openStages << " " << c.deaths;
            EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
        }
        game->removeFromParent();
    }
    gVar::user_id = 0;
}

TEST_F(StatusTest, TheBloodTalkShowsOnceWhenTheHeroFirstFallsBelowEightyPercent) {
    startBattle({1, 2});
    openStages(3);
    unit(player).info->name = "hero1";
    hit(player, 1, 10); // 6 after the difficulty: still above 80 %
    EXPECT_TRUE(talksOnScene().empty());
    // After 94 health this hit costs 50 x 0.6 = 30 and leaves 64, the first time below 80 percent.
    hit(player, 1, 50);
    ASSERT_EQ(talksOnScene().size(), 1u);
    EXPECT_EQ(talksOnScene()[0]->textKey, "guide_blood");
    stepSeconds(10.5f);
    EXPECT_TRUE(game->speechAllowed);
    // Speech is allowed again and health is still low, so the shown hint is what prevents a second
    // talk.
    hit(player, 1, 10);
    EXPECT_EQ(talksOnScene().size(), 1u);

    startBattle({1, 2});
    unit(player).info->name = "hero1";
    openStages(4); // stage 4 is open: no blood talk
    hit(player, 1, 50);
    EXPECT_FALSE(game->hintLowHealthShown);
}

TEST_F(StatusTest, APlayersKillWithAPistolInTheFirstSlotCountsTheAchievement) {
    startBattle({1, 2, 2});
    // A record gun the fighter's weapon handler never took.
    unit(player).info->primary = std::make_unique<GunInfo>(Stats_Guns::getTypeAr(0)->name, 1, 0, true);
    const GunInfo* primary = unit(player).info->primary.get();
    ASSERT_TRUE(primary->stats);
    // The achievement data is static and may hold earlier counts, so the test compares
    // differences.
    const int before = gVar::achieveData[1];
    primary->stats->type = 0;
    hit(1, player, 5000);
    EXPECT_EQ(gVar::achieveData[1], before + 1);
    // The hits use the fixture's gun both times; changing the type of the gun in the first slot is
    // what decides whether the kill counts.
    primary->stats->type = 3;
    hit(2, player, 5000);
    EXPECT_EQ(gVar::achieveData[1], before + 1);
}

TEST_F(StatusTest, TheHeroesDeathsTalkOnTheirOwnCounts) {
    startBattle({1, 1, 2});
    openStages(1);
    unit(player).info->name = "hero1";
    unit(mate).info->name = "hero2";
    // The newest talk after each death; empty when none opened.
    const auto talkAfter = [this](int victim) {
        const std::size_t before = talksOnScene().size();
        // A talk opened by the previous call would block the next one, so speech is released first
        // and the result depends on the death count alone.
        game->speechAllowed = true;
        // The event is raised directly, without killing the fighter, so the same victim can be
        // counted several times without a respawn.
        sheet(victim).heroDeadEvent(100, &unit(enemy));
        const std::vector<TalkDialog*> talks = talksOnScene();
        return talks.size() > before ? talks.back()->speaker + " " + talks.back()->textKey : std::string();
    };
    EXPECT_EQ(talkAfter(mate), "hero2 girl_dead1");
    EXPECT_EQ(talkAfter(mate), "");
    // The partner's first and third deaths talk and the second is silent; the player's own count
    // runs separately, with talks on the first and second.
    EXPECT_EQ(talkAfter(mate), "hero2 girl_dead1");
    EXPECT_EQ(game->partnerDeaths, 3);
    EXPECT_EQ(talkAfter(player), "cammander guide_respawn");
    EXPECT_EQ(talkAfter(player).rfind("hero2 girl_hdead", 0), 0u);
    EXPECT_EQ(talkAfter(player), "");
    EXPECT_EQ(game->ownDeaths, 3);
    EXPECT_EQ(game->enemyDeaths, 0);

    openStages(8);
    talkAfter(mate);
    // With eight stages open the count stays at 3, so the event ends before it counts the death.
    EXPECT_EQ(game->partnerDeaths, 3);
}

TEST_F(StatusTest, AnOutOfMapDeathStartsNoStoryTalk) {
    startBattle({1, 2});
    TBulletExtra shot;
    // The fighter is named as its own attacker and the hit is forced, so guard and armour can't
    // save it. The death is real, yet the story's count of enemy deaths stays at 0.
    sheet(1).damage(Status::environmentKill, &unit(1), Stats_Guns::getItemOb("env"), &shot, true);
    EXPECT_TRUE(unit(1).isDead());
    EXPECT_EQ(game->enemyDeaths, 0);
}

} // namespace
