#pragma once

#include "engine/Node.h"

// A fighter's animated view. Its two laser sights start hidden.
class UnitMC : public engine::Node {
public:
    static UnitMC* create();
    bool init() override;

    engine::Node* laserSight1 = nullptr;
    engine::Node* laserSight2 = nullptr;
};
