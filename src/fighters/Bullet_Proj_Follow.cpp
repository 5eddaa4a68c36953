/*
 * Flies a rocket that re-aims itself every tick. steer turns the heading toward the enemies in
 * reach and rebuilds the velocity from it, and flyRocket then moves the rocket, using the same
 * travelled that Init handed to startRocket.
 */
#include "fighters/Bullet_Proj_Follow.h"

#include <cmath>

#include "battle/Game.h"
#include "core/UT.h"
#include "fighters/AI.h"

namespace {

// The rocket seeks a point this far above a fighter's feet.
constexpr float kSeekAbove = 40;
constexpr float kStep = 5;

} // namespace

std::unique_ptr<Bullet_Proj_Follow> Bullet_Proj_Follow::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Follow>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Follow::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    startRocket(preSteps, travelled);
}

void Bullet_Proj_Follow::EnterFrame() {
    if (removed) return;
    steer();
    flyRocket("gas_rocket", travelled);
}

// Every enemy within the seek radius turns the rocket, not only the nearest.
void Bullet_Proj_Follow::steer() {
    // Only bends the direction: the velocity is rebuilt at length kStep below. From (5, 0) a
    // parameter of 5 gives (5, 0.5), which ends near (4.98, 0.50) when no enemy is close.
    vy += shotParam(2) * 0.1f;
    heading = UT::getRotation(x, y, x + vx, y + vy);
    for (std::size_t i = 0; i < game->units.size(); ++i) {
        const Unit& fighter = *game->units[i];
        // Team 0 has no allies, so there only the shooter itself and the dead are passed over.
        if (&fighter == unit || fighter.isDead() || (unit->team != 0 && fighter.team == unit->team)) continue;
        const float fx = fighter.getPositionX();
        const float fy = fighter.getPositionY() - kSeekAbove;
        if (std::hypot(fx - x, fy - y) < shotParam(3))
            heading += static_cast<float>(UT::rotateDirection(heading, UT::getRotation(x, y, fx, fy))) * shotParam(4);
    }
    vx = UT::xMoveToRot(heading, kStep);
    vy = UT::yMoveToRot(heading, kStep);
}
