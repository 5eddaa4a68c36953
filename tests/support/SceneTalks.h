#pragma once

#include <vector>

#include "engine/Node.h"
#include "frontend/shell/TalkDialog.h"

namespace testsupport {

// The story talks shown on the scene, in the order they were added.
inline std::vector<TalkDialog*> talksOn(const engine::Node& scene) {
    std::vector<TalkDialog*> talks;
    for (engine::Node* child : scene.getChildren())
        if (auto* talk = dynamic_cast<TalkDialog*>(child)) talks.push_back(talk);
    return talks;
}

} // namespace testsupport
