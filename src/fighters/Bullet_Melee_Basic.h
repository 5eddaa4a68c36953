/*
 * Gives a melee blow the same Create, Init and EnterFrame shape as the other bullets, with no
 * state of its own to keep.
 */
#pragma once

#include "fighters/Bullet.h"

// Short hitscan blow; nothing drawn.
class Bullet_Melee_Basic : public Bullet {
public:
    static std::unique_ptr<Bullet_Melee_Basic> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;
};
