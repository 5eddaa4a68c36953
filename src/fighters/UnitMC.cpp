#include "fighters/UnitMC.h"

UnitMC* UnitMC::create() { return engine::createAutoreleased<UnitMC>(); }

bool UnitMC::init() {
    if (!engine::Node::init()) return false;
    for (engine::Node** sight : {&laserSight1, &laserSight2}) {
        *sight = engine::Node::create();
        (*sight)->setVisible(false);
        addChild(*sight);
    }
    return true;
}

// The transition rules between body animations are not built yet.
void UnitMC::gotoA(const std::string& newLabel, bool force) {
    static_cast<void>(force);
    label = newLabel.empty() ? "idle" : newLabel;
}

// The spawn animation is not built yet: the fighter is ready at once.
void UnitMC::prepareSpawn(bool withEffect) { static_cast<void>(withEffect); }

// The view's tick is not built yet.
void UnitMC::EnterFrame() {}

// The body armature is not built yet.
void UnitMC::setSlotRotation(const std::string& slot, float rotationX, float rotationY) {
    static_cast<void>(slot);
    static_cast<void>(rotationX);
    static_cast<void>(rotationY);
}

// The clothes' tints are not built yet.
void UnitMC::GlowFilter(int index) { static_cast<void>(index); }
