#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

class Arena;
class NodeAiAction;

// A navigation point of the bots' graph, named by one lowercase letter.
class NodeWaypoint : public engine::Node {
public:
    // Slot name "<id>_<connectors>": the waypoint's letter, then the letters
    // of the waypoints it leads to.
    static NodeWaypoint* Create(Arena* arena, const std::string& slotName, float x, float y);

    // Appends, for each connector letter in order, the last waypoint of the
    // table with that id; a letter without one adds nothing.
    void setConnectors(const std::vector<NodeWaypoint*>& table);
    void setActionBox(NodeAiAction* box) { actionBoxes.push_back(box); }

    std::string id;
    std::string connectors;
    Arena* arena = nullptr;
    std::vector<NodeWaypoint*> neighbours;   // not owned
    std::vector<NodeAiAction*> actionBoxes; // not owned
};

// Waypoints in the order of their letters.
bool sortwaypoints(const NodeWaypoint* a, const NodeWaypoint* b);
