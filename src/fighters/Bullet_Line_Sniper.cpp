#include "fighters/Bullet_Line_Sniper.h"

std::unique_ptr<Bullet_Line_Sniper> Bullet_Line_Sniper::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Sniper>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Sniper::Init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> extra) {
    init(game, owner, heading, x, y, preSteps, gun, true, std::move(extra));
}

void Bullet_Line_Sniper::EnterFrame() {}
