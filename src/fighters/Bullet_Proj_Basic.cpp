#include "fighters/Bullet_Proj_Basic.h"

std::unique_ptr<Bullet_Proj_Basic> Bullet_Proj_Basic::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Basic>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Basic::Init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> extra) {
    init(game, owner, heading, x, y, preSteps, gun, true, std::move(extra));
}

void Bullet_Proj_Basic::EnterFrame() {}
