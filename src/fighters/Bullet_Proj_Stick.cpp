#include "fighters/Bullet_Proj_Stick.h"

std::unique_ptr<Bullet_Proj_Stick> Bullet_Proj_Stick::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Stick>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Stick::Init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> extra) {
    init(game, owner, heading, x, y, preSteps, gun, true, std::move(extra));
}

void Bullet_Proj_Stick::EnterFrame() {}
