/*
 * Flight of the projectile shots, tick by tick. Each tick is split into sub-steps that move the
 * shot, leave trail effects and test for a hit; rockets add a travel count that ends them at their
 * range.
 */
#include <cmath>

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "core/SD.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "fighters/Bullet.h"

bool Bullet::flySubSteps(const std::string& trail, const std::function<void()>& afterMoves,
                         const std::function<void()>& onMiss) {
    for (int i = 0; static_cast<float>(i) < shotParam(1); ++i) {
        game->createEffect(x, y, trail, "idle", false);
        x += vx;
        y += vy;
        // The midpoint trail effect is skipped when the graphics setting is 0; movement is the
        // same either way.
        if (SD::graphPart != 0) game->createEffect(x, y, trail, "idle", false);
        x += vx;
        y += vy;
        if (afterMoves) afterMoves();
        if (hitTestAll(0, 0, false)) return true;
        if (onMiss) onMiss();
    }
    return false;
}

bool Bullet::outsideMap(bool outer) const {
    const TMap* map = MatchSettings::useMap;
    // Without a map no position counts as outside; with one, the borders themselves still count as
    // inside.
    if (!map) return false;
    const auto width = static_cast<float>(outer ? map->mapWidth : map->playWidth);
    const auto height = static_cast<float>(outer ? map->mapHeight : map->playHeight);
    return x < 0 || x > width || y < 0 || y > height;
}

void Bullet::startRocket(int preSteps, engine::Vec2& travelled) {
    doHitEffect(false, true);
    vx /= 2;
    vy /= 2;
    // Uses the halved speed: vx 10 becomes 5, and 3 pre-steps count as 15 px.
    travelled = {static_cast<float>(preSteps) * std::fabs(vx), static_cast<float>(preSteps) * std::fabs(vy)};
}

void Bullet::flyRocket(const std::string& trail, engine::Vec2& travelled) {
    flySubSteps(trail, [&] {
        // Two moves per sub-step: a speed of (3, -4) adds 6 and 8, which is 10 px of range.
        // Absolute values keep a turning rocket from winning range back.
        travelled.x += 2 * std::fabs(vx);
        travelled.y += 2 * std::fabs(vy);
    });
    doHitEffect(false, true);
    if (std::hypot(travelled.x, travelled.y) >= rangePx) removeMe();
    if (outsideMap(false)) removeMe();
}

float Bullet::shotParam(int index) const { return gun->shotParams[static_cast<std::size_t>(index)]; }
