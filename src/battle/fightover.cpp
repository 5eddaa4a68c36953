#include "battle/fightover.h"

fightover* fightover::Create(Game* game, bool win) { return engine::createAutoreleased<fightover>(game, win); }

// The banner shows nothing yet; the match stays ended under it.
bool fightover::init(Game* battle, bool win) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    win_ = win;
    return true;
}
