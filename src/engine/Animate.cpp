/*
 * Turns elapsed time into a unit, one showing of one frame counted across all loops, and hands the
 * sprite a frame only when the unit changes. Starting forgets the last unit and remembers the
 * sprite's frame, which stop puts back if the animation asks for it. The duration is fixed in
 * init, while update reads the animation's current frames, delay and loops.
 */
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return ActionInterval::init(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Sprite* Animate::sprite() const { return dynamic_cast<Sprite*>(target_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shownUnit_.reset();
    Sprite* shown = sprite();
    if (!shown) Log::warnOnce("animate:not-a-sprite", "Animate runs only on sprites; the target is left alone");
    originalFrame_ = shown ? shown->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    Sprite* shown = sprite();
    if (shown && animation_->getRestoreOriginalFrame()) shown->setSpriteFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* shown = sprite();
    const auto& frames = animation_->getFrames();
    const std::size_t units = frames.size() * animation_->getLoops();
    if (!shown || units == 0) return;
    const double delay = animation_->getDelayPerUnit();
    const double now = t * static_cast<double>(getDuration());
    std::size_t unit = units - 1;
    // With 4 frames, 2 loops and a 0.1 s delay, 0.25 s gives unit 2; the end gives 8, capped to 7,
    // which shows frame 3. The epsilon keeps float drift from holding a frame past its boundary.
    if (delay > 0) unit = std::min(unit, static_cast<std::size_t>(std::floor((now + kTimeEpsilon) / delay)));
    if (shownUnit_ == unit) return;
    shownUnit_ = unit;
    shown->setSpriteFrame(frames[unit % frames.size()].get());
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

} // namespace engine
