/*
 * Carries a shot from the muzzle to its effect on what it strikes. init places it, sets a velocity
 * of 10 pixels per step and moves it clear of the barrel. hitTestAll looks for the first thing
 * struck and records it in hit, hitType and hitColour; doHitEffect reads these, so it must follow
 * the test. It deals the direct damage, decides whether the shot goes on and then lets checkSplash
 * harm fighters nearby. The extra record travels with each damage call and carries head, back and
 * splash details.
 */
#include "fighters/Bullet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/PhysActor.h"
#include "battle/PhysWorld.h"
#include "content/Stats_Guns.h"
#include "core/Data2.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Sprite.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/AI.h"
#include "fighters/BulletDraw.h"
#include "fighters/Killstreak.h"
#include "fighters/Unit.h"

namespace {

// Names are matched as parts of the gun's name, and the first match wins. Fill all four slots: an
// empty name is contained in every gun name.
struct MuzzleRule {
    std::array<std::string_view, 4> gunNames;
    float across;
    float down;
};

// Guns whose pictures put the muzzle elsewhere than their row says.
constexpr std::array<MuzzleRule, 2> kMuzzleRules{{
    {{"Flame Thrower", "SAW", "XMG", "Vulcan"}, -25, -20},
    {{"Tesla", "Flak Cannon", "Freeze Ray", "Acid Hound"}, -40, -25},
}};

struct Rgb {
    std::uint8_t r, g, b;
};

// The one colour that stops a shot in hitTestAll; hitTestWall accepts the wider list below.
constexpr Rgb kStopWall{255, 0, 0};
constexpr std::array<Rgb, 4> kWallColours{{{255, 0, 0}, {255, 255, 255}, {0, 255, 255}, {51, 105, 255}}};

// Hit boxes of a fighter of body scale 1: full height and body height.
struct BodyBox {
    float full;
    float body;
};
// The part above the body height is the head: 14 pixels standing, 12 crouching.
constexpr BodyBox kStanding{78, 64};
constexpr BodyBox kCrouching{50, 38};
constexpr float kHalfWidth = 13;
constexpr float kHeadFactor = 1.5f;
constexpr float kBigSplashRadius = 80;
constexpr float kCorpseReach = 30;
constexpr float kSplashAimBelow = 45;
constexpr float kDeflectFacing = 100;
constexpr float kDeflectSpread = 10;
// Characters of the skin name ("hero7", "hero12") that hold the hero number.
constexpr std::size_t kHeroNumberAt = 4;
constexpr std::array<std::string_view, 3> kFramePictures{"FT", "Ice", "acid"};

bool is(engine::Color4B c, Rgb rgb) { return c.r == rgb.r && c.g == rgb.g && c.b == rgb.b; }

std::pair<float, float> muzzleOffset(const Stats_Guns& gun) {
    for (const MuzzleRule& rule : kMuzzleRules)
        for (std::string_view name : rule.gunNames)
            if (gun.name.find(name) != std::string::npos) return {rule.across, rule.down};
    return {gun.muzzleAcross, gun.muzzleDown};
}

// The sign tells the facing, positive for right. A fighter without a view counts as facing right.
float viewScaleX(const Unit& fighter) { return fighter.view ? fighter.view->getScaleX() : 1.0f; }

// Team 0 means no team, so two such fighters can hit each other.
bool sameTeam(const Unit& a, const Unit& b) { return a.team != 0 && a.team == b.team; }

// The hero number 1..12 at the skin's number positions; none otherwise.
std::optional<int> heroNumberOf(const std::string& skin) {
    // Allows one or two digits: "hero12" gives 1, then 1 * 10 + 2 = 12. The first four characters
    // are not compared.
    if (skin.size() <= kHeroNumberAt || skin.size() > kHeroNumberAt + 2) return std::nullopt;
    int number = 0;
    for (std::size_t i = kHeroNumberAt; i < skin.size(); ++i) {
        if (skin[i] < '0' || skin[i] > '9') return std::nullopt;
        number = number * 10 + (skin[i] - '0');
    }
    // Callers use the number minus one as an index into the star table, so anything outside the
    // heroes' range has to be refused here.
    if (number < 1 || number > gVar::heroCount) return std::nullopt;
    return number;
}

} // namespace

Bullet::Bullet() = default;
Bullet::Bullet(Game* battle) : game(battle) {}
Bullet::~Bullet() = default;

void Bullet::init(Game* battle, Unit* owner, float shotHeading, float fromX, float fromY, int preSteps,
                  const Stats_Guns* row, bool stepsBack, std::unique_ptr<TBulletExtra> record) {
    owner->shotInFlight = true;
    game = battle;
    unit = owner;
    gun = row;
    movesBack = stepsBack;
    // Guarantees a record, since the hit code writes to extra without testing it.
    extra = record ? std::move(record) : std::make_unique<TBulletExtra>();
    // Scatters the range by up to 30 pixels either way: a gun of range 40 gets 370 to 430.
    rangePx = static_cast<float>(gun->range + UT::irand(-3, 3)) * 10;
    heading = shotHeading;
    if (extra->fromPoint) {
        x = fromX;
        y = fromY;
    } else {
        const auto [across, down] = muzzleOffset(*gun);
        // The turn changes sign with the facing, so the muzzle offset is mirrored when the owner
        // looks left. It also grows with the owner's body scale.
        const bool facesRight = viewScaleX(*owner) > 0;
        const float s = owner->bodyScale;
        x = fromX + UT::xMoveToRot(heading + (facesRight ? -90.0f : 90.0f), across * s);
        y = fromY + UT::yMoveToRot(heading + (facesRight ? 90.0f : -90.0f), down * s);
    }
    vx = UT::xMoveToRot(heading, 10);
    vy = UT::yMoveToRot(heading, 10);
    // Takes preSteps + 1 half steps of 5 pixels, so even 0 moves the shot once. Testing after each
    // half step keeps a shot fired against a wall or at close range from starting behind what it
    // should strike.
    for (int i = 0; i <= preSteps; ++i) {
        x += vx / 2;
        y += vy / 2;
        if (hitTestAll(0, 0, false)) break;
    }
    startX = x;
    startY = y;
    if (!gun->muzzleEffect.empty()) game->createEffect(startX, startY, gun->muzzleEffect, "idle", false);
}

// dy counts downwards here, while hitTestAll adds it to y.
bool Bullet::hitTestWall(float dx, float dy) const { return isWallColour(game->arena->pixelAt(x + dx, y - dy)); }

bool Bullet::isWallColour(engine::Color4B c) {
    return std::any_of(kWallColours.begin(), kWallColours.end(), [c](Rgb wall) { return is(c, wall); });
}

// Tests wall, fighter, corpse and turret in this order and stops at the first match. The result
// points to the member hit, which the next call overwrites. For a wall that record stays empty and
// only hitType and hitColour tell what happened.
const Bullet::HitRecord* Bullet::hitTestAll(float dx, float dy, bool ignoreWalls) {
    hit = {};
    const float px = x + dx;
    const float py = y + dy;
    // A shooter with an active wallhackTimer fires through walls.
    if (!ignoreWalls && unit->status->wallhackTimer == 0) {
        const engine::Color4B c = game->arena->pixelAt(px, py);
        if (is(c, kStopWall)) {
            hitColour = c;
            hitType = "wall";
            return &hit;
        }
    }
    if (Unit* fighter = fighterAt(px, py)) {
        hitType = "unit";
        if (gun->splashRadius >= kBigSplashRadius) extra->bigSplash = true;
        hit.unit = fighter;
        return &hit;
    }
    if (PhysActor* corpse = corpseNear()) {
        hitType = "corpse";
        hit.corpse = corpse;
        return &hit;
    }
    if (Killstreak* turret = turretAt()) {
        hitType = "killstreak";
        hit.turret = turret;
        return &hit;
    }
    hitType.clear();
    return nullptr;
}

// Returns the first match in list order. At scale 1 a standing fighter at (100, 200) is hit
// between x 87 and 113 and between y 200 and 278, edges excluded; from y 264 up it is a head hit.
Unit* Bullet::fighterAt(float px, float py) {
    for (std::size_t i = 0; i < game->units.size(); ++i) {
        Unit* fighter = game->units[i];
        if (fighter == unit || fighter->isDead() || sameTeam(*unit, *fighter)) continue;
        const float s = fighter->bodyScale;
        const float fx = fighter->getPositionX();
        const float fy = fighter->getPositionY();
        const BodyBox box = fighter->movement && fighter->movement->crouched ? kCrouching : kStanding;
        const auto left = static_cast<float>(static_cast<int>(fx - kHalfWidth * s));
        const auto width = static_cast<float>(static_cast<int>(2 * kHalfWidth * s));
        const auto full = static_cast<float>(static_cast<int>(box.full * s));
        const auto body = static_cast<float>(static_cast<int>(box.body * s));
        if (!(left < px && px < left + width && fy < py && py < fy + full)) continue;
        if (py >= fy + body) markHeadHit(*fighter);
        return fighter;
    }
    return nullptr;
}

void Bullet::markHeadHit(const Unit& fighter) {
    extra->headFactor = kHeadFactor;
    // Compares the side the shooter stands on with the victim's facing. A shooter at x 50 is to
    // the left of a victim at 200; if that victim faces right, the shot came from behind and
    // backFactor rises as well.
    const int side = UT::getPosNegSign(unit->getPositionX() - fighter.getPositionX());
    if (static_cast<float>(side) != viewScaleX(fighter)) extra->backFactor = kHeadFactor;
}

// Tests a circle of 30 pixels around the shot, whoever the corpse belonged to.
PhysActor* Bullet::corpseNear() const {
    if (!game->physWorld) return nullptr;
    for (PhysActor* corpse : game->physWorld->corpses)
        if (corpse && std::hypot(corpse->x - x, corpse->y - y) < kCorpseReach) return corpse;
    return nullptr;
}

Killstreak* Bullet::turretAt() const {
    for (const engine::RefPtr<Killstreak>& object : game->streakObjects) {
        Killstreak* turret = object.get();
        if (!turret->isTurret || turret->hasEnded() || !turret->owner) continue;
        // Turrets of the shooter and of team mates let the shot pass.
        if (turret->owner == unit || sameTeam(*unit, *turret->owner)) continue;
        const float tx = turret->getPositionX();
        const float ty = turret->getPositionY();
        if (UT::inBox(x, y, tx - 15, ty - 55, 30, 55)) return turret;
    }
    return nullptr;
}

void Bullet::doHitEffect(bool forceWall, bool removeOnHit) {
    // A removed shot has already had its effect and must not strike twice.
    if (removed) return;
    if (hitType.empty()) {
        // With nothing struck, the caller can still end the shot as if at a wall; the colour under
        // it then selects the ground splash.
        if (!forceWall) return;
        hitType = "wall";
        hitColour = game->arena->pixelAt(x, y);
    }
    if (hitType == "unit") {
        // False means that the shot was turned away without effect, so neither the impact sound
        // nor the splash follows.
        if (!hitFighter(removeOnHit)) return;
    } else if (hitType == "corpse") {
        hitCorpse(removeOnHit);
    } else if (hitType == "wall") {
        hitWall(removeOnHit);
    } else if (hitType == "killstreak") {
        hitTurret(removeOnHit);
    }
    if (!gun->impactSound.empty()) game->playScreenSound(gun->impactSound, x, y, false);
    checkSplash();
}

bool Bullet::pierces() const { return gun->pre.passThrough != 0; }

// The shot ends only if movesBack is set, the caller allows removal and the gun does not pierce.
void Bullet::removeUnlessPiercing(bool removeOnHit) {
    if (movesBack && removeOnHit && !pierces()) removeMe();
}

void Bullet::showHitEffect() const {
    if (!gun->hitEffect.empty()) game->createEffect(x, y, gun->hitEffect, "idle", false);
}

// Has to run before the damage call, which receives the splash point through extra.
void Bullet::storeSplashPoint() {
    if (gun->splashRadius == 0) return;
    extra->splashX = x;
    extra->splashY = y;
}

bool Bullet::deflectedBy(const Unit& fighter) const {
    if (gun->melee) return false;
    // An active mirrorTimer settles it without a draw; otherwise the "deflect" skill is the
    // chance. Melee strikes were ruled out above.
    const bool mirrors = fighter.status->mirrorTimer > 0 || Math2::random0_1() < fighter.status->skill("deflect");
    if (!mirrors) return false;
    const float toShot = UT::getRotation(unit->getPositionX(), unit->getPositionY(), x, y);
    return std::fabs(fighter.aimHeading - toShot) < kDeflectFacing;
}

bool Bullet::hitFighter(bool removeOnHit) {
    Unit& victim = *hit.unit;
    if (deflectedBy(victim)) {
        // A shot that already comes from a deflection is not deflected again, so two mirroring
        // fighters cannot pass it back and forth forever.
        if (extra->deflectedFrom) return false;
        // The bounce is computed from a point ten steps back along the flight path, 100 pixels at
        // the starting speed.
        gameAddBullet(UT::rotBounceOff(heading, x - vx * 10, y - vy * 10, unit->getPositionX(),
                                       unit->getPositionY() - 10));
        if (movesBack && removeOnHit) removeMe();
        game->playScreenSound("S_Reflect3", x, y, false);
        game->createEffect(x, y, "bulletspark", "idle", false);
    }
    if (victim.status->spawnGuard == 0 && !gun->noHitEffect) {
        if (victim.status->armour > 0)
            game->createEffect(x, y, "bulletspark", "idle", false);
        else if (gVar::game_conf[4])
            game->createEffect(x, y, "bluebloodmist", "idle", false);
    }
    removeUnlessPiercing(removeOnHit);
    showHitEffect();
    storeSplashPoint();
    // Feedback for the shooter: the player's aimer shows the hit, and an aimTarget switches to the
    // fighter struck.
    if (unit->playerControlled && game->aimer) game->aimer->state = Aimer::lockedOnHit;
    if (unit->aimTarget) unit->aimTarget->setTarget(&victim);
    // extra must be complete by now, because head, back and splash details reach the damage code
    // only through it.
    victim.status->damage(starScaled(gun->damage * damageFactor), unit, gun, extra.get(), false);
    return true;
}

float Bullet::starScaled(float amount) const {
    const std::optional<int> hero = unit->view ? heroNumberOf(unit->view->skin()) : std::nullopt;
    if (!hero) return amount;
    // The table starts at 0, so "hero7" reads entry 6. Other skins leave the amount unchanged.
    return Data2::heroStarEffect(amount, gVar::def_hero_star[static_cast<std::size_t>(*hero - 1)]);
}

void Bullet::hitCorpse(bool removeOnHit) {
    if (gVar::game_conf[4]) game->createEffect(x, y, "bluebloodmist", "idle", false);
    if (movesBack && removeOnHit && !pierces()) removeMe();
    showHitEffect();
    storeSplashPoint();
    // physWorld needs no test: a corpse hit is only recorded when corpseNear found one in it.
    game->physWorld->hitCorpse(hit.corpse, unit, gun, extra.get());
}

// Unlike the hits on bodies, this ignores movesBack and piercing: the shot ends unless the gun
// rebounds or the caller forbids removal.
void Bullet::hitWall(bool removeOnHit) {
    const bool passesWalls = gun->pre.rebound != 0;
    if (passesWalls || !removeOnHit) {
        extra->wallPass = 2;
        vy -= gun->shotParams[2] * 0.1f;
    } else {
        removeMe();
    }
    // A rebounding shot shows no hit effect, but one kept alive only by removeOnHit still does.
    if (!passesWalls) showHitEffect();
    splashGround();
}

// The first matching colour decides. The pure red of kStopWall fits none of them, so such a wall
// gets no splash.
void Bullet::splashGround() const {
    if (hitColour.r == 153) {
        game->createEffect(x, y, "mud_splash", "idle", false);
    } else if (hitColour.r == 255 && hitColour.b == 255) {
        game->createEffect(x, y, "snowSplash", "idle", false);
    } else if (hitColour.r == 0 && hitColour.g == 102) {
        game->createEffect(x, y, "leaf_splash", "idle", false);
        game->createParticle(x + UT::rand(-10, 10), y, "leaf", 0, nullptr, "leaves", "idle", UT::irand(1, 4), false);
    }
}

void Bullet::hitTurret(bool removeOnHit) {
    game->createEffect(x, y, "bulletspark", "idle", false);
    removeUnlessPiercing(removeOnHit);
    showHitEffect();
    storeSplashPoint();
    hit.turret->damage(gun->damage * damageFactor, unit);
}

void Bullet::checkSplash() {
    if (gun->splashRadius == 0) return;
    float radius = gun->splashRadius;
    // A skill value of 0 means no perk, so it must not be multiplied in.
    if (const float perk = unit->status->skill("radius"); perk != 0) radius *= perk;
    // Indexing with a fresh size test stays valid if a damage call adds fighters to the list.
    for (std::size_t i = 0; i < game->units.size(); ++i) {
        Unit* fighter = game->units[i];
        // The fighter struck directly has already taken the full hit. After a wall hit hit.unit is
        // null and nobody is left out. Shooter and team mates are not filtered here.
        if (fighter->isDead() || fighter == hit.unit) continue;
        if (!(radius > std::hypot(x - fighter->getPositionX(), y - (fighter->getPositionY() - kSplashAimBelow))))
            continue;
        // Each victim gets a new record, so the head or back factor of the direct hit does not
        // carry over to bystanders.
        cleanExtra();
        // Judged by the gun's own radius, without the perk.
        extra->smallSplash = gun->splashRadius < kBigSplashRadius;
        extra->splashX = x;
        extra->splashY = y;
        extra->splashForce = gun->splashFactor;
        fighter->status->damage(gun->damage, unit, gun, extra.get(), false);
    }
}

// Needs hit.unit. The deflecting fighter becomes the owner, so the new shot can strike the one who
// fired first; the heading varies by up to 10 either way.
void Bullet::gameAddBullet(float newHeading) {
    auto record = std::make_unique<TBulletExtra>();
    record->deflectedFrom = unit;
    std::unique_ptr<Bullet> shot = create(gun->bulletKind, game, hit.unit, newHeading + UT::rand(-kDeflectSpread, kDeflectSpread),
                                          x, y, 0, gun, std::move(record));
    if (shot) game->addBullet(std::move(shot));
}

// Only marks the shot, so the hit methods can go on using its members afterwards. The test at the
// top keeps a second call from clearing shotInFlight when the owner has since fired again.
void Bullet::removeMe() {
    if (removed) return;
    unit->shotInFlight = false;
    removed = true;
}

void Bullet::cleanExtra() { extra = std::make_unique<TBulletExtra>(); }

// The order is fixed, and the pictures not in use are null.
std::array<engine::Node*, 3> Bullet::drawingNodes() const { return {drawer.get(), armature.get(), sprite.get()}; }

// The first call builds the picture, later ones only move it. Frame pictures also change their
// image: "FT" with frame 3 shows "FT3.png", though the first call starts with "FT1.png" whatever
// the frame.
void Bullet::paint(float px, float py, bool, const std::string& name, const std::string& label, int frame) {
    if (armature) {
        armature->setPosition(px, py);
        return;
    }
    if (sprite) {
        sprite->setSpriteFrame(name + std::to_string(frame) + ".png");
        sprite->setPosition(px, py);
        return;
    }
    engine::Node* picture = nullptr;
    if (std::find(kFramePictures.begin(), kFramePictures.end(), name) != kFramePictures.end()) {
        sprite = engine::Sprite::createWithSpriteFrameName(name + "1.png");
        picture = sprite.get();
    } else {
        auto* built = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/" + name);
        // Nothing is stored on failure, so the next call tries again.
        if (!built) return;
        built->getAnimation()->play(label, 0);
        picture = built;
        armature = picture;
    }
    picture->setPosition(px, py);
    game->effectLayer->addChild(picture);
}
