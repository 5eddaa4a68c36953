/*
 * Carries out a blow entirely inside Init: march finds what is in reach, doHitEffect applies it,
 * and removeMe ends the bullet, so that no later tick has work to do.
 */
#include "fighters/Bullet_Melee_Basic.h"

std::unique_ptr<Bullet_Melee_Basic> Bullet_Melee_Basic::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Melee_Basic>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Melee_Basic::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    march();
    doHitEffect(false, true);
    removeMe();
}

void Bullet_Melee_Basic::EnterFrame() {}
