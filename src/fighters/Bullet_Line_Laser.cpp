/*
 * Marches an instant beam in Init, applies its hit at once and leaves two point lists for drawing.
 * EnterFrame draws both lines from the gun's shot parameters, three to a line, and asks for
 * removal in the same tick.
 */
#include "fighters/Bullet_Line_Laser.h"

#include "fighters/BulletDraw.h"

std::unique_ptr<Bullet_Line_Laser> Bullet_Line_Laser::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Laser>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Laser::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    marchBeams(beam1, beam2);
    doHitEffect(false, true);
    length = measureLength();
    // Leaves before newDrawer; EnterFrame returns at once while there is no drawer.
    if (!marches()) return removeMe();
    newDrawer();
}

void Bullet_Line_Laser::EnterFrame() {
    // Drawn in every tick until the removal pass takes it.
    if (!drawer) return;
    drawer->removeAllChildren();
    drawer->lineStyle(shotParam(0), shotParam(1), shotParam(2) * 0.02f);
    drawBeam(beam1);
    drawer->lineStyle(shotParam(3), shotParam(4), shotParam(5) * 0.01f);
    drawBeam(beam2);
    removeMe();
}
