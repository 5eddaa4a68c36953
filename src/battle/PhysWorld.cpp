#include "battle/PhysWorld.h"

void PhysWorld::generateWorld(const FightLoading::Registry<NodePhysBox>&) {}
