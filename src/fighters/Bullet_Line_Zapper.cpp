/*
 * Marches an instant beam, sizes its picture by the distance to the hit, and draws it as two
 * lines. Init settles thickness, alpha and the beam points once; EnterFrame only redraws them and
 * asks for removal.
 */
#include "fighters/Bullet_Line_Zapper.h"

#include "core/UT.h"
#include "fighters/BulletDraw.h"

namespace {

constexpr float kMissAlpha = 0.8f;
constexpr float kMissThickness = 1.7f;

} // namespace

std::unique_ptr<Bullet_Line_Zapper> Bullet_Line_Zapper::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Zapper>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Zapper::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    marchBeams(beam1, beam2);
    length = measureLength();
    // The range test keeps the division below from a zero divisor. With a range of 500, a hit at
    // 100 gives (0.8 + 0.1) * 5 = 4.5 and one at 500 gives 0.5.
    if (!hitType.empty() && rangePx > 0) {
        // Closer hits are thicker.
        thicknessFactor = ((rangePx - length) / rangePx + 0.1f) * 5;
    } else {
        alphaFactor = kMissAlpha;
        for (std::vector<engine::Vec2>* beam : {&beam1, &beam2}) {
            // Starts at 1 so the beam stays fixed to its origin; point 10 may move by up to 10 on
            // each axis, so the far end frays most.
            for (std::size_t j = 1; j < beam->size(); ++j) {
                const auto spread = static_cast<float>(j);
                (*beam)[j].x += UT::rand(-spread, spread);
                (*beam)[j].y += UT::rand(-spread, spread);
            }
        }
        thicknessFactor = kMissThickness;
    }
    doHitEffect(false, true);
    if (!marches()) return removeMe();
    newDrawer();
}

void Bullet_Line_Zapper::EnterFrame() {
    // Drawn in every tick until the removal pass takes it.
    if (!drawer) return;
    drawer->removeAllChildren();
    drawer->lineStyle(thicknessFactor * 3, shotParam(0), alphaFactor * 0.02f);
    drawBeam(beam1);
    drawer->lineStyle(thicknessFactor * 2, shotParam(1), alphaFactor * 0.01f);
    drawBeam(beam2);
    removeMe();
}
