/*
 * Builds a skeleton armature for the effect, places it, starts its animation and hands it to the
 * target node. An effect other than "shell", or a null target, leaves everything as it was.
 */
#include "battle/BitScreen.h"

#include "engine/skeleton/SkeletonFactory.h"

using engine::skeleton::FadeOutMode;

void BitScreen::paint(engine::Node* target, float x, float y, bool shift, const std::string& effect,
                      const std::string& animation, int) {
    if (effect != "shell" || !target) return;
    const float shiftBy = shift ? 5.0f : 0.0f;
    auto* shell = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/" + effect);
    shell->setPosition(x - shiftBy, y - shiftBy);
    shell->getAnimation()->gotoAndPlay(animation, -1, -1, -1, 0, "", FadeOutMode::SameLayerAndGroup, true, true);
    target->addChild(shell);
}
