#include "core/ArmatureSlot.h"

#include <memory>

#include "engine/Node.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

// The game's own conversion factor; the engine's more precise one shows
// 0.5 rad a float step higher.
constexpr float kDegreesPerRadian = 57.295776f;

float skewOr(float forced, float animated) { return forced != 0 ? forced : animated; }

} // namespace

void ArmatureSlot::install() {
    engine::skeleton::SkeletonFactory::getInstance()->setSlotCreator([] { return std::make_unique<ArmatureSlot>(); });
}

void ArmatureSlot::setRotation(float skewX, float skewY) {
    skewXOverride_ = skewX;
    skewYOverride_ = skewY;
}

void ArmatureSlot::updateDisplayTransform() {
    engine::Node* display = getDisplay();
    if (!display) return;
    const engine::skeleton::Transform& global = getGlobal();
    display->setScale(global.scaleX, global.scaleY);
    display->setRotationSkewX(skewOr(skewXOverride_, global.skewX) * kDegreesPerRadian);
    display->setRotationSkewY(skewOr(skewYOverride_, global.skewY) * kDegreesPerRadian);
    // The skeleton's y axis points down, the engine's up.
    display->setPosition(global.x, -global.y);
}
