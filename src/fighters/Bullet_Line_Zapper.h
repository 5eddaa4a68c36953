/*
 * Carries the beam and its two drawing factors from Init to EnterFrame.
 */
#pragma once

#include <vector>

#include "fighters/Bullet.h"

// Hitscan beam whose thickness grows the closer it hit.
class Bullet_Line_Zapper : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Zapper> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    std::vector<engine::Vec2> beam1;
    std::vector<engine::Vec2> beam2;
    // Multiplied by 3 for beam1 and by 2 for beam2 to get the line widths.
    float thicknessFactor = 0;
    // Stays 1 on a hit and becomes 0.8 on a miss.
    float alphaFactor = 1;
};
