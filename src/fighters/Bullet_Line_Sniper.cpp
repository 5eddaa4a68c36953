/*
 * Resolves an instant shot, stores one trail along it and draws that trail in two styles, one
 * after the other. After the full-strength picture from Init, each tick draws a faint one in which
 * the points have drifted vertically, until alphaFactor runs out.
 */
#include "fighters/Bullet_Line_Sniper.h"

#include "content/Stats_Guns.h"
#include "fighters/BulletDraw.h"

namespace {

constexpr float kFade = 0.0018f;

} // namespace

std::unique_ptr<Bullet_Line_Sniper> Bullet_Line_Sniper::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Sniper>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Sniper::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    if (!resolveLine(false)) return;
    trail = buildTrail(shotParam(0) != 0);
    drawStyles(1);
}

void Bullet_Line_Sniper::drawStyles(float alpha) {
    // Parameter 0 is the drift flag; the two styles start at 1 and 4.
    for (int first : {1, 4}) {
        drawer->lineStyle(shotParam(first), shotParam(first + 1), shotParam(first + 2) * alpha);
        drawTrail(trail);
    }
}

void Bullet_Line_Sniper::EnterFrame() {
    if (removed) return;
    newDrawer();
    // The first tick draws at 0.0582 and the 34th ends the shot.
    alphaFactor -= kFade;
    for (TlinePath& point : trail) point.y += point.drift;
    drawStyles(alphaFactor);
    if (alphaFactor > 0) return;
    removeMe();
    drawer->removeFromParent();
}
