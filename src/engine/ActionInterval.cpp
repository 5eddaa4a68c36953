/*
 * Runs actions over time: step adds the frame time to elapsed_, turns it into a share from 0 to 1
 * and hands that to update, which subclasses turn into a position, scale, colour and the like.
 * Containers drive their parts through update, except RepeatForever, which steps its inner action
 * so that it can read the time left over. startWithTarget must come before the updates, as it
 * resets the clock and reads the target's starting values. A part may stop its container from
 * inside an update, so containers look at target_ again before going on.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace engine {
namespace {

// Share of `length` covered at `local` seconds; a part without length is over
// as soon as it is reached.
float progress(double local, double length) {
    // Also keeps the division below away from zero. With a length, 1.5 s of 2 s gives 0.75.
    if (length <= 0) return 1.0f;
    return static_cast<float>(std::clamp(local / length, 0.0, 1.0));
}

// Turns the raw list into owning references and drops nulls. A warning is due only when a real
// action follows a null, so nulls at the end pass silently and a run of them warns once: {a, null,
// null, b, null} gives a and b with one warning.
std::vector<RefPtr<FiniteTimeAction>> collectParts(const std::vector<FiniteTimeAction*>& actions,
                                                   const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    bool skipped = false;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            skipped = true;
            continue;
        }
        if (skipped) Log::warning(std::string(owner) + ": a null action in the list was skipped");
        skipped = false;
        parts.emplace_back(action);
    }
    return parts;
}

// Copies the parts for a new container. The result holds raw pointers, so it should go straight to
// a createWithVector, whose init takes references through collectParts.
std::vector<FiniteTimeAction*> clonedParts(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(parts.size());
    for (const auto& part : parts) clones.push_back(part->clone());
    return clones;
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // Clamped before the cast, since a value outside 0 to 255 would not fit the byte. Halfway from
    // 255 to 0 is 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(lerp(from, to, t), 0.0f, 255.0f)));
}

} // namespace

// ActionInterval

bool ActionInterval::init(float duration) {
    // A negative duration counts as zero, which makes the action finish on its first step.
    setDuration(std::max(duration, 0.0f));
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Passes exactly 1 once the end is within the tolerance, so the last update lands on the final
    // value. isDone uses the same test, so it cannot turn true in a step that stopped short of 1.
    update(reachedEnd() ? 1.0f : progress(elapsed_, getDuration()));
}

bool ActionInterval::isDone() const { return reachedEnd(); }

bool ActionInterval::reachedEnd() const { return elapsed_ >= getDuration() - kTimeEpsilon; }

ActionInterval* ActionInterval::reverse() const { return clone(); }

// Sequence

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// Lays the parts end to end and notes when each begins: durations 1, 2 and 0.5 give starts 0, 1
// and 3 and a total of 3.5. The sum is kept in double so that rounding does not build up over many
// parts.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_ = collectParts(actions, "Sequence");
    double total = 0;
    for (const auto& part : parts_) {
        starts_.push_back(total);
        total += part->getDuration();
    }
    return ActionInterval::init(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part starts here. Each is started by update when its turn comes, so it reads the target's
    // state as the parts before it left it.
    current_ = 0;
    currentRunning_ = false;
}

void Sequence::stop() {
    if (currentRunning_) {
        // Cleared first, so that a nested stop does not stop the part twice. Parts before this one
        // were stopped by update and later ones have not begun.
        currentRunning_ = false;
        parts_[current_]->stop();
    }
    ActionInterval::stop();
}

// Catches up with the time given, finishing as many parts as fit. With durations 1 and 2, a first
// update at t = 0.5 means now = 1.5: the first part gets update(1) and stops, then the second
// starts and gets 0.5 / 2 = 0.25. Parts without length run in passing, so none is skipped on a
// long frame.
void Sequence::update(float t) {
    const double now = t * static_cast<double>(getDuration());
    while (target_ && current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        if (!currentRunning_) {
            // Set before the start, so that a stop coming from inside it reaches this part too.
            currentRunning_ = true;
            part->startWithTarget(target_);
        }
        const double local = now - starts_[current_];
        const double length = part->getDuration();
        if (local < length - kTimeEpsilon) {
            part->update(progress(local, length));
            return;
        }
        // A finished part gets its final value even if the frame jumped past its end.
        part->update(1.0f);
        if (!target_) return;  // the part stopped this sequence, and with it the part
        // From here a stop of the sequence leaves this part alone. After the last part current_
        // equals the part count, and the cleared flag keeps stop from indexing with it.
        currentRunning_ = false;
        part->stop();
        ++current_;
    }
}

Sequence* Sequence::clone() const { return createWithVector(clonedParts(parts_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    // Both the order and the parts are reversed: A then B becomes B reversed, then A reversed.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) reversed.push_back((*it)->reverse());
    return createWithVector(reversed);
}

// Spawn

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_ = collectParts(actions, "Spawn");
    float longest = 0;
    // The group lasts as long as its longest part; an empty list gives zero.
    for (const auto& part : parts_) longest = std::max(longest, part->getDuration());
    return ActionInterval::init(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Marked before the parts start, so that a stop from inside one of them finds the flags in
    // place. Unlike in a Sequence, the parts all start at once.
    running_.assign(parts_.size(), true);
    for (auto& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        parts_[i]->stop();
    }
    ActionInterval::stop();
}

// The parts share one clock that begins at zero. With lengths 1 and 3, t = 0.5 means now = 1.5:
// the first part gets update(1) and is stopped, the second gets 0.5. Stopped parts are passed over
// in later updates.
void Spawn::update(float t) {
    const double now = t * static_cast<double>(getDuration());
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* part = parts_[i].get();
        const double length = part->getDuration();
        if (now < length - kTimeEpsilon) {
            part->update(progress(now, length));
            continue;
        }
        part->update(1.0f);
        if (!target_) return;
        // Cleared before the stop, so that Spawn::stop does not stop this part again.
        running_[i] = false;
        part->stop();
    }
}

Spawn* Spawn::clone() const { return createWithVector(clonedParts(parts_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    for (const auto& part : parts_) {
        // A shorter part ends early going forward, so it has to begin late going back. With
        // lengths 1 and 3 the short one waits 2 seconds first, and both end together.
        const float lead = getDuration() - part->getDuration();
        FiniteTimeAction* back = part->reverse();
        reversed.push_back(lead > kTimeEpsilon ? Sequence::create(DelayTime::create(lead), back) : back);
    }
    return createWithVector(reversed);
}

// DelayTime

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(getDuration()); }

DelayTime* DelayTime::reverse() const { return clone(); }

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // Zero times gives a zero duration, and startWithTarget then leaves the inner action
    // unstarted.
    return ActionInterval::init(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    loopsDone_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// Works like Sequence::update with the same part in every slot. For a 2 s action run 3 times, a
// first update at t = 0.75 means now = 4.5: two loops are finished and the third gets 0.5 / 2 =
// 0.25. An inner action without length does its whole count in one update.
void Repeat::update(float t) {
    const double now = t * static_cast<double>(getDuration());
    const double length = inner_->getDuration();
    while (target_ && innerRunning_) {
        const double local = now - loopsDone_ * length;
        if (local < length - kTimeEpsilon) {
            inner_->update(progress(local, length));
            return;
        }
        inner_->update(1.0f);
        if (!target_) return;
        innerRunning_ = false;
        inner_->stop();
        // Starting again makes the inner action read the target afresh, so relative actions build
        // on the previous loop.
        if (++loopsDone_ < times_ && target_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
        }
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // Holds the length of one pass, not of the whole run.
    return ActionInterval::init(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    restartInner();
}

// Needs target_ to be set, so startWithTarget calls the base first.
void RepeatForever::restartInner() {
    innerRunning_ = true;
    inner_->startWithTarget(target_);
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!innerRunning_) restartInner();
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Must be read before the restart, which sets the elapsed time back to zero.
        const float leftover = inner_->getElapsed() - inner_->getDuration();
        innerRunning_ = false;
        inner_->stop();
        // An action without length would leave the same time over again and loop without end here.
        // It runs once per step instead, and the test at the top restarts it on the next one.
        const bool carries = inner_->getDuration() > kTimeEpsilon && leftover > kTimeEpsilon;
        if (!target_ || !carries) return;
        restartInner();
        inner_->step(leftover);
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

// MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::init(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// Adds whatever moved the target since the last update to the start, so other moves are kept and
// several can run together. Moving by 10 from 0, t = 0.5 sets 5; if something else then puts the
// target at 8, the start becomes 3 and the move ends at 13.
void MoveBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    // The real delta depends on where the target stands, so it stays zero until the start.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    // Worked out on each start: from x = 2 to x = 10 gives 8, and a second run from 10 gives 0.
    delta_ = end_ - target->getPosition();
    MoveBy::startWithTarget(target);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

// The starting place is not known before the run, so there is nothing to go back to, and the
// reverse heads for the same position.
MoveTo* MoveTo::reverse() const { return clone(); }

// ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::init(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Written from the stored start, so scale changes made by others during the run are
    // overwritten.
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    factorX_ = scaleX;
    factorY_ = scaleY;
    return ScaleTo::init(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Has to come first, since it reads the start scale that the ends are built from. A start of 2
    // with factor 1.5 ends at 3, and a repeat goes on from there to 4.5.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// Passes the factors, because the end scales depend on the last target.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of zero has no inverse.
    if (factorX_ == 0 || factorY_ == 0) return clone();
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}

// RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::init(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // Goes straight through the numbers with no search for the shorter way: from 350 to 10 it
    // turns back by 340 degrees.
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return ActionInterval::init(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), angle_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -angle_); }

// Fades

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::init(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

// Fades from the opacity the target has at the start, not from 0, so a target already at 255 shows
// no change.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, std::uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, std::uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// TintTo

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return ActionInterval::init(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The channels are blended separately, each rounded to a whole byte.
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(getDuration(), end_); }

// Blink

Blink* Blink::create(float duration, unsigned blinks) { return createAutoreleased<Blink>(duration, blinks); }

bool Blink::init(float duration, unsigned blinks) {
    blinks_ = blinks;
    return ActionInterval::init(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that stop can put it back, whichever phase the blinking ends in.
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must precede the base call, which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Without blinks the slice below would divide by zero, and the visibility is left alone.
    if (!target_ || blinks_ == 0) return;
    const float slice = 1.0f / static_cast<float>(blinks_);
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5: t = 0.1 hides the target, t = 0.3 shows it.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

Blink* Blink::clone() const { return create(getDuration(), blinks_); }

Blink* Blink::reverse() const { return clone(); }

// ProgressFromTo / ProgressTo

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::init(duration);
}

// Null when the target is another kind of node or has been cleared; the action then passes its
// time without effect.
ProgressTimer* ProgressFromTo::timer() const { return dynamic_cast<ProgressTimer*>(target_); }

void ProgressFromTo::update(float t) {
    if (ProgressTimer* bar = timer()) bar->setPercentage(lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), to_, from_); }

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}

// The 0 holds the place until startWithTarget reads the bar's own percentage.
bool ProgressTo::init(float duration, float percentage) { return ProgressFromTo::init(duration, 0, percentage); }

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (ProgressTimer* bar = timer()) from_ = bar->getPercentage();
}

// Passes the end alone, as from_ belongs to the last run.
ProgressTo* ProgressTo::clone() const { return create(getDuration(), to_); }

ProgressTo* ProgressTo::reverse() const { return clone(); }

} // namespace engine
