#include "fighters/Killstreak.h"

bool Killstreak::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game = battle;
    return true;
}

// The owner's running streak is not built yet.
void Killstreak::end(bool stopOwnerStreak) {
    static_cast<void>(stopOwnerStreak);
    ended_ = true;
}

// The turret's health is not built yet.
void Killstreak::damage(float amount, Unit* attacker) {
    static_cast<void>(amount);
    static_cast<void>(attacker);
}
