/*
 * Runs a fighter's guns: arming, trigger, spread, ammo, reloads, swaps and the pictures in hand
 * and holster. setGuns copies the gun rows, lets perks change the copies and then derives the
 * ammo; shoot spends it and leaves timers that EnterFrame counts down. An empty clip leads through
 * checkReload to the reload animation or a swap, and reloaded refills it. current_ and other_ only
 * point into rows owned by primary_, secondary_ and tempGun_, so they must be reset whenever one
 * of those is replaced.
 */
#include "fighters/Guns.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "battle/NodeCtfFlag.h"
#include "battle/TParticleObject.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Maps.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"

namespace {

constexpr int kBladeType = 2;
constexpr int kSniperType = 5;
constexpr int kExplosiveType = 8;
constexpr int kGlowTicks = 4;
constexpr int kShellReach = 28;
constexpr int kSpeedBuffTicks = 60;
constexpr int kEnergyTicks = 90;
constexpr float kEnergyShare = 0.01f;
constexpr float kSpeedBuffDelay = 0.75f;
constexpr float kRateBoostDelay = 0.6f;
constexpr float kMuzzleShift = 1.2f;
// The stage that must stay locked for the empty-gun talk, and the stage
// count above which "butter" jams.
constexpr int kBulletTalkStage = 10;
constexpr int kJamStages = 6;
constexpr int kProbeHalfStep = 5;
constexpr int kProbeStep = 10;
constexpr int kProbeMargin = 20;
constexpr float kProbeNearest = 40;
constexpr float kBoxHalfWidth = 15;
constexpr float kBoxHeight = 78;

// Posture factors of the spread: crouching, in the air, moving across.
struct Posture {
    float air;
    float moving;
};
constexpr Posture kSteady{1.2f, 1.1f};
constexpr Posture kNervous{1.4f, 1.3f};
constexpr float kCrouch = 0.6f;
constexpr float kCrouchSteady = 0.3f;

bool onMap(const char* key) { return MatchSettings::useMap && MatchSettings::useMap->key == key; }
std::string heroName(const Unit& unit) { return unit.info ? unit.info->name : std::string(); }

bool notMelee(const Stats_Guns& row) { return !row.melee; }

// The perks that change a fighter's gun rows, in the order they apply. A
// damage perk multiplies the damage; a chance, when named, grows by 0.1.
struct GunMod {
    const char* perk;
    bool primaryOnly;
    bool (*applies)(const Stats_Guns&);
    bool scalesDamage;
    // Null for perks that raise no chance.
    float Stats_Guns::*chance;
    // Runs last with the perk's value; null when the damage and chance steps are enough.
    void (*apply)(Stats_Guns&, float);
};

// Cuts off the fraction: 30 by 0.75 gives 22, not 23.
int scaled(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

// Order matters where perks touch the same field: burst follows auto1, so a gun with both ends in
// fire mode 2, and ammo3 multiplies the clip and spare counts that ammo1 and ammo2 have already
// changed.
const GunMod kGunMods[] = {
    {"dmg1", false, [](const Stats_Guns& r) { return !r.melee && r.type < Stats_Guns::specialType; }, true, nullptr,
     nullptr},
    {"dmg2", false, [](const Stats_Guns& r) { return r.melee; }, true, nullptr, nullptr},
    {"bfire", false, notMelee, true, &Stats_Guns::igniteChance, nullptr},
    {"bice", false, notMelee, true, &Stats_Guns::freezeChance, nullptr},
    {"bacid", false, notMelee, true, &Stats_Guns::poisonChance, nullptr},
    {"bzap", false, notMelee, true, &Stats_Guns::electrocuteChance, nullptr},
    {"radius", false, [](const Stats_Guns& r) { return !r.melee && r.splashRadius != 0; }, false, nullptr,
     [](Stats_Guns& r, float v) { r.splashRadius *= v; }},
    {"range", false, notMelee, false, nullptr, [](Stats_Guns& r, float v) { r.range = scaled(r.range, v); }},
    {"auto1", true, notMelee, true, nullptr, [](Stats_Guns& r, float) { r.fireMode = 1; }},
    {"burst", true, notMelee, true, nullptr, [](Stats_Guns& r, float) { r.fireMode = 2; }},
    {"ammo1", false, notMelee, false, nullptr, [](Stats_Guns& r, float v) { r.clipSize = scaled(r.clipSize, v); }},
    {"ammo2", false, notMelee, false, nullptr,
     [](Stats_Guns& r, float v) { r.spareClips = scaled(r.spareClips, v); }},
    // Float products in this order: 30 rounds, 2 spare clips and 0.7 give 63.
    {"ammo3", false, notMelee, false, nullptr,
     [](Stats_Guns& r, float v) {
         r.clipSize = static_cast<int>(static_cast<float>(r.clipSize) * static_cast<float>(r.spareClips + 1) * v);
         // With no spare clips left, setAmmoAmount later treats the row as a single magazine
         // unless its reserve is endless.
         r.spareClips = 0;
     }},
};

int cappedCeil(float value) { return std::min(static_cast<int>(std::ceil(value)), Guns::ammoLimit); }


void showSlot(engine::skeleton::Slot* slot, bool shown) {
    if (slot && slot->getDisplay()) slot->getDisplay()->setVisible(shown);
}

// The gun armature shows the gun, then its rarity's version of it.
void playGun(engine::skeleton::Armature* gun, const Guns::Pictures& pictures) {
    if (!gun) return;
    gun->getAnimation()->play(pictures.animation);
    gun->getAnimation()->play(pictures.rarityAnimation);
}

void showPicture(engine::Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    sprite->setSpriteFrame(frame);
    sprite->setScale(2.0f);
}

} // namespace

Guns::Guns(Unit& unit) : unit_(unit) { init(); }

// Clears the firing state and the two pointers but leaves the owned rows alone, so no gun is in
// hand until one is picked again.
bool Guns::init() {
    fireDelay = burstLeft = burstTimer = soundRepeat = fireRequest = 0;
    probeEndX = probeEndY = tickCount = heavyRecoil = 0;
    semiLatch = reloading = altArm = false;
    bloom = spread = 1;
    frameName.clear();
    armAnim.clear();
    current_ = other_ = nullptr;
    return true;
}

// ---- arming ----

void Guns::setGuns(GunInfo* primaryGun, GunInfo* secondaryGun) {
    altArm = false;
    // These own the guns made here just long enough for battleCopy to clone their rows.
    std::unique_ptr<GunInfo> ownFirst;
    std::unique_ptr<GunInfo> ownSecond;
    const std::string classKey = unit_.info ? unit_.info->classKey : std::string();
    // On the guide map everyone but hero1 gets this fixed pair, even when guns were passed in.
    if (onMap("guide") && heroName(unit_) != "hero1") {
        ownFirst = std::make_unique<GunInfo>("AK12", 1, 0, true);
        ownSecond = std::make_unique<GunInfo>("Honey Badger", 1, 0, true);
    }
    if (!ownFirst && !primaryGun) ownFirst = Stats_Classes::getDefaultWeapon(classKey, "primary");
    if (!ownSecond && !secondaryGun) ownSecond = Stats_Classes::getDefaultWeapon(classKey, "secondary");
    // A copy lets perks and ammo change during the battle without touching the GunInfo's own row.
    const auto battleCopy = [](GunInfo* gun) {
        if (!gun->stats) gun->setStats();
        return Stats_Guns::cloneStats(*gun->stats);
    };
    // Noted before the rows are moved out below: afterwards secondary_ is null and the comparison
    // would fail.
    const bool secondaryInHand = current_ && current_ == secondary_.get();
    const bool tempInHand = current_ && current_ == tempGun_.get();
    retire(std::move(primary_));
    retire(std::move(secondary_));
    primary_ = battleCopy(ownFirst ? ownFirst.get() : primaryGun);
    secondary_ = battleCopy(ownSecond ? ownSecond.get() : secondaryGun);
    // Keeps the same slot in hand after re-arming; a temporary gun stays as it is.
    current_ = tempInHand ? tempGun_.get() : secondaryInHand ? secondary_.get() : primary_.get();
    other_ = current_ == secondary_.get() ? primary_.get() : secondary_.get();
    if (MatchSettings::isGunGame()) {
        primary_->endlessReserve = true;
        if (primary_->singleMagazine || primary_->spareClips == 0) primary_->noAmmo = true;
        primary_->locked = false;
    } else {
        setGunMods(*primary_, 0);
        setGunMods(*secondary_, 1);
    }
    // Comes after the perks, since the totals are worked out from the clip size and spare clips
    // they change.
    setAmmoAmount(*primary_);
    setAmmoAmount(*secondary_);
}

// Changes the row in place, so it should run only once on a fresh copy; a second pass would
// multiply the damage again. A perk value of 0 means the fighter does not have it.
void Guns::setGunMods(Stats_Guns& row, int isSecondary) {
    for (const GunMod& mod : kGunMods) {
        const float value = perk(mod.perk);
        if (value == 0 || (mod.primaryOnly && isSecondary != 0) || !mod.applies(row)) continue;
        if (mod.scalesDamage) row.damage *= value;
        if (mod.chance) row.*mod.chance += 0.1f;
        if (mod.apply) mod.apply(row, value);
    }
}

// Fills the row by one of four cases: endless reserve, clips with spares, one magazine, or no
// rounds at all. Calling it again on the same row refills it, which reset relies on.
void Guns::setAmmoAmount(Stats_Guns& row) {
    if (row.singleMagazine) row.spareClips = 0;
    if (row.endlessReserve) {
        row.fullAmmo = row.clipSize;
        row.reserveAmmo = row.fullReserve = 0;
        row.clipAmmo = static_cast<float>(row.clipSize);
    } else if (row.clipSize != 0 && row.spareClips != 0) {
        // A clip of 30 with 2 spares gives 90 in all: 30 loaded and 60 in reserve. When the total
        // is capped, it is the reserve that shrinks.
        row.fullAmmo = cappedCeil(static_cast<float>(row.clipSize) * static_cast<float>(row.spareClips + 1));
        row.clipAmmo = static_cast<float>(row.clipSize);
        row.reserveAmmo = row.fullReserve = row.fullAmmo - row.clipSize;
    } else if (row.clipSize != 0) {
        row.singleMagazine = true;
        row.fullAmmo = row.clipSize = cappedCeil(static_cast<float>(row.clipSize));
        row.clipAmmo = static_cast<float>(row.clipSize);
        row.reserveAmmo = row.clipSize;
        row.fullReserve = 0;
    } else {
        // noAmmo marks a gun whose rounds are not counted, so the zero clip does not stop it from
        // firing.
        row.noAmmo = row.singleMagazine = true;
        row.fullAmmo = row.reserveAmmo = row.fullReserve = 0;
        row.clipAmmo = 0;
    }
}

// ---- the trigger ----

void Guns::shoot(bool forced) {
    const Status& status = *unit_.status;
    // forced is set for the follow-up rounds of a burst, which skip the delay and the latch but
    // not these checks.
    if (status.spawnGuard != 0 || status.frozenTimer != 0 || reloading || !current_) return;
    if (!forced && (fireDelay != 0 || semiLatch)) return;
    Stats_Guns& gun = *current_;
    if (gun.clipAmmo <= 0 && !gun.noAmmo) return dryClick();
    unit_.status->setStealthDelay(true);
    setFrame("fire");
    // The latch makes a held trigger fire once; releaseMouse opens it. Fighters the player does
    // not control are not latched.
    if (gun.fireMode == 0 && unit_.playerControlled) semiLatch = true;
    if (!forced && (gun.fireMode == 2 || perk("burst") != 0)) {
        if (unit_.playerControlled) semiLatch = true;
        burstTimer = burstGap;
        // A burst of 3 fires one round now and leaves 2 for EnterFrame, which passes forced so
        // that they do not start a burst of their own.
        burstLeft = gun.burstLength - 1;
    }
    // Flipped after the fire animation was chosen, so the first shot plays the plain one and the
    // second the one ending in 2.
    if (gun.alternateHands) altArm = !altArm;
    if (gun.reflectStrength != 0) unit_.status->mirrorTimer = gun.reflectStrength;
    throwShell();
    if (selected()) unit_.glowTimer = kGlowTicks;
    applyFireDelay();
    takeRound();
    if (selected()) {
        refreshHudAmmo();
        if (unit_.game->arena) unit_.game->arena->setShake(2, 2);
        // Shots widen the bloom of the player's fighter alone, and the aim1 perk prevents it.
        if (perk("aim1") == 0) bloomFromShot();
    }
    unit_.status->ticksSinceShot = 0;
    playShotSound();
    // One takeRound pays for all the pellets, and a count of 0 still gives one bullet.
    for (int pellet = 0; pellet < std::max(gun.pellets, 1); ++pellet) makeBullet(gun);
    // Tested after the first round is gone: at a cost of 1 per shot, a clip of 3 drops to 2 and
    // fires the extra bullet.
    if (unit_.status->akimboTimer != 0 && gun.clipAmmo >= 2 * gun.ammoPerShot) {
        takeRound();
        makeBullet(gun);
    }
    checkReload(false);
    // Reads the fired row through gun, since checkReload may have put another gun in current_.
    if (gun.type == kExplosiveType || gun.type == kSniperType) heavyRecoil = heavyRecoilTicks;
}

// The first empty click of the campaign's first hero, while the early
// stages are played, explains the empty clip once a battle.
void Guns::dryClick() {
    Game* game = unit_.game;
    if (!game) return;
    if (!game->hintNoAmmoShown && heroName(unit_) == "hero1" && gVar::stages[kBulletTalkStage] == -1) {
        game->hintNoAmmoShown = true;
        unit_.status->openTalk("cammander", "guide_bullet", "guide_bullet");
    }
    game->playScreenSound("S_GunClick", unit_.getPositionX(), unit_.getPositionY(), false);
}

void Guns::bloomFromShot() {
    const float cap = bloomCapFactor * current_->spread;
    // A bloom already above the cap is left for decayBloom rather than cut down at once.
    if (bloom < cap) bloom = std::min(bloom + current_->spreadGrowth, cap);
}

// The boosts multiply, and each step drops its fraction: a delay of 10 becomes 7 and then 4 with
// both timers running.
void Guns::applyFireDelay() {
    fireDelay = static_cast<int>(current_->fireDelay);
    if (unit_.status->speedBuffTimer != 0) fireDelay = scaled(fireDelay, kSpeedBuffDelay);
    if (unit_.status->rateBoostTimer != 0) fireDelay = scaled(fireDelay, kRateBoostDelay);
    if (const float rof = perk("rof1"); rof != 0) fireDelay = scaled(fireDelay, rof);
}

void Guns::takeRound() {
    if (MatchSettings::useMod == "ammo" || current_->noAmmo) return;
    // Stops at zero, so a last partial round still fires: 0.5 left at a cost of 1 ends at 0.
    current_->clipAmmo = std::max(current_->clipAmmo - current_->ammoPerShot, 0.0f);
}

void Guns::playShotSound() {
    const Stats_Guns& gun = *current_;
    if (gun.fireSound.empty() || !unit_.game) return;
    if (gun.soundRepeatDelay != 0) {
        // The shot goes on in silence while the previous sound's repeat delay runs down in
        // EnterFrame.
        if (soundRepeat != 0) return;
        soundRepeat = gun.soundRepeatDelay;
    }
    unit_.game->playScreenSound(gun.fireSound, unit_.getPositionX(), unit_.getPositionY(), false);
}

void Guns::throwShell() {
    if (current_->casing.empty() || SD::graphPart == 0 || !unit_.game) return;
    const float aim = unit_.aimHeading;
    unit_.game->createParticle(unit_.getPositionX() + UT::xMoveToRot(aim, kShellReach),
                               unit_.getPositionY() + firstArmY() * 0.5f + UT::yMoveToRot(aim, kShellReach), "shell",
                               0, std::make_unique<TParticleObject>(aim, unit_.view->getScaleX()), "shell",
                               current_->casing, 0, false);
}

void Guns::makeBullet(const Stats_Guns& row) {
    Game* game = unit_.game;
    if (!game) return;
    // Fighters the player does not control send out no bullets in the guide until its step passes
    // 16, though shoot has already taken the round.
    if (onMap("guide") && !unit_.playerControlled && game->guideStep <= 16) return;
    unit_.shotInFlight = true;
    const float heading = unit_.aimHeading + UT::rand(-bloom, spread);
    const float x = unit_.getPositionX() + unit_.view->leanAngle * kMuzzleShift;
    const float y = unit_.getPositionY() + firstArmY() * 0.5f;
    const int preSteps = static_cast<int>(row.muzzleAcross * unit_.bodyScale);
    // Instant kinds apply their hits inside create, before the shot is listed.
    if (auto bullet = Bullet::create(row.bulletKind, game, &unit_, heading, x, y, preSteps, &row, nullptr))
        game->addBullet(std::move(bullet));
}

void Guns::fireOwnRow(std::unique_ptr<Stats_Guns> row) {
    // Moving the pointer does not move the row, so this reference stays good after retire has
    // taken ownership.
    const Stats_Guns& fired = *row;
    retire(std::move(row));
    makeBullet(fired);
}

// Applies the gates of shoot except the latch, and also refuses for a fighter that has a corpse.
// The argument is ignored.
bool Guns::checkCanShoot(bool) const {
    const Status& status = *unit_.status;
    return !unit_.corpse && status.spawnGuard == 0 && status.frozenTimer == 0 && fireDelay == 0 && !reloading &&
           current_ && (current_->clipAmmo > 0 || current_->noAmmo);
}

void Guns::releaseMouse() { semiLatch = false; }

// ---- the tick ----

void Guns::EnterFrame() {
    ++tickCount;
    if (fireDelay > 0) --fireDelay;
    // Opening the latch every tick lets a held trigger keep firing guns that otherwise need a new
    // pull.
    if (perk("autoA") != 0) semiLatch = false;
    if (burstTimer != 0 && --burstTimer == 0 && burstLeft > 0) {
        // Both counters are set before the shot because shoot can end in swapGuns, which zeroes
        // them.
        burstTimer = burstGap;
        --burstLeft;
        shoot(true);
    }
    // Bloom has to settle first, as applyPosture derives spread from it.
    decayBloom();
    applyPosture();
    // addAmmo rounds up, so even a full reserve of 60 yields a whole round from its 1 percent.
    if (perk("energy") != 0 && tickCount % kEnergyTicks == 0) addAmmo(kEnergyShare, false);
    if (soundRepeat != 0) --soundRepeat;
}

// Lets bloom fall back a step per tick to the gun's resting spread, which the perks scale. Bloom
// below that floor is not raised.
void Guns::decayBloom() {
    if (!current_) return;
    float floor = current_->spread;
    for (const char* steadying : {"acc1", "assist"})
        if (const float v = perk(steadying); v != 0) floor *= v;
    if (bloom > floor) bloom = std::max(bloom - bloomDecay, floor);
}

// Only the first matching posture counts. A bloom of 5 gives 3 when crouching, 6 in the air and
// 5.5 while moving; aim3 lowers the first to 1.5, and aim0 raises the others to 7 and 6.5. aim0
// also cancels aim2, which otherwise makes air and movement cost nothing.
void Guns::applyPosture() {
    const Movement& move = *unit_.movement;
    const float crouch = perk("aim3") != 0 ? kCrouchSteady : kCrouch;
    const Posture& posture = perk("aim0") != 0 ? kNervous : kSteady;
    const bool steadyAim = perk("aim0") == 0 && perk("aim2") != 0;
    spread = bloom;
    if (move.crouched) spread *= crouch;
    else if (steadyAim) return;
    else if (move.airborne) spread *= posture.air;
    else if (move.vx != 0) spread *= posture.moving;
}

// ---- reloading ----

void Guns::checkReload(bool force) {
    if (!current_ || unit_.status->frozenTimer != 0 || current_->noAmmo) return;
    Stats_Guns& gun = *current_;
    const bool hasReserve = gun.reserveAmmo > 0 || gun.endlessReserve;
    if (gun.clipAmmo <= 0 && !hasReserve && !unit_.playerControlled) {
        // swapGuns calls back here after the swap; without the flag, two empty guns would swap
        // forever.
        if (!swapping_) swapGuns();
        return;
    }
    if (gun.locked && gun.clipAmmo <= 0) {
        unit_.endKillstreak();
        // swapGuns refuses to leave a locked gun, so the pointer is dropped first; a null current
        // gun leads it to the primary.
        current_ = nullptr;
        swapGuns();
    } else if (force || (gun.clipAmmo <= 0 && hasReserve)) {
        // Has to be set before setFrame: for a thrower that call finishes the reload at once and
        // clears the flag again.
        reloading = true;
        setFrame("reload");
    }
}

// Reloads a part-used clip on request, but not one that is full or has no reserve, and not during
// the fire delay unless forced.
void Guns::manualReload(bool force) {
    if (!current_ || unit_.status->frozenTimer != 0 || reloading || current_->noAmmo) return;
    const Stats_Guns& gun = *current_;
    const bool full = gun.clipAmmo >= static_cast<float>(gun.clipSize);
    if (full || (gun.reserveAmmo <= 0 && !gun.endlessReserve) || (fireDelay != 0 && !force)) return;
    checkReload(true);
}

void Guns::reloaded() {
    reloading = false;
    setFrame("idle");
    if (!current_) return;
    const float butter = perk("butter");
    // The perk's value is the chance of a jam: 0.2 spoils about one reload in five and starts it
    // over before the clip is filled.
    if (!jamming_ && gVar::getStageSize() > kJamStages && butter != 0 && Math2::random0_1() < butter) {
        if (unit_.game)
            unit_.game->createParticle(unit_.getPositionX() + UT::rand(-5, 5), unit_.getPositionY() + UT::rand(50, 55),
                                       "text", 0, nullptr, "bigText", "jam", 0, false);
        // Guns with an instant reload come straight back into reloaded; the flag keeps that inner
        // call from jamming again.
        jamming_ = true;
        manualReload(true);
        jamming_ = false;
        return;
    }
    fillClip(*current_);
    if (selected()) refreshHudAmmo();
    // While this timer runs, applyFireDelay cuts the delay to three quarters.
    if (perk("reload") != 0) unit_.status->speedBuffTimer = kSpeedBuffTicks;
}

void Guns::reloadOther() {
    if (other_) fillClip(*other_);
}

// Moves rounds from the reserve into the clip. With 12 of 30 loaded, a reserve of 50 leaves 30 and
// 32, while a reserve of 10 leaves 22 and 0. The "clips" mode does not draw on the reserve.
void Guns::fillClip(Stats_Guns& row) const {
    const float missing = static_cast<float>(row.clipSize) - row.clipAmmo;
    const bool keepsReserve = MatchSettings::useMod == "clips";
    if (row.endlessReserve) {
        row.clipAmmo = static_cast<float>(row.clipSize);
    } else if (static_cast<float>(row.reserveAmmo) < missing) {
        row.clipAmmo += static_cast<float>(row.reserveAmmo);
        if (!keepsReserve) row.reserveAmmo = 0;
    } else {
        row.clipAmmo = static_cast<float>(row.clipSize);
        if (!keepsReserve) row.reserveAmmo -= static_cast<int>(missing);
    }
}

// ---- swaps, killstreak guns, pickups ----

void Guns::swapGuns() {
    altArm = false;
    if (current_ && current_->locked) return;
    if (current_ == primary_.get() && secondary_ && secondary_->name == "Empty") return;
    // Sends a flag carrier to the primary: pretending the secondary is in hand makes the next
    // lines choose it.
    if (unit_.carriedFlag) current_ = secondary_.get();
    // Null or a temporary gun also counts as not primary, so both lead back to it.
    const bool takePrimary = current_ != primary_.get();
    current_ = takePrimary ? primary_.get() : secondary_.get();
    other_ = takePrimary ? secondary_.get() : primary_.get();
    if (!current_) return;
    Hud* hud = unit_.game ? unit_.game->hud : nullptr;
    if (selected() && hud) hud->setGuns(primary_.get(), secondary_.get());
    bloom = current_->spread;
    setFrame("idle");
    displayCurGun();
    // Latches a trigger held through the swap, so the new gun does not go off by itself.
    if (unit_.triggerHeld) semiLatch = true;
    if (selected()) {
        if (unit_.game->arena) unit_.game->arena->setFocus(&unit_, current_->aimReach);
        refreshHudAmmo();
    }
    if (unit_.carriedFlag) {
        // Done after displayCurGun, which hides the holsters and would take the flag away again.
        const UnitMC::GunView& holster = unit_.view->holder(UnitMC::kBodyHolder).gun;
        showSlot(unit_.view->getBodyGun(), true);
        if (holster.gun) holster.gun->getAnimation()->play("flag" + std::to_string(unit_.carriedFlag->team));
    }
    // The old gun's burst and reload end here; the check below then starts a reload if the new gun
    // is empty.
    burstLeft = burstTimer = 0;
    reloading = false;
    swapping_ = true;
    checkReload(false);
    swapping_ = false;
    if (unit_.playerControlled) unit_.showMeleeButton();
}

// Puts a temporary gun in hand without the perk changes that setGuns makes. In gun game it ends
// the killstreak instead.
void Guns::setTempGun(const std::string& name, int rarity) {
    if (MatchSettings::isGunGame()) return unit_.endKillstreak();
    altArm = false;
    GunInfo gun(name, unit_.info ? unit_.info->level : 1, rarity, true);
    retire(std::move(tempGun_));
    // Takes over the row from the local GunInfo, which is gone when this returns.
    tempGun_ = std::move(gun.stats);
    current_ = tempGun_.get();
    setAmmoAmount(*current_);
    setFrame("idle");
    displayCurGun();
    reloading = false;
    if (selected()) {
        if (unit_.game->arena) unit_.game->arena->setFocus(&unit_, current_->aimReach);
        refreshHudAmmo();
    }
}

void Guns::addAmmo(float fraction, bool withEffect) {
    const auto refill = [fraction](Stats_Guns& row) {
        // A single magazine gets the rounds in its clip, other guns in their reserve. With a
        // fraction of 0.25, a full reserve of 60 adds 15, up to the full amount.
        if (row.singleMagazine)
            row.clipAmmo = std::min(row.clipAmmo + std::ceil(static_cast<float>(row.clipSize) * fraction),
                                    static_cast<float>(row.clipSize));
        else
            row.reserveAmmo = std::min(row.reserveAmmo + static_cast<int>(std::ceil(static_cast<float>(row.fullReserve) * fraction)),
                                       row.fullReserve);
    };
    if (primary_) refill(*primary_);
    if (secondary_ && !secondary_->endlessReserve) refill(*secondary_);
    if (selected()) refreshHudAmmo();
    if (withEffect && unit_.game)
        unit_.game->createEffect(unit_.getPositionX(), unit_.getPositionY() + 40, "ammoPickup", "idle", false);
    // An empty gun that has just gained a reserve starts its reload here.
    checkReload(false);
}

void Guns::reset() {
    fireDelay = 0;
    // With no current gun the first swap takes the primary, even if a locked gun was in hand; a
    // second swap follows for fighters that start with the secondary.
    current_ = nullptr;
    retire(std::move(tempGun_));
    if (primary_) setAmmoAmount(*primary_);
    if (secondary_) setAmmoAmount(*secondary_);
    swapGuns();
    if (unit_.info && unit_.info->getExtra().startWithSecondary) swapGuns();
}

// ---- the view ----

void Guns::setFrame(const std::string& frame) {
    frameName = frame;
    if (!current_) return;
    const Stats_Guns& gun = *current_;
    if (frame == "idle") return armsPlay(gun.armIdle);
    if (frame == "fire") return armsPlay(gun.armFire + "_fire" + (altArm ? "2" : ""));
    // Other frame names are remembered in frameName but play nothing.
    if (frame != "reload" && frame != "reload_fast") return;
    // No reload animation is played for these guns; the clip is refilled at once.
    if (gun.armReload == "thrower") {
        setFrame("idle");
        return reloaded();
    }
    armsPlay(gun.armReload + "_" + frame);
}

void Guns::resetFrame() {
    if (current_) armsPlay(current_->armIdle);
}

void Guns::armsPlay(const std::string& name) {
    armAnim = name;
    unit_.view->arm1Play(name);
    unit_.view->arm2Play(name);
}

Guns::Pictures Guns::picturesOf(const std::string& name, int rarity) {
    static const std::vector<std::string> kParts = {"TAC 12", "R870", "MK48", "HMG50", "BM9", "TAC 45", "Five Seven",
                                                    "Desert Eagle", "P99"};
    static const std::vector<std::string> kRareParts = {"MK48", "HMG50", "BM9", "TAC 45", "Five Seven",
                                                        "Desert Eagle", "P99"};
    static const std::vector<std::string> kClips = {
        "AK12", "ARX-160", "Bizon", "BM9", "Crossbow", "Desert Eagle", "FAL-OSW", "FMG9", "G36R",
        "HMG50", "Honey Badger", "IA2", "Intervention", "L115", "Lynx", "MK14", "MK48", "MTAR",
        "P90", "P99", "TAC 45", "UMP 45", "USAS12", "Uzi", "Vector", "XM8A1"};
    static const std::vector<std::string> kRareClips = {"ARX 160", "MK14", "G36R", "IA2", "MK48",
                                                        "HMG50", "Bizon", "Vector", "Lynx"};
    // Indexed by rarity from 0 to 5; a value outside adds no suffix. "MK48" at rarity 5 gives the
    // animation "MK48_4" and the pictures "part_MK48_1.png" and "clip_MK48_1.png".
    static const std::vector<std::string> kRaritySuffix = {"", "", "_1", "_2", "_2", "_4"};
    const auto listed = [&name](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const bool topRarity = rarity == 5;
    const auto picture = [&](const char* prefix, const std::vector<std::string>& list,
                             const std::vector<std::string>& rareList) -> std::string {
        // Unlisted guns get an empty picture, so the last gun's part does not stay visible.
        if (!listed(list)) return "part_empty.png";
        return prefix + name + (topRarity && listed(rareList) ? "_1.png" : ".png");
    };
    const bool knownRarity = rarity >= 0 && rarity < static_cast<int>(kRaritySuffix.size());
    return {name, name + (knownRarity ? kRaritySuffix[static_cast<std::size_t>(rarity)] : ""),
            picture("part_", kParts, kRareParts), picture("clip_", kClips, kRareClips)};
}

void Guns::displayCurGun() {
    UnitMC& view = *unit_.view;
    // The holsters are hidden first, so the place of the previous gun does not stay filled.
    for (engine::skeleton::Slot* holster : {view.getBodyGun(), view.getLegup1Gun(), view.getLegup2Gun()})
        showSlot(holster, false);
    if (current_) {
        const Pictures pictures = picturesOf(current_->name, current_->rarity);
        for (int arm = 0; arm < 2; ++arm) showGun(arm, pictures);
    }
    showHolsteredGun();
}

void Guns::showGun(int arm, const Pictures& pictures) {
    const UnitMC::ArmView& view = unit_.view->arm(arm);
    playGun(view.gun.gun.get(), pictures);
    for (engine::Sprite* part : {view.part.get(), view.gun.part.get()}) showPicture(part, pictures.part);
    for (engine::Sprite* clip : {view.clip.get(), view.gun.clip.get()}) showPicture(clip, pictures.clip);
}

void Guns::showHolsteredGun() {
    if (!other_) return;
    UnitMC& view = *unit_.view;
    const int holder = other_->legPose == "body" ? UnitMC::kBodyHolder
                       : other_->legPose == "legup1" ? UnitMC::kLegup1Holder
                                                     : UnitMC::kLegup2Holder;
    // Indexed by holder, so the order must match the three holder constants.
    engine::skeleton::Slot* slots[] = {view.getBodyGun(), view.getLegup1Gun(), view.getLegup2Gun()};
    showSlot(slots[holder], true);
    const Pictures pictures = picturesOf(other_->name, other_->rarity);
    const UnitMC::GunView& gun = view.holder(holder).gun;
    playGun(gun.gun.get(), pictures);
    if (gun.part) gun.part->setSpriteFrame(pictures.part);
    if (gun.clip) gun.clip->setSpriteFrame(pictures.clip);
    if (pictures.rarityAnimation == "Empty" && holder == UnitMC::kBodyHolder) showSlot(slots[holder], false);
}

float Guns::firstArmY() const {
    const auto& arm = unit_.view->arm(0).armature;
    return arm ? arm->getPositionY() : 0;
}

void Guns::setHudStuff() {
    Hud* hud = unit_.game ? unit_.game->hud : nullptr;
    if (!hud) return;
    hud->setGuns(primary_.get(), secondary_.get());
    hud->setAmmoCount(current_);
}

void Guns::refreshHudAmmo() {
    if (unit_.game && unit_.game->hud) unit_.game->hud->setAmmoCount(current_);
}

// ---- the laser sight's probe ----

int Guns::hitTestEnemy(float x, float y) const {
    Game* game = unit_.game;
    if (!game) return probeNothing;
    // Walls are found by their red in the arena's pixels; with wallhack running the probe passes
    // through them.
    if (game->arena && unit_.status->wallhackTimer == 0 && checkColor(game->arena->pixelAt(x, y), 255, 0, 0))
        return probeWall;
    for (const Unit* other : game->units) {
        if (other == &unit_ || (unit_.team != 0 && other->team == unit_.team)) continue;
        const float fx = other->getPositionX();
        const float fy = other->getPositionY();
        if (!game->onScreen(fx, fy, kProbeMargin)) continue;
        if (UT::getDist(fx, fy, unit_.getPositionX(), unit_.getPositionY()) < kProbeNearest) continue;
        if (!unit_.canShootOther(other)) continue;
        const float s = other->bodyScale;
        const auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
        // At scale 1 the box is 30 wide and 78 high, centred on the fighter's x.
        if (UT::inBox(x, y, whole(fx - kBoxHalfWidth * s), fy + whole(kBoxHeight * s), whole(2 * kBoxHalfWidth * s),
                      whole(kBoxHeight * s)))
            return probeEnemy;
    }
    return probeNothing;
}

int Guns::checkLaserTouch() {
    if (reloading || !current_) return probeNothing;
    const Stats_Guns& gun = *current_;
    const float c = unit_.aimHeading + (spread + bloom) * 0.5f;
    // At a right angle to the aim, with the sign of the view's x scale choosing the side;
    // muzzleDown is measured along it.
    const float m = c + unit_.view->getScaleX() * 90;
    float x = unit_.getPositionX() + unit_.view->leanAngle * kMuzzleShift + UT::xMoveToRot(m, gun.muzzleDown);
    float y = unit_.getPositionY() + static_cast<float>(gun.gunHeight) + UT::yMoveToRot(m, gun.muzzleDown);
    unit_.laserX = x;
    unit_.laserY = y;
    // Short steps come first, then range counts the long ones: with muzzleAcross 20 and range 60,
    // 21 steps of 5 and 60 of 10 reach 705.
    const int halfSteps = static_cast<int>(gun.muzzleAcross) + 1;
    for (int step = 0; step < halfSteps + gun.range; ++step) {
        const float length = step < halfSteps ? kProbeHalfStep : kProbeStep;
        x += UT::xMoveToRot(c, length);
        y += UT::yMoveToRot(c, length);
        // Stored before the test, so the end point is where the probe hit or, without a hit, its
        // last step.
        probeEndX = static_cast<int>(x);
        probeEndY = static_cast<int>(y);
        if (const int hit = hitTestEnemy(x, y); hit != probeNothing) return hit;
    }
    return probeNothing;
}

// ---- helpers ----

bool Guns::selected() const { return unit_.game && unit_.game->player == &unit_; }

// Gives 0 without a status, which callers read as not having the perk.
float Guns::perk(const std::string& name) const { return unit_.status ? unit_.status->skill(name) : 0; }

// Bullets are handed a pointer to the row they were fired with, so replaced rows are kept rather
// than destroyed.
void Guns::retire(std::unique_ptr<Stats_Guns> row) {
    if (row) retired_.push_back(std::move(row));
}
