#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"
#include "fighters/Unit.h"

class Game;
class NodeSpawn;
class NodeWaypoint;
class NodeWaypointPath;
class UnitInfo;

// The controller of every fighter, the player's included: the respawn
// countdown, the player's input or the bot brain, then the fighter's own
// tick.
class AI : public Unit {
public:
    // Player key codes of KeyDown and KeyUp.
    enum Key : int {
        kPause = 0,
        kIdleArms = 1,
        kReload = 2,
        kKillstreak = 3,
        kJump = 4,
        kCrouch = 5,
        kLeft = 6,
        kRight = 7,
    };
    // Kinds of handleOnShoot: a tap without a drag carries no aim.
    static constexpr int kTapShot = 1;
    // Ticks between the laser sight touching an enemy and the trigger.
    static constexpr int delayFrameShoot = 1;
    // The player sees the respawn countdown from this many ticks on.
    static constexpr int respawnTextTicks = 89;
    static constexpr int ticksPerSecond = 30;
    // A team mate with "love" this close to a corpse slows its respawn.
    static constexpr float loveRange = 200;
    static constexpr int loveTicks = 2;
    // Ground ticks without a waypoint change before the bot re-targets.
    static constexpr int stuckLimit = 119;
    // Waypoints one route search may visit; only a pathological graph
    // reaches it.
    static constexpr int routeSearchBudget = 20000;

    // Autoreleased; the caller adds it to the node tree.
    static AI* Create(Game* game, UnitInfo* record);
    using Unit::init;
    bool init(Game* game, UnitInfo* record);

    void setAiSpawnNode(NodeSpawn* node) override;
    void spawn(int x, int y, const std::string& waypointId, bool withEffect) override;
    void getNextWaypoint(NodeWaypoint* waypoint, bool force) override;

    // The bot brain's difficulty from the record's ratings.
    void setDiffStats();
    // How far the brain sees; the aim assist limits turret targets by it.
    float sightDistance() const { return sightRange; }
    // Re-targets to the nearest waypoint level with the bot.
    void getClosestWp();
    // A route toward the waypoint goalId drawn among the n + 1 shortest
    // simple paths from lastWp, without lastWp's own letter; empty when
    // there is none.
    std::string pathFind(const std::string& goalId, int n);
    // Appends to found every simple path from pathSoFar + id to goalId;
    // each visit spends one of budget.
    void searchNode(const std::string& id, const std::string& goalId, const std::string& pathSoFar,
                    std::vector<engine::RefPtr<NodeWaypointPath>>& found, int& budget);
    // The "ctf" route: a carrier home, others now and then to the enemy flag.
    void shrugUppityHose();
    // The fighter's tick.
    void EnterFrame();

    // The key bit a movement key code holds in the key mask; 0 for the others.
    static int movementBit(int code);
    void KeyDown(int code);
    void KeyUp(int code);
    void MouseDown();
    void MouseUp();
    // Kind 2 while dragging, 3 on release; the code packs the aim offset.
    void handleOnShoot(int kind, int code);
    // Called when the selected fighter changes; nothing to do.
    void setcharselect(bool) {}

    // The aim offset of an 8-digit aim code: sign digit (1 negative,
    // 2 positive) and three digits, for x and then y. Nothing for any
    // other code.
    static std::optional<engine::Vec2> decodeAimCode(int code);
    // The hero number in characters 5 and 6 of a skin name ("hero7" 7,
    // "terr2" 2); 0 when they do not start with a digit.
    static int skinNumber(const std::string& skin);

    NodeWaypoint* lastWp = nullptr;
    NodeWaypoint* nextWp = nullptr;
    int stuckTicks = 0;
    float aimGoalX = 0;
    float aimGoalY = 0;
    std::string route;
    int scanCounter = 0;
    int scanSlot = 0;
    int pauseTicks = 0;
    int holdTicks = 0;
    int crouchTicks = 0;
    int crouchCooldown = 0;
    float fireChance = 0;
    float pauseScale = 0;
    float pauseChance = 0;
    float pauseChanceTarget = 0;
    float crouchChance = 0;
    float fireMult = 0;
    float aimEase = 0;
    float sightRange = 0;
    bool jumpLatch = false;
    int laserDelay = 0;

private:
    static void applyStarBonus(UnitInfo& record);
    void doKey(int code);
    // The key may act: the player, alive when asked, and not held up by
    // the pause or a freeze.
    bool playerMayAct(bool needsLife) const;
    bool frozen() const;
    void runRespawnCountdown();
    int loveMatesNear() const;
    void countStuckTicks();
    void runLaserAutoFire();
    void followAutomaticAim();
    // The bot brain's share of the tick, in its order.
    void brainTick();
    void clearPausesWhereForbidden();
    void walkTowardNextWp();
    void guardHoldpoints();
    void guardOwnFlag();
    void maybeStartPause();
    void maybeStartCrouch();
    void countDownPause();
    void runCrouch();
    void runScanClock();
    void easeAim();
    void swapForMelee();
    void pullTrigger();
    void useReadyStreak();
    void obeyActionBoxes();
    // The brain's parts.
    void pauseOrCrouchAtPoint();
    void scanTargets();
    // The first active enemy turret in sight within range.
    void targetTurret(float range);
    bool clearSightTo(float heading, float distance) const;
    bool isOwnTeam(const Unit& other) const;
    // The bot's current gun's range in pixels; 0 without a gun.
    float gunReach() const;
    void stepToRandomLink();
    void headFor(const std::string& letter);
};
