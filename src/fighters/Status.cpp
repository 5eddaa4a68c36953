/*
 * Holds a fighter's health, armour and timed conditions and settles what hits and ticks do to
 * them. A hit runs through damage: dodge rolls, scaling by difficulty, team and skills, status
 * rolls, head or critical bonus, armour, then health, with kill at the end. EnterFrame runs the
 * timers, and burns and beams send their damage through that same path, so resistances and armour
 * apply to them too. Fighters also write into one another's Status for auras and healing. reset
 * has to run before play, as it fills the maxHealth that several methods divide by.
 */
#include "fighters/Status.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "fighters/AI.h"
#include "fighters/Guns.h"
#include "fighters/TBulletExtra.h"
#include "fighters/Unit.h"
#include "frontend/shell/TalkDialog.h"

namespace {

constexpr float talkSeconds = 10.0f;
// The gun row a dying fighter with the perk of that name drops.
constexpr const char* kDeathBomb = "bomb";

// Answers 0 both for a missing record and for a skill the fighter lacks, and callers read 0 as not
// having it.
float skillOf(const Unit& unit, const std::string& name) {
    return unit.info ? unit.info->activeSkills.getSkill(name) : 0.0f;
}

// Multiplies by each named skill the fighter has.
float timesSkills(float amount, const Unit& unit, std::initializer_list<const char*> names) {
    // A value of 0 is passed over and not multiplied in, since one missing skill would otherwise
    // wipe out the amount.
    for (const char* name : names)
        if (const float value = skillOf(unit, name); value != 0) amount *= value;
    return amount;
}

// A null unit or one without a record counts as level 0, and damage halves the hits of level 0
// attackers.
int levelOf(const Unit* unit) { return unit && unit->info ? unit->info->level : 0; }

const std::string& nameOf(const Unit& unit) {
    // The empty name is static because a reference to it is returned.
    static const std::string none;
    return unit.info ? unit.info->name : none;
}

float distance(const Unit& a, const Unit& b) {
    return UT::getDist(a.getPositionX(), a.getPositionY(), b.getPositionX(), b.getPositionY());
}

// 0 for an empty maximum, so an unset stat draws an empty bar.
float percentOf(float value, float maximum) { return maximum > 0 ? value / maximum * 100 : 0; }

bool hasStealth(const Unit& unit) { return skillOf(unit, "stealth") != 0 || skillOf(unit, "stealth_") != 0; }

// The story's beacons of the first enemy deaths, by opened stages.
struct StageBeacon {
    int stages;
    int step;
};
constexpr std::array<StageBeacon, 4> kThirdEnemyBeacons{{{1, 5}, {2, 11}, {3, 16}, {4, 21}}};
constexpr std::array<StageBeacon, 2> kFirstEnemyBeacons{{{1, 4}, {2, 10}}};
constexpr std::array<int, 4> kTauntCounts{3, 8, 15, 23};

struct ModeGuide {
    const char* mode;
    const char* textKey;
    const char* voiceKey;
};
constexpr std::array<ModeGuide, 6> kModeGuides{{{"tdm", "guide_tdm", "guide_10"},
                                                 {"tgg", "guide_tgg", "guide_11"},
                                                 {"gg", "guide_tgg", "guide_11"},
                                                 {"dom", "guide_dom", "guide_12"},
                                                 {"ctf", "guide_ctf", "guide_13"},
                                                 {"one", "guide_one", "guide_14"}}};

void sendBeacon(int step) { UT::visitUrl("type=15&step=" + std::to_string(step)); }

// Sends nothing for user id 0 or for a stage count that is not in the table. With two stages
// opened, the third enemy's table sends step 11.
template <std::size_t N>
void sendStageBeacon(const std::array<StageBeacon, N>& beacons) {
    if (gVar::user_id == 0) return;
    const int opened = gVar::getStageSize();
    for (const StageBeacon& beacon : beacons)
        if (beacon.stages == opened) sendBeacon(beacon.step);
}

} // namespace

Status::Status(Unit& unit) : unit_(unit) {}

float Status::skill(const std::string& name) const { return skillOf(unit_, name); }

// ---- life ----

void Status::reset() {
    const UnitInfo* record = unit_.info;
    // The sacrifice skill scales the health here and the fighter's dealt damage in scaleBySkills.
    maxHealth = timesSkills(record ? record->health : 0, unit_, {"sacrifice"});
    health = maxHealth;
    armour = 0;
    maxArmour = record ? static_cast<float>(record->armour) : 0;

    // The list of pointers lets one loop clear every timer named in it; a new timer that must not
    // survive a respawn has to be added here.
    for (int* timer : {&fireTimer, &chillTimer, &frozenTimer, &chillCount, &markedTimer, &acidTimer, &zapTimer,
                       &ticksSinceShot, &mirrorTimer, &taggedTimer, &elementTimer, &dodgeFlash, &regenBoostTimer,
                       &critBoostTimer, &inspiredTimer, &rateBoostTimer, &wallhackTimer, &aimbotTimer, &smokeTimer,
                       &speedBuffTimer, &akimboTimer, &fireBeamTimer, &iceBeamTimer})
        *timer = 0;
    stealthLevel = 0;
    beamSource = nullptr;
    fireTouch = false;

    // Forced, because the fighter may still count as dead at this point. Health is already full,
    // so the call mainly redraws the bars.
    heal(maxHealth, false, true);
    if (hasStealth(unit_)) stealthLevel = 1;

    if (record) {
        // The permanent effects must come after the clearing loop, which would set them back to 0.
        const TExtra& extra = record->getExtra();
        if (extra.permaRegen) regenBoostTimer = permanent;
        if (extra.permaMirror) mirrorTimer = permanent;
        if (extra.permaWallhack) wallhackTimer = permanent;
        if (extra.permaAkimbo) akimboTimer = permanent;
    }
}

void Status::heal(float amount, bool showEffect, bool force) {
    if (unit_.isDead() && !force) return;
    // Healing is cut off at the maximum: 90 of 100 healed by 15 gives 100.
    health = std::min(health + amount, maxHealth);
    if (showEffect) effect("healthPickup", 0, 40);
    setBars();
}

void Status::repair(float amount, bool showEffect, bool force) {
    if (unit_.isDead() && !force) return;
    armour = std::min(armour + amount, maxArmour);
    if (showEffect) effect("armorPickup", 0, 40);
    setBars();
}

// The newest source always takes over the burn, but the time is only ever extended. With 40 ticks
// left, a new 20 leaves 40, credited to the new source.
void Status::setFire(Unit* source, int ticks) {
    fireSource = source;
    if (ticks >= fireTimer) fireTimer = ticks;
}

void Status::setAcid(Unit* source, int ticks) {
    acidSource = source;
    if (ticks >= acidTimer) acidTimer = ticks;
}

// Both a shot and a hit taken go through a delay like this one: it postpones the return of stealth
// and ends a smoke cover at once.
void Status::setStealthDelay(bool) {
    stealthDelay = shotStealthDelay;
    smokeTimer = 0;
}

// ---- the damage pipeline ----

void Status::damage(float amount, Unit* attacker, const Stats_Guns* gun, TBulletExtra* shot, bool force) {
    // dying_ stops a second death from starting while kill is still running, since the death bomb
    // or die may lead back here.
    if (!shot || !attacker || !gun || unit_.isDead() || dying_) return;
    if (spawnGuard != 0 && !force) return;
    // Kept unscaled, because heroDeadEvent compares it with the fixed environmentKill value.
    const float calledAmount = amount;
    // A dodged hit leaves before any side effect: it starts no burn and delays neither healing nor
    // stealth.
    if (dodged()) return;

    const bool selfHit = attacker == &unit_;
    if (levelOf(attacker) == 0) amount *= 0.5f;
    if (selfHit) {
        // A bot takes 30 percent of its own hits, and none from a gun of type 9.
        if (!unit_.playerControlled) amount *= gun->type == 9 ? 0.0f : 0.3f;
        amount = timesSkills(amount * gun->selfDamageFactor, unit_, {"self0", "self1"});
    } else {
        amount = scaleByDifficulty(amount, *attacker);
    }
    if (!attacker->playerControlled && attacker->team != 0 && attacker->team == unit_.team) amount *= 0.3f;
    if (markedTimer > 0) amount *= 1.1f;
    amount = scaleBySkills(amount, *attacker);
    if (gun->name == "fire" || gun->name == "acid") amount = timesSkills(amount, unit_, {"burn0", "burn1"});
    if (gun->explosive) amount = timesSkills(amount, unit_, {"explo0", "explo1"});
    // Set on any hit that was not dodged, even one that armour then absorbs.
    if (skillOf(*attacker, "tag") != 0) taggedTimer = taggedTicks;

    // Raises the damage against a bot that is busy with someone other than the attacker.
    if (const float killsteal = skillOf(*attacker, "killsteal"); killsteal != 0 && !unit_.playerControlled) {
        const Unit* target = unit_.botTarget ? unit_.botTarget->unit : nullptr;
        if (target && target != attacker) amount *= killsteal;
    }
    // The bonus needs more than 30 ticks without a shot by the attacker.
    if (const float focus = skillOf(*attacker, "focus"); focus != 0 && attacker->status->ticksSinceShot > 30)
        amount *= focus;
    if (unit_.isJug) amount *= 0.7f;
    // Team 0 has no teammates, so its fighters are not spared here.
    if (!selfHit && unit_.team != 0 && attacker->team == unit_.team) {
        shot->teamHit = true;
        amount *= 0.3f;
    }

    // Rolled after the marked bonus above was applied, so a mark set by this hit counts from the
    // next one.
    if (!selfHit) rollStatusEffects(*attacker, *gun);
    amount = scaleByHeadOrCritical(amount, *attacker, *gun, *shot);
    // A splashForce of 0 means that the shot carries no splash scaling, not that it does no
    // damage.
    if (shot->splashForce != 0) amount *= shot->splashForce;
    // Must follow scaleByHeadOrCritical, which can itself turn the shot into a head hit.
    if (shot->headFactor != 0) amount = timesSkills(amount, *attacker, {"head0", "head1"});

    // A forced hit goes past spawn guard and armour straight to health.
    if (!force) amount = absorbByArmour(amount);
    takeHealth(amount, force);
    checkBloodTalk();
    if (health <= 0) kill(calledAmount, *attacker, gun, shot);

    setStealthDelay(false);
    // With regen1 healing may go on directly after a hit.
    regenDelay = skill("regen1") != 0 ? 0 : hitRegenDelay;
    setBars();
}

bool Status::dodged() {
    if (const float luck = skill("luck1"); luck != 0 && Math2::random0_1() < luck) {
        floatText("lucky", 25, 50);
        return true;
    }
    if (const float dodge = skill("dodge"); dodge != 0 && Math2::random0_1() < dodge) {
        floatText("dodge", 25, 50);
        dodgeFlash = dodgeFlashTicks;
        return true;
    }
    return false;
}

// Difficulty 1 changes nothing. At 0 and 2 the hard factor is 0.6 and 1.4, the mild one 0.7 and
// 1.3. The player takes hard and deals full damage; between bots it is mild, except that team 1
// takes hard in a campaign match.
float Status::scaleByDifficulty(float amount, const Unit& attacker) const {
    const float d = static_cast<float>(attacker.difficulty);
    const float hard = 0.6f + 0.4f * d;
    const float mild = 0.7f + 0.3f * d;
    if (unit_.playerControlled) return amount * hard;
    if (attacker.playerControlled) return amount;
    if (MatchSettings::matchType != MatchSettings::campaignMatch) return amount * mild;
    return amount * (unit_.team == 1 ? hard : mild);
}

float Status::scaleBySkills(float amount, Unit& attacker) {
    amount = timesSkills(amount, unit_, {"damage0", "damage1"});
    amount = timesSkills(amount, attacker, {"sacrifice"});
    // will protects more the lower the fighter's own health is: at a quarter of the health a value
    // of 0.4 leaves 70 percent of the hit. rage mirrors this for the attacker, whose hit would
    // grow to 130 percent.
    if (const float will = skill("will"); will != 0) amount *= 1 - (1 - health / maxHealth) * will;
    if (const float rage = skillOf(attacker, "rage"); rage != 0) {
        const Status& other = *attacker.status;
        amount *= 1 + (1 - other.health / other.maxHealth) * rage;
    }
    return amount;
}

void Status::rollStatusEffects(Unit& attacker, const Stats_Guns& gun) {
    // One roll serves all five effects, so a low one can start several at once. Positive skills
    // make effects rarer: 0.1 plus 0.2 no longer passes a chance of 0.25. The floor of 0 matters,
    // because a negative roll would start even effects whose chance is 0.
    const float roll = std::max(0.0f, Math2::random0_1() + skill("status0") + skill("status1") +
                                          skillOf(attacker, "coating") + skillOf(attacker, "coating_"));
    if (roll < gun.igniteChance) setFire(&attacker, statusTicks);
    if (roll < gun.poisonChance) setAcid(&attacker, acidTicks);
    // This only chills; runChill turns a chill that lasts long enough into a freeze.
    if (roll < gun.freezeChance) chillTimer = statusTicks;
    if (roll < gun.electrocuteChance) markedTimer = statusTicks;
    if (roll < gun.fifthStatusChance) zapTimer = zapTicks;
}

float Status::scaleByHeadOrCritical(float amount, Unit& attacker, const Stats_Guns& gun, TBulletExtra& shot) {
    const Status& other = *attacker.status;
    // Seven shots in ten count as head hits while the attacker's aimbot runs.
    if (other.aimbotTimer > 0 && Math2::random0_1() < 0.7f) shot.headFactor = 1.0f;
    float critChance = (attacker.info ? attacker.info->crit : 0) / 100 + gun.critChanceBonus;
    if (other.critBoostTimer > 0) critChance += 0.5f;
    if (other.inspiredTimer > 0) critChance += 0.1f;
    // luck0 and magnet are read from the fighter being hit. The 999 lies above any roll, so the
    // critical is certain where the gun allows one.
    if (const float luck = skill("luck0"); luck != 0 && Math2::random0_1() < luck) critChance = 999;
    if (const float magnet = skill("magnet"); magnet != 0 && Math2::random0_1() < magnet) shot.headFactor = 1.0f;

    const bool selfHit = &attacker == &unit_;
    // A head hit leaves at once, so it never adds up with a critical. With a gun bonus of 0.1 and
    // no skill, 100 becomes 150. A gun without headshots can still go on to the critical roll.
    if (shot.headFactor != 0 && !gun.noHeadshot && !selfHit) {
        floatText("headshot", 50, 55);
        return amount * (gun.headshotBonus + 1.4f + skillOf(attacker, "headdmg"));
    }
    if (Math2::random0_1() <= critChance && !gun.noCritical && !selfHit) {
        shot.critHit = true;
        floatText("critical", 25, 50);
        return amount * (gun.critDamageBonus + 1.3f + skillOf(attacker, "critdmg"));
    }
    return amount;
}

// Armour takes the hit first and passes on the rest: 30 armour against 50 leaves 0 armour and
// sends 20 to health.
float Status::absorbByArmour(float amount) {
    if (armour == 0) return amount;
    armour -= amount;
    if (armour > 0) return 0;
    const float overflow = -armour;
    armour = 0;
    return overflow;
}

void Status::takeHealth(float amount, bool force) {
    // Judged before the hit lands, so adren saves a fighter from one big blow but not one already
    // low. At 50 of 100 a hit of 80 leaves 1; at 25 of 100 it kills.
    const bool sturdy = health > 20 && health / maxHealth > 0.3f;
    health -= amount;
    if (skill("adren") != 0 && sturdy && health < 1 && !force) {
        floatText("adren", 50, 55);
        health = 1;
    }
}

void Status::checkBloodTalk() {
    Game* game = unit_.game;
    if (!game || gVar::stages[3] != -1 || nameOf(unit_) != "hero1") return;
    // Shown once per battle, the first time health drops below 80 percent.
    if (health >= 0.8f * maxHealth || game->hintLowHealthShown) return;
    game->hintLowHealthShown = true;
    openTalk("cammander", "guide_blood", "guide_blood");
}

// dying_ is raised before the bomb goes off, so the bomb cannot hurt the dying fighter itself. The
// story event comes before die, and the flag falls last, once the death is complete.
void Status::kill(float calledAmount, Unit& attacker, const Stats_Guns* gun, TBulletExtra* shot) {
    dying_ = true;
    dropDeathBomb(gun);
    health = 0;
    if (attacker.playerControlled && attacker.info && attacker.info->primary && attacker.info->primary->stats &&
        attacker.info->primary->stats->type == 0)
        gVar::setAchieve(1, 1);
    heroDeadEvent(static_cast<int>(calledAmount), &attacker);
    unit_.die(&attacker, gun, shot);
    dying_ = false;
}

// A death by a death bomb drops none, so one bomb never sets off a chain.
void Status::dropDeathBomb(const Stats_Guns* killingGun) {
    if (skill("bomb") == 0 || !unit_.guns || (killingGun && killingGun->name == kDeathBomb)) return;
    unit_.guns->fireOwnRow(Stats_Guns::getStatsAtLevel(kDeathBomb, levelOf(&unit_)));
}

// ---- bars and HUD ----

void Status::setBars() {
    drawHpBars();
    // Just the fighter with cameraFlag writes to the HUD; the others have only their floating
    // bars.
    if (unit_.cameraFlag) setHudStuff();
}

void Status::drawHpBars() {
    if (!unit_.hpBar) return;
    // Cut to whole percents before drawing.
    unit_.hpBar->setPercentage(static_cast<float>(static_cast<int>(percentOf(health, maxHealth))));
    if (!unit_.armorBar) return;
    // The armour bar begins where the health bar ends: at half health it is moved by 10 of 20.
    unit_.armorBar->setPositionX(maxHealth > 0 ? 20 * health / maxHealth : 0);
    unit_.armorBar->setPercentage(static_cast<float>(static_cast<int>(percentOf(armour, maxArmour))));
}

void Status::setHudStuff() {
    if (unit_.game && unit_.game->hud) unit_.game->hud->showHealth(health, maxHealth, armour, maxArmour);
}

// ---- story talk ----

void Status::heroDeadEvent(int finalDamage, Unit* killer) {
    Game* game = unit_.game;
    if (finalDamage == environmentKill || !game) return;
    const std::string& victim = nameOf(unit_);
    const Unit* followed = game->player;
    const int opened = gVar::getStageSize();

    // Deaths on the followed player's side lead to hero lines and leave here, so the enemy count
    // below is not touched by them.
    if (followed && unit_.info && unit_.info->team == followed->team) {
        if (victim == "hero1" && nameOf(*followed) == "hero1") {
            ++game->ownDeaths;
            if (game->ownDeaths == 1) openTalk("cammander", "guide_respawn", "guide_3");
            if (game->ownDeaths == 2) {
                const std::string key = "girl_hdead" + std::to_string(UT::irand(1, 2));
                openTalk("hero2", key, key);
            }
        } else if (victim == "hero2" && nameOf(*followed) == "hero1" && opened <= 7) {
            // The partner's first and third deaths get a line, and with a single stage opened it
            // is the first variant every time.
            ++game->partnerDeaths;
            if (game->partnerDeaths == 1 || game->partnerDeaths == 3) {
                const std::string key = "girl_dead" + std::to_string(opened == 1 ? 1 : UT::irand(1, 4));
                openTalk("hero2", key, key);
            }
        }
        return;
    }

    // Counted for every enemy, whoever killed it. The third one both sends a beacon and brings a
    // taunt.
    const int count = ++game->enemyDeaths;
    if (count == 3) sendStageBeacon(kThirdEnemyBeacons);
    if (std::find(kTauntCounts.begin(), kTauntCounts.end(), count) != kTauntCounts.end()) {
        const std::string taunt = std::to_string(UT::irand(1, 5));
        openTalk("terr" + std::to_string(UT::irand(1, 2)), "enimytalk" + taunt, "enemy" + taunt);
        return;
    }
    // The mode guide belongs to the first enemy death, and only when hero1 caused it.
    if (count != 1 || !killer || nameOf(*killer) != "hero1") return;
    sendStageBeacon(kFirstEnemyBeacons);
    if (opened > 15) return;
    for (const ModeGuide& guide : kModeGuides)
        if (MatchSettings::useMode == guide.mode) openTalk("cammander", guide.textKey, guide.voiceKey);
}

// speechAllowed admits one panel at a time: a talk asked for while another is showing is dropped,
// not queued.
void Status::openTalk(const std::string& speaker, const std::string& textKey, const std::string& voiceKey) const {
    Game* game = unit_.game;
    if (!game || !game->speechAllowed) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    TalkDialog* talk = TalkDialog::Create(speaker, textKey, voiceKey);
    if (!talk) return;
    talk->setPosition(0, 0);
    scene->addChild(talk);
    // Cleared first: a panel that cannot show calls back at once.
    game->speechAllowed = false;
    // The callback holds its own reference to the battle, so the battle still exists when the
    // panel closes.
    talk->dispearDelay(talkSeconds, [battle = engine::RefPtr<Game>(game)](engine::Node*) {
        battle->speechAllowed = true;
    });
}

// ---- the tick ----

void Status::EnterFrame() {
    // The steps below share this counter for their intervals. Burns and beams come before
    // regeneration, so a hit in this tick already delays healing.
    ++tick;
    ++ticksSinceShot;
    // Announced at exactly 30 so that the text appears once; the bonus itself applies from 31.
    if (skill("focus") != 0 && ticksSinceShot == 30 && visible()) floatText("focus", 50, 55);

    for (int* timer : {&wallhackTimer, &aimbotTimer, &akimboTimer, &taggedTimer, &mirrorTimer}) countDown(*timer);
    // Tints are drawn from the timer's value before it is counted down.
    blinkingTint(speedBuffTimer, 9);
    countDown(speedBuffTimer);

    runElementAura();
    runBeam(fireBeamTimer, "firebeam", "explosionTiny", false);
    runBeam(iceBeamTimer, "icebeam", "bulletsparkIce", true);
    runBurn(fireTimer, fireSource, 10, "flame", "fire");
    runBurn(acidTimer, acidSource, 0, "bubble", "acid");
    runChill();
    runTimedTints();
    drawHpBars();
    // Runs ahead of runStealth, so a change of the stealth level becomes visible in the next tick.
    handAlphaToView();
    runStealth();
    runBoosts();
    runRegeneration();
    runSupportSkills();
}

void Status::runElementAura() {
    if (elementTimer <= 0) return;
    if (tick % 20 != 0 && unit_.game) {
        for (AI* other : unit_.game->units) {
            if (other == &unit_ || other->isDead() || other->status->spawnGuard != 0 || !isEnemy(*other)) continue;
            if (distance(unit_, *other) > 230) continue;
            // Twenty ticks are given anew while an enemy is within 230, so it burns on for up to
            // 20 ticks after leaving. A longer burn is not shortened.
            other->status->setFire(&unit_, 20);
            other->status->setAcid(&unit_, 20);
        }
    }
    countDown(elementTimer);
}

void Status::runBeam(int& timer, const std::string& row, const std::string& effectName, bool freezes) {
    if (timer <= 0) return;
    // The damage falls on one tick, when 3 are left: a beam started at 10 hits on its eighth tick.
    // The rest of the time is only a countdown.
    const bool hitsNow = timer == 3;
    --timer;
    if (!hitsNow) return;
    effect(effectName, 0, 50);
    TBulletExtra shot;
    damage(Stats_Guns::getDamageAtLevel(row, levelOf(beamSource)), beamSource, Stats_Guns::getItemOb(row), &shot,
           false);
    setFire(beamSource, statusTicks);
    if (!freezes) return;
    // Setting the chill along with the freeze keeps runChill from clearing its count as if the
    // fighter were warm.
    frozenTimer = chillTimer = statusTicks;
    unit_.stopFrames();
}

// Hurts on every tenth tick at the level of the source. Without a source the tint and bubbles or
// flames still show, but damage refuses the hit.
void Status::runBurn(int& timer, Unit* source, int tintIndex, const std::string& effectName,
                     const std::string& row) {
    if (timer <= 0) return;
    blinkingTint(timer, tintIndex);
    effectIfVisible(effectName, 10, 10, 55);
    if (tick % 10 == 0) {
        TBulletExtra shot;
        damage(Stats_Guns::getDamageAtLevel(row, levelOf(source)), source, Stats_Guns::getItemOb(row), &shot, false);
    }
    countDownProofed(timer);
}

void Status::runChill() {
    if (chillTimer < 1) {
        chillCount = 0;
    } else {
        blinkingTint(chillTimer, 1);
        --chillTimer;
        // chillCount grows while the chill lasts without a gap, and at chillToFreeze the fighter
        // freezes. If the chill runs out earlier, the count starts over.
        if (++chillCount > chillToFreeze - 1) {
            // The sound is played only when the fighter was not frozen yet.
            if (frozenTimer <= 0 && unit_.game)
                unit_.game->playScreenSound("S_Ice", unit_.getPositionX(), unit_.getPositionY(), false);
            chillCount = 0;
            frozenTimer = chillTimer = statusTicks;
        }
    }
    if (frozenTimer > 0) {
        countDownProofed(frozenTimer);
        // Thawing also ends the chill, so the fighter does not slide straight into the next
        // freeze.
        if (frozenTimer < 1) chillTimer = chillCount = 0;
    }
}

void Status::runTimedTints() {
    blinkingTint(markedTimer, 2);
    countDownProofed(markedTimer);
    blinkingTint(zapTimer, 3);
    countDownProofed(zapTimer);
    if (armour != 0) tint(4);
    if (dodgeFlash > 0) {
        tint(5);
        --dodgeFlash;
    }
    if (unit_.isJug) tint(6);
}

// Team 1 and the fighter with cameraFlag stay faintly visible at full stealth, with an alpha of
// 0.2; everyone else fades to 0.
void Status::handAlphaToView() {
    if (unit_.cameraFlag || unit_.team == 1)
        unit_.setMCAlpha(1 - 0.8f * stealthLevel);
    else
        unit_.setAlpha(1 - stealthLevel);
}

void Status::runStealth() {
    // Smoke gives full stealth at once and skips all other rules until it runs out.
    if (smokeTimer > 0) {
        --smokeTimer;
        stealthLevel = 1;
        return;
    }
    if (!hasStealth(unit_)) {
        // Without the skill, stealth left over from smoke fades in 20 ticks.
        stealthLevel = std::max(0.0f, stealthLevel - 0.05f);
        return;
    }
    // An enemy within 325 renews the delay of 15 every 5 ticks, so stealth stays off while it is
    // near. stealth_ alone is not disturbed this way.
    if (tick % 5 == 0 && skill("stealth") != 0 && unit_.game) {
        for (AI* other : unit_.game->units)
            if (other != &unit_ && !other->isDead() && isEnemy(*other) && distance(unit_, *other) <= 325)
                stealthDelay = 15;
    }
    // Renewed while the flag is carried, so stealth returns no sooner than 60 ticks after it is
    // gone.
    if (unit_.carriedFlag) stealthDelay = 60;
    if (stealthDelay > 0) {
        --stealthDelay;
        stealthLevel = std::max(0.0f, stealthLevel - 0.05f);
    } else {
        stealthLevel = std::min(1.0f, stealthLevel + 0.05f);
    }
}

void Status::runBoosts() {
    // Here the boost is only shown and counted down; scaleByHeadOrCritical reads the timer for the
    // actual gain.
    if (critBoostTimer > 0) {
        if (tick % 3 == 0) effectIfVisible("critBoost", 10, 10, 45);
        blinkingTint(critBoostTimer, 7);
        --critBoostTimer;
    }
    if (inspiredTimer > 0) {
        if (tick % 5 == 0) effectIfVisible("critBoost", 10, 10, 45);
        --inspiredTimer;
    }
    if (rateBoostTimer > 0) {
        if (tick % 3 == 0) effectIfVisible("aimBoost", 10, 10, 45);
        blinkingTint(rateBoostTimer, 8);
        --rateBoostTimer;
    }
}

void Status::runRegeneration() {
    const float step = 0.01f * maxHealth;
    // The boost heals 1 percent every 3 ticks even right after a hit. It returns early, so
    // regenDelay stands still meanwhile.
    if (regenBoostTimer > 0) {
        if (tick % 3 == 0) {
            if (visible()) effect("healthRegen", 0, 0);
            heal(step, false, false);
        }
        blinkingTint(regenBoostTimer, 11);
        --regenBoostTimer;
        return;
    }
    if (regenDelay > 0) {
        --regenDelay;
        return;
    }
    if (health >= maxHealth) return;
    // At 1 percent every 9 ticks a full recovery takes about 900 ticks, with regen2 about 300.
    // regen0 stops it altogether, unless regen2 is there too.
    int every = 9;
    if (skill("regen2") != 0)
        every = 3;
    else if (skill("regen0") != 0)
        return;
    if (tick % every != 0) return;
    heal(step, false, false);
    if (visible()) effect("healthRegen", 0, 0);
}

void Status::runSupportSkills() {
    if (unit_.team != 0 && unit_.game) {
        const bool aura = skill("aura") != 0 && tick % 90 == 0;
        const bool inspire = skill("inspire") != 0 && tick % 15 == 0;
        for (AI* other : unit_.game->units) {
            // Teammates within 200 benefit, not the fighter itself. heal refuses the dead by
            // itself.
            if (other == &unit_ || other->team != unit_.team || distance(unit_, *other) > 200) continue;
            if (aura) other->status->heal(0.15f * other->status->maxHealth, true, false);
            if (inspire) other->status->inspiredTimer = inspiredTicks;
        }
    }
    // Renewed each tick below 40 percent health, so the speed lasts about 5 ticks beyond recovery.
    if (skill("boots") != 0 && health / maxHealth < 0.4f) speedBuffTimer = 5;
}

// ---- helpers ----

void Status::countDown(int& timer) const {
    if (timer > 0) --timer;
}

void Status::countDownProofed(int& timer) const {
    // proof makes a condition run out twice as fast. The floor of 0 catches an odd timer, where 1
    // less 2 would go negative.
    if (timer > 0) timer = std::max(0, timer - (skill("proof") != 0 ? 2 : 1));
}

void Status::tint(int index) const {
    if (unit_.view) unit_.view->GlowFilter(index);
}

// Flickers through the last ten ticks.
void Status::blinkingTint(int timer, int index) const {
    // Above 10 the tint is steady; from there on it shows at 9, 7, 5, 3 and 1.
    if (timer > 10 || (timer > 0 && timer % 2 == 1)) tint(index);
}

void Status::floatText(const std::string& label, float minUp, float maxUp) const {
    if (!unit_.game) return;
    const float x = unit_.getPositionX() + UT::rand(-5, 5);
    const float y = unit_.getPositionY() + UT::rand(minUp, maxUp);
    unit_.game->createParticle(x, y, "text", 0, nullptr, "bigText", label, 0, false);
}

void Status::effect(const std::string& name, float dx, float dy) const {
    if (unit_.game) unit_.game->createEffect(unit_.getPositionX() + dx, unit_.getPositionY() + dy, name, "idle", false);
}

void Status::effectIfVisible(const std::string& name, float spreadX, float minUp, float maxUp) const {
    if (!visible()) return;
    const float dx = UT::rand(-spreadX, spreadX);
    effect(name, dx, UT::rand(minUp, maxUp));
}

// For team 0 this is true of the fighter itself as well, so loops over the units must leave it out
// on their own.
bool Status::isEnemy(const Unit& other) const { return unit_.team == 0 || other.team != unit_.team; }
