/*
 * Fires an instant shot along a line and then shows it as an S-shaped tracer. Init lets the base
 * class find the end point, derives the curve's points from start and end, and draws it once; each
 * later tick bends, dims and redraws it until alphaFactor runs out.
 */
#include "fighters/Bullet_Line_Bend.h"

#include "content/Stats_Guns.h"
#include "core/UT.h"
#include "fighters/BulletDraw.h"

namespace {

constexpr float kFade = 0.008f;
constexpr float kEase = 0.1f;
constexpr float kBendReach = 90;

engine::Vec2 midpoint(engine::Vec2 a, engine::Vec2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

} // namespace

std::unique_ptr<Bullet_Line_Bend> Bullet_Line_Bend::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Bend>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Bend::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    if (!resolveLine(false)) return;
    const engine::Vec2 start{startX, startY};
    const engine::Vec2 end{x, y};
    mid = midpoint(start, end);
    control1 = midpoint(start, mid);
    control2 = midpoint(mid, end);
    // Opposite offsets keep the controls mirrored about mid, so the two halves join without a
    // kink. From (0, 0) to (400, 0), a bend of (20, 60) gives targets (120, 60) and (280, -60).
    const engine::Vec2 bend{UT::rand(-kBendReach, kBendReach), UT::rand(-kBendReach, kBendReach)};
    target1 = {control1.x + bend.x, control1.y + bend.y};
    target2 = {control2.x - bend.x, control2.y - bend.y};
    // The controls still lie on the line here, so the first picture is straight.
    drawCurve(1, 1);
    drawCurve(4, 1);
}

void Bullet_Line_Bend::drawCurve(int first, float alpha) {
    drawer->lineStyle(shotParam(first), shotParam(first + 1), shotParam(first + 2) * alpha);
    drawer->moveTo(startX, startY);
    drawer->curveTo(control1.x, control1.y, mid.x, mid.y);
    drawer->curveTo(control2.x, control2.y, x, y);
}

void Bullet_Line_Bend::EnterFrame() {
    if (removed) return;
    drawer->removeAllChildren();
    // From 0.08 in steps of 0.008 the tracer lasts about ten ticks.
    alphaFactor -= kFade;
    control1 = {control1.x + (target1.x - control1.x) * kEase, control1.y + (target1.y - control1.y) * kEase};
    control2 = {control2.x + (target2.x - control2.x) * kEase, control2.y + (target2.y - control2.y) * kEase};
    drawCurve(1, alphaFactor);
    drawCurve(4, alphaFactor);
    if (alphaFactor <= 0) removeMe();
}
