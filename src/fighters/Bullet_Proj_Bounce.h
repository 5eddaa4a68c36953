/*
 * Keeps only the tick count itself; the velocity and the bounce count live in the base bullet and
 * its extra record.
 */
#pragma once

#include "fighters/Bullet.h"

// Grenade that bounces off walls and goes off at its fuse.
class Bullet_Proj_Bounce : public Bullet {
public:
    static std::unique_ptr<Bullet_Proj_Bounce> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    void bounceOffWalls();

    // Compared with shot parameter 3 times 30: a fuse of 2 goes off on tick 60.
    int ticks = 0;
};
