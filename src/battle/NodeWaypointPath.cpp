/*
 * Measures a route by looking up its letters in the arena one after another and adding the
 * distances between neighbours.
 */
#include "battle/NodeWaypointPath.h"

#include "battle/Arena.h"
#include "battle/NodeWaypoint.h"
#include "core/UT.h"

NodeWaypointPath* NodeWaypointPath::Create(const std::string& route, Arena* arena) {
    auto* path = engine::createAutoreleased<NodeWaypointPath>();
    const NodeWaypoint* previous = nullptr;
    for (const char letter : route) {
        const NodeWaypoint* waypoint = arena->getWpOb(std::string(1, letter));
        if (!waypoint) break;
        if (previous) {
            path->total += UT::getDist(previous->getPositionX(), previous->getPositionY(), waypoint->getPositionX(),
                                       waypoint->getPositionY());
        }
        // Added only after the lookup succeeds, so "abz" without a waypoint z keeps route "ab",
        // count 2 and the distance from a to b.
        path->route += letter;
        previous = waypoint;
    }
    path->count = static_cast<int>(path->route.size());
    return path;
}
