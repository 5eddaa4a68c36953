#pragma once

#include "fighters/Bullet.h"

// Rocket or thrown knife: flies in sub-steps until a hit, its range or the map's edge.
class Bullet_Proj_Basic : public Bullet {
public:
    static std::unique_ptr<Bullet_Proj_Basic> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    // Sums of the absolute steps.
    engine::Vec2 travelled;
};
