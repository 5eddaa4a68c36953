#pragma once

#include <memory>
#include <string>

#include "battle/Score.h"
#include "engine/Node.h"
#include "fighters/Guns.h"
#include "fighters/Movement.h"
#include "fighters/Status.h"
#include "fighters/UnitMC.h"

class Game;
class UnitInfo;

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
    float cameraOffsetX = 0;
    float cameraOffsetY = 0;
    // Camera shake amounts the fighter's tick turns into jolts.
    float shakeX = 0;
    float shakeY = 0;

    Game* game = nullptr;
    UnitInfo* info = nullptr;
    std::unique_ptr<Status> status;
    std::unique_ptr<Guns> guns;
    std::unique_ptr<Movement> movement;
    std::unique_ptr<Score> score;
    UnitMC* view = nullptr;

    void changeTeam(int newTeam) { team = newTeam; }
    // Makes the fighter the juggernaut of mode "one".
    void setJug();
    // Stops the arm animations; the battle pauses.
    void stopFrames();
    // Shows the streak points on the HUD.
    void setKillstreakNum(int points);

protected:
    bool initUnit(Game* battle, UnitInfo* record);
};
