#pragma once

#include <string>

namespace engine {
class Node;
} // namespace engine

// Finds the node a script step names. A plain NAME is the first node of that
// name under the root, depth first. A path "A/B/C" tells apart nodes that
// share a name: A is the first node, depth first, whose name or class is A;
// each later part is the nearest node under the one before whose name (or
// class, except for the last part) is that part: fewest levels down first,
// then in drawing order. When a part leads nowhere the next candidate for the
// part before it is tried. A path with an empty part finds nothing.
class HostNodePath {
public:
    static engine::Node* find(const engine::Node& root, const std::string& path);
};
