#pragma once

#include <string>

#include "engine/Node.h"

// A fighter's animated view. Its two laser sights start hidden.
class UnitMC : public engine::Node {
public:
    static UnitMC* create();
    bool init() override;

    // Plays a body animation by label.
    void gotoA(const std::string& newLabel, bool force);
    // The spawn animation with or without its effect.
    void prepareSpawn(bool withEffect);
    void EnterFrame();
    // A status tint of the clothes.
    void GlowFilter(int index);
    // Mirrors (negative) and scales the body across.
    void setScaleXX(float scale) { setScaleX(scale); }
    // The rotation override of a slot of the body armature.
    void setSlotRotation(const std::string& slot, float rotationX, float rotationY);

    // The body animation playing now.
    std::string label = "idle";
    // Degrees the body leans on a slope.
    float leanAngle = 0;
    engine::Node* laserSight1 = nullptr;
    engine::Node* laserSight2 = nullptr;
};
