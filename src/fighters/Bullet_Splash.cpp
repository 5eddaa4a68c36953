/*
 * Sets off an explosion entirely inside Init: it plays the gun's hit effect, if one is named, runs
 * checkSplash and marks the bullet for removal.
 */
#include "fighters/Bullet_Splash.h"

#include "battle/Game.h"
#include "content/Stats_Guns.h"

std::unique_ptr<Bullet_Splash> Bullet_Splash::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Splash>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Splash::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    // Names the shooter as the unit hit, which has to be done before checkSplash runs.
    if (shotParam(0) == 0) hit.unit = owner;
    if (!gun->hitEffect.empty()) game->createEffect(x, y, gun->hitEffect, "idle", false);
    checkSplash();
    removeMe();
}

void Bullet_Splash::EnterFrame() {}
