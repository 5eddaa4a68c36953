/*
 * Checks what useKillstreak does to a fighter and to those around it: which timers start, for whom
 * and for how long, what joins the game's lists, and when the call is refused. A test builds
 * fighters from records that name a killstreak, makes the call, then reads back status, score,
 * guns and lists. An empty first argument uses the record's own killstreak, while a name given
 * there runs that one for the whole match. Only the shuriken tests step time, so elsewhere timers
 * are read at their starting values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SceneTalks.h"
#include "UnitFixture.h"
#include "battle/NodeSpawn.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/TExtra.h"
#include "core/gVar.h"
#include "fighters/Killstreak_Turret.h"

namespace {

// The alpha here has no effect, since battleOnPainted writes 255 for each pixel; the map comes out
// opaque black.
constexpr engine::Color4B kAir{0, 0, 0, 0};
// The largest int marks a timer that lasts the whole match, so scaling it by a skill would leave
// the range of int.
constexpr int kForever = std::numeric_limits<int>::max();

class UnitKillstreakTest : public testsupport::UnitFixture {
protected:
    // The base SetUp comes first because battleOn paints a picture of the map size set there. With
    // release at 1 a player's streak must be ready before it can be used; at 0 an unready one goes
    // through, as the refusal test shows.
    void SetUp() override {
        UnitFixture::SetUp();
        savedRelease_ = gVar::release;
        savedAchieve_ = gVar::achieveData;
        gVar::release = 1;
        Stats_Perks::Init();
        battleOn(kAir);
    }

    // Both values are static and outlive the test, so they are put back for whichever test runs
    // next.
    void TearDown() override {
        gVar::release = savedRelease_;
        gVar::achieveData = savedAchieve_;
        UnitFixture::TearDown();
    }

    // A living fighter at (100, 100) with that killstreak and skills.
    AI* fighterWith(const std::string& killstreak, int team = 0,
                    const std::vector<std::pair<const char*, float>>& skills = {}) {
        // The killstreak and skills go into the record before the fighter is created from it.
        UnitInfo& record = newRecord(10, team);
        record.killstreak = killstreak;
        for (const auto& [name, value] : skills) record.activeSkills.setSkill(name, value);
        AI* fighter = addFighterOf(record);
        fighter->setPosition(100, 100);
        return fighter;
    }

    // The fighter the player steers, its streak ready.
    AI* readyPlayer(const std::string& killstreak, int team = 0) {
        // The 99 points make the streak ready. A second call makes the new fighter game->player,
        // and the earlier one stays in the battle's list.
        AI* fighter = fighterWith(killstreak, team);
        fighter->playerControlled = true;
        game->player = fighter;
        fighter->score->streakPoints = 99;
        return fighter;
    }

    AI* onStageWithGun(const std::string& killstreak);

    std::vector<TalkDialog*> talksOnScene() const { return testsupport::talksOn(*scene); }

private:
    int savedRelease_ = 0;
    // A copy of the whole set of counters, since a counted use changes one of them in place.
    decltype(gVar::achieveData) savedAchieve_{};
};

// One row of a buff table: the pointer to member picks the Status timer to read, so a single loop
// can check different fields.
struct BuffCase {
    const char* key;
    int Status::*timer;
    int ticks;
};

TEST_F(UnitKillstreakTest, PersonalBuffsRunTheirTimerAndTheStreak) {
    // Each buff runs its own timer and the streak for the same number of ticks, 210 or 240
    // depending on the key.
    const std::vector<BuffCase> cases{
        {"akimbo", &Status::akimboTimer, 210}, {"aimbot", &Status::aimbotTimer, 240},
        {"wallhack", &Status::wallhackTimer, 240}, {"mirror", &Status::mirrorTimer, 210},
        {"element", &Status::elementTimer, 210},
    };
    for (const BuffCase& c : cases) {
        AI* fighter = fighterWith(c.key);
        fighter->useKillstreak("", false);
        // The ->* operator needs a plain pointer on its left, hence get().
        EXPECT_EQ(fighter->status.get()->*c.timer, c.ticks) << c.key;
        EXPECT_EQ(fighter->streakTimer, c.ticks) << c.key;
    }
}

TEST_F(UnitKillstreakTest, MirrorAndElementRepairTheArmour) {
    for (const char* key : {"mirror", "element"}) {
        AI* fighter = fighterWith(key);
        // Armour starts empty below a maximum of 50, so reaching 50 shows a full repair and not a
        // fixed amount.
        fighter->status->maxArmour = 50;
        fighter->status->armour = 0;
        fighter->useKillstreak("", false);
        EXPECT_EQ(fighter->status->armour, 50) << key;
    }
}

// Length skills multiply the base 240 ticks: 1.5 gives 360. Two of them multiply together and the
// result is cut to a whole number, so 0.8 and 1.3 give 249.6 and then 249.
TEST_F(UnitKillstreakTest, LengthSkillsStretchAndANamedUseLastsTheMatch) {
    AI* stretched = fighterWith("heal", 0, {{"length0", 1.5f}});
    stretched->useKillstreak("", false);
    EXPECT_EQ(stretched->streakTimer, 360);
    EXPECT_EQ(stretched->status->regenBoostTimer, 360);
    EXPECT_EQ(stretched->setTimer(240, ""), 360);
    AI* both = fighterWith("heal", 0, {{"length0", 0.8f}, {"length1", 1.3f}});
    EXPECT_EQ(both->setTimer(240, ""), static_cast<int>(240 * 0.8f * 1.3f));
    // This fighter has no killstreak of its own, so the effect can come only from the name passed
    // in.
    AI* named = fighterWith("");
    named->useKillstreak("heal", false);
    EXPECT_EQ(named->streakTimer, kForever);
    EXPECT_EQ(named->status->regenBoostTimer, kForever);
}

// The user shares the buff with living fighters of its non-zero team; the dead mate and the enemy
// keep a timer of 0.
TEST_F(UnitKillstreakTest, TeamBuffsReachTheLivingMatesOnly) {
    const std::vector<BuffCase> cases{
        {"heal", &Status::regenBoostTimer, 240},
        {"rofboost", &Status::rateBoostTimer, 240},
        {"critboost", &Status::critBoostTimer, 240},
    };
    for (const BuffCase& c : cases) {
        AI* user = fighterWith(c.key, 1);
        AI* mate = fighterWith("", 1);
        AI* deadMate = fighterWith("", 1);
        deadMate->die(deadMate, nullptr, nullptr);
        AI* enemy = fighterWith("", 2);
        user->useKillstreak("", false);
        EXPECT_EQ(user->streakTimer, c.ticks) << c.key;
        EXPECT_EQ(user->status.get()->*c.timer, c.ticks) << c.key;
        EXPECT_EQ(mate->status.get()->*c.timer, c.ticks) << c.key;
        EXPECT_EQ(deadMate->status.get()->*c.timer, 0) << c.key;
        EXPECT_EQ(enemy->status.get()->*c.timer, 0) << c.key;
        // The next round uses teams 1 and 2 again, so the list is emptied to keep earlier fighters
        // out of it. The fixture still holds references to them.
        game->units.clear();
    }
}

// Both fighters have team 0, which means no team: sharing that number does not make them mates.
TEST_F(UnitKillstreakTest, AFreeForAllFighterBuffsOnlyItself) {
    AI* user = fighterWith("rofboost");
    AI* other = fighterWith("");
    user->useKillstreak("", false);
    EXPECT_EQ(user->status->rateBoostTimer, 240);
    EXPECT_EQ(other->status->rateBoostTimer, 0);
}

TEST_F(UnitKillstreakTest, ArmourRepairsTheSideAndEndsAtOnce) {
    AI* user = fighterWith("armor", 1);
    AI* mate = fighterWith("", 1);
    AI* enemy = fighterWith("", 2);
    // The enemy gets room for armour too, so its 0 at the end shows it was passed over.
    for (AI* fighter : {user, mate, enemy}) fighter->status->maxArmour = 40;
    user->score->streakPoints = 3;
    user->useKillstreak("", false);
    EXPECT_EQ(user->status->armour, 40);
    EXPECT_EQ(mate->status->armour, 40);
    EXPECT_EQ(enemy->status->armour, 0);
    // A repair has no duration, so the streak timer stays at 0 while the 3 points are still spent.
    EXPECT_EQ(user->streakTimer, 0);
    EXPECT_EQ(user->score->streakPoints, 0);
}

// Three counts start together: 105 ticks for the caster's streak, 120 for the game's beam
// countdown and 90 on each living enemy. While the game's countdown runs, another beam is refused,
// even of the other kind or from the other team.
TEST_F(UnitKillstreakTest, BeamsHitEveryLivingEnemyAndShareOneCountdown) {
    AI* caster = fighterWith("firebeam", 1);
    AI* mate = fighterWith("", 1);
    AI* enemy = fighterWith("", 2);
    AI* deadEnemy = fighterWith("", 2);
    deadEnemy->die(deadEnemy, nullptr, nullptr);
    caster->useKillstreak("", false);
    EXPECT_EQ(caster->streakTimer, 105);
    EXPECT_EQ(game->beamTicks, 120);
    EXPECT_EQ(enemy->status->fireBeamTimer, 90);
    EXPECT_EQ(enemy->status->beamSource, caster);
    EXPECT_EQ(mate->status->fireBeamTimer, 0);
    EXPECT_EQ(caster->status->fireBeamTimer, 0);
    EXPECT_EQ(deadEnemy->status->fireBeamTimer, 0);

    AI* second = fighterWith("icebeam", 2);
    second->useKillstreak("", false);
    EXPECT_EQ(second->streakTimer, 0);
    EXPECT_EQ(caster->status->iceBeamTimer, 0);
    // The countdown holds back beams only; a personal buff still starts while it runs.
    AI* other = fighterWith("aimbot", 2);
    other->useKillstreak("", false);
    EXPECT_EQ(other->status->aimbotTimer, 240);
    // No game steps run here, so the countdown is cleared by hand to let the refused beam through.
    game->beamTicks = 0;
    second->useKillstreak("", false);
    EXPECT_EQ(caster->status->iceBeamTimer, 90);
}

TEST_F(UnitKillstreakTest, AFreeForAllBeamHitsEveryoneElse) {
    AI* caster = fighterWith("icebeam");
    AI* other = fighterWith("");
    caster->useKillstreak("", false);
    EXPECT_EQ(other->status->iceBeamTimer, 90);
    EXPECT_EQ(caster->status->iceBeamTimer, 0);
}

TEST_F(UnitKillstreakTest, TurretsJoinTheKillstreakList) {
    struct TurretCase {
        const char* key;
        const char* kind;
        float heavy;
        int streakTicks;
        int life;
    };
    // A turret2 skill of 0 leaves the base times alone, and 2 doubles both: 300 to 600 ticks for
    // the streak, 360 to 720 for the turret's life.
    const std::vector<TurretCase> cases{
        {"dualtur", "turret", 0, 300, 360},
        {"rockettur", "sentry", 0, 300, 360},
        {"dualtur", "turret", 2, 600, 720},
    };
    for (const TurretCase& c : cases) {
        game->streakObjects.clear();
        AI* engineer = fighterWith(c.key, 1, {{"turret2", c.heavy}});
        engineer->useKillstreak("", false);
        EXPECT_EQ(engineer->streakTimer, c.streakTicks) << c.key << c.heavy;
        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(game->streakObjects.size(), 1U);
        auto* turret = dynamic_cast<Killstreak_Turret*>(game->streakObjects.front().get());
        ASSERT_NE(turret, nullptr);
        EXPECT_EQ(turret->name, c.kind);
        EXPECT_EQ(turret->owner, engineer);
        EXPECT_EQ(turret->duration, c.life) << c.key << c.heavy;
    }
}

// Multiplying the largest int by the 1.5 skill would not fit in an int, so the endless life has to
// stay unscaled.
TEST_F(UnitKillstreakTest, ANamedTurretOutlastsTheMatchWithoutOverflow) {
    AI* engineer = fighterWith("", 1, {{"turret2", 1.5f}});
    engineer->useKillstreak("dualtur", false);
    ASSERT_EQ(game->streakObjects.size(), 1U);
    EXPECT_EQ(game->streakObjects.front()->duration, kForever);
}

// The gun table's own killstreak guns; a fighter on stage, so its
// scheduled steps run.
AI* UnitKillstreakTest::onStageWithGun(const std::string& killstreak) {
    // The fixture's gun table has only "env" and "mechlaser", so the killstreak guns need the full
    // table loaded first. TearDown puts the saved table back.
    Stats_Guns::Init();
    AI* fighter = fighterWith(killstreak);
    scene->addChild(fighter);
    return fighter;
}

TEST_F(UnitKillstreakTest, BetsyStaysInHandForTheWholeStreak) {
    AI* fighter = onStageWithGun("betsy");
    fighter->useKillstreak("", false);
    ASSERT_NE(fighter->guns->current(), nullptr);
    EXPECT_EQ(fighter->guns->current()->name, "Betsy");
    // The streak is endless here even though no name was passed, unlike the timed buffs.
    EXPECT_EQ(fighter->streakTimer, kForever);
}

TEST_F(UnitKillstreakTest, ShurikensAreThrownAndTheRestDroppedHalfASecondLater) {
    AI* ninja = onStageWithGun("shuriken");
    ninja->useKillstreak("", false);
    Stats_Guns* shurikens = ninja->guns->current();
    ASSERT_NE(shurikens, nullptr);
    EXPECT_EQ(shurikens->name, "Shuriken");
    // The first throw happens inside useKillstreak itself: ammo is already gone and bullets exist
    // before any time has passed.
    EXPECT_LT(shurikens->clipAmmo, static_cast<float>(shurikens->clipSize));
    EXPECT_FALSE(game->bullets.empty());
    stepSeconds(0.4f);
    EXPECT_EQ(ninja->guns->current(), shurikens);
    // The two steps add up to 0.6 s, just past the half second at which the remaining shurikens
    // go.
    stepSeconds(0.2f);
    EXPECT_EQ(shurikens->clipAmmo, 0);
    EXPECT_NE(ninja->guns->current(), shurikens);
    EXPECT_EQ(ninja->streakTimer, 0);
}

// The delayed drop must check that the shuriken gun is still in hand. Otherwise it would empty the
// clip of Betsy, which took its place before the half second was up.
TEST_F(UnitKillstreakTest, AShurikenGunAlreadyGoneLeavesTheNextGunsClip) {
    AI* ninja = onStageWithGun("shuriken");
    ninja->useKillstreak("", false);
    ninja->guns->setTempGun("Betsy", 0);
    Stats_Guns* betsy = ninja->guns->current();
    const float clip = betsy->clipAmmo;
    stepSeconds(0.6f);
    EXPECT_EQ(ninja->guns->current(), betsy);
    EXPECT_EQ(betsy->clipAmmo, clip);
}

// The jump clears the horizontal speed and lands at the spawn's height, within 5 of its x. Smoke
// lasts 60 ticks, but the streak itself takes no time.
TEST_F(UnitKillstreakTest, SmokeJumpsToASpawnAndEndsAtOnce) {
    FightLoading::spawns.emplace_back(NodeSpawn::Create("a", 30, 150));
    AI* ninja = fighterWith("smoke");
    ninja->movement->vx = 4;
    ninja->useKillstreak("", false);
    EXPECT_NEAR(ninja->getPositionX(), 30, 5);
    EXPECT_EQ(ninja->getPositionY(), 150);
    EXPECT_EQ(ninja->movement->vx, 0);
    EXPECT_EQ(ninja->status->smokeTimer, 60);
    EXPECT_EQ(ninja->streakTimer, 0);
}

// With no spawn to go to, the fighter keeps its place and the smoke still starts.
TEST_F(UnitKillstreakTest, SmokeWithoutSpawnsStaysPut) {
    AI* ninja = fighterWith("smoke");
    ninja->useKillstreak("", false);
    EXPECT_EQ(ninja->getPositionX(), 100);
    EXPECT_EQ(ninja->status->smokeTimer, 60);
}

TEST_F(UnitKillstreakTest, RefusalsLeaveEverythingAsItWas) {
    AI* notReady = readyPlayer("akimbo");
    notReady->score->streakPoints = 0;
    notReady->useKillstreak("", false);
    EXPECT_EQ(notReady->status->akimboTimer, 0);

    AI* dead = fighterWith("akimbo");
    dead->die(dead, nullptr, nullptr);
    dead->useKillstreak("", false);
    EXPECT_EQ(dead->status->akimboTimer, 0);

    AI* unknown = fighterWith("none");
    unknown->useKillstreak("", false);
    EXPECT_EQ(unknown->streakTimer, 0);

    // The same fighter still has no points, so its success now shows that readiness was what held
    // it back before.
    gVar::release = 0;
    notReady->useKillstreak("", false);
    EXPECT_EQ(notReady->status->akimboTimer, 210);
}

TEST_F(UnitKillstreakTest, OnlyThePlayersRealUsesCount) {
    // The counter may not start at zero, so the checks compare against its earlier value.
    const int before = gVar::achieveData[0];
    AI* player = readyPlayer("aimbot");
    player->useKillstreak("", false);
    EXPECT_EQ(gVar::achieveData[0], before + 1);
    // A repeat straight after the first use adds nothing, and neither do another fighter's use or
    // the player's unknown key below.
    player->useKillstreak("", false);
    EXPECT_EQ(gVar::achieveData[0], before + 1);
    fighterWith("aimbot")->useKillstreak("", false);
    readyPlayer("none")->useKillstreak("", false);
    EXPECT_EQ(gVar::achieveData[0], before + 1);
}

TEST_F(UnitKillstreakTest, TheStoryHintShowsOnceWhenNotReady) {
    gVar::stages.fill(-1);
    AI* player = readyPlayer("akimbo");
    player->info->look = "hero1";
    player->score->streakPoints = 0;
    player->useKillstreak("", false);
    EXPECT_EQ(talksOnScene().size(), 1U);
    EXPECT_TRUE(game->hintStreakShown);
    EXPECT_FALSE(game->speechAllowed);
    // Speech is allowed again by hand, so the silence of the second refusal cannot come from that
    // flag being off.
    game->speechAllowed = true;
    player->useKillstreak("", false);
    EXPECT_EQ(talksOnScene().size(), 1U);
}

// Numbers count from 1, so 5 is the fifth row, "akimbo". Zero, negatives, one past the end and NaN
// all give "none", the key that useKillstreak refuses.
TEST_F(UnitKillstreakTest, ASpawnKillstreakIsTheRowOfItsNumber) {
    ASSERT_GE(Stats_Perks::streakAr.size(), 5U);
    EXPECT_EQ(Unit::spawnKillstreakKey(1), Stats_Perks::streakAr.front()->key);
    EXPECT_EQ(Unit::spawnKillstreakKey(5), "akimbo");
    const auto count = static_cast<float>(Stats_Perks::streakAr.size());
    EXPECT_EQ(Unit::spawnKillstreakKey(count), Stats_Perks::streakAr.back()->key);
    for (const float outside : {0.0f, -2.0f, count + 1, std::nanf("")})
        EXPECT_EQ(Unit::spawnKillstreakKey(outside), "none") << outside;

    UnitInfo& record = newRecord();
    TExtra extra;
    extra.spawnKillstreak = 5;
    record.attachExtra(&extra);
    AI* fighter = addFighterOf(record);
    // No test code calls useKillstreak here: the record's extra has already started the buff, for
    // the whole match, by the time addFighterOf returns.
    EXPECT_EQ(fighter->status->akimboTimer, kForever);
}

} // namespace
