#pragma once

#include <array>

#include "engine/Node.h"

namespace engine {
class Sprite;
}
namespace engine::skeleton {
class Armature;
}

class Unit;

// A point of mode "dom" that a team takes by standing on it. The meter runs
// from -65 (held firmly, or neutral) up to -10, where the point changes hands.
class NodeHoldpoint : public engine::Node {
public:
    static constexpr float meterFloor = -65;
    static constexpr float meterTakes = -10;
    static constexpr float meterAfterTaking = -15;
    // Ring number per team value; the last is never shown.
    static constexpr std::array<int, 4> roll_type{6, 2, 5, 4};

    static NodeHoldpoint* Create(float x, float y);
    using engine::Node::init;
    // Neutral, with the flag at the bottom; (x, y) applies on entering.
    bool init(float atX, float atY);
    void onEnter() override;

    // One tick of one fighter standing on the point.
    void capture(Unit* unit);
    // The base shows team frame n and ring n - 1.
    void gotoAndStop(int n);
    void gotoAndStopFlag(int n);
    // The flag sinks as the meter rises.
    void flagSetPositionY(float m);

    int owner = 0;
    float meter = meterFloor;
    float rate = 1.0f;
    engine::Sprite* flag = nullptr;
    // The fighter who last took the point; the match rules credit him.
    Unit* capturer = nullptr;
    engine::Sprite* base = nullptr;
    std::array<engine::skeleton::Armature*, 4> rolls{};
    float x = 0;
    float y = 0;

private:
    void changeHands(Unit& unit);
};
