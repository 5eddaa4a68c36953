/*
 * Decides what a bot does in a tick and leaves the answer in keyMask, aimX and aimY, and in calls
 * that fire, swap guns, jump or use a streak. brainTick runs the steps in a fixed order: walk,
 * pause, crouch, look for a target, aim, shoot. The scan sets botTarget, which the pause, crouch,
 * aim, blade and trigger steps read until the next scan. Walking moves lastWp and nextWp along the
 * waypoint graph, while route holds the planned letters still ahead; "@" at its front asks for one
 * random step before planning again. setDiffStats has to fill the difficulty knobs first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/Arena.h"
#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "battle/NodeAiAction.h"
#include "battle/NodeCtfFlag.h"
#include "battle/NodeHoldpoint.h"
#include "battle/NodeWaypoint.h"
#include "battle/NodeWaypointPath.h"
#include "battle/PhysActor.h"
#include "content/Stats_Misc.h"
#include "content/UnitInfo.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "engine/Sprite.h"
#include "fighters/AI.h"
#include "fighters/Killstreak_Turret.h"

namespace {

constexpr int kTicksPerSecond = AI::ticksPerSecond;

// One difficulty knob: r(stat, atOne, atNine) over the record's ratings 1..9.
struct KnobRange {
    // Member pointers let setDiffStats fill every knob in one loop, so a new knob needs just a row
    // in kKnobs and a larger array size.
    float AI::*knob;
    int UnitInfo::*stat;
    float atOne;
    float atNine;
};
constexpr float kRatingSteps = 9;
const std::array<KnobRange, 7> kKnobs{{
    {&AI::pauseScale, &UnitInfo::mobile, 0.8f, 0.2f},
    {&AI::pauseChance, &UnitInfo::mobile, 0.04f, 0.001f},
    {&AI::pauseChanceTarget, &UnitInfo::mobile, 0.07f, 0.02f},
    {&AI::crouchChance, &UnitInfo::mobile, 0.1f, 0.03f},
    {&AI::fireMult, &UnitInfo::aggro, 1, 4},
    {&AI::aimEase, &UnitInfo::aim, 0.09f, 0.9f},
    {&AI::sightRange, &UnitInfo::aim, 400, 650},
}};
// A gun that looks this far ahead lets bots see farther.
constexpr float kFarSeeingFocus = 0.5f;
// Multiplies sightRange: the 650 of a top aim rating becomes 845.
constexpr float kFarSeeingSight = 1.3f;

// A waypoint is reached within this x distance.
constexpr float kArrivalReach = 30;
// An airborne bot this far off its waypoint's level keeps walking to it.
constexpr float kAirborneLevelReach = 30;
// Farther off the last waypoint's level, the bot looks for the nearest one.
constexpr float kOffLevelReach = 50;
// Waypoints within this height count as level with the bot.
constexpr float kLevelBand = 100;

// A box by its top-left corner relative to a point, y up.
struct GuardBox {
    float left;
    float top;
    float width;
    float height;
    bool contains(engine::Vec2 point, engine::Vec2 at) const {
        return UT::inBox(at.x, at.y, point.x + left, point.y + top, width, height);
    }
};
// Covers 120 pixels to either side of the point, from 150 above it to 50 below.
constexpr GuardBox kHoldpointGuard{-120, 150, 240, 200};
// Covers 100 pixels to either side of the flag, from 40 above it to 60 below.
constexpr GuardBox kOwnFlagGuard{-100, 40, 200, 100};
// A team's own hold point is guarded only while its meter's flag is low.
constexpr float kGuardedMeterTop = 50;
constexpr int kGuardSecondsMax = 8;

constexpr float kCarrierPauseShare = 0.2f;
// Crouching ends at a wall this far ahead at knee height.
constexpr int kCrouchWallReach = 19;
// hitTest counts y downwards, so a negative value lies above the bot's position.
constexpr int kCrouchWallHeight = -20;

// scanCounter takes the values 0 to 12, so a full cycle lasts 13 ticks.
constexpr int kScanCycle = 12;

// Aim goal offsets.
constexpr float kCrouchedAimRise = 20;
constexpr float kStandingAimRise = 40;
constexpr float kCorpseAimDrop = 10;
constexpr float kWanderAimAhead = 50;
constexpr float kWanderAimLead = 10;
constexpr float kWanderAimRise = 40;
constexpr float kWanderAimFall = 8;
constexpr float kWanderEaseX = 0.4f;
constexpr float kWanderEaseY = 0.3f;

// A blade is drawn this much beyond its reach.
constexpr float kMeleeReachMargin = 30;
constexpr float kBaseFireChance = 0.06f;
constexpr float kFireChancePerRate = 0.006f;
constexpr int kElementalGunType = 9;

// Target scan.
constexpr float kSightSlack = 100;
constexpr float kTaggedSightBonus = 150;
constexpr float kLeastSight = 100;
constexpr float kHiddenStealth = 1;
constexpr float kStandingEye = 50;
constexpr float kCrouchedEye = 20;
constexpr float kSightStep = 20;

// The ctf route goals.
constexpr float kRaidChance = 0.3f;
constexpr int kRouteChoices = 5;

// "j" after a jump: no pause for a second.
constexpr int kJumpHoldTicks = 30;
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kHeadForWords{{
    {"fc", "c"},
    {"fp", "p"},
    {"fd", "d"},
}};
// "fx" sends the bot to one of these unless it heads for one already.
constexpr std::array<std::string_view, 2> kCrossingLetters{"m", "l"};

bool chance(float p) { return Math2::random0_1() < p; }

bool modeIs(std::string_view mode) { return MatchSettings::useMode == mode; }

int secondsToTicks(int seconds) { return seconds * kTicksPerSecond; }

// A candidate of the target scan, nearest first.
struct way_loc_4 {
    float distance;
    Unit* fighter;
    float heading;
};
bool SORT_loc_4(const way_loc_4& a, const way_loc_4& b) { return a.distance < b.distance; }

// A candidate of the nearest-waypoint search, nearest in x first.
struct way_loc_5 {
    float distance;
    NodeWaypoint* waypoint;
};
bool getClosestWpwaypoints(const way_loc_5& a, const way_loc_5& b) { return a.distance < b.distance; }

bool SortByM1(const engine::RefPtr<NodeWaypointPath>& a, const engine::RefPtr<NodeWaypointPath>& b) {
    return a->total < b->total;
}

} // namespace

// ---- difficulty ----

void AI::setDiffStats() {
    // Each knob is set afresh here, sightRange too, so the multiplication below does not build up
    // when this runs again.
    for (const KnobRange& range : kKnobs)
        this->*range.knob =
            UT::getLinearRange(static_cast<float>(info->*range.stat), kRatingSteps, range.atOne, range.atNine);
    // The sight bonus follows the gun held at this moment; a later swap changes nothing until the
    // next call.
    const Stats_Guns* gun = guns->current();
    if (gun && gun->aimReach > kFarSeeingFocus) sightRange *= kFarSeeingSight;
    difficulty = info->level / Stats_Misc::maxLvl;
}

// ---- the tick ----

void AI::brainTick() {
    // The steps below only add or remove bits, so a key left over from the last tick would stay
    // pressed without this.
    keyMask = 0;
    // Runs twice: here so that an old pause does not stop the walking step, and again below to
    // drop a pause or crouch begun during this tick. holdTicks is left alone both times.
    clearPausesWhereForbidden();
    walkTowardNextWp();
    if (modeIs("dom")) guardHoldpoints();
    if (modeIs("ctf")) guardOwnFlag();
    maybeStartPause();
    maybeStartCrouch();
    countDownPause();
    clearPausesWhereForbidden();
    runCrouch();
    runScanClock();
    easeAim();
    swapForMelee();
    pullTrigger();
    useReadyStreak();
    // Comes last so that an action box can overrule the crouch key set by runCrouch.
    obeyActionBoxes();
}

// Conveyors and mission records that forbid pauses keep the bot going.
void AI::clearPausesWhereForbidden() {
    if (!movement->onConveyor && !info->getExtra().noPauses) return;
    pauseTicks = 0;
    crouchTicks = 0;
}

// Only the x distance counts as arrival. With the waypoint at 500, a bot at 460 presses right; at
// 471 it is 29 away and asks for the next waypoint, pressing no walking key in that tick. Arrival
// is handled during a pause too; the pause only withholds the keys.
void AI::walkTowardNextWp() {
    if (!nextWp) return;
    const float ahead = nextWp->getPositionX() - getPositionX();
    if (std::fabs(ahead) < kArrivalReach) {
        getNextWaypoint(nullptr, false);
    } else if (pauseTicks == 0) {
        keyMask |= ahead > 0 ? keyRight : keyLeft;
    }
}

// A point of another team, or of none, is guarded whenever the bot stands in its box. The pause
// and hold test sits inside the loop so that a pause begun at one point keeps the next from
// replacing it.
void AI::guardHoldpoints() {
    for (const auto& point : FightLoading::holdpoints) {
        if (pauseTicks != 0 || holdTicks != 0) return;
        if (!kHoldpointGuard.contains(point->getPosition(), getPosition())) continue;
        if (point->owner == team && !(point->flag && point->flag->getPositionY() < kGuardedMeterTop)) continue;
        pauseOrCrouchAtPoint();
        // With no hold, the bot may draw again as soon as its pause ends. The crouch outcome
        // leaves pauseTicks at 0, so the draw can repeat on the very next tick.
        holdTicks = 0;
    }
}

// Applies while nobody carries the team's flag and the bot carries none itself.
void AI::guardOwnFlag() {
    const NodeCtfFlag* own = game->arena ? game->arena->getFlag(team) : nullptr;
    if (!own || own->carrier || carriedFlag || pauseTicks != 0 || holdTicks != 0) return;
    if (!kOwnFlagGuard.contains(own->getPosition(), getPosition())) return;
    pauseOrCrouchAtPoint();
    // The hold outlasts the pause, giving the bot time to walk off: a pause of 120 ticks with a
    // draw of 2 holds for 180, so 60 ticks pass without a new pause. After the crouch outcome
    // pauseTicks is 0 and the hold is just the drawn seconds.
    holdTicks = pauseTicks + secondsToTicks(UT::irand(1, 3));
}

// Sets one of the two counters and leaves the other as it was. The crouch set here does not
// consult or set crouchCooldown.
void AI::pauseOrCrouchAtPoint() {
    if (chance(0.5f)) {
        pauseTicks = secondsToTicks(UT::irand(1, kGuardSecondsMax));
    } else {
        crouchTicks = secondsToTicks(UT::irand(1, kGuardSecondsMax));
    }
}

// Rolls the dice once per tick while the bot is on the ground and neither pausing nor held. Having
// a target selects the higher chance.
void AI::maybeStartPause() {
    if (pauseTicks != 0 || holdTicks != 0 || movement->airborne) return;
    if (!chance(botTarget->have() ? pauseChanceTarget : pauseChance) || status->spawnGuard != 0) return;
    // pauseScale shortens the "second" for mobile bots: at rating 9 it is 0.2 * 30 = 6 ticks. A
    // draw of 2 then pauses 12 ticks, and a draw of 3 for the hold gives 12 + 18 = 30.
    const float second = pauseScale * kTicksPerSecond;
    pauseTicks = static_cast<int>(static_cast<float>(UT::irand(1, 3)) * second);
    holdTicks = static_cast<int>(static_cast<float>(pauseTicks) + static_cast<float>(UT::irand(2, 4)) * second);
    // Done after the hold was computed, so a flag carrier stops for less time but keeps the full
    // hold: 12 ticks become 2, while holdTicks stays at 30.
    if (carriedFlag) pauseTicks = static_cast<int>(static_cast<float>(pauseTicks) * kCarrierPauseShare);
}

// Crouching in a fight needs a target, no spawn guard and an expired cooldown.
void AI::maybeStartCrouch() {
    if (crouchTicks != 0 || !botTarget->have()) return;
    if (!chance(crouchChance) || status->spawnGuard != 0 || crouchCooldown != 0) return;
    crouchTicks = static_cast<int>(static_cast<float>(UT::irand(2, 4)) * pauseScale * kTicksPerSecond);
    // The cooldown counts down together with the crouch, so the drawn 0 to 2 seconds are the gap
    // that remains after the crouch ends.
    crouchCooldown = crouchTicks + secondsToTicks(UT::irand(0, 2));
}

void AI::countDownPause() {
    if (pauseTicks > 0) --pauseTicks;
    if (holdTicks > 0) --holdTicks;
}

// Needs the walking keys already set for this tick: the wall is probed only on the side the bot is
// walking to, so a bot that stands still keeps crouching beside a wall. The cooldown runs on even
// when a wall ends the crouch early.
void AI::runCrouch() {
    const bool wallLeft = (keyMask & keyLeft) != 0 && movement->hitTest(-kCrouchWallReach, kCrouchWallHeight);
    const bool wallRight = (keyMask & keyRight) != 0 && movement->hitTest(kCrouchWallReach, kCrouchWallHeight);
    if (wallLeft || wallRight) crouchTicks = 0;
    if (crouchTicks > 0) {
        --crouchTicks;
        keyMask |= keyDown;
    }
    if (crouchCooldown > 0) --crouchCooldown;
}

void AI::runScanClock() {
    scanCounter = scanCounter >= kScanCycle ? 0 : scanCounter + 1;
    // scanSlot picks the tick of the cycle on which this bot scans. Bots with different slots can
    // thus spread the costly sight probes over several ticks.
    if (scanCounter == scanSlot) scanTargets();
}

// Moves the aim by a share of the remaining distance, so it slows as it nears the goal. With
// aimEase 0.09 a goal 100 pixels away brings a step of 9, then one of about 8; with 0.9 the first
// step covers 90.
void AI::easeAim() {
    if (!botTarget->have()) {
        // Without a target the bot looks ahead in its facing direction, and farther the faster it
        // moves.
        aimGoalX = getPositionX() + view->getScaleX() * kWanderAimAhead + movement->vx * kWanderAimLead;
        aimGoalY = getPositionY() + kWanderAimRise - movement->vy * kWanderAimFall;
        aimX += (aimGoalX - aimX) * kWanderEaseX;
        aimY += (aimGoalY - aimY) * kWanderEaseY;
        return;
    }
    if (const Unit* target = botTarget->unit; botTarget->kind == CTarget::fighter && target) {
        if (!target->isDead()) {
            aimGoalX = target->getPositionX();
            // A target that dies between two scans stays the target until the next one, so the aim
            // drops to its corpse. If there is no corpse, the last goal stands.
            aimGoalY = target->getPositionY() + (target->movement->crouched ? kCrouchedAimRise : kStandingAimRise);
        } else if (target->corpse) {
            aimGoalX = target->corpse->x;
            aimGoalY = target->corpse->y - kCorpseAimDrop;
        }
    }
    aimX += (aimGoalX - aimX) * aimEase;
    aimY += (aimGoalY - aimY) * aimEase;
}

// Acts just for bots whose secondary gun is a melee weapon; others keep what they hold. A running
// fireDelay puts the swap off to a later tick.
void AI::swapForMelee() {
    const Stats_Guns* blade = guns->secondary();
    if (!blade || !blade->melee || guns->fireDelay != 0) return;
    // range counts tens of pixels: a blade of range 5 is drawn within 5 * 10 + 30 = 80 pixels.
    const bool close = botTarget->have() &&
                       botTarget->getPosition().distance(getPosition()) <
                           static_cast<float>(blade->range) * 10 + kMeleeReachMargin;
    const Stats_Guns* held = guns->current();
    // Up close the blade is wanted, otherwise the primary gun; the swap happens only when the held
    // gun is not the wanted one.
    if (close ? held != blade : held != guns->primary()) guns->swapGuns();
}

// Rolls once per tick instead of waiting for the aim to settle. A rateOfFire of 10 with fireMult 4
// gives (0.06 + 0.06) * 4 = 0.48, so the bot pulls the trigger on about every second tick.
void AI::pullTrigger() {
    const Stats_Guns* gun = guns->current();
    if (!game->started || !botTarget->have() || status->spawnGuard != 0 || !gun) return;
    fireChance = gun->type == kElementalGunType
                     ? 1
                     : static_cast<float>(kBaseFireChance + gun->rateOfFire * kFireChancePerRate) * fireMult;
    if (Math2::random0_1() < fireChance) guns->shoot(false);
}

void AI::useReadyStreak() {
    if (score->streakReady()) useKillstreak("", false);
}

void AI::obeyActionBoxes() {
    // headFor may change nextWp inside the loop, so the boxes of the waypoint the bot was heading
    // for are kept and walked to the end.
    NodeWaypoint* heading = nextWp;
    if (!heading) return;
    for (const NodeAiAction* box : heading->actionBoxes) {
        if (!box->contains(getPositionX(), getPositionY())) continue;
        // Each box the bot stands in first releases the crouch key, so where boxes overlap, the
        // last one decides whether it crouches.
        keyMask &= ~keyDown;
        const std::string& word = box->action;
        if (word == "j") {
            // The jump is left out here, but the crouch key stays released.
            if (onEnemyPoint) continue;
            pauseTicks = 0;
            holdTicks = kJumpHoldTicks;
            if (!movement->airborne) movement->doJump(0);
        } else if (word == "c") {
            keyMask |= keyDown;
        } else if (word == "fx") {
            // Reads nextWp anew, since an earlier box may have redirected the bot. Without this
            // test a bot on its way to one crossing could be sent to the other.
            const bool atCrossing = nextWp && std::find(kCrossingLetters.begin(), kCrossingLetters.end(),
                                                        nextWp->id) != kCrossingLetters.end();
            if (!atCrossing) headFor(std::string(chance(0.5f) ? kCrossingLetters[0] : kCrossingLetters[1]));
        } else {
            for (const auto& [headWord, letter] : kHeadForWords)
                if (word == headWord) headFor(std::string(letter));
        }
    }
}

// A letter the map does not have leaves the bot on its way.
void AI::headFor(const std::string& letter) {
    // Forced, so the change also takes effect in mid-air. The planned route is kept and goes on
    // after this detour.
    if (NodeWaypoint* waypoint = game->arena ? game->arena->getWpOb(letter) : nullptr)
        getNextWaypoint(waypoint, true);
}

// ---- targets ----

bool AI::isOwnTeam(const Unit& other) const { return team != 0 && other.team == team; }

// Without a gun the result is 0, which makes both target searches come up empty, since their
// distance test needs a distance below the range.
float AI::gunReach() const {
    const Stats_Guns* gun = guns->current();
    return gun ? static_cast<float>(gun->range) * 10 : 0;
}

void AI::scanTargets() {
    std::vector<way_loc_4> seen;
    for (AI* other : game->units) {
        if (other == this || other->isDead() || isOwnTeam(*other)) continue;
        if (other->status->stealthLevel >= kHiddenStealth || other->status->spawnGuard != 0) continue;
        const Stats_Guns* otherGun = other->guns->current();
        // An enemy's own visibility, tag and gun shift the range at which it is noticed. With
        // sightRange 650 and visibility 100 the sum is 650, and a tag makes it 800.
        float sight = sightRange - kSightSlack + static_cast<float>(other->visibility);
        if (other->status->taggedTimer > 0) sight += kTaggedSightBonus;
        if (otherGun) sight += static_cast<float>(otherGun->detectionModifier);
        // The lower limit is applied first and the gun's reach last, so a short gun can bring the
        // range below 100.
        const float range = std::min(std::max(sight, kLeastSight), gunReach());
        const float distance = other->getPosition().distance(getPosition());
        if (distance >= range) continue;
        const float heading = UT::getRotation(getPositionX(), getPositionY(), other->getPositionX(), other->getPositionY());
        // Last of the tests because it probes the map many times. An active wallhackTimer skips
        // it.
        if (status->wallhackTimer == 0 && !clearSightTo(heading, distance)) continue;
        seen.push_back({distance, other, heading});
    }
    if (!seen.empty()) {
        botTarget->setTarget(std::min_element(seen.begin(), seen.end(), SORT_loc_4)->fighter);
        return;
    }
    // Turrets come into question only when no fighter was seen, and the old target is dropped even
    // if no turret is found.
    botTarget->clear();
    targetTurret(std::min(sightRange, gunReach()));
}

// Takes the first match in list order, not the nearest. An active wallhackTimer does not help
// here.
void AI::targetTurret(float range) {
    for (const auto& object : game->streakObjects) {
        auto* turret = dynamic_cast<Killstreak_Turret*>(object.get());
        if (!turret || turret->hasEnded() || turret->owner == this || (turret->owner && isOwnTeam(*turret->owner)))
            continue;
        const float distance = turret->getPosition().distance(getPosition());
        if (distance >= range) continue;
        const float heading =
            UT::getRotation(getPositionX(), getPositionY(), turret->getPositionX(), turret->getPositionY());
        if (!clearSightTo(heading, distance)) continue;
        botTarget->setTarget(turret);
        return;
    }
}

// Probes every kSightStep pixels from the eye along the heading.
bool AI::clearSightTo(float heading, float distance) const {
    const float eye = movement->crouched ? kCrouchedEye : kStandingEye;
    for (float along = 0; along < distance; along += kSightStep) {
        const float dx = UT::xMoveToRot(heading, along);
        const float dy = eye + UT::yMoveToRot(heading, along);
        // The heading runs from position to position, so the eye height lifts the whole line. dy
        // is negated because hitTest counts y downwards. A distance of 100 is probed at 0, 20, 40,
        // 60 and 80, not at the target itself.
        if (movement->hitTest(static_cast<int>(dx), static_cast<int>(-dy))) return false;
    }
    return true;
}

// ---- waypoints ----

void AI::getNextWaypoint(NodeWaypoint* waypoint, bool force) {
    // Cleared even if the call then keeps the current waypoint.
    stuckTicks = 0;
    // Flying past a waypoint on another level does not count as reaching it, unless the caller
    // forces the change.
    if (!force && nextWp && movement->airborne &&
        std::fabs(getPositionY() - nextWp->getPositionY()) > kAirborneLevelReach)
        return;
    lastWp = nextWp;
    if (waypoint) {
        nextWp = waypoint;
        return;
    }
    // Has to follow the update of lastWp, because the route search starts there.
    if (modeIs("ctf") && route.empty()) shrugUppityHose();
    // A bot that fell or was pushed off the level cannot count on the links of lastWp, so it
    // starts over from the nearest waypoint.
    if (!lastWp || std::fabs(getPositionY() - lastWp->getPositionY()) > kOffLevelReach) {
        getClosestWp();
        return;
    }
    NodeWaypoint* planned = nullptr;
    if (!route.empty() && route[0] != '@' && game->arena) {
        // Letters are used up from the front. Route "cd" leads to c, then to d and becomes "@";
        // the next arrival takes a random link and empties it, and the one after that plans again
        // in ctf.
        planned = game->arena->getWpOb(route.substr(0, 1));
        route.erase(0, 1);
        if (route.empty()) route = "@";
    }
    if (planned) {
        nextWp = planned;
        return;
    }
    stepToRandomLink();
    if (!route.empty() && route[0] == '@') route.erase(0, 1);
}

void AI::getClosestWp() {
    stuckTicks = 0;
    // Drops the old plan, which started from a place the bot has left.
    route = "@";
    std::vector<way_loc_5> level;
    for (const auto& waypoint : FightLoading::waypoints) {
        if (std::fabs(waypoint->getPositionY() - getPositionY()) >= kLevelBand) continue;
        level.push_back({std::fabs(waypoint->getPositionX() - getPositionX()), waypoint.get()});
    }
    if (level.empty()) {
        stepToRandomLink();
        return;
    }
    nextWp = std::min_element(level.begin(), level.end(), getClosestWpwaypoints)->waypoint;
}

// Without a last waypoint or links the bot keeps its way.
void AI::stepToRandomLink() {
    if (!lastWp || lastWp->neighbours.empty()) return;
    const std::vector<NodeWaypoint*>& links = lastWp->neighbours;
    const auto count = static_cast<int>(links.size());
    // The draw may return the upper bound itself, so it is capped: with 3 links, 3.0 becomes index
    // 2.
    const int pick = std::min(static_cast<int>(UT::rand(0, static_cast<float>(count))), count - 1);
    nextWp = links[static_cast<std::size_t>(pick)];
}

// ---- routes ----

std::string AI::pathFind(const std::string& goalId, int n) {
    if (!lastWp) return "";
    std::vector<engine::RefPtr<NodeWaypointPath>> found;
    int budget = routeSearchBudget;
    for (const NodeWaypoint* link : lastWp->neighbours) searchNode(link->id, goalId, lastWp->id, found, budget);
    if (found.empty()) return "";
    std::stable_sort(found.begin(), found.end(), SortByM1);
    const int last = static_cast<int>(found.size()) - 1;
    // With n = 5 and three paths found, the index is drawn from 0 to 2; with ten found, from 0 to
    // 5. The draw keeps bots from all taking the shortest way.
    const NodeWaypointPath& path = *found[static_cast<std::size_t>(UT::irand(0, std::min(n, last)))];
    return path.route.substr(1);
}

// Paths go on past the goal to nothing more: a simple path meets it once.
void AI::searchNode(const std::string& id, const std::string& goalId, const std::string& pathSoFar,
                    std::vector<engine::RefPtr<NodeWaypointPath>>& found, int& budget) {
    if (budget <= 0 || !game->arena) return;
    --budget;
    const std::string path = pathSoFar + id;
    if (id == goalId) {
        found.emplace_back(NodeWaypointPath::Create(path, game->arena));
        return;
    }
    const NodeWaypoint* waypoint = game->arena->getWpOb(id);
    if (!waypoint) return;
    for (const NodeWaypoint* link : waypoint->neighbours)
        if (path.find(link->id) == std::string::npos) searchNode(link->id, goalId, path, found, budget);
}

// A flag's name serves as the id of the goal waypoint. When neither case applies or no path
// exists, route stays empty; the bot then takes a random link and tries again at its next arrival.
void AI::shrugUppityHose() {
    if (!game->arena) return;
    const NodeCtfFlag* own = game->arena->getFlag(team);
    const NodeCtfFlag* enemy = game->arena->getFlag(team == 1 ? 2 : 1);
    if (carriedFlag) {
        if (own) route = pathFind(own->name, kRouteChoices);
    } else if (enemy && !enemy->carrier && chance(kRaidChance)) {
        route = pathFind(enemy->name, kRouteChoices);
    }
}
