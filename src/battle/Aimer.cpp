#include "battle/Aimer.h"

Aimer* Aimer::Create(Game* game) { return engine::createAutoreleased<Aimer>(game); }

bool Aimer::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    return true;
}
