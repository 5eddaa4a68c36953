#pragma once

#include <string>

#include "engine/Node.h"

namespace engine::skeleton {
class Armature;
}

// The picture of a turret or sentry: its armature, whose "head" slot turns
// toward the target.
class StreakObject : public engine::Node {
public:
    static constexpr int sentry = 0;
    static constexpr int turret = 1;

    // Autoreleased.
    static StreakObject* create(int type);
    using engine::Node::init;
    bool init(int type);

    // Turns the head slot, not the node: degrees here, radians for the
    // slot; nothing when the angle has not changed.
    void setRotation(float degrees);
    // Plays on the body, or on the head armature for the head's own labels.
    void play(const std::string& label);
    void playHead(const std::string& label);

    // Kept for the picture, not shown.
    int ownerLevel = 0;
    std::string ownerName;
    int type = sentry;
    engine::skeleton::Armature* armature = nullptr;
    float headRotation = 0;
};
