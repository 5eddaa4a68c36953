#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// Readable class names of nodes, for scene logs and for waiting on a scene.
class HostClassName {
public:
    // Demangled dynamic type, e.g. "engine::Scene".
    static std::string of(const engine::Node& node);
    // Without its namespaces or enclosing classes: "engine::ui::EditBox" -> "EditBox".
    static std::string unqualified(const std::string& name);
    // `wanted` is the node's class name, with or without its namespaces.
    static bool matches(const engine::Node& node, const std::string& wanted);
    // The scene's class and that of its first child: "engine::Scene [MenuLayer]".
    static std::string describeScene(const engine::Scene* scene);
};
