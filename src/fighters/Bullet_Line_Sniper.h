/*
 * Keeps the trail between ticks, so that EnterFrame can move its points a little further each
 * time.
 */
#pragma once

#include <vector>

#include "fighters/Bullet.h"

// Hitscan shot with one drifting trail that fades; pierces fighters.
class Bullet_Line_Sniper : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Sniper> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    // Multiplies the alpha of both styles; Init passes 1, the ticks the shrinking alphaFactor.
    void drawStyles(float alpha);

    std::vector<TlinePath> trail;
    float alphaFactor = 0.06f;
};
