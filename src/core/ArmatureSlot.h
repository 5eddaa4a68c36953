#pragma once

#include "engine/skeleton/Slot.h"

// The game's slot of every armature: aiming turns a slot's display to an
// angle of its own while the rest of the animation keeps playing.
class ArmatureSlot : public engine::skeleton::Slot {
public:
    // Makes the skeleton factory build every slot, child armatures'
    // included, as an ArmatureSlot from now on.
    static void install();

    // Radians; shown from the next display update on. An angle of exactly 0
    // leaves that axis to the animation.
    void setRotation(float skewX, float skewY);

    // Places the display as the runtime does, with the overridden skews in
    // place of the animated ones.
    void updateDisplayTransform() override;

private:
    float skewXOverride_ = 0;
    float skewYOverride_ = 0;
};
