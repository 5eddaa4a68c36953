/*
 * Carries out a fighter's killstreak: a key picks a row of a fixed table, and the row's kind picks
 * the routine that sets timers, repairs, jumps to a spawn, hands out a gun or places a turret. An
 * empty name means the fighter's own streak with a limited duration; a given name, as used at
 * spawn, makes buffs and turret life endless. Two clocks run side by side: streakTimer for the
 * streak itself, and the status timer named by the row for its effect. Beams also set a countdown
 * on the game object.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/NodeSpawn.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "fighters/AI.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/Unit.h"

namespace {

constexpr int kForever = std::numeric_limits<int>::max();
constexpr int kBeamStreakTicks = 105;
// Larger than the caster's 105 and the targets' 90; while the game's count is nonzero, a fighter
// whose own streak is a beam is refused.
constexpr int kBeamCountdown = 120;
constexpr int kBeamHitTicks = 90;
constexpr float kTurretStreakTicks = 300;
constexpr float kTurretLifeTicks = 360;
constexpr float kShake = 5;
constexpr float kFullRepair = 9999;
constexpr float kUseEffectUp = 100;
constexpr float kShurikenEmptySeconds = 0.5f;
// The story's fourth stage; while it is not open the not-ready talk shows.
constexpr std::size_t kStoryStage = 3;

enum class Use { beam, turret, selfBuff, teamBuff, armour, tempGun, smoke };

// One killstreak: what it does, how long, the status timer it runs, its
// sound, the effect over the fighter (or each mate) and the turret kind or
// the temporary gun it brings.
struct StreakUse {
    std::string_view key;
    Use use;
    float ticks;
    int Status::*timer;
    const char* sound;
    const char* effect;
    float effectUp;
    const char* item;
    bool repairs;
};

// Beam, selfBuff, teamBuff and smoke rows need a non-null timer, because timerOf applies it
// unchecked. Beam ticks stay 0 since castBeam uses its own constants, and the item matters for
// turret and tempGun rows alone.
constexpr std::array<StreakUse, 16> kStreakUses{{
    {"firebeam", Use::beam, 0, &Status::fireBeamTimer, "S_Radar", "", 0, "", false},
    {"icebeam", Use::beam, 0, &Status::iceBeamTimer, "S_Radar", "", 0, "", false},
    {"dualtur", Use::turret, 0, nullptr, "S_Radar", "", 0, "turret", false},
    {"rockettur", Use::turret, 0, nullptr, "S_Radar", "", 0, "sentry", false},
    {"akimbo", Use::selfBuff, 210, &Status::akimboTimer, "S_Skill", "surge", 80, "", false},
    {"betsy", Use::tempGun, 0, nullptr, "S_Ammo", "surge", 80, "Betsy", false},
    {"heal", Use::teamBuff, 240, &Status::regenBoostTimer, "S_Heal", "healthPickup", 40, "", false},
    {"armor", Use::armour, 0, nullptr, "S_Equip", "shieldHex", 40, "", false},
    {"rofboost", Use::teamBuff, 240, &Status::rateBoostTimer, "S_Powerup", "surgeGreen", 80, "", false},
    {"critboost", Use::teamBuff, 240, &Status::critBoostTimer, "S_Powerup", "surgeGreen", 80, "", false},
    {"smoke", Use::smoke, 60, &Status::smokeTimer, "S_AcidHit", "ninjaFlash", 80, "", false},
    {"shuriken", Use::tempGun, 0, nullptr, "S_Ammo", "surge", 80, "Shuriken", false},
    {"aimbot", Use::selfBuff, 240, &Status::aimbotTimer, "S_Skill", "surgeGreen", 80, "", false},
    {"wallhack", Use::selfBuff, 240, &Status::wallhackTimer, "S_Skill", "surgeGreen", 80, "", false},
    {"mirror", Use::selfBuff, 210, &Status::mirrorTimer, "S_Skill", "shieldHexBlue", 30, "", true},
    {"element", Use::selfBuff, 210, &Status::elementTimer, "S_Skill", "shieldHexBlue", 30, "", true},
}};

const StreakUse* findUse(const std::string& key) {
    const auto found =
        std::find_if(kStreakUses.begin(), kStreakUses.end(), [&key](const StreakUse& use) { return use.key == key; });
    return found == kStreakUses.end() ? nullptr : &*found;
}

// Returns a reference so callers assign straight into the status field of whichever unit they
// pass, be it the caster, a mate or an enemy.
int& timerOf(Unit& unit, const StreakUse& use) { return (*unit.status).*use.timer; }

const std::string& ownKey(const Unit& unit) {
    static const std::string none;
    return unit.streakRow ? unit.streakRow->key : none;
}

bool isBeam(const std::string& key) {
    const StreakUse* use = findUse(key);
    return use && use->use == Use::beam;
}

void screenSound(Unit& unit, const char* sound) {
    unit.game->playScreenSound(sound, unit.getPositionX(), unit.getPositionY(), false);
}

void effectOver(Unit& unit, const char* effect, float up, bool force) {
    unit.game->createEffect(unit.getPositionX(), unit.getPositionY() + up, effect, "idle", force);
}

void shakeForPlayer(const Unit& unit) {
    if (unit.playerControlled && unit.game->arena) unit.game->arena->setShake(kShake, kShake);
}

// The story's hint on the first stages, once a battle, under the talk-free
// flag.
void hintNotReady(Unit& unit) {
    Game& game = *unit.game;
    const bool storyStart = unit.info && unit.info->look == "hero1" && gVar::stages[kStoryStage] == -1;
    if (!storyStart || game.hintStreakShown || !game.speechAllowed) return;
    // Marked after the speech check, so a press made while speech is off does not use up the one
    // hint.
    game.hintStreakShown = true;
    unit.status->openTalk("cammander", "guide_skill_nocan", "guide_skill_nocan");
}

// The player pressing for a killstreak that is not ready; the developer
// mode lets the press through.
bool playerRefused(Unit& unit) {
    if (!unit.playerControlled || unit.score->streakReady()) return false;
    hintNotReady(unit);
    return gVar::release != 0;
}

// Tests the fighter's own streak, not the requested name: a beam owner can start nothing during
// the countdown, while another fighter may still be given a streak by name.
bool beamCoolingDown(const Unit& unit) { return isBeam(ownKey(unit)) && unit.game->beamTicks != 0; }

// Team 0 means no side: such a fighter treats everyone else as an enemy, and fighters with a side
// treat it as one too.
bool enemies(const Unit& unit, const Unit& other) {
    return &other != &unit && (unit.team == 0 || other.team != unit.team);
}

// The living fighters of the fighter's side, itself included; with no side
// only itself.
std::vector<Unit*> mates(Unit& unit) {
    if (unit.team == 0) return {&unit};
    std::vector<Unit*> list;
    for (AI* fighter : unit.game->units)
        if (fighter->team == unit.team && !fighter->isDead()) list.push_back(fighter);
    return list;
}

void matesSound(Unit& unit, const char* sound) {
    if (unit.team == 0) screenSound(unit, sound);
    else SH::playSound(sound);
}

void castBeam(Unit& unit, const StreakUse& use) {
    screenSound(unit, use.sound);
    // Beams bypass setTimer, so neither length skills nor a given name stretch them: living
    // enemies get 90 ticks and remember the caster in beamSource.
    unit.streakTimer = kBeamStreakTicks;
    unit.game->beamTicks = kBeamCountdown;
    for (AI* other : unit.game->units) {
        if (other->isDead() || !enemies(unit, *other)) continue;
        timerOf(*other, use) = kBeamHitTicks;
        other->status->beamSource = &unit;
    }
}

void deployTurret(Unit& unit, const StreakUse& use, const std::string& name) {
    screenSound(unit, use.sound);
    // The empty name keeps the streak clock finite even for a named turret; the turret's life
    // below is what turns endless. With length0 at 1.5 and turret2 at 2, 300 becomes 450 and then
    // 900.
    float streakTicks = static_cast<float>(unit.setTimer(kTurretStreakTicks, ""));
    if (const float heavy = unit.status->skill("turret2"); heavy != 0) streakTicks *= heavy;
    unit.streakTimer = static_cast<int>(streakTicks);
    auto* owner = dynamic_cast<AI*>(&unit);
    if (!owner) return;
    unit.game->addStreakObject(
        Killstreak_Turret::Create(unit.game, owner, unit.setTimer(kTurretLifeTicks, name), use.item, true));
}

void runSelfBuff(Unit& unit, const StreakUse& use, const std::string& name) {
    unit.streakTimer = timerOf(unit, use) = unit.setTimer(use.ticks, name);
    if (use.repairs) unit.status->repair(kFullRepair, true, false);
    screenSound(unit, use.sound);
    effectOver(unit, use.effect, use.effectUp, false);
    shakeForPlayer(unit);
}

void runTeamBuff(Unit& unit, const StreakUse& use, const std::string& name) {
    unit.streakTimer = unit.setTimer(use.ticks, name);
    matesSound(unit, use.sound);
    for (Unit* mate : mates(unit)) {
        // The length comes from the caster's skills, not from the mate's own.
        timerOf(*mate, use) = unit.setTimer(use.ticks, name);
        effectOver(*mate, use.effect, use.effectUp, false);
    }
}

void armourMates(Unit& unit, const StreakUse& use) {
    matesSound(unit, use.sound);
    for (Unit* mate : mates(unit)) {
        mate->status->repair(kFullRepair, true, false);
        effectOver(*mate, use.effect, use.effectUp, false);
    }
    unit.endKillstreak();
}

void jumpToSpawn(Unit& unit) {
    const auto& spawns = FightLoading::spawns;
    if (spawns.empty()) return;
    NodeSpawn* spawn = spawns[static_cast<std::size_t>(UT::irand(0, static_cast<int>(spawns.size()) - 1))].get();
    if (!spawn) return;
    unit.setAiSpawnNode(spawn);
    unit.setPosition(spawn->getPositionX() + UT::rand(-5, 5), spawn->getPositionY());
    unit.movement->vx = 0;
    unit.movement->vy = 0;
}

void smokeAway(Unit& unit, const StreakUse& use, const std::string& name) {
    screenSound(unit, use.sound);
    // Called before and after the jump because effectOver reads the current position: one flash
    // marks the place left, the other the arrival.
    effectOver(unit, use.effect, use.effectUp, true);
    jumpToSpawn(unit);
    effectOver(unit, use.effect, use.effectUp, true);
    timerOf(unit, use) = unit.setTimer(use.ticks, name);
    unit.endKillstreak();
}

bool killstreakGunInHand(const Guns& guns) {
    const Stats_Guns* gun = guns.current();
    return gun && gun != guns.primary() && gun != guns.secondary();
}

// Throws at once; half a second later whatever is left of that killstreak
// gun's clip is dropped, unless the gun has already gone.
void throwShurikens(Unit& unit) {
    unit.guns->shoot(true);
    // The throw may already have changed the gun in hand, so this is checked before remembering
    // which one to empty.
    if (!killstreakGunInHand(*unit.guns)) return;
    Stats_Guns* thrown = unit.guns->current();
    unit.scheduleOnce(
        [&unit, thrown](float) {
            // Compares addresses before touching the gun, and empties the clip first so that
            // checkReload finds nothing left in it.
            if (unit.guns->current() != thrown) return;
            thrown->clipAmmo = 0;
            unit.guns->checkReload(false);
        },
        kShurikenEmptySeconds, "scheduleOnceSwapGuns");
}

void takeTempGun(Unit& unit, const StreakUse& use) {
    unit.streakTimer = kForever;
    screenSound(unit, use.sound);
    effectOver(unit, use.effect, use.effectUp, false);
    shakeForPlayer(unit);
    unit.guns->setTempGun(use.item, 0);
    if (use.key == "shuriken") throwShurikens(unit);
}

} // namespace

// A name gives kForever at once. Otherwise nonzero length0 and length1 skills multiply in turn and
// the fraction is cut: 240 with 1.25 and 1.5 gives 450. A skill value of 0 leaves the length
// alone.
int Unit::setTimer(float ticks, const std::string& name) const {
    if (!name.empty()) return kForever;
    for (const char* length : {"length0", "length1"})
        if (const float factor = status->skill(length); factor != 0) ticks *= factor;
    return static_cast<int>(ticks);
}

void Unit::useKillstreak(const std::string& streakName, bool) {
    // Nothing is changed on the fighter before these checks pass, though playerRefused may show
    // its hint.
    if (!game || playerRefused(*this) || isDead() || beamCoolingDown(*this)) return;
    if (streakName.empty()) effectOver(*this, "useStreak", kUseEffectUp, false);
    const StreakUse* use = findUse(streakName.empty() ? ownKey(*this) : streakName);
    if (!use) return;
    if (playerControlled) gVar::setAchieve(0, 1);
    switch (use->use) {
    case Use::beam: return castBeam(*this, *use);
    case Use::turret: return deployTurret(*this, *use, streakName);
    case Use::selfBuff: return runSelfBuff(*this, *use, streakName);
    case Use::teamBuff: return runTeamBuff(*this, *use, streakName);
    case Use::armour: return armourMates(*this, *use);
    case Use::tempGun: return takeTempGun(*this, *use);
    case Use::smoke: return smokeAway(*this, *use, streakName);
    }
}

// The number counts from one: 1 gives row 0, and 2.9 is cut to 2 and gives row 1. The negated
// range test also sends NaN to the fallback, which keeps the cast below in range.
std::string Unit::spawnKillstreakKey(float number) {
    const auto& rows = Stats_Perks::streakAr;
    if (!(number >= 1 && number < static_cast<float>(rows.size()) + 1)) return Stats_Perks::getItemAt(-1)->key;
    return rows[static_cast<std::size_t>(number) - 1]->key;
}

// No info or a number of 0 means no spawn streak. Passing the key as a name is what makes its
// timed effects endless.
void Unit::useSpawnKillstreak() {
    const float number = info ? info->getExtra().spawnKillstreak : 0;
    if (number != 0) useKillstreak(spawnKillstreakKey(number), false);
}
