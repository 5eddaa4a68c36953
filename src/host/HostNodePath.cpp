/*
 * Walks the tree for a slash-separated path, backtracking where a part has several matches. find
 * splits the path and findFrom takes one part per call: it gathers every candidate under the
 * current node, then tries each in turn for the parts that remain. The root itself is not tested,
 * only what lies below it.
 */
#include "host/HostNodePath.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "host/HostClassName.h"

namespace {

// Keeps empty pieces so that find can refuse them: "A//B" gives A, an empty text and B, and "A/"
// ends with an empty one.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

bool matches(const engine::Node& node, const std::string& part, bool last) {
    return node.getName() == part || (!last && HostClassName::matches(node, part));
}

// The nodes under `root` that match, in the order the part is searched.
void collectDepthFirst(const engine::Node& root, const std::string& part, bool last, std::vector<engine::Node*>& out) {
    for (engine::Node* child : root.getChildren()) {
        if (matches(*child, part, last)) out.push_back(child);
        collectDepthFirst(*child, part, last, out);
    }
}

void collectNearestFirst(const engine::Node& root, const std::string& part, bool last,
                         std::vector<engine::Node*>& out) {
    std::vector<const engine::Node*> level{&root};
    // Each pass handles one level, so all matches among children come before any among
    // grandchildren.
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level) {
            for (engine::Node* child : node->getChildren()) {
                if (matches(*child, part, last)) out.push_back(child);
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
}

engine::Node* findFrom(const engine::Node& root, const std::vector<std::string>& parts, std::size_t index) {
    const bool last = index + 1 == parts.size();
    std::vector<engine::Node*> candidates;
    if (index == 0) {
        collectDepthFirst(root, parts[index], last, candidates);
    } else {
        collectNearestFirst(root, parts[index], last, candidates);
    }
    // With two nodes A of which only the second holds a B, "A/B" fails under the first, gets null
    // and goes on to the second.
    for (engine::Node* candidate : candidates) {
        if (last) return candidate;
        if (engine::Node* found = findFrom(*candidate, parts, index + 1)) return found;
    }
    return nullptr;
}

} // namespace

engine::Node* HostNodePath::find(const engine::Node& root, const std::string& path) {
    if (path.find('/') == std::string::npos) return root.findDescendantByName(path);
    const std::vector<std::string> parts = partsOf(path);
    for (const std::string& part : parts)
        if (part.empty()) return nullptr;
    return findFrom(root, parts, 0);
}
