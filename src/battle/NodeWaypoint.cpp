/*
 * Builds the nodes of the bots' graph and links them. Create keeps the connector letters as text;
 * setConnectors turns them into pointers, so the table must already hold the waypoints they name.
 */
#include "battle/NodeWaypoint.h"

#include "core/UT.h"

NodeWaypoint* NodeWaypoint::Create(Arena* arena, const std::string& slotName, float x, float y) {
    auto* waypoint = engine::createAutoreleased<NodeWaypoint>();
    std::vector<std::string> parts;
    UT::split(slotName, "_", parts);
    waypoint->id = parts[0];
    if (parts.size() > 1) waypoint->connectors = parts[1];
    waypoint->arena = arena;
    waypoint->setPosition(x, y);
    return waypoint;
}

void NodeWaypoint::setConnectors(const std::vector<NodeWaypoint*>& table) {
    for (const char letter : connectors) {
        NodeWaypoint* found = nullptr;
        for (NodeWaypoint* candidate : table) {
            if (candidate->id == std::string(1, letter)) found = candidate;
        }
        // Appending means that a repeated letter, or a second call, adds the same neighbour again.
        if (found) neighbours.push_back(found);
    }
}

bool sortwaypoints(const NodeWaypoint* a, const NodeWaypoint* b) { return a->id < b->id; }
