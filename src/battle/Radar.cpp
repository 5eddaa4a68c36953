#include "battle/Radar.h"

Radar* Radar::Create(Game* game) { return engine::createAutoreleased<Radar>(game); }

bool Radar::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    return true;
}
