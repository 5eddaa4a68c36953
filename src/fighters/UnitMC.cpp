#include "fighters/UnitMC.h"

#include "fighters/Unit.h"

UnitMC* UnitMC::Create(Unit* unit, const std::string& skin) {
    return engine::createAutoreleased<UnitMC>(unit, skin);
}

bool UnitMC::init(Unit* unit, const std::string& skin) {
    if (!engine::Node::init()) return false;
    unit_ = unit;
    skin_ = skin;
    for (engine::Node** sight : {&laserSight1, &laserSight2}) {
        *sight = engine::Node::create();
        (*sight)->setVisible(false);
        addChild(*sight);
    }
    return true;
}

void UnitMC::onExit() { engine::Node::onExit(); }

// The transition rules between body animations are not built yet.
void UnitMC::gotoA(const std::string& newLabel, bool force) {
    static_cast<void>(force);
    label = newLabel.empty() ? "idle" : newLabel;
}

void UnitMC::arm1Play(const std::string& name) { static_cast<void>(name); }
void UnitMC::arm2Play(const std::string& name) { static_cast<void>(name); }

// The spawn animation is not built yet: the fighter is ready at once.
void UnitMC::prepareSpawn(bool start) { static_cast<void>(start); }

void UnitMC::EnterFrame() {}

void UnitMC::GlowFilter(int index) { static_cast<void>(index); }

void UnitMC::Clothes() {}
void UnitMC::dressOriCloth() {}
void UnitMC::doBevelFilterClothes(bool lit) { plainClothes_ = !lit; }

void UnitMC::setClipFrame(const std::string& which) { static_cast<void>(which); }
void UnitMC::showGunPart(bool visible) { static_cast<void>(visible); }
void UnitMC::showGunClip(bool visible) { static_cast<void>(visible); }
void UnitMC::reloadSound() {}
void UnitMC::doneShoot() {}
void UnitMC::doneReload() {}
void UnitMC::spawned() {}
void UnitMC::allowRotation() {}

void UnitMC::setSlotRotation(const std::string& slot, float rotationX, float rotationY) {
    static_cast<void>(slot);
    static_cast<void>(rotationX);
    static_cast<void>(rotationY);
}

engine::skeleton::Slot* UnitMC::holderGunSlot(int index) const {
    const auto& holder = holders_[static_cast<std::size_t>(index)].holder;
    return holder ? holder->getSlot("gun") : nullptr;
}

void UnitMC::AnimationHandler(engine::skeleton::EventObject* event) { static_cast<void>(event); }
void UnitMC::AnimationArm1Handler(engine::skeleton::EventObject* event) { static_cast<void>(event); }
