#include "fighters/Killstreak_Turret.h"

Killstreak_Turret* Killstreak_Turret::create(Game* game) { return engine::createAutoreleased<Killstreak_Turret>(game); }
