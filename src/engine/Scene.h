#pragma once

#include "engine/Node.h"

namespace engine {

// Root of a running tree; sized to the visible design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
