#include "fighters/Unit.h"

#include "content/UnitInfo.h"

bool Unit::initUnit(Game* battle, UnitInfo* record) {
    if (!engine::Node::init()) return false;
    game = battle;
    info = record;
    team = record ? record->team : 0;
    status = std::make_unique<Status>(*this);
    guns = std::make_unique<Guns>(*this);
    movement = std::make_unique<Movement>(*this);
    score = std::make_unique<Score>();
    view = UnitMC::create();
    addChild(view);
    return true;
}

// The juggernaut's stats and look are not built yet.
void Unit::setJug() {}

// The arm animations are not built yet.
void Unit::stopFrames() {}

// The streak display is not built yet.
void Unit::setKillstreakNum(int points) { static_cast<void>(points); }
