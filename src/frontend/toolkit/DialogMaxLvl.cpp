#include "frontend/toolkit/DialogMaxLvl.h"

DialogMaxLvl* DialogMaxLvl::Create(Game* game) { return engine::createAutoreleased<DialogMaxLvl>(game); }

// Shows nothing and takes no keys yet.
bool DialogMaxLvl::init(Game* battle) {
    if (!engine::Layer::init()) return false;
    game_ = battle;
    return true;
}
