/*
 * A shot that is over within its set-up: it marches, applies its hit, picks the tracer points,
 * draws them in two styles and marks itself removed. Both styles run over the same points, so
 * their dashes line up.
 */
#include "fighters/Bullet_Line_Basic.h"

#include "content/Stats_Guns.h"
#include "core/UT.h"
#include "fighters/BulletDraw.h"

std::unique_ptr<Bullet_Line_Basic> Bullet_Line_Basic::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Basic>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Basic::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    if (!resolveLine(true)) return;
    // Zero means a solid line: the single start point puts the pen down and the closing segment
    // runs to the end.
    if (shotParam(0) == 0) {
        points.emplace_back(startX, startY);
    } else {
        // Random gaps make the dashes; a shot shorter than the first random offset gets no points
        // and shows no tracer.
        for (auto d = static_cast<float>(UT::irand(0, 100)); d < length; d += static_cast<float>(UT::irand(50, 250)))
            points.push_back(alongLine(d));
    }
    drawStyle(1);
    drawStyle(4);
    removeMe();
}

// Dashes: the pen lifts and lands at every other point.
void Bullet_Line_Basic::drawStyle(int first) {
    drawer->lineStyle(shotParam(first), shotParam(first + 1), shotParam(first + 2));
    penUp = true;
    for (const engine::Vec2& point : points) {
        if (penUp)
            drawer->moveTo(point.x, point.y);
        else
            drawer->lineTo(point.x, point.y);
        penUp = !penUp;
    }
    // An odd number of points leaves a dash open, which is closed at the shot's end.
    if (!penUp) drawer->lineTo(x, y);
}

void Bullet_Line_Basic::EnterFrame() {}
