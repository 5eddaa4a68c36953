#pragma once

#include "engine/Node.h"
#include "engine/Types.h"

class AI;
class Game;
class Unit;

// The aim assist: in automatic aiming it picks the player's target each
// tick and writes the aim point (window coordinates) into the battle's aim
// target; in manual aiming it hands the fire stick's offset to the fighter.
class Aimer : public engine::Node {
public:
    enum State { lockedOnHit = 0, tracking = 2, panelAim = 3 };
    static constexpr int manualMode = 1;
    // Farther enemies are out of reach of the search and of the lock.
    static constexpr float reach = 550;
    // A manual offset is read from three digits.
    static constexpr float offsetLimit = 999;

    static Aimer* Create(Game* game);
    using engine::Node::init;
    bool init(Game* battle);
    void onEnter() override;

    void EnterFrame();
    void focusEnemy();
    void panelControl();
    void setMove2Target(int x, int y);

    int state = panelAim;
    // 1 manual shoot mode, any other value automatic.
    int mode = 0;
    // The panel aim has chosen its side; the player's walk keys then turn it.
    bool directionHint = false;
    bool directionRight = true;

private:
    void aimByOffset(AI& fighter) const;
    void searchTarget(AI& fighter);
    bool takeNearestFlatEnemy(AI& fighter) const;
    bool takeLastVisibleTurret(AI& fighter) const;
    bool skippedEnemy(const AI& fighter, const Unit& other) const;
    bool livingEnemyInReach(const AI& fighter) const;
    bool wallBetween(const AI& fighter, float heading, float distance) const;
    bool playsGuide(int maxStep) const;

    Game* game_ = nullptr;
};
