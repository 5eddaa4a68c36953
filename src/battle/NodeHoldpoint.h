#pragma once

#include "engine/Node.h"

// A point of mode "dom" that a team takes by standing on it. Only what the
// map description needs so far: made at its place.
class NodeHoldpoint : public engine::Node {
public:
    static NodeHoldpoint* Create(float x, float y);
};
