/*
 * Asks the C++ runtime for a node's dynamic type, demangles it, and builds on that text: matches
 * compares it whole and shortened, describeScene joins two of them.
 */
#include "host/HostClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Scene.h"

namespace {

struct FreeDeleter {
    // __cxa_demangle allocates with malloc, so the buffer has to go back through free, not delete.
    void operator()(char* text) const { std::free(text); }
};

} // namespace

std::string HostClassName::of(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, FreeDeleter> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string HostClassName::unqualified(const std::string& name) {
    // Only a "::" outside template arguments separates a qualifier.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // Later separators overwrite earlier ones: "a::b::C<d::E>" moves start to 3, then to 6,
        // and the "::" at depth 1 is skipped, leaving "C<d::E>".
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

bool HostClassName::matches(const engine::Node& node, const std::string& wanted) {
    const std::string name = of(node);
    return wanted == name || wanted == unqualified(name);
}

std::string HostClassName::describeScene(const engine::Scene* scene) {
    if (!scene) return "(none)";
    std::string text = of(*scene);
    if (!scene->getChildren().empty()) text += " [" + of(*scene->getChildren().front()) + "]";
    return text;
}
