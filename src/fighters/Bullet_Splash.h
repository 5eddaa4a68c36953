/*
 * Gives an explosion the common bullet interface, so it can be created and listed like a shot that
 * flies.
 */
#pragma once

#include "fighters/Bullet.h"

// Explosion at the muzzle point; no flight.
class Bullet_Splash : public Bullet {
public:
    static std::unique_ptr<Bullet_Splash> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;
};
