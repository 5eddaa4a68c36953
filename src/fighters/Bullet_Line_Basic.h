/*
 * Declares a line shot whose whole life runs inside its set-up call, leaving the tick nothing to
 * do.
 */
#pragma once

#include <vector>

#include "fighters/Bullet.h"

// Hitscan shot with a solid or dashed tracer; ends at once.
class Bullet_Line_Basic : public Bullet {
public:
    static std::unique_ptr<Bullet_Line_Basic> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

private:
    void drawStyle(int first);

    // Dash ends in order along the line, filled once and read by both drawing passes.
    std::vector<engine::Vec2> points;
    bool penUp = true;
};
