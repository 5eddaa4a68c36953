/*
 * Turns held keys into speed, moves the fighter by it and then corrects the result against the
 * coloured pixels of the arena. Within a tick the move comes first: settle then pulls the feet
 * down onto slopes, the pixel under them decides between land and fall, and ceiling, sides and
 * ground push the body out. Speeds, climbDir and the flags carry the state from tick to tick,
 * while the mods scale it. Ledge climbs found by checkSide start through the same jump path as
 * ordinary jumps.
 */
#include "fighters/Movement.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Maps.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "engine/Types.h"
#include "fighters/Unit.h"

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Walls, floors and ceilings for fighters; every other colour is open space.
constexpr std::array<Rgb, 8> kSolidColours{{
    {255, 0, 0},
    {255, 255, 255},
    {0, 255, 255},
    {0, 120, 255},
    {52, 82, 116},
    {34, 78, 128},
    {145, 169, 197},
    {51, 105, 255},
}};

// The match is exact and ignores alpha, so a blended shade at the edge of a wall counts as open
// space.
bool isSolid(const engine::Color4B& pixel) {
    return std::any_of(kSolidColours.begin(), kSolidColours.end(),
                       [&](const Rgb& c) { return pixel.r == c.r && pixel.g == c.g && pixel.b == c.b; });
}

constexpr int kHardLandingTicks = 39;
constexpr int kLateJumpTicks = 4;
constexpr float kJumpLift = 6;
constexpr float kJumpSpeed = 13;
constexpr float kSmallClimbSpeed = 7;
constexpr float kBigClimbSpeed = 10;
constexpr float kClimbWalkSpeed = 5;
constexpr float kGravity = 0.8f;
constexpr float kMaxFall = 20;
constexpr float kLowGravity = 0.2f;
constexpr float kGroundAccel = 1.8f;
constexpr float kAirAccel = 1.4f;
constexpr float kTopSpeed = 9.5f;
constexpr float kCrouchTopSpeed = 4;
constexpr float kGroundBrake = 1.7f;
constexpr float kCrouchBrake = 0.5f;
constexpr float kAirBrake = 0.4f;
constexpr float kBrakeStopMargin = 0.1f;
constexpr float kFixedAimReach = 200;
// The body's reach to each side and the heights probed there.
constexpr int kSideReach = 17;
// Heights are measured up from the feet and passed to hitTest negated, since its positive dy looks
// down.
constexpr int kCeilingHeight = 50;
constexpr int kLowCeilingHeight = 45;
constexpr int kSmallLedgeHeight = 20;
constexpr int kBigLedgeHeight = 40;
constexpr int kLedgeClearHeight = 55;
constexpr std::array<int, 3> kWallHeights{20, 25, 35};
constexpr int kSettleDepth = 8;
constexpr int kGroundClimbSettleDepth = 6;
constexpr int kAirClimbSettleDepth = 14;
constexpr int kAirClimbSettleReach = 5;
// The slope probes' distance to each side, first depth and count.
constexpr int kTiltReach = 10;
constexpr int kTiltProbeStart = -10;
constexpr int kTiltProbeSteps = 30;
constexpr int kTiltProbeLimit = 20;
constexpr float kTiltEase = 0.3f;
// Tutorial steps that wait for the player's action.
constexpr int kFirstTutorialWait = 12;
constexpr int kSecondTutorialWait = 17;

} // namespace

Movement::Movement(Unit& unit) : unit_(unit) { init(); }

// The construction's reset does not use up a first-spawn-only slow fall.
bool Movement::init() {
    vx = vy = 0;
    jumped = airborne = crouched = false;
    airTicks = 0;
    standStill();
    return true;
}

void Movement::reset() {
    standStill();
    takeSlowFall();
}

void Movement::standStill() {
    resetMods();
    jumped = airborne = crouched = false;
    airTicks = climbDir = climbSize = 0;
    lowGravity = hardLanding = false;
    vx = vy = 0;
}

void Movement::takeSlowFall() {
    if (!unit_.info || slowFallSpent_) return;
    const TExtra& extra = unit_.info->getExtra();
    if (extra.slowFall == 0) return;
    // Low gravity lasts until the next landing or jump, both of which clear it.
    lowGravity = true;
    if (extra.onlyOnce) slowFallSpent_ = true;
}

// Factors go back to 1 and the conveyor's push to 0, so an effect of the ground lasts only as long
// as it is applied again each tick.
void Movement::resetMods() {
    accelMod = speedMod = frictionMod = jumpMod = gravityMod = 1;
    conveyorX = 0;
    onConveyor = false;
}

bool Movement::hitTest(int dx, int dy) const {
    const Arena* arena = unit_.game ? unit_.game->arena : nullptr;
    // Without an arena nothing is solid and the fighter simply falls.
    if (!arena) return false;
    return isSolid(arena->pixelAt(unit_.getPositionX() + static_cast<float>(dx),
                                  unit_.getPositionY() - static_cast<float>(dy)));
}

void Movement::moveUnitX(float dx) { unit_.setPositionX(unit_.getPositionX() + dx); }

void Movement::moveUnitY(float dy) { unit_.setPositionY(unit_.getPositionY() + dy); }

void Movement::nextAnimate(const std::string& label) { unit_.animLabel = label; }

void Movement::doJump(int dir) { jump(dir, true); }

void Movement::doJump2(int dir) { jump(dir, false); }

// The tick sets climbDir and hardLanding but does not clear them, so they bar further jumps and
// climbs until they are cleared from outside it.
bool Movement::canJump() const {
    return matchStarted() && !crouched && climbDir == 0 && !hardLanding && !spawnGuarded();
}

void Movement::jump(int dir, bool lateJumpAllowed) {
    if (!canJump()) return;
    lowGravity = false;
    // A climb is taken before the airborne test, so a ledge can be caught in mid-air.
    if (dir != 0) {
        startClimb(dir);
        return;
    }
    // Shortly after walking off an edge a jump still counts, unless the fighter left the ground by
    // jumping. The fall so far is subtracted from it: at vy 1.6 the jump starts at -11.4.
    const bool lateJump = vy > 0 && airTicks <= kLateJumpTicks && !jumped;
    if (airborne && !(lateJumpAllowed && lateJump)) return;
    // Together with the first step of 13 the lift brings the feet 19 above level ground, beyond
    // the 8 within which settle would pull them back.
    moveUnitY(kJumpLift);
    vy -= kJumpSpeed * jumpMod;
    airborne = jumped = true;
    unit_.view->gotoA("jump", false);
}

// Uses the climbSize that checkSide found this tick. vy is set, not added to, so a fall ends at
// once, and climbFromAir is kept because settle probes differently for a climb begun in the air.
void Movement::startClimb(int dir) {
    climbFromAir = airborne;
    climbDir = dir;
    std::string size = "big";
    if (climbSize == 1) {
        vy = -kSmallClimbSpeed;
        size = "small";
    } else if (climbSize == 2) {
        vy = -kBigClimbSpeed;
    }
    unit_.view->gotoA("climb" + size, false);
}

bool Movement::matchStarted() const { return unit_.game && unit_.game->started; }

bool Movement::spawnGuarded() const { return unit_.status->spawnGuard != 0; }

bool Movement::held(int key) const { return (unit_.keyMask & key) != 0; }

std::string Movement::runNumber() const { return std::to_string(unit_.info ? unit_.info->runAnim : 1); }

// Freezes the player's own fighter in the guide map at two steps, each until the HUD has latched
// the awaited action.
bool Movement::tutorialPause() const {
    if (!unit_.playerControlled || !unit_.game) return false;
    if (!MatchSettings::useMap || MatchSettings::useMap->key != "guide") return false;
    const Hud* hud = unit_.game->hud;
    const int step = unit_.game->guideStep;
    return (step == kFirstTutorialWait && !(hud && hud->tutorialLatch1)) ||
           (step == kSecondTutorialWait && !(hud && hud->tutorialLatch2));
}

void Movement::EnterFrame() {
    if (tutorialPause()) return;
    // Clearing the keys, rather than leaving the tick, keeps gravity and collision working before
    // the start and under spawn guard.
    if (!matchStarted() || spawnGuarded()) unit_.keyMask = 0;
    // A crouched fighter stays down while the space at standing height is blocked on either side,
    // even with the key released; otherwise it would rise into the ceiling.
    const bool keptDown =
        crouched && (hitTest(-kSideReach, -kLowCeilingHeight) || hitTest(kSideReach, -kLowCeilingHeight));
    crouched = (!airborne && held(Unit::keyDown) && !hardLanding) || keptDown;
    if (lowGravity) gravityMod = kLowGravity;
    walk();
    // A climb overrides the walking speed and carries the fighter over the ledge at 5 a tick.
    if (climbDir != 0) vx = kClimbWalkSpeed * static_cast<float>(climbDir);
    moveUnitX(vx);
    // The conveyor moves the position and not vx, so its push neither builds up nor is braked.
    moveUnitX(conveyorX);
    moveUnitY(-vy);
    settle();
    if (hitTest(0, 1)) {
        land();
    } else {
        fall();
    }
    pushOutOfCeiling();
    // Both side checks write climbSize, so it is cleared once before them. The climbs start only
    // after all pushes, from the corrected position.
    climbSize = 0;
    const bool climbRight = checkSide(1);
    const bool climbLeft = checkSide(-1);
    pushUpOutOfGround();
    if (climbRight) doJump(1);
    if (climbLeft) doJump(-1);
    tilt();
    // Later labels win: duck replaces idle or land, and landhard replaces everything.
    if (crouched && !held(Unit::keyLeft) && !held(Unit::keyRight)) nextAnimate("duck");
    if (hardLanding) nextAnimate("landhard");
}

void Movement::walk() {
    const bool canWalk = !hardLanding && !spawnGuarded();
    if (canWalk && held(Unit::keyLeft)) {
        walkTo(-1);
    } else if (canWalk && held(Unit::keyRight)) {
        walkTo(1);
    } else {
        nextAnimate("idle");
        brake();
    }
}

void Movement::walkTo(int side) {
    const bool fixedAim = unit_.playerControlled && unit_.info && unit_.info->getExtra().fixedAim;
    if (fixedAim) {
        // With a fixed aim the player looks 200 ahead in the walking direction, so the backward
        // run labels are not used.
        unit_.aimX = unit_.getPositionX() + kFixedAimReach * static_cast<float>(side);
        unit_.aimY = unit_.getPositionY();
    }
    const bool against = side < 0 ? !unit_.facingLeft : unit_.facingLeft;
    const std::string suffix = against && !fixedAim ? "back" : "";
    nextAnimate(crouched ? "duckrun" + suffix : "run" + suffix + runNumber());
    const float accel = (airborne ? kAirAccel : kGroundAccel) * accelMod;
    const float top = (crouched ? kCrouchTopSpeed : kTopSpeed) * speedMod;
    // The speed is clamped to the top at once: from 9 the next step on the ground would be 10.8
    // and becomes 9.5.
    vx = side < 0 ? std::max(vx - accel, -top) : std::min(vx + accel, top);
}

void Movement::brake() {
    const float b = (airborne ? kAirBrake : crouched ? kCrouchBrake : kGroundBrake) * frictionMod;
    if (vx > b) {
        vx -= b;
    } else if (vx < -b) {
        vx += b;
    }
    // The window around 0 is slightly wider than one braking step, so the speed cannot flip back
    // and forth. On the ground 5 becomes 3.3, and the next 1.6 is set to 0.
    if (-b - kBrakeStopMargin < vx && vx < b + kBrakeStopMargin) vx = 0;
}

// Tests again after every step and stops at the first free spot. When the steps run out the start
// position is restored, yet the answer is still true, because the fighter was blocked.
template <class Blocked>
bool Movement::stepWhile(float stepX, float stepY, int maxSteps, Blocked blocked) {
    const engine::Vec2 start = unit_.getPosition();
    bool moved = false;
    for (int step = 0; blocked(); ++step) {
        if (step == maxSteps) {
            unit_.setPosition(start);
            break;
        }
        moveUnitX(stepX);
        moveUnitY(stepY);
        moved = true;
    }
    return moved;
}

// Down onto ground a few pixels under the feet, so walking follows a slope.
// It stops with ground right under the feet, never inside it.
void Movement::settle() {
    // A climb begun in the air looks 5 to the side of the ledge and 14 deep, so the feet find its
    // top.
    int probeX = 0;
    int depth = kSettleDepth;
    if (climbDir != 0) {
        probeX = climbFromAir ? kAirClimbSettleReach * climbDir : 0;
        depth = climbFromAir ? kAirClimbSettleDepth : kGroundClimbSettleDepth;
    }
    // Both conditions matter: ground must lie within the depth and not yet touch the feet. A drop
    // deeper than the probe is left to fall.
    stepWhile(0, -0.5f, maxHalfPixelSteps,
              [&] { return hitTest(probeX, depth) && !hitTest(probeX, 1); });
}

void Movement::land() {
    // airTicks holds the falling ticks since the highest point and must be read before it is
    // cleared below.
    if (airTicks >= kHardLandingTicks) {
        hardLanding = true;
        if (unit_.playerControlled && unit_.game->arena) unit_.game->arena->setShake(4, 8, unit_.shakeX, unit_.shakeY);
    }
    // vy is positive only on the tick of touching down, so the landing label is asked for once.
    if (vy > 0) {
        const bool left = held(Unit::keyLeft);
        if (left || held(Unit::keyRight)) {
            const bool forward = left == unit_.facingLeft;
            nextAnimate((forward ? "landrun" : "landrunback") + runNumber());
        } else {
            nextAnimate("land");
        }
    }
    if (vy == 0 && (unit_.view->label == "fall" || unit_.view->label == "jump")) unit_.view->label = "nothing";
    jumped = airborne = false;
    vy = 0;
    airTicks = 0;
    lowGravity = false;
}

void Movement::fall() {
    // Rising resets the count, so a high jump is judged by its fall alone.
    airTicks = vy > 0 ? airTicks + 1 : 0;
    // On the first tick off the ground without a jump this drops an old jump mark, which keeps the
    // late jump available.
    if (!airborne) jumped = false;
    // The cap scales with gravity too: low gravity adds 0.16 a tick and stops at 4, against 0.8
    // and 20.
    vy = std::min(vy + kGravity * gravityMod, kMaxFall * gravityMod);
    airborne = true;
}

// Lowers the fighter until its head is free. A rise is stopped, but a fall keeps its speed.
void Movement::pushOutOfCeiling() {
    const bool hit = stepWhile(0, -1, maxPixelSteps, [&] { return hitTest(0, -kCeilingHeight); });
    if (hit && vy < 0) vy = 0;
}

// The ledge is read before the push, which would move the probe off the wall. The space at 55 must
// be open; a solid pixel at 40 makes the ledge big, one at 20 alone makes it small.
bool Movement::checkSide(int side) {
    const int reach = kSideReach * side;
    const int key = side > 0 ? Unit::keyRight : Unit::keyLeft;
    bool climb = false;
    if (held(key) && !hitTest(reach, -kLedgeClearHeight)) {
        if (hitTest(reach, -kBigLedgeHeight)) {
            climbSize = 2;
            climb = true;
        } else if (hitTest(reach, -kSmallLedgeHeight)) {
            climbSize = 1;
            climb = true;
        }
    }
    stepWhile(static_cast<float>(-side), 0, maxPixelSteps, [&] {
        const bool wall = std::any_of(kWallHeights.begin(), kWallHeights.end(),
                                      [&](int height) { return hitTest(reach, -height); });
        // The head height is left out while crouching, so a crouched fighter fits under a low
        // ceiling.
        return wall || (!crouched && hitTest(reach, -kLowCeilingHeight));
    });
    return climb;
}

// Climbs in half steps, up to 40 in all, which also carries a walking fighter up a slope.
void Movement::pushUpOutOfGround() {
    stepWhile(0, 0.5f, maxHalfPixelSteps, [&] { return hitTest(0, 0); });
}

void Movement::tilt() {
    UnitMC& view = *unit_.view;
    if (!unit_.spawnReady) {
        view.leanAngle = 0;
        unit_.setRotation(0);
        return;
    }
    float target = 0;
    if (!airborne) {
        // Looks down from 10 above the feet to 20 below them. A side with no ground answers 20,
        // and then the body stays upright instead of leaning over the edge.
        const auto depthAt = [&](int dx) {
            int depth = kTiltProbeStart;
            for (int i = 0; i < kTiltProbeSteps && !hitTest(dx, depth); ++i) ++depth;
            return depth;
        };
        probeLeft = depthAt(-kTiltReach);
        probeRight = depthAt(kTiltReach);
        if (probeLeft < kTiltProbeLimit && probeRight < kTiltProbeLimit) {
            target = UT::getRotation(-kTiltReach, static_cast<float>(probeLeft), kTiltReach,
                                     static_cast<float>(probeRight)) - 90;
        }
    }
    // Covers 30 percent of the remaining angle each tick: toward 20 it goes 0, 6, 10.2.
    view.leanAngle += (target - view.leanAngle) * kTiltEase;
    unit_.setRotation(view.leanAngle);
}
