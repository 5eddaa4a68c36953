/*
 * Plays a numbered run of sprite frames, one per EnterFrame() call, at the whole-pixel point fixed
 * in init(). The frame count is looked up by prefix, and draw() builds each frame name from the
 * prefix and a number. Once finished, further ticks return at once and the sprite keeps its last
 * picture.
 */
#include "battle/Effect.h"

#include "core/gVar.h"

Effect* Effect::Create(Game* game, float x, float y, const std::string& prefix, const std::string& label,
                       int startFrame) {
    return engine::createAutoreleased<Effect>(game, x, y, prefix, label, startFrame);
}

bool Effect::init(Game* battle, float px, float py, const std::string& framePrefix, const std::string& frameLabel,
                  int startFrame) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    x_ = static_cast<int>(px);
    y_ = static_cast<int>(py);
    prefix_ = framePrefix;
    label_ = frameLabel;
    currentFrame_ = startFrame;
    frameCount_ = gVar::getEffectFrames(prefix_);
    return true;
}

void Effect::EnterFrame() {
    if (finished_) return;
    draw();
    // With 3 frames and a start of 1, three ticks draw 1, 2 and 3; the third raises the counter to
    // 4 and finishes.
    if (++currentFrame_ > frameCount_) finished_ = true;
}

// The sprite is made from frame 1 whatever the start frame; later ticks
// retarget it.
void Effect::draw() {
    if (!sprite_) {
        sprite_ = engine::Sprite::createWithSpriteFrameName(frameName(1));
        addChild(sprite_);
    } else {
        sprite_->setSpriteFrame(frameName(currentFrame_));
    }
    sprite_->setPosition(static_cast<float>(x_), static_cast<float>(y_));
}

std::string Effect::frameName(int frame) const { return prefix_ + std::to_string(frame) + ".png"; }
