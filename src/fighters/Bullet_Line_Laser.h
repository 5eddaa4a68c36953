/*
 * Holds the two point lists of a beam from Init, which fills them, to EnterFrame, which draws
 * them.
 */
#pragma once

#include <vector>

#include "fighters/Bullet.h"

// Hitscan beam in two jittered lines, redrawn until removal.
class Bullet_Line_Laser : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Laser> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    // Drawn first, at 0.02 of the alpha in shot parameter 2.
    std::vector<engine::Vec2> beam1;
    // Drawn second, at 0.01 of the alpha in shot parameter 5.
    std::vector<engine::Vec2> beam2;
};
