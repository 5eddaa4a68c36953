#pragma once

#include <array>
#include <vector>

#include "fighters/Bullet.h"

// Hitscan shot with three drifting bolts that fade; pierces fighters.
class Bullet_Line_Electric : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Electric> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

    // Drift flag, then three styles of (thickness, colour code, alpha).
    static constexpr std::array<float, 10> params{1.0f, 3.5f, 52479, 0.4f, 2.5f, 39423, 0.5f, 1.5f, 13434879, 0.4f};

private:
    void drawBolts(float alpha);

    std::array<std::vector<TlinePath>, 3> bolts;
    float alphaFactor = 0.06f;
};
