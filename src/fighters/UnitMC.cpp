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

// The clothes' tints are not built yet.
void UnitMC::GlowFilter(int index) { static_cast<void>(index); }
