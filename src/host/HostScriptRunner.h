#pragma once

#include <string>
#include <vector>

#include "host/HostScript.h"

class HostFrameLoop;

namespace engine {
class Node;
class Scene;
} // namespace engine

// Does a script's steps between the frames of a frame loop, stopping at the
// first step that cannot be done.
class HostScriptRunner {
public:
    explicit HostScriptRunner(HostFrameLoop& loop) : loop_(loop) {}

    // Empty when every step was done; otherwise names the failing line, the
    // step and why.
    std::string run(const std::vector<HostStep>& steps);

private:
    // Each returns an empty text when the step was done, otherwise why not.
    std::string runStep(const HostStep& step);
    std::string wait(double seconds);
    std::string tap(const HostStep& step);
    std::string tapNode(const HostStep& step);
    std::string back();
    std::string type(const HostStep& step);
    std::string waitScene(const HostStep& step);
    std::string expectNode(const HostStep& step);
    std::string expectLabel(const HostStep& step);
    std::string touch(const HostStep& step);

    // Input is followed by one frame so the game can react to it.
    std::string frameAfterInput();
    std::string limitReached() const;
    // The running, visible node `name` under the running scene, or null with `problem` set.
    engine::Node* findTappable(const std::string& name, std::string& problem) const;
    static bool sceneIs(const engine::Scene& scene, const std::string& className);

    HostFrameLoop& loop_;
};
