#include "fighters/Bullet_Proj_Bounce.h"

namespace {

constexpr float kSnowTrailCode = 10007;

} // namespace

std::unique_ptr<Bullet_Proj_Bounce> Bullet_Proj_Bounce::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Bounce>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Bounce::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    extra->bounces = 0;
    doHitEffect(false, true);
    ticks = 0;
    vx /= 2;
    vy /= 2;
}

void Bullet_Proj_Bounce::EnterFrame() {
    if (removed) return;
    ++ticks;
    vy -= shotParam(2) * 0.1f;
    flySubSteps(shotParam(0) == kSnowTrailCode ? "snowFall" : "grenade", {}, [this] { bounceOffWalls(); });
    doHitEffect(false, true);
    // Compared as written: a fuse whose product is not whole never goes off.
    if (static_cast<float>(ticks) == shotParam(3) * 30) doHitEffect(true, true);
    if (outsideMap(false)) removeMe();
}

// Inside a wall: a floor or ceiling probe turns the fall, a side probe the
// flight, each probe on its own.
void Bullet_Proj_Bounce::bounceOffWalls() {
    if (!hitTestWall(0, 0)) return;
    for (float dy : {15.0f, -15.0f}) {
        if (!hitTestWall(0, dy)) continue;
        ++extra->bounces;
        y -= vy * 4;
        vy = -0.5f * vy;
        vx *= 0.8f;
    }
    for (float dx : {10.0f, -10.0f}) {
        if (!hitTestWall(dx, -10)) continue;
        ++extra->bounces;
        x -= vx * 2;
        vx = -0.6f * vx;
        vy *= 0.7f;
    }
}
