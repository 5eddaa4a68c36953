/*
 * Decides where the player's fighter aims. EnterFrame takes one route per call: the manual offset,
 * the level panel aim, a held lock, or a new search that stores an enemy in the fighter's
 * aimTarget and passes on to focusEnemy. The automatic routes that move the aim end in
 * setMove2Target, which writes a window point into the battle's aimTarget. Manual aiming runs the
 * other way: it reads the battle's aimTarget as an offset and writes aimX and aimY on the fighter.
 */
#include "battle/Aimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/PhysActor.h"
#include "battle/PhysWorld.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "core/SD.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "fighters/AI.h"
#include "fighters/CTarget.h"
#include "fighters/Killstreak_Turret.h"
#include "fighters/Movement.h"
#include "fighters/Status.h"

namespace {

constexpr float kAimLength = SD::body2AimerLength;
constexpr float kMarkerScale = 0.8f;
// Start value for both the best height gap and the best distance. A first enemy with a gap under
// 9980 counts as flatter and is taken.
constexpr int kNoBest = 10000;
constexpr int kFlatterBy = 20;
constexpr float kCloseTarget = 120;
constexpr float kAimXMax = 800;
constexpr float kLiftCorpse = 10;
constexpr float kLiftCrouched = 15;
constexpr float kLiftStanding = 30;
// Stands in for the position of a dead unit without a corpse. Its x passes the corpse range check,
// so the aim goes there instead of dropping the target.
constexpr engine::Vec2 kNoCorpse{100, 100};
constexpr float kCorpseXMax = 10000;
constexpr float kHorizonAbove = 50;
constexpr float kCorpseBand = 150;
constexpr int kFloorProbe = 60;
constexpr float kWalkStep = 20;
constexpr float kEyeCrouched = 20;
constexpr float kEyeStanding = 50;
constexpr int kPanelGuideStep = 16;
constexpr std::array<int, 2> kGuideAimRightSteps{12, 13};

// Guns whose shots fall or spread: the aim point is lifted for them.
struct AimLift {
    std::string_view gun;
    float lift;
};
// A gun is matched by its exact name; one that is not listed gets no lift.
constexpr std::array<AimLift, 10> kAimLifts{{{"Vulcan", 20},
                                              {"Betsy", 20},
                                              {"SAW", 20},
                                              {"Tesla", 40},
                                              {"Flame Thrower", 20},
                                              {"Freeze Ray", 20},
                                              {"Acid Hound", 20},
                                              {"Flak Cannon", 20},
                                              {"XMG", 20},
                                              {"GL06", 20}}};

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// With a 480 px high window this is 240 + 50 = 290.
float horizon() { return window().height / 2 + kHorizonAbove; }

engine::Vec2 inWindow(const engine::Node* parent, engine::Vec2 point) {
    return parent ? parent->convertToWorldSpace(point) : point;
}

float distanceBetween(engine::Vec2 a, engine::Vec2 b) { return UT::getDist(a.x, a.y, b.x, b.y); }

} // namespace

Aimer* Aimer::Create(Game* game) { return engine::createAutoreleased<Aimer>(game); }

bool Aimer::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    state = panelAim;
    // The setting is copied once, so a later change of gVar::shootMode does not reach this aimer
    // by itself.
    mode = gVar::shootMode;
    return true;
}

void Aimer::onEnter() {
    engine::Node::onEnter();
    // The marker is never shown, so its pictures are not loaded: the
    // battle's unloading would not free them.
    setScale(kMarkerScale);
    setVisible(false);
    directionHint = false;
}

void Aimer::EnterFrame() {
    AI* fighter = game_ ? game_->player : nullptr;
    if (!fighter) return;
    if (mode == manualMode) {
        aimByOffset(*fighter);
        return;
    }
    // Up to guide step 16 no search runs, so the aim stays level even with an enemy in reach.
    if (playsGuide(kPanelGuideStep)) {
        panelControl();
        return;
    }
    // Nothing is written for a dead or spawn-guarded fighter, so the last aim point stands.
    if (!fighter->aimTarget || fighter->isDead() || fighter->status->spawnGuard != 0) return;
    // A lock keeps its target without a new search. At 550 px or more it falls through to the
    // search, which replaces the target.
    if (state == lockedOnHit && distanceBetween(fighter->getPosition(), fighter->aimTarget->getPosition()) < reach) {
        focusEnemy();
        return;
    }
    // Tested after the lock: a shot in flight holds back a new search, but a locked target is
    // still followed.
    if (fighter->shotInFlight) return;
    searchTarget(*fighter);
}

// The offset's y is subtracted. A fighter at (300, 200) with the offset (1200, 40) aims at (1299,
// 160), as 1200 is cut to 999.
void Aimer::aimByOffset(AI& fighter) const {
    const float dx = std::clamp(game_->aimTarget.x, -offsetLimit, offsetLimit);
    const float dy = std::clamp(game_->aimTarget.y, -offsetLimit, offsetLimit);
    fighter.aimX = fighter.getPositionX() + dx;
    fighter.aimY = fighter.getPositionY() - dy;
}

void Aimer::searchTarget(AI& fighter) {
    // Cleared first, so that have() below tells of this search alone. Turrets are tried when no
    // fighter was taken.
    fighter.aimTarget->clear();
    if (!takeNearestFlatEnemy(fighter)) takeLastVisibleTurret(fighter);
    if (!fighter.aimTarget->have()) {
        panelControl();
        return;
    }
    // The next panel aim then chooses its side anew once this target is lost.
    directionHint = false;
    state = tracking;
    focusEnemy();
}

// Team 0 has no allies, so its members are enemies of one another. Death is not tested here: a
// search may take a dead unit, and livingEnemyInReach adds its own test.
bool Aimer::skippedEnemy(const AI& fighter, const Unit& other) const {
    if (&other == &fighter) return true;
    if (fighter.team != 0 && other.team == fighter.team) return true;
    return !other.status->visible() || other.status->spawnGuard != 0;
}

// The flattest enemy in reach; within 20 px of the flattest, the nearer.
bool Aimer::takeNearestFlatEnemy(AI& fighter) const {
    int bestHeight = kNoBest;
    int bestDistance = kNoBest;
    bool taken = false;
    for (AI* other : game_->units) {
        if (!other || skippedEnemy(fighter, *other)) continue;
        const float d = distanceBetween(fighter.getPosition(), other->getPosition());
        const float dy = std::abs(other->getPositionY() - fighter.getPositionY());
        // With the best at gap 50 and distance 300, an enemy at gap 25 wins from any distance in
        // reach, one at gap 35 has to be nearer than 300, and one at gap 60 is out even when
        // nearer.
        if (d >= reach || dy > static_cast<float>(bestHeight)) continue;
        const bool flatter = dy < static_cast<float>(bestHeight - kFlatterBy);
        if (!flatter && d >= static_cast<float>(bestDistance)) continue;
        fighter.aimTarget->setTarget(other);
        bestHeight = static_cast<int>(dy);
        bestDistance = static_cast<int>(d);
        taken = true;
    }
    return taken;
}

// The loop does not stop at a hit, so the last turret that passes wins, not the nearest. Without a
// gun the range is 0 and none passes. A gun range of 40 with a sight of 350 gives min(400, 350) =
// 350.
bool Aimer::takeLastVisibleTurret(AI& fighter) const {
    const Stats_Guns* gun = fighter.guns->current();
    const float range = std::min(gun ? static_cast<float>(gun->range) * 10 : 0, fighter.sightDistance());
    bool taken = false;
    for (const auto& object : game_->streakObjects) {
        auto* turret = dynamic_cast<Killstreak_Turret*>(object.get());
        // A turret without an owner passes both owner tests and counts as an enemy.
        if (!turret || turret->hasEnded() || turret->owner == &fighter) continue;
        if (turret->owner && fighter.team != 0 && turret->owner->team == fighter.team) continue;
        const float d = distanceBetween(fighter.getPosition(), turret->getPosition());
        if (d >= range) continue;
        const float heading =
            UT::getRotation(fighter.getPositionX(), fighter.getPositionY(), turret->getPositionX(), turret->getPositionY());
        if (wallBetween(fighter, heading, d)) continue;
        fighter.aimTarget->setTarget(turret);
        taken = true;
    }
    return taken;
}

// Probes every 20 px from the fighter at eye height, stopping short of the target: a distance of
// 90 is probed at 0, 20, 40, 60 and 80.
bool Aimer::wallBetween(const AI& fighter, float heading, float distance) const {
    const float eye = fighter.movement->crouched ? kEyeCrouched : kEyeStanding;
    for (float along = 0; along < distance; along += kWalkStep) {
        const int dx = static_cast<int>(UT::xMoveToRot(heading, along));
        const int dy = static_cast<int>(UT::yMoveToRot(heading, along) - eye);
        if (fighter.movement->hitTest(dx, dy)) return true;
    }
    return false;
}

bool Aimer::livingEnemyInReach(const AI& fighter) const {
    return std::any_of(game_->units.begin(), game_->units.end(), [&](const AI* other) {
        return other && !skippedEnemy(fighter, *other) && !other->isDead() &&
               distanceBetween(fighter.getPosition(), other->getPosition()) < reach;
    });
}

void Aimer::focusEnemy() {
    AI* fighter = game_->player;
    CTarget& target = *fighter->aimTarget;
    const bool dead = target.dead();
    // With nothing left to aim at, the lock ends and the aim point stays where it was.
    if (target.kind == CTarget::empty || (dead && target.kind == CTarget::turretKind)) {
        state = tracking;
        target.clear();
        return;
    }
    // The target is kept here; leaving the lock is enough, because the next search clears it.
    if (dead && livingEnemyInReach(*fighter)) {
        state = tracking;
        return;
    }
    engine::Vec2 p = target.getPosition();
    float lift = kLiftStanding;
    const engine::Node* parent = target.getParent();
    if (dead) {
        const PhysActor* corpse = target.unit->corpse;
        p = corpse ? engine::Vec2{corpse->x, corpse->y} : kNoCorpse;
        if (p.x > kCorpseXMax || p.x < 0) {
            state = tracking;
            target.clear();
            return;
        }
        lift = kLiftCorpse;
        // The corpse's position is in the physics world's space, so it has to be converted from
        // there and not from the unit's parent.
        parent = game_->physWorld;
    } else if (target.kind == CTarget::fighter && target.unit->movement->crouched) {
        lift = kLiftCrouched;
    }

    const engine::Size win = window();
    float ax = 0;
    float ay = 0;
    // Against a near target the aim point is projected kAimLength out along the line to it. The
    // lift is added after the clamp, so ay may pass the window's top by that much.
    if (distanceBetween(fighter->getPosition(), p) < kCloseTarget) {
        float ox = 0;
        float oy = 0;
        UT::getXY(fighter->getPosition(), p, static_cast<int>(kAimLength), ox, oy);
        const engine::Vec2 w = inWindow(fighter->getParent(), fighter->getPosition());
        ax = std::clamp(w.x + ox, 0.0f, kAimXMax);
        ay = std::clamp(w.y - oy, 0.0f, win.height) + lift;
    } else {
        const engine::Vec2 w = inWindow(parent, p);
        ax = w.x;
        ay = w.y + lift;
    }
    // With walls on both sides, a fighter on the ground aims no lower than the horizon at a living
    // target: 260 becomes 290 in a 480 px window.
    const bool walledFloor = fighter->movement->hitTest(-kFloorProbe, -1) && fighter->movement->hitTest(kFloorProbe, -1);
    if (!fighter->movement->airborne && !dead && walledFloor && ay <= horizon()) ay = horizon();
    // A corpse 150 px or more off the horizon is aimed at level: with the horizon at 290, 120
    // becomes 290 and 200 stays.
    if (dead && std::abs(ay - horizon()) >= kCorpseBand) ay = horizon();
    setMove2Target(static_cast<int>(ax), static_cast<int>(ay));
}

void Aimer::panelControl() {
    const AI* fighter = game_->player;
    const TMap* map = MatchSettings::useMap;
    if (!fighter || !map) return;
    const engine::Vec2 w = inWindow(fighter->getParent(), fighter->getPosition());
    state = panelAim;
    if (!directionHint) {
        directionHint = true;
        directionRight = w.x >= game_->aimTarget.x;
    }
    const float width = window().width;
    const float cameraX = game_->arena ? game_->arena->getPositionX() : 0;
    bool ahead = false;
    // Steps 12 and 13, both included, force the aim to the right whichever side was chosen.
    if (playsGuide(kGuideAimRightSteps.back()) && game_->guideStep >= kGuideAimRightSteps.front()) {
        ahead = true;
    } else if (directionRight) {
        // The camera's x falls as the view moves right. With width 800, mapWidth 3000 and
        // marginRight 100 the limit is 1200 - 2900 = -1700: at -1000 the aim stays right, at -1800
        // it turns left.
        ahead = cameraX > 1.5f * width - static_cast<float>(map->mapWidth - map->marginRight);
    } else {
        // The mirror case: with marginLeft 100 and width 800 the limit is -500, so a camera at
        // -300 turns the aim right.
        ahead = !(cameraX < -static_cast<float>(map->marginLeft) - 0.5f * width);
    }
    const float x = ahead ? w.x + kAimLength : w.x - kAimLength;
    setMove2Target(static_cast<int>(x), static_cast<int>(horizon()));
}

// The node keeps the plain point and the battle's aim target gets the gun's lift: y 290 with the
// Tesla leaves the node at 290 and the target at 330.
void Aimer::setMove2Target(int x, int y) {
    game_->aimTarget = {static_cast<float>(x), static_cast<float>(y)};
    setPosition(static_cast<float>(x), static_cast<float>(y));
    const AI* fighter = game_->player;
    const Stats_Guns* gun = fighter ? fighter->guns->current() : nullptr;
    if (!gun) return;
    const auto lifted = std::find_if(kAimLifts.begin(), kAimLifts.end(), [&](const AimLift& row) { return row.gun == gun->name; });
    if (lifted != kAimLifts.end()) game_->aimTarget.y += lifted->lift;
}

bool Aimer::playsGuide(int maxStep) const {
    const TMap* map = MatchSettings::useMap;
    return map && map->assetName == "guide" && game_->guideStep <= maxStep;
}
