#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/Score.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "fighters/CTarget.h"
#include "fighters/Guns.h"
#include "fighters/Movement.h"
#include "fighters/Status.h"
#include "fighters/UnitMC.h"

namespace engine {
class Label;
class ProgressTimer;
}

class Game;
class NodeCtfFlag;
class NodeSpawn;
class NodeWaypoint;
class PhysActor;
class Stats_Guns;
class Stats_Perks;
class GunInfo;
class UnitInfo;
struct TBulletExtra;
struct TMap;

// A fighter of the battle; its position is the node's, y up.
class Unit : public engine::Node {
public:
    // 0 free-for-all, 1 the player's side, 2 the other side.
    int team = 0;
    // What the match rules compare with the score limit.
    int matchScore = 0;
    // The fighter the player steers.
    bool playerControlled = false;
    bool cameraFlag = false;
    // Held virtual keys: jump/up 1, down 2, left 4, right 8.
    int keyMask = 0;
    static constexpr int keyUp = 1;
    static constexpr int keyDown = 2;
    static constexpr int keyLeft = 4;
    static constexpr int keyRight = 8;
    // The aim point on the map.
    float aimX = 0;
    float aimY = 0;
    // The body animation the movement asked for this tick.
    std::string animLabel;
    // False while the spawn animation plays.
    bool spawnReady = false;
    bool facingLeft = false;
    // Where the map must stand to show this fighter; kept by its own tick.
    float camX = 0;
    float camY = 0;
    // Camera shake strengths the fighter's tick turns into jolts and fades.
    float shakeX = 0;
    float shakeY = 0;
    // This tick's jolt.
    float shakeOffX = 0;
    float shakeOffY = 0;
    // The camera's look-ahead while aiming by hand with a far-seeing gun.
    int lookX = 0;
    int lookY = 0;

    // The player's fire press is held.
    bool triggerHeld = false;
    // The ragdoll while dead; may stay null when no corpse slot was free.
    PhysActor* corpse = nullptr;
    std::unique_ptr<CTarget> botTarget;
    std::unique_ptr<CTarget> aimTarget;
    NodeCtfFlag* carriedFlag = nullptr;
    // Degrees: the shot heading, the arm's angle to the body and its lift
    // while reloading.
    float aimHeading = 0;
    float armAngle = 0;
    float armRaise = 0;
    // 1 at or above the top level, else 0.
    int difficulty = 0;
    const Stats_Perks* streakRow = nullptr;
    bool isJug = false;
    float classScale = 1;
    float bodyScale = 1;
    // The laser sight's start, the muzzle.
    float laserX = 0;
    float laserY = 0;
    bool firstSpawn = true;
    int respawnTimer = 0;
    // Ticks left of the running killstreak; 0 when none runs.
    int streakTimer = 0;
    // How far bots notice this fighter, in percent.
    int visibility = 100;
    bool onEnemyPoint = false;
    std::string name;
    bool shotInFlight = false;
    int tick = 0;
    int glowTimer = 0;
    // Health and armour over the fighter; null until it enters the stage.
    engine::ProgressTimer* hpBar = nullptr;
    engine::ProgressTimer* armorBar = nullptr;
    engine::Label* nameLabel = nullptr;
    // This fighter's copies of its mission record's start values: a record
    // may be shared by several fighters.
    bool hiddenAtStart = false;
    bool noSpawnEffect = false;
    // Out of an elimination match until the next spawn.
    bool eliminated = false;

    Game* game = nullptr;
    UnitInfo* info = nullptr;
    std::unique_ptr<Status> status;
    std::unique_ptr<Guns> guns;
    std::unique_ptr<Movement> movement;
    std::unique_ptr<Score> score;
    UnitMC* view = nullptr;

    ~Unit() override;

    // Game hooks the controller overrides.
    virtual void setAiSpawnNode(NodeSpawn* spawnNode);
    virtual void spawn(int x, int y, const std::string& waypointId, bool withEffect);
    virtual void getNextWaypoint(NodeWaypoint* waypoint, bool force);

    void onEnter() override;

    // Places and revives the fighter.
    void unitSpawn(int x, int y, const std::string& waypointId, bool withEffect);
    NodeSpawn* getSpawnNode();
    // The fighter's share of a battle tick.
    void UnitEnterFrame();
    // The ground colour under the feet; before the movement's tick.
    void specialPlace();
    // The camera; right after the movement's tick.
    void EnterArenaFactor();
    // Turns the view's arm and head hold slots toward angle a (degrees).
    void rotationArm(float a, bool faceLeft);
    // The hold slots' tilt in radians for arm angle a (degrees).
    static float armTilt(float a, bool faceLeft);

    // Dead, with or without a corpse.
    bool isDead() const { return dead_; }
    void die(Unit* killer, const Stats_Guns* gun, TBulletExtra* shot);
    void startKillstreak();
    void endKillstreak();
    // The fighter's own killstreak for an empty name; a named one lasts
    // the whole match. The flag is not read.
    void useKillstreak(const std::string& streakName, bool flag);
    // A killstreak's length with the length skills; a named use lasts the
    // whole match.
    int setTimer(float ticks, const std::string& name) const;
    // The key of the killstreak row a mission record names by its number,
    // counted from 1; "none" for a number out of the list.
    static std::string spawnKillstreakKey(float number);
    // Gives the fighter its two guns; an empty name is the hero's own gun.
    void setGuns(const std::string& primary, const std::string& secondary, int rarity, bool swap);
    void setGunGameWeapon(bool initial);
    void displayExp(int exp);
    bool canShootOther(const Unit* other) const;

    void changeTeam(int newTeam) {
        team = newTeam;
        setBarColour();
    }
    void setBarColour() {}
    // The stealth level's transparency; the view does not show it.
    void setAlpha(float) {}
    void setMCAlpha(float) {}
    // Makes the fighter the juggernaut of mode "one".
    void setJug();
    // Stops the arm animations; the battle pauses.
    void stopFrames();
    // Shows the streak points on the HUD.
    void setKillstreakNum(int points);
    // The HUD's melee button shows while the player holds a blade.
    void showMeleeButton();

protected:
    bool initUnit(Game* battle, UnitInfo* record);

private:
    void placeFirstTime();
    // The name over the head and the health and armour bars.
    void addHeadDisplay();
    void killOutOfMap();
    // The kill of the map's hazards and the out-of-map kill.
    void killByEnvironment();
    void runTutorialTriggers();
    // Pickups, hold points and flags the fighter stands on.
    void touchObjectives();
    // The paper trail of a flag carrier.
    void leaveFlagTrail();
    // Shuts the story map's door: the camera may no longer pass it.
    void closeTutorialDoor();
    // Replaces the battle's open talk panel, if any, by this one.
    void openTutorialTalk(const std::string& speaker, const std::string& textKey);
    void faceAndAim();
    void aimByHand();
    void aimAutomatically();
    void setSpawnTimer();
    void killedBy(Unit& killer, TBulletExtra* shot);
    // The killstreak the mission record gives at every spawn.
    void useSpawnKillstreak();
    void drawNewJuggernaut();

    bool dead_ = false;
    // Guns made for this fighter; the hero's own guns stay the record's.
    std::unique_ptr<GunInfo> ownPrimary_;
    std::unique_ptr<GunInfo> ownSecondary_;
    // The map row's right margin before the tutorial moved it; put back
    // when the fighter leaves with the battle.
    struct SavedMargin {
        TMap* map = nullptr;
        int marginRight = 0;
    };
    std::optional<SavedMargin> savedMargin_;
};

// The pixel's red, green and blue bytes are r, g and b; alpha is ignored.
bool checkColor(engine::Color4B c, int r, int g, int b);
