/*
 * Actions that take effect at a single moment. Run alone, step marks the action done and calls
 * update, where the subclasses do their work; inside a Sequence, Spawn or Repeat the container
 * calls update directly and done_ plays no part. The target is tested before use, because stop
 * clears it.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

// ActionInstant

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Lets the same action run again, for instance when it is started a second time.
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, because a callback may stop or remove things: isDone is already true
    // while it runs, and no member is touched after it returns.
    done_ = true;
    update(1.0f);
}

// The default for actions without an opposite: reversing them repeats the same effect.
ActionInstant* ActionInstant::reverse() const { return clone(); }

// CallFunc / CallFuncN

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // An empty function is skipped, as calling it would throw std::bad_function_call.
    if (fn_) fn_();
}

// Copies the function object, so state captured by value is copied too, while captured references
// and pointers are shared with the original.
CallFunc* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    if (fn_ && target_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const { return create(fn_); }

// Visibility

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }

// The opposite is a different class, hence the return type ActionInstant.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float) {
    // Reads the visibility when it runs, not when it is created, so running it twice restores the
    // first state.
    if (target_) target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

// RemoveSelf

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // The action manager holds the target, so it outlives its removal here.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

// Place

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

// FlipX / FlipY

FlipX* FlipX::create(bool flipped) { return createAutoreleased<FlipX>(flipped); }

bool FlipX::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipX::update(float) {
    // The cast gives null for a null target as well as for another node type, so one test covers
    // both.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedX(flipped_);
}

FlipX* FlipX::clone() const { return create(flipped_); }

// Sets the opposite flag rather than the state the sprite had before.
FlipX* FlipX::reverse() const { return create(!flipped_); }

FlipY* FlipY::create(bool flipped) { return createAutoreleased<FlipY>(flipped); }

bool FlipY::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlippedY(flipped_);
}

FlipY* FlipY::clone() const { return create(flipped_); }

FlipY* FlipY::reverse() const { return create(!flipped_); }

} // namespace engine
