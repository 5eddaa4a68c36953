#pragma once

#include "fighters/Bullet.h"

// Homing rocket turned toward every enemy within its seek radius.
class Bullet_Proj_Follow : public Bullet {
public:
    static std::unique_ptr<Bullet_Proj_Follow> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    void steer();

    // Sums of the absolute steps.
    engine::Vec2 travelled;
};
