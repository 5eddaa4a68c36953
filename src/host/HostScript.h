#pragma once

// Host scripts: timed automation run between frames.
//
// One step per line. Blank lines, and lines whose first non-blank character
// is '#', are skipped. Words are separated by spaces or tabs.
//
//   wait SECONDS                let SECONDS (>= 0) of virtual time pass
//   tap X Y                     tap the design point (X, Y), y up
//   tap-node NAME               tap the centre of the running, visible node NAME
//   back                        press the back key
//   type NAME TEXT...           type TEXT, the rest of the line, into the edit box NAME
//   wait-scene CLASS [SECONDS]  run frames until the running scene, or one of its
//                               direct children, is a CLASS ("engine::Scene" or
//                               "Scene"); fails after SECONDS (> 0, default 10)
//   expect-node NAME            fail unless a node NAME is on the running scene
//   expect-label NAME TEXT...   fail unless the label NAME shows TEXT, the rest of the line
//   hold X Y SECONDS            a finger down at (X, Y), held SECONDS (>= 0), lifted
//   drag X1 Y1 X2 Y2 SECONDS    a finger down at (X1, Y1), moved evenly to (X2, Y2)
//                               over SECONDS, one move a frame, lifted there
//   hold2 X1 Y1 X2 Y2 SECONDS   two fingers held at once, at (X1, Y1) and (X2, Y2)
//   drag2 AX1 AY1 AX2 AY2 BX1 BY1 BX2 BY2 SECONDS
//                               two fingers dragged at once: A from (AX1, AY1) to
//                               (AX2, AY2), B from (BX1, BY1) to (BX2, BY2)
//
// Nodes are found by name, depth first, under the running scene; a NAME may
// be a path A/B/C (see HostNodePath). Finger A is touch 1 and finger B touch
// 2; a tap is a touch of its own.

#include <string>
#include <vector>

#include "engine/Types.h"

enum class HostStepKind { Wait, Tap, TapNode, Back, Type, WaitScene, ExpectNode, ExpectLabel, Touch };

// One finger of a hold or a drag: where it goes down and where it is lifted.
struct HostFinger {
    engine::Vec2 from;
    engine::Vec2 to;
};

struct HostStep {
    HostStepKind kind = HostStepKind::Wait;
    // 1-based line in the script, and the line itself, for messages.
    int line = 0;
    std::string source;
    // wait: the time to let pass; wait-scene: the time-out; hold and drag:
    // how long the fingers stay down.
    double seconds = 0;
    // tap: design coordinates.
    engine::Vec2 point;
    // A node name, or for wait-scene a class name.
    std::string name;
    // type: what to type; expect-label: what the label must show.
    std::string text;
    // hold, drag and their two-finger forms.
    std::vector<HostFinger> fingers;
};

class HostScript {
public:
    static constexpr double kDefaultSceneTimeout = 10;

    static HostScript parse(const std::string& text);
    // An unreadable file is an error like a bad line.
    static HostScript load(const std::string& path);

    const std::vector<HostStep>& steps() const { return steps_; }
    // Empty unless the script is unusable; then names the line and why.
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

private:
    std::vector<HostStep> steps_;
    std::string error_;
};
