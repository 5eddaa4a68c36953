/*
 * Forwards questions about a target to the fighter or the turret it points at, chosen by kind.
 * Each setter clears the other pointer, so at most one is set.
 */
#include "fighters/CTarget.h"

#include "fighters/Killstreak_Turret.h"
#include "fighters/Unit.h"

void CTarget::clear() {
    kind = empty;
    unit = nullptr;
    turret = nullptr;
}

void CTarget::setTarget(Unit* target) {
    kind = fighter;
    unit = target;
    turret = nullptr;
}

void CTarget::setTarget(Killstreak_Turret* target) {
    kind = turretKind;
    unit = nullptr;
    turret = target;
}

bool CTarget::dead() const {
    if (kind == fighter) return unit->isDead();
    if (kind == turretKind) return turret->hasEnded();
    return false;
}

engine::Node* CTarget::getParent() const {
    if (kind == fighter) return unit->getParent();
    if (kind == turretKind) return turret->getParent();
    return nullptr;
}

engine::Vec2 CTarget::getPosition() const {
    if (kind == fighter) return unit->getPosition();
    if (kind == turretKind) return turret->getPosition();
    // The origin can also be a real position, so callers need have() to tell the two apart.
    return {0, 0};
}
