/*
 * Resolves an instant shot and shows it as three bolts that drift and fade. Init builds a trail
 * for each bolt from the class's own params, not the gun's, and EnterFrame moves the stored points
 * and redraws until alphaFactor is used up.
 */
#include "fighters/Bullet_Line_Electric.h"

#include "fighters/BulletDraw.h"

namespace {

constexpr float kFade = 0.0018f;

} // namespace

std::unique_ptr<Bullet_Line_Electric> Bullet_Line_Electric::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Electric>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Electric::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    if (!resolveLine(false)) return;
    for (std::vector<TlinePath>& bolt : bolts) bolt = buildTrail(params[0] != 0);
    drawBolts(alphaFactor);
}

void Bullet_Line_Electric::drawBolts(float alpha) {
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        // Skips the drift flag at 0: the bolts read their styles from 1, 4 and 7.
        const std::size_t style = 1 + 3 * i;
        drawer->lineStyle(params[style], params[style + 1], params[style + 2] * alpha);
        drawTrail(bolts[i]);
    }
}

void Bullet_Line_Electric::EnterFrame() {
    if (removed) return;
    drawer->removeAllChildren();
    // 0.06 falls by 0.0018 a tick, so the bolts last 34 ticks.
    alphaFactor -= kFade;
    for (std::vector<TlinePath>& bolt : bolts) {
        for (TlinePath& point : bolt) {
            // The same drift goes to both axes, so a point slides along a diagonal.
            point.x += point.drift;
            point.y += point.drift;
        }
    }
    drawBolts(alphaFactor);
    if (alphaFactor <= 0) removeMe();
}
