#pragma once

#include "fighters/Bullet.h"

// Hitscan shot with a curved tracer that eases and fades; pierces fighters.
class Bullet_Line_Bend : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Bend> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> extra);
    void EnterFrame() override;
};
