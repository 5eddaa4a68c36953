#pragma once

#include <string>

#include "engine/Node.h"

// A tutorial trigger of the story map: who speaks and which step starts.
class NodeGuideAction : public engine::Node {
public:
    // Slot name "<speaker>_<step>".
    static NodeGuideAction* Create(const std::string& slotName, float x, float y);

    std::string speaker; // "c", "h1", "h2", "h3", "e1" or "e2"
    int step = 0;
    int active = 1; // cleared when it has fired
};
