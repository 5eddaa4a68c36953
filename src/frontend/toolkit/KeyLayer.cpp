#include "frontend/toolkit/KeyLayer.h"

KeyLayer* KeyLayer::Create(Game* game) { return engine::createAutoreleased<KeyLayer>(game); }

// Shows nothing and takes no keys yet.
bool KeyLayer::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}
