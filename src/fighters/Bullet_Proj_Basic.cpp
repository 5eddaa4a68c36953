/*
 * Flies a rocket-like shot by handing the base class's rocket routines a running distance and a
 * trail effect. Init starts the flight, and each tick picks the trail from shot parameter 0,
 * changes vy and flies on.
 */
#include "fighters/Bullet_Proj_Basic.h"

namespace {

// Trail effects by the first shot parameter; others leave "gas_rocket".
struct Trail {
    int code;
    const char* name;
};
constexpr Trail kTrails[] = {{10006, "bulletsparkIce"}, {10008, "knifeSpin"}};

const char* trailOf(float code) {
    for (const Trail& trail : kTrails)
        if (static_cast<float>(trail.code) == code) return trail.name;
    return "gas_rocket";
}

} // namespace

std::unique_ptr<Bullet_Proj_Basic> Bullet_Proj_Basic::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Basic>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Basic::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    startRocket(preSteps, travelled);
}

void Bullet_Proj_Basic::EnterFrame() {
    if (removed) return;
    const char* trail = trailOf(shotParam(0));
    // A parameter of 5 adds 0.5 to vy every tick; the sign is the reverse of the grenades', which
    // subtract.
    vy += shotParam(2) * 0.1f;
    flyRocket(trail, travelled);
}
