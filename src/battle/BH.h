#pragma once

#include "engine/Node.h"

// An empty battle node.
class BH : public engine::Node {
public:
    void EnterFrame();
};
