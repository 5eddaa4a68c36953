#pragma once

#include <string>

#include "engine/Node.h"

class NodeWaypoint;

// A spawn point of the map; fighters start and respawn here.
class NodeSpawn : public engine::Node {
public:
    // Slot name "<letter>" or "<letter>_<team>": the letter of the waypoint
    // at the spawn, then the team (0 any, 1 or 2); names shorter than three
    // characters are team 0.
    static NodeSpawn* Create(const std::string& slotName, float x, float y);

    void setWaypoint(NodeWaypoint* spawnWaypoint) { waypoint = spawnWaypoint; }

    int team = 0;
    std::string name;
    NodeWaypoint* waypoint = nullptr; // not owned; null when the letter names none
    // Set by a fighter's first spawn so that fighters start on different points.
    bool taken = false;
};
