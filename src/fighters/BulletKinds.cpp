/*
 * Turns a bullet kind number into a finished shot. A table holds one maker function per kind, and
 * the factory checks the number, picks the entry and passes its arguments on, ownership of the
 * extra record included. The order of the table is therefore the meaning of the numbers: moving an
 * entry changes which class a gun fires.
 */
#include <array>

#include "fighters/Bullet.h"
#include "fighters/Bullet_Line_Basic.h"
#include "fighters/Bullet_Line_Bend.h"
#include "fighters/Bullet_Line_Electric.h"
#include "fighters/Bullet_Line_Laser.h"
#include "fighters/Bullet_Line_Sniper.h"
#include "fighters/Bullet_Line_Zapper.h"
#include "fighters/Bullet_Melee_Basic.h"
#include "fighters/Bullet_Proj_Basic.h"
#include "fighters/Bullet_Proj_Bounce.h"
#include "fighters/Bullet_Proj_Follow.h"
#include "fighters/Bullet_Proj_Frames.h"
#include "fighters/Bullet_Proj_Stick.h"
#include "fighters/Bullet_Splash.h"

namespace {

using Maker = std::unique_ptr<Bullet> (*)(Game*, Unit*, float, float, float, int, const Stats_Guns*,
                                          std::unique_ptr<TBulletExtra>);

// Gives each class's factory the one signature the table needs; the pointer to the concrete shot
// converts to a base pointer on return.
template <class Kind>
std::unique_ptr<Bullet> makeOf(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                               const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return Kind::Create(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

// The shot class of each bulletKind, from 1.
constexpr std::array<Maker, 13> kKinds{
    makeOf<Bullet_Line_Basic>,  makeOf<Bullet_Line_Bend>,   makeOf<Bullet_Line_Electric>, makeOf<Bullet_Line_Laser>,
    makeOf<Bullet_Line_Sniper>, makeOf<Bullet_Line_Zapper>, makeOf<Bullet_Melee_Basic>,   makeOf<Bullet_Proj_Basic>,
    makeOf<Bullet_Proj_Bounce>, makeOf<Bullet_Proj_Follow>, makeOf<Bullet_Proj_Frames>,   makeOf<Bullet_Proj_Stick>,
    makeOf<Bullet_Splash>,
};

} // namespace

std::unique_ptr<Bullet> Bullet::create(int kind, Game* game, Unit* owner, float heading, float x, float y,
                                       int preSteps, const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    // Kind 1 reads entry 0 and kind 13 reads entry 12; 0 or 14 stops here, and the extra record
    // passed in is destroyed with the call.
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return nullptr;
    return kKinds[static_cast<std::size_t>(kind - 1)](game, owner, heading, x, y, preSteps, gun, std::move(extra));
}
