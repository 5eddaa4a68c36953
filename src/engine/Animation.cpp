/*
 * Builds and copies the frame list and timing that Animate plays. Both init and the file loader
 * add frames through addSpriteFrame, so a null frame takes up its slot in either case. Copies get
 * their own list, so adding frames to one leaves the other as it was.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    frames_.emplace_back(frame ? frame : SpriteFrame::create(nullptr, Rect()));
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    const Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    addSpriteFrame(SpriteFrame::create(texture, rect));
}

// A negative delay becomes 0, with which Animate goes straight to the last frame.
void Animation::setDelayPerUnit(float seconds) { delayPerUnit_ = std::max(seconds, 0.0f); }

Animation* Animation::clone() const {
    Animation* copy = create();
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

// Reverses only the copy's list of references; the frames stay shared, and delay, loops and the
// restore flag carry over through clone.
Animation* Animation::reversed() const {
    Animation* copy = clone();
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

} // namespace engine
