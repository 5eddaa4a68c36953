#pragma once

#include "engine/Types.h"

class Killstreak_Turret;
class Unit;

namespace engine {
class Node;
}

// What a fighter, the aimer or a bullet points at: a fighter, a turret or
// nothing. It holds neither; an ended turret stays readable while the
// battle keeps it, and holders clear or replace it themselves.
class CTarget {
public:
    enum Kind { empty = 0, fighter = 1, turretKind = 2 };

    void clear();
    void setTarget(Unit* target);
    void setTarget(Killstreak_Turret* target);

    bool have() const { return kind != empty; }
    // A held fighter is dead, or a held turret has ended.
    bool dead() const;
    engine::Node* getParent() const;
    engine::Vec2 getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    int kind = empty;
    Unit* unit = nullptr;
    Killstreak_Turret* turret = nullptr;
};
