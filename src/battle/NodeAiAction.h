#pragma once

#include <string>

#include "engine/Node.h"

// A box that tells a bot what to do while it stands in it on its way to one
// of the listed waypoints: "j" jump, "c" duck, "fc"/"fp"/"fd" head for c, p
// or d, "fx" head for m or l.
class NodeAiAction : public engine::Node {
public:
    // Slot name "<action>_<waypoint letters>"; the position is the box's
    // top-left corner and the marker measures 73 x 69 at scale 1.
    static NodeAiAction* Create(const std::string& slotName, float x, float y, float scaleX, float scaleY);

    // Strictly inside: borders excluded.
    bool contains(float px, float py) const;

    std::string waypointLetters;
    std::string action;
    int width = 0;
    int height = 0;
};
