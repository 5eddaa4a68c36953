/*
 * Builds the picture of a turret or sentry once in init() and from then on only turns it and plays
 * its labels, looking the head slot up again on each call because it moves and animates apart from
 * the body.
 */
#include "fighters/StreakObject.h"

#include "core/ArmatureSlot.h"
#include "engine/Types.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"

StreakObject* StreakObject::create(int type) { return engine::createAutoreleased<StreakObject>(type); }

bool StreakObject::init(int pictureType) {
    if (!engine::Node::init()) return false;
    type = pictureType;
    armature = engine::skeleton::SkeletonFactory::getInstance()->buildArmature(type == turret ? "Sprite/Turret"
                                                                                             : "Sprite/Sentry");
    addChild(armature);
    return true;
}

// The angle is stored before the slot is looked up, so a repeated value costs nothing even when no
// fitting head exists.
void StreakObject::setRotation(float degrees) {
    if (degrees == headRotation) return;
    headRotation = degrees;
    auto* head = dynamic_cast<ArmatureSlot*>(armature->getSlot("head"));
    if (!head) return;
    const float radians = engine::degreesToRadians(degrees);
    head->setRotation(radians, radians);
}

void StreakObject::play(const std::string& label) { armature->getAnimation()->play(label); }

void StreakObject::playHead(const std::string& label) {
    engine::skeleton::Slot* head = armature->getSlot("head");
    engine::skeleton::Armature* headArmature = head ? head->getChildArmature() : nullptr;
    if (headArmature) headArmature->getAnimation()->play(label);
}
