#pragma once

#include <string>

#include "engine/Node.h"

class Arena;

// A route of the bots' search: waypoint letters in order and its length.
class NodeWaypointPath : public engine::Node {
public:
    // A letter that names no waypoint of the arena ends the route there.
    static NodeWaypointPath* Create(const std::string& route, Arena* arena);

    std::string route;
    int count = 0;
    // Sum of the straight distances between consecutive waypoints.
    float total = 0;
};
