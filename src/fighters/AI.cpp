#include "fighters/AI.h"

AI* AI::Create(Game* game, UnitInfo* record) { return engine::createAutoreleased<AI>(game, record); }

bool AI::init(Game* game, UnitInfo* record) { return initUnit(game, record); }

// The bot brain is not built yet.
void AI::setDiffStats() {}

// Fighters stand still until their tick is built.
void AI::EnterFrame() {}
