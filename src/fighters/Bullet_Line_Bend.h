/*
 * Keeps a shot's curve between ticks: Init sets the points, EnterFrame moves the controls toward
 * their targets and redraws.
 */
#pragma once

#include "fighters/Bullet.h"

// Hitscan shot with a curved tracer that eases and fades; pierces fighters.
class Bullet_Line_Bend : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Bend> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    // first is the index of the style's thickness parameter; colour and alpha follow it.
    void drawCurve(int first, float alpha);

    float alphaFactor = 0.08f;
    // Fixed after Init; the two halves of the curve meet here.
    engine::Vec2 mid;
    engine::Vec2 control1;
    engine::Vec2 control2;
    engine::Vec2 target1;
    engine::Vec2 target2;
};
