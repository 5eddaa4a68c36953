#include "fighters/Bullet_Line_Zapper.h"

std::unique_ptr<Bullet_Line_Zapper> Bullet_Line_Zapper::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Line_Zapper>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Line_Zapper::Init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> extra) {
    init(game, owner, heading, x, y, preSteps, gun, true, std::move(extra));
}

void Bullet_Line_Zapper::EnterFrame() {}
