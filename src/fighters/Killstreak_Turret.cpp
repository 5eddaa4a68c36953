/*
 * Lets a gun fall from its owner's spot to the ground and then scan, aim and fire by itself.
 * Create stores its arguments in the object, because the init it calls takes none. EnterFrame has
 * two phases split by deployed: fall moves it until land flips the flag, then one tick counter
 * paces scans and lifetime. The scan sets target, turnHead moves headRotation toward it, and fire
 * shoots along headRotation, so the order of these calls within a tick matters.
 */
#include "fighters/Killstreak_Turret.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/Game.h"
#include "battle/TParticleObject.h"
#include "content/Stats_Guns.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "fighters/AI.h"
#include "fighters/Bullet_Line_Basic.h"
#include "fighters/Bullet_Proj_Follow.h"
#include "fighters/StreakObject.h"
#include "fighters/TBulletExtra.h"

namespace {

constexpr int kMaxFirstShotWait = 25;
constexpr float kProbeStep = 20;
// The target's chest above its feet, where the head aims.
constexpr float kTargetChest = 35;
constexpr float kSnapDegrees = 5;
constexpr float kTurnDegrees = 6;
constexpr float kShotScatter = 5;
constexpr int kShotPreSteps = 5;
constexpr float kGroundProbe = 2;
constexpr float kRangeScale = 10;

} // namespace

// A target candidate of a scan: how far, who and the heading to it.
struct TKillstreak {
    float distance = 0;
    Unit* unit = nullptr;
    float heading = 0;
};

// The nearer candidate first.
bool getClosestWpwaypoints(const TKillstreak* a, const TKillstreak* b) { return a->distance < b->distance; }

// The arguments must be stored before init reads them. A failed object is deleted directly, since
// it is not yet autoreleased and init refuses before it adds anything to the tree.
Killstreak_Turret* Killstreak_Turret::Create(Game* game, AI* owner, int duration, const std::string& name, bool) {
    auto* turret = new Killstreak_Turret();
    turret->createGame_ = game;
    turret->createOwner_ = owner;
    turret->createDuration_ = duration;
    turret->createName_ = name;
    turret->fallSpeed = 0;
    if (!turret->init()) {
        delete turret;
        return nullptr;
    }
    turret->autorelease();
    return turret;
}

bool Killstreak_Turret::init() {
    // The owner is tested first because the lines below read its record and position without
    // asking again.
    if (!createOwner_ || !Killstreak::init(createGame_, createOwner_, createDuration_, createName_, true)) return false;
    // This must follow the base init, which sets up the lifetime, so that the permanent value
    // replaces it.
    if (owner->info && owner->info->getExtra().permaStreak) duration = permanent;
    view = StreakObject::create(name == "turret" ? StreakObject::turret : StreakObject::sentry);
    addChild(view);
    if (game && game->fighterLayer) game->fighterLayer->addChild(this);
    setPosition(owner->getPosition());
    setText(view);
    // A head start of 0 to 25 ticks on the first shot. With a delay of 30, a roll of 25 is ready 6
    // ticks after the deploy pause and a roll of 0 only after 31.
    fireTimer = UT::irand(0, kMaxFirstShotWait);
    headRotation = 0;
    deployed = false;
    target = nullptr;
    return true;
}

void Killstreak_Turret::EnterFrame() {
    if (!deployed) return fall();
    ++tickCount;
    if (tickCount <= deployPause) return;
    ++fireTimer;
    // The pause ends after tick 32, so the first scan comes at tick 40 and the next at 60. Between
    // scans the target is kept, which is why it is checked for loss on every tick.
    if (tickCount % scanEvery == 0) chooseTarget();
    if (target) {
        turnHead();
        dropLostTarget();
    }
    view->setRotation(headRotation);
    fire();
    if (owner->isDead() || tickCount >= duration) end(true);
}

// While falling the tick counter counts the fall: a turret that never
// lands lasts no longer than one that does.
void Killstreak_Turret::fall() {
    // The fall gains 1 a tick and reaches its top speed of 25 after 25 ticks.
    fallSpeed = std::min(fallSpeed + 1, maxFallSpeed);
    setPositionY(getPositionY() - fallSpeed);
    if (hitTestWall(0, kGroundProbe)) return land();
    ++tickCount;
    if (getPositionY() < 0 || owner->isDead() || tickCount >= duration) end(true);
}

// The last step of the fall may have sunk the foot into the ground, so it is raised by single
// units until the probe 2 below it is open.
void Killstreak_Turret::land() {
    while (hitTestWall(0, kGroundProbe)) setPositionY(getPositionY() + 1);
    deployed = true;
    // The count so far measured the fall; from here it measures the deploy pause and a full
    // lifetime on the ground.
    tickCount = 0;
    view->play("idle");
    game->playScreenSound("S_Deploy", getPositionX(), getPositionY(), false);
}

// A range of 30 reaches 300. Without a gun the reach is 0, so a scan rejects everyone.
float Killstreak_Turret::reach() const { return gun ? static_cast<float>(gun->range) * kRangeScale : 0; }

// Walks from the head pivot toward the target in steps of 20 and stops at the first wall; a
// distance of 90 is probed at 0, 20, 40, 60 and 80. hitTestWall counts dy downward, so subtracting
// headHeight lifts the ray to the pivot.
bool Killstreak_Turret::inSight(float heading, float distance) const {
    for (float probe = 0; probe < distance; probe += kProbeStep)
        if (hitTestWall(UT::xMoveToRot(heading, probe), UT::yMoveToRot(heading, probe) - headHeight)) return false;
    return true;
}

// Picks afresh at every scan: a nearer enemy replaces the present target, and an empty result
// clears it.
void Killstreak_Turret::chooseTarget() {
    const float x = getPositionX();
    const float y = getPositionY();
    std::vector<TKillstreak> candidates;
    for (AI* fighter : game->units) {
        if (fighter == owner || fighter->isDead()) continue;
        // Team 0 means no team, so everyone but the owner is an enemy then.
        if (owner->team != 0 && fighter->team == owner->team) continue;
        // Only full stealth hides a fighter; one still fading in or out can be picked.
        if (fighter->status->stealthLevel == 1 || fighter->status->spawnGuard != 0) continue;
        const float distance = UT::getDist(x, y, fighter->getPositionX(), fighter->getPositionY());
        // The distance test comes before the sight test, which reads the map at many points.
        if (distance >= reach()) continue;
        const float heading = UT::getRotation(x, y, fighter->getPositionX(), fighter->getPositionY());
        if (inSight(heading, distance)) candidates.push_back({distance, fighter, heading});
    }
    const auto nearest = std::min_element(candidates.begin(), candidates.end(),
                                          [](const TKillstreak& a, const TKillstreak& b) {
                                              return getClosestWpwaypoints(&a, &b);
                                          });
    target = nearest == candidates.end() ? nullptr : nearest->unit;
}

// Turns 6 degrees a tick toward the target's chest, then snaps on it.
void Killstreak_Turret::turnHead() {
    const float wanted = UT::getRotation(getPositionX(), getPositionY() + headHeight, target->getPositionX(),
                                         target->getPositionY() + kTargetChest);
    // The snap window keeps the head from swinging around its goal. From 12 toward 30 it goes 18,
    // 24, 30 and then rests on the exact angle.
    if (std::fabs(headRotation - wanted) > kSnapDegrees)
        headRotation += kTurnDegrees * static_cast<float>(UT::rotateDirection(headRotation, wanted));
    else
        headRotation = wanted;
}

// Checks life and distance alone, so a target that steps behind a wall is kept until the next
// scan.
void Killstreak_Turret::dropLostTarget() {
    const float distance = UT::getDist(getPositionX(), getPositionY(), target->getPositionX(), target->getPositionY());
    if (target->isDead() || distance > reach()) target = nullptr;
}

void Killstreak_Turret::fire() {
    if (!target || !gun) return;
    float delay = gun->fireDelay;
    if (const float guidance = owner->status->skill("turret1"); guidance != 0) delay *= guidance;
    // The timer must exceed the delay: a delay of 10 fires at 11. It keeps growing without a
    // target, so a turret that has waited long enough fires as soon as it finds one.
    if (!(delay < static_cast<float>(fireTimer))) return;
    fireTimer = 0;
    if (!gun->fireSound.empty()) game->playScreenSound(gun->fireSound, getPositionX(), getPositionY(), false);
    // A row with no pellet count still fires one shot.
    for (int shot = 0; shot < std::max(gun->pellets, 1); ++shot) fireShot();
    view->playHead("shoot");
    auto shell = std::make_unique<TParticleObject>();
    shell->baseAngle = headRotation - 90;
    game->createParticle(getPositionX(), getPositionY() + headHeight, "shell", 0, std::move(shell), "shell",
                         gun->casing, 0, false);
}

// Each pellet gets its own scatter of up to 5 degrees and its own extra, whose ownership passes to
// the bullet. The bullet is created for the owner, not for the turret.
void Killstreak_Turret::fireShot() {
    auto extra = std::make_unique<TBulletExtra>();
    extra->fromPoint = true;
    const float heading = headRotation + UT::rand(-kShotScatter, kShotScatter);
    const float x = getPositionX();
    const float y = getPositionY() + headHeight;
    if (name == "turret")
        game->addBullet(Bullet_Line_Basic::Create(game, owner, heading, x, y, kShotPreSteps, gun, std::move(extra)));
    else
        game->addBullet(Bullet_Proj_Follow::Create(game, owner, heading, x, y, kShotPreSteps, gun, std::move(extra)));
}
