/*
 * Works out the experience for an objective and books it on the fighter.
 */
#include "battle/ObjectiveExp.h"

#include "battle/Game.h"
#include "content/Stats_Classes.h"
#include "content/UnitInfo.h"
#include "fighters/Unit.h"

int ObjectiveExp::amount(const Game& game, const Unit& unit, double share) {
    const int own = Stats_Classes::getUnitExp(unit.info->level + 3);
    const int opposing = Stats_Classes::getUnitExp(game.opposingLevel);
    const int base = own > opposing ? opposing : own;
    // With 100 for the fighter, 80 for the opposition, 5 opponents and a share of 0.4, the result
    // is 80 * 2 = 160; fractions are cut off.
    return static_cast<int>(base * (game.opposingCount * share));
}

void ObjectiveExp::award(Unit& unit, double share) {
    // A fighter outside a game earns nothing.
    if (!unit.game) return;
    const int exp = amount(*unit.game, unit, share);
    unit.info->addExp(exp);
    unit.displayExp(exp);
}
