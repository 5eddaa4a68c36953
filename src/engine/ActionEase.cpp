/*
 * Wraps an interval action and bends time for it: the wrapper's own clock yields t, ease reshapes
 * it, and the inner action gets the result through update. The inner action's step is not used, so
 * its own elapsed time stays at zero. Start and stop are passed on to keep both on the same
 * target.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace engine {

// ActionEase

bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return ActionInterval::init(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

// EaseIn / EaseOut

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }

bool EaseIn::init(ActionInterval* action, float rate) {
    // A positive rate keeps 1 / rate defined here and in reverse.
    if (rate <= 0) return false;
    rate_ = rate;
    return ActionEase::init(action);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// The inverse rate undoes the curve: rate 2 becomes 0.5, so t squared turns into the square root
// of t.
EaseIn* EaseIn::reverse() const { return create(inner_->reverse(), 1 / rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }

bool EaseOut::init(ActionInterval* action, float rate) {
    if (rate <= 0) return false;
    rate_ = rate;
    return ActionEase::init(action);
}

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

EaseOut* EaseOut::reverse() const { return create(inner_->reverse(), 1 / rate_); }

// EaseSineInOut

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createAutoreleased<EaseSineInOut>(action); }

float EaseSineInOut::ease(float t) const {
    // At t = 0.25 this gives about 0.15, at 0.5 exactly half.
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

EaseSineInOut* EaseSineInOut::reverse() const { return create(inner_->reverse()); }

} // namespace engine
