/*
 * Plays parsed steps one after another against the running scene, advancing the frame loop from
 * inside the steps. run() gives each step to the method for its kind, which injects input, checks
 * a node or steps frames, and gets back an empty text or a reason. Steps that inject input finish
 * through frameAfterInput(), while the two expect steps take no frame and judge the scene as it
 * stands. The frame limit belongs to the loop and is shared by the whole script, so a late step
 * can fail because earlier ones used up the frames.
 */
#include "host/HostScriptRunner.h"

#include <sstream>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/InputInjector.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxTyping.h"
#include "host/HostClassName.h"
#include "host/HostFrameLoop.h"
#include "host/HostNodePath.h"

namespace {

// Asked for anew by each check, since a frame may have replaced the scene. The result can be null,
// which callers test for.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Finger A is touch 1, finger B touch 2.
int fingerId(std::size_t finger) { return static_cast<int>(finger) + 1; }

// Gives the finger's place after `done` of `frames` equal moves. From x 100 to 200 in 4 frames,
// done 1 gives 125 and done 3 gives 175.
engine::Vec2 along(const HostFinger& finger, std::uint64_t done, std::uint64_t frames) {
    // The last move returns the exact end, free of rounding, and a count of zero frames never
    // reaches the division.
    if (done >= frames) return finger.to;
    const auto between = [done, frames](float from, float to) {
        return from + (to - from) * static_cast<float>(done) / static_cast<float>(frames);
    };
    return {between(finger.from.x, finger.to.x), between(finger.from.y, finger.to.y)};
}

// A stream writes 10 as "10", where std::to_string would write "10.000000".
std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

} // namespace

std::string HostScriptRunner::run(const std::vector<HostStep>& steps) {
    for (const HostStep& step : steps) {
        const std::string problem = runStep(step);
        if (!problem.empty()) return "line " + std::to_string(step.line) + ": " + step.source + ": " + problem;
    }
    return {};
}

std::string HostScriptRunner::runStep(const HostStep& step) {
    switch (step.kind) {
    case HostStepKind::Wait: return wait(step.seconds);
    case HostStepKind::Tap: return tap(step);
    case HostStepKind::TapNode: return tapNode(step);
    case HostStepKind::Back: return back();
    case HostStepKind::Type: return type(step);
    case HostStepKind::WaitScene: return waitScene(step);
    case HostStepKind::ExpectNode: return expectNode(step);
    case HostStepKind::ExpectLabel: return expectLabel(step);
    case HostStepKind::Touch: return touch(step);
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    return "unknown step";
}

std::string HostScriptRunner::wait(double seconds) {
    // A wait that comes to 0 frames succeeds at once without a step.
    for (std::uint64_t frames = HostFrameLoop::framesFor(seconds); frames > 0; --frames)
        if (!loop_.step()) return limitReached();
    return {};
}

std::string HostScriptRunner::tap(const HostStep& step) {
    engine::InputInjector::shared().tapWorld(step.point);
    return frameAfterInput();
}

std::string HostScriptRunner::tapNode(const HostStep& step) {
    std::string problem;
    engine::Node* node = findTappable(step.name, problem);
    if (!node) return problem;
    // findTappable() checks only that the node is running and visible; the injector can still
    // refuse it.
    if (!engine::InputInjector::shared().tapNode(node)) return "node " + quoted(step.name) + " cannot be tapped";
    return frameAfterInput();
}

std::string HostScriptRunner::back() {
    engine::InputInjector::shared().pressKey(engine::KeyCode::Back);
    return frameAfterInput();
}

std::string HostScriptRunner::type(const HostStep& step) {
    std::string problem;
    engine::Node* node = findTappable(step.name, problem);
    if (!node) return problem;
    auto* box = dynamic_cast<engine::ui::EditBox*>(node);
    // Naming the node's actual class helps when the path has matched a different node from the one
    // meant.
    if (!box) return "node " + quoted(step.name) + " is a " + HostClassName::of(*node) + ", not an edit box";
    if (!engine::ui::EditBoxTyping::type(box, step.text)) return "edit box " + quoted(step.name) + " cannot be edited";
    return frameAfterInput();
}

std::string HostScriptRunner::waitScene(const HostStep& step) {
    const engine::Director* director = engine::Director::getInstance();
    // The scene is tested before each step, so 3 frames allow 4 looks: a scene already there costs
    // no frame, and one that arrives with the last frame still counts.
    for (std::uint64_t frames = HostFrameLoop::framesFor(step.seconds);; --frames) {
        // A scene about to be replaced no longer counts.
        const engine::Scene* scene = director->getRunningScene();
        if (scene && !director->hasPendingScene() && sceneIs(*scene, step.name)) return {};
        // Returning at zero also keeps the unsigned counter from wrapping round in the loop's
        // decrement.
        if (frames == 0) {
            return "no " + step.name + " scene within " + secondsText(step.seconds) + " s; the running scene is " +
                   HostClassName::describeScene(scene);
        }
        if (!loop_.step()) return limitReached();
    }
}

std::string HostScriptRunner::expectNode(const HostStep& step) {
    const engine::Scene* scene = runningScene();
    if (!scene) return "there is no running scene";
    if (!HostNodePath::find(*scene, step.name)) return "no node named " + quoted(step.name) + " on the running scene";
    return {};
}

std::string HostScriptRunner::expectLabel(const HostStep& step) {
    const engine::Scene* scene = runningScene();
    if (!scene) return "there is no running scene";
    engine::Node* node = HostNodePath::find(*scene, step.name);
    if (!node) return "no node named " + quoted(step.name) + " on the running scene";
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (!label) return "node " + quoted(step.name) + " is a " + HostClassName::of(*node) + ", not a label";
    // The whole text must match, with case and spaces; containing the wanted text is not enough.
    if (label->getString() != step.text)
        return "label " + quoted(step.name) + " shows " + quoted(label->getString()) + ", not " + quoted(step.text);
    return {};
}

// The fingers go down together, move a step each frame (a still finger sends
// no moves) and are lifted together at their ends.
std::string HostScriptRunner::touch(const HostStep& step) {
    engine::InputInjector& input = engine::InputInjector::shared();
    for (std::size_t f = 0; f < step.fingers.size(); ++f) input.touchBeganAtWorld(fingerId(f), step.fingers[f].from);
    const std::uint64_t frames = HostFrameLoop::framesFor(step.seconds);
    // Counting starts at 1 because the fingers are already at their starts. The final pass has
    // done == frames, so its move lands on the end point. When the duration comes to 0 frames the
    // loop is skipped, and down and up are sent with no frame between them.
    for (std::uint64_t done = 1; done <= frames; ++done) {
        // The frame comes before the move, so the game sees the fingers at their starts for one
        // frame first.
        if (!loop_.step()) return limitReached();
        for (std::size_t f = 0; f < step.fingers.size(); ++f) {
            const HostFinger& finger = step.fingers[f];
            if (finger.from != finger.to) input.touchMovedAtWorld(fingerId(f), along(finger, done, frames));
        }
    }
    for (std::size_t f = 0; f < step.fingers.size(); ++f) input.touchEndedAtWorld(fingerId(f), step.fingers[f].to);
    return frameAfterInput();
}

std::string HostScriptRunner::frameAfterInput() { return loop_.step() ? std::string() : limitReached(); }

std::string HostScriptRunner::limitReached() const {
    return "the run reached its limit of " + std::to_string(loop_.frameLimit().value_or(0)) +
           " frames before the step was done";
}

// The conditions are tested from the scene down to the node's visibility, so `problem` names the
// first obstacle. It is left untouched when a node is returned.
engine::Node* HostScriptRunner::findTappable(const std::string& name, std::string& problem) const {
    const engine::Scene* scene = runningScene();
    engine::Node* node = scene ? HostNodePath::find(*scene, name) : nullptr;
    if (!scene)
        problem = "there is no running scene";
    else if (!node)
        problem = "no node named " + quoted(name) + " on the running scene";
    else if (!node->isRunning())
        problem = "node " + quoted(name) + " is not running";
    else if (!node->isVisibleInTree())
        problem = "node " + quoted(name) + " is not visible";
    else
        return node;
    return nullptr;
}

// The search goes one level down, which lets a script name a layer held by a plain scene; deeper
// nodes are not looked at.
bool HostScriptRunner::sceneIs(const engine::Scene& scene, const std::string& className) {
    if (HostClassName::matches(scene, className)) return true;
    for (const engine::Node* child : scene.getChildren())
        if (HostClassName::matches(*child, className)) return true;
    return false;
}
