/*
 * Builds a spawn point from its slot name; waypoint stays null until setWaypoint links it, and
 * taken starts false.
 */
#include "battle/NodeSpawn.h"

#include <vector>

#include "core/UT.h"

NodeSpawn* NodeSpawn::Create(const std::string& slotName, float x, float y) {
    auto* spawn = engine::createAutoreleased<NodeSpawn>();
    std::vector<std::string> parts;
    UT::split(slotName, "_", parts);
    spawn->name = parts[0];
    if (slotName.size() >= 3 && parts.size() > 1) spawn->team = UT::stringToInt(parts[1]);
    spawn->setPosition(x, y);
    return spawn;
}
