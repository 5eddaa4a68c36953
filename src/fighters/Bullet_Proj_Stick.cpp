/*
 * Throws a grenade that flies until something is hit, then rides on it while its fuse runs. grab
 * records the target and the offset to it, follow copies the target's movement each tick, and
 * anchor freezes the grenade when the target goes away. hitType and anchored together tell whether
 * it is still flying.
 */
#include "fighters/Bullet_Proj_Stick.h"

#include "battle/Game.h"
#include "fighters/Unit.h"

std::unique_ptr<Bullet_Proj_Stick> Bullet_Proj_Stick::Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
    return make<Bullet_Proj_Stick>(game, owner, heading, x, y, preSteps, gun, std::move(extra));
}

void Bullet_Proj_Stick::Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record) {
    init(game, owner, heading, fromX, fromY, preSteps, gun, true, std::move(record));
    ticks = 0;
    offsetX = 0;
    offsetY = 0;
    if (!hitType.empty()) grab();
}

void Bullet_Proj_Stick::EnterFrame() {
    if (removed) return;
    if (!holding()) {
        vy -= shotParam(2) * 0.1f;
        if (flySubSteps("grenade")) grab();
    } else {
        // Counts only while stuck, so a fuse of 2 goes off 60 ticks after the grenade sticks, not
        // after the throw.
        ++ticks;
        follow();
        game->createEffect(x, y, "grenade", "idle", false);
        if (static_cast<float>(ticks) == shotParam(3) * 30) doHitEffect(anchored, true);
    }
    if (outsideMap(false)) removeMe();
}

// Sticks to what the hit test found; on a wall or a turret it stays put.
void Bullet_Proj_Stick::grab() {
    if (hitType == "unit") {
        // The fraction is cut off: 103.7 against a fighter at 90.2 leaves 13, so the grenade
        // shifts by less than one unit.
        offsetX = static_cast<int>(x - hit.unit->getPositionX());
        offsetY = static_cast<int>(y - hit.unit->getPositionY());
    } else if (hitType == "corpse") {
        heldCorpse = hit.corpse;
        offsetX = static_cast<int>(x - hit.corpse->x);
        offsetY = static_cast<int>(y - hit.corpse->y);
        extra->stuckCorpse = true;
    } else if (hitType == "killstreak") {
        heldTurret = hit.turret;
    }
}

void Bullet_Proj_Stick::follow() {
    if (hitType == "unit" && hit.unit->isDead()) {
        if (!hit.unit->corpse) return anchor();
        // The offset taken from the fighter is kept and now applies to the corpse.
        heldCorpse = hit.unit->corpse;
        hit = {.corpse = heldCorpse};
        hitType = "corpse";
        extra->stuckCorpse = true;
    }
    if (hitType == "killstreak" && heldTurret->hasEnded()) return anchor();
    if (hitType == "unit") {
        x = hit.unit->getPositionX() + static_cast<float>(offsetX);
        y = hit.unit->getPositionY() + static_cast<float>(offsetY);
    } else if (hitType == "corpse") {
        x = heldCorpse->x + static_cast<float>(offsetX);
        y = heldCorpse->y + static_cast<float>(offsetY);
    }
}

void Bullet_Proj_Stick::corpseFreed(const PhysActor& corpse) {
    // Drops the raw pointer before follow could read a freed corpse.
    if (heldCorpse == &corpse) anchor();
}

void Bullet_Proj_Stick::anchor() {
    // Keeps holding true once hitType is cleared; otherwise the grenade would fly on.
    anchored = true;
    heldCorpse = nullptr;
    hitType.clear();
    hit = {};
}
