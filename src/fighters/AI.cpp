/*
 * Runs a fighter tick by tick, driven either by the player's input or by the computer. EnterFrame
 * handles death and freezing first, then aiming and firing or brainTick, and last the common unit
 * step. Key and mouse calls mostly record state such as keyMask and triggerHeld, which outlasts
 * the call; held fire becomes shots in EnterFrame. Other parts raise health by hero stars before
 * the first spawn and unpack aim offsets from a number.
 */
#include "fighters/AI.h"

#include <charconv>
#include <string>

#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/NodeSpawn.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/Deposit.h"
#include "core/UT.h"
#include "core/gVar.h"

namespace {

constexpr int kAimCodeDigits = 8;
constexpr int kAimerManual = 1;
constexpr int kLaserTouchesEnemy = 2;
constexpr float kSpawnAimAhead = 200;
constexpr float kSpawnAimRise = 50;
constexpr float kSpawnFacingLeftAimRise = 100;
constexpr float kAimerAway = -1000;

// One signed half of an aim code: a sign digit and three value digits.
std::optional<float> aimHalf(const std::string& digits) {
    const char sign = digits[0];
    if (sign != '1' && sign != '2') return std::nullopt;
    const float value = static_cast<float>(std::stoi(digits.substr(1)));
    return sign == '1' ? -value : value;
}

} // namespace

// The key bit a movement key code holds in the key mask; 0 for the others.
int AI::movementBit(int code) {
    switch (code) {
    case AI::kJump:
        return Unit::keyUp;
    case AI::kCrouch:
        return Unit::keyDown;
    case AI::kLeft:
        return Unit::keyLeft;
    case AI::kRight:
        return Unit::keyRight;
    default:
        return 0;
    }
}

AI* AI::Create(Game* game, UnitInfo* record) { return engine::createAutoreleased<AI>(game, record); }

// The star bonus comes before the set-up spawns the fighter, so that every
// life starts with the same health.
bool AI::init(Game* game, UnitInfo* record) {
    if (record) applyStarBonus(*record);
    if (!initUnit(game, record)) return false;
    route = "@@";
    scanSlot = UT::irand(1, 12);
    return true;
}

void AI::applyStarBonus(UnitInfo& record) {
    const int hero = skinNumber(record.look);
    // Hero numbers start at 1 and the star list at 0. A look without a usable number reads as 0
    // and keeps its health. The result is stored in the record itself, so applying this twice
    // would raise it from the already changed value.
    if (hero >= 1 && hero <= gVar::heroCount)
        record.health = Data2::heroStarEffect(record.health, gVar::def_hero_star[static_cast<std::size_t>(hero - 1)]);
}

// Reads up to two digits after the first four characters: "abcd07" gives 7, "abcd7x" gives 7, and
// "abcd" or "abcdxy" gives 0. from_chars reports bad text through its error code, where std::stoi
// would throw.
int AI::skinNumber(const std::string& skin) {
    if (skin.size() <= 4) return 0;
    const std::string digits = skin.substr(4, 2);
    int number = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return read.ec == std::errc() ? number : 0;
}

void AI::setAiSpawnNode(NodeSpawn* node) { getNextWaypoint(node ? node->waypoint : nullptr, true); }

void AI::spawn(int x, int y, const std::string& waypointId, bool withEffect) {
    if (playerControlled && game->hud) game->hud->reset();
    unitSpawn(x, y, waypointId, withEffect);
    // The default aim is relative to the position unitSpawn leaves, so it has to be set
    // afterwards.
    aimX = getPositionX() + kSpawnAimAhead;
    aimY = getPositionY() + kSpawnAimRise;
    if (info->getExtra().faceLeftAtSpawn) {
        aimY = getPositionY() + kSpawnFacingLeftAimRise;
        view->setScaleX(-1);
    }
}

void AI::EnterFrame() {
    if (game->leaving || hiddenAtStart) return;
    if (isDead()) {
        runRespawnCountdown();
        return;
    }
    // Counted before the freeze check, so ticks spent frozen count too.
    if (!playerControlled) countStuckTicks();
    // While frozen only the status step runs; aiming, shooting, the brain and the unit step are
    // skipped.
    if (frozen()) {
        status->EnterFrame();
        return;
    }
    if (playerControlled) {
        if (game->aimer->mode == kAimerManual)
            runLaserAutoFire();
        else
            followAutomaticAim();
        // Comes after the aim update, which may press or release the trigger in this same tick.
        if (triggerHeld) guns->shoot(false);
    } else {
        brainTick();
    }
    UnitEnterFrame();
}

void AI::runRespawnCountdown() {
    if (respawnTimer <= 0) {
        spawn(0, 0, "", true);
        return;
    }
    // A watched ad speeds up only the player's own respawn.
    if (playerControlled && Deposit::respawnAdFlag == 1) {
        // With no mates near, the 1 falls to 0 below and the next tick respawns the fighter.
        // Clearing the flag makes it serve one respawn only.
        respawnTimer = 1;
        Deposit::respawnAdFlag = 0;
    }
    // Integer division shows whole seconds rounded down, so the last second reads 0.
    if (playerControlled && respawnTimer <= respawnTextTicks && game->hud)
        game->hud->setRespawnText(std::to_string(respawnTimer / ticksPerSecond));
    respawnTimer -= 1;
    respawnTimer += loveTicks * loveMatesNear();
}

// Measured from where the fighter fell: the hidden fighter stays there.
int AI::loveMatesNear() const {
    // Fighters on team 0 do not count as each other's mates.
    if (team == 0) return 0;
    const engine::Vec2 fell = getPosition();
    int mates = 0;
    for (const AI* other : game->units) {
        if (other == this || other->isDead() || other->team != team) continue;
        if (other->status->skill("love") == 0) continue;
        if (other->getPosition().distance(fell) < loveRange) ++mates;
    }
    return mates;
}

void AI::countStuckTicks() {
    // These states hold the count where it is and do not reset it.
    if (movement->airborne || pauseTicks != 0 || crouchTicks != 0) return;
    if (++stuckTicks > stuckLimit) getClosestWp();
}

bool AI::frozen() const { return status->frozenTimer != 0; }

void AI::runLaserAutoFire() {
    const bool touchesEnemy = guns->checkLaserTouch() == kLaserTouchesEnemy;
    // The delay starts once and counts down in the same tick: with a delay of 5, fire is requested
    // on the fifth tick of contact. The countdown goes on even if the laser leaves the enemy
    // meanwhile.
    if (touchesEnemy && laserDelay == 0) laserDelay = delayFrameShoot;
    if (!touchesEnemy && !status->fireTouch) guns->fireRequest = 0;
    if (laserDelay > 0 && --laserDelay == 0) guns->fireRequest = 1;
    // Goes through the mouse handlers, so the checks for pause, freezing and fighters that cannot
    // fire apply here too.
    if (guns->fireRequest != 0)
        MouseDown();
    else
        MouseUp();
}

void AI::followAutomaticAim() {
    // A fixed aim runs without the aimer.
    if (info->getExtra().fixedAim) {
        game->aimer->setPosition(kAimerAway, kAimerAway);
        return;
    }
    game->aimer->setPosition(game->aimTarget.x, game->aimTarget.y);
    // Covers half the remaining distance each tick, so an aim at 0 heading for 100 passes 50, 75
    // and 87.5.
    aimX += (static_cast<float>(game->arena->aimPointX) - aimX) / 2;
    aimY += (static_cast<float>(game->arena->aimPointY) - aimY) / 2;
}

void AI::KeyDown(int code) { doKey(code); }

bool AI::playerMayAct(bool needsLife) const {
    return playerControlled && !(needsLife && isDead()) && !game->paused && !frozen();
}

void AI::doKey(int code) {
    // Applies to every key, so even pause is ignored before the start and during the spawn guard.
    if (!game->started || status->spawnGuard != 0) return;
    switch (code) {
    case kPause:
        game->togglePause();
        break;
    case kIdleArms:
        guns->setFrame("idle");
        break;
    case kReload:
        if (playerMayAct(true)) guns->manualReload(false);
        break;
    case kKillstreak:
        if (playerMayAct(true)) useKillstreak("", false);
        break;
    case kJump:
        // The latch makes a held key that repeats jump only once, until KeyUp clears it.
        if (!playerMayAct(false) || jumpLatch) break;
        keyMask |= keyUp;
        movement->doJump(0);
        jumpLatch = true;
        break;
    case kCrouch:
        keyMask |= keyDown;
        break;
    case kLeft:
    case kRight:
        keyMask |= movementBit(code);
        if (game->aimer && game->aimer->directionHint) game->aimer->directionRight = code == kRight;
        break;
    default:
        break;
    }
}

void AI::KeyUp(int code) {
    if (!playerControlled) return;
    // Codes that are not movement keys give 0, which leaves the mask unchanged.
    keyMask &= ~movementBit(code);
    if (code == kJump) jumpLatch = false;
}

void AI::MouseDown() {
    if (!playerControlled) return;
    // Only marks the trigger as held; the shots come from EnterFrame.
    if (game->started && !info->getExtra().noFiring && !game->paused && !frozen()) triggerHeld = true;
}

void AI::MouseUp() {
    if (!playerControlled) return;
    // Unlike a press, a release is accepted while paused or frozen, so the trigger does not stay
    // held afterwards.
    triggerHeld = false;
    guns->releaseMouse();
}

void AI::handleOnShoot(int kind, int code) {
    if (kind == kTapShot || code == 0) return;
    // A code that cannot be decoded leaves the previous target in place.
    if (const std::optional<engine::Vec2> offset = decodeAimCode(code)) game->aimTarget = *offset;
}

// 10502120 splits into "1050" and "2120" and gives (-50, 120). A valid code starts with 1 or 2, so
// no leading zero is lost when the number becomes text.
std::optional<engine::Vec2> AI::decodeAimCode(int code) {
    const std::string text = std::to_string(code);
    // A negative number of seven digits also has eight characters, but its minus sign fails the
    // sign check in aimHalf.
    if (text.size() != kAimCodeDigits) return std::nullopt;
    const std::optional<float> x = aimHalf(text.substr(0, 4));
    const std::optional<float> y = aimHalf(text.substr(4, 4));
    if (!x || !y) return std::nullopt;
    return engine::Vec2{*x, *y};
}
