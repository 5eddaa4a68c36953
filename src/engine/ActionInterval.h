#pragma once

#include <cstdint>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// An action spread over `duration` seconds. Every step first adds its dt to
// the elapsed time and then applies update(elapsed / duration); the first
// step after start is no exception, so at 60 frames per second a 1 s action
// completes on the 60th frame after runAction. A zero-length action completes
// on its first step with update(1). Actions made by `create`, `clone` and
// `reverse` come back autoreleased. An action runs on one target at a time;
// clone it to run it on several.
class ActionInterval : public FiniteTimeAction {
public:
    // Slack against float drift, in seconds: sixty steps of 1/60 s make a
    // full second.
    static constexpr double kTimeEpsilon = 1e-4;

    bool init(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

private:
    bool reachedEnd() const;

    double elapsed_ = 0;
};

// Runs its parts one after another. A part that ends inside a step hands the
// rest of that step to the next part, and instant parts run exactly once, in
// order, even when several finish in the same frame. Time only moves forward
// through the parts.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a cocos-style trailing nullptr is fine.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentRunning_ = false;
};

// Runs its parts side by side; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Shorter parts are delayed so the reversed parts still end together.
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> running_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its action `times` times back to back, restarting it each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned loopsDone_ = 0;
    bool innerRunning_ = false;
};

// Never done. When its action ends inside a step, the action restarts and
// gets the rest of that step; a loop that ends exactly on a step, or takes no
// time at all, restarts on the next step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    void restartInner();

    RefPtr<ActionInterval> inner_;
    bool innerRunning_ = false;
};

// Moves by `delta`. Moves made meanwhile by others are followed, so two
// moves on one node add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;

private:
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // A zero factor cannot be undone and reverses to itself.
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns linearly from the current rotation to `degrees`, without wrapping.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float start_ = 0;
    float end_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float angle_ = 0;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B start_;
    Color3B end_;
};

// Hidden for the first half of each blink, shown for the second; the
// visibility from before the start comes back when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);

    bool init(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    unsigned blinks_ = 0;
    bool originalVisible_ = true;
};

class ProgressTimer;

// Drives a ProgressTimer target's percentage; other targets are left alone.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    bool init(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressTimer* timer() const;

    float from_ = 0;
    float to_ = 0;
};

// From the timer's percentage at the start to `percentage`.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);

    bool init(float duration, float percentage);
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;
};

} // namespace engine
