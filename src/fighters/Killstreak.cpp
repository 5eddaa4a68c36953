/*
 * Runs a streak object that carries its own gun and, when damageable, a health pool with a bar.
 * init() must come first, since setText() reads the owner and turret flag it stores; setText()
 * then sizes health and bar from the owner's level. Damage drains that health, and reaching zero
 * ends the object and its owner's streak.
 */
#include "fighters/Killstreak.h"

#include <algorithm>
#include <limits>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/UnitInfo.h"
#include "fighters/AI.h"
#include "fighters/Bullet.h"
#include "fighters/StreakObject.h"

namespace {

constexpr float kBarBase = 35;
constexpr float kBarPerHealth = 0.05f;
constexpr float kHealthPerSegment = 25;

// A length stretched by a factor, kept inside the int range.
int stretched(int ticks, float factor) {
    const double value = static_cast<double>(ticks) * static_cast<double>(factor);
    // Clamped while still a double, because converting an out-of-range value to int is undefined.
    return static_cast<int>(std::min(value, static_cast<double>(std::numeric_limits<int>::max())));
}

int levelOf(const AI* fighter) { return fighter && fighter->info ? fighter->info->level : 1; }

} // namespace

Killstreak::Killstreak() = default;
Killstreak::~Killstreak() = default;

bool Killstreak::init(Game* battle, AI* streakOwner, int lifeTicks, const std::string& kind, bool damageable) {
    if (!engine::Node::init()) return false;
    game = battle;
    owner = streakOwner;
    fireTimer = 0;
    duration = lifeTicks;
    if (const float heavy = owner ? owner->status->skill("turret2") : 0; heavy != 0)
        duration = stretched(duration, heavy);
    isTurret = damageable;
    name = kind;
    gunInfo_ = std::make_unique<GunInfo>(name, levelOf(owner), 0, true);
    // Borrowed from gunInfo_, so it is valid only as long as that record lives.
    gun = gunInfo_->stats.get();
    return true;
}

void Killstreak::setText(StreakObject* picture) {
    if (!isTurret) return;
    picture->ownerLevel = levelOf(owner);
    picture->ownerName = owner && owner->info ? owner->info->name : "";
    hpMax = Stats_Classes::getStat(levelOf(owner), "jug", "health");
    if (const float heavy = owner ? owner->status->skill("turret2") : 0; heavy != 0) hpMax *= heavy;
    hp = hpMax;
    const float top = kBarBase + hpMax * kBarPerHealth;
    bar = Range(0, top, top);
    // Bar length per 25 health: 400 health gives a bar of 35 + 20 = 55 over 16 segments, so 3.4375
    // each.
    barSegment = hpMax > 0 ? top / (hpMax / kHealthPerSegment) : 0;
}

void Killstreak::setBars() { bar.current = hpMax > 0 ? hp / hpMax * bar.upper : 0; }

void Killstreak::damage(float amount, Unit*) {
    if (!isTurret || ended_) return;
    hp -= amount;
    if (hp > 0) return setBars();
    hp = 0;
    setBars();
    end(true);
}

void Killstreak::end(bool stopOwnerStreak) {
    if (ended_) return;
    // Set before the owner is told, so a call back into end() returns at once.
    ended_ = true;
    if (stopOwnerStreak && owner) owner->endKillstreak();
    target = nullptr;
}

bool Killstreak::hitTestWall(float dx, float dy) const {
    if (!game || !game->arena) return false;
    // dy is subtracted, so a positive dy probes a smaller y.
    return Bullet::isWallColour(game->arena->pixelAt(getPositionX() + dx, getPositionY() - dy));
}

