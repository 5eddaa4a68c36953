#pragma once

#include "engine/ActionInterval.h"
#include "engine/Ref.h"

namespace engine {

// Runs an inner action over the same time, reshaping its progress curve.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Starts slowly: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    bool init(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 1;
};

// Ends slowly: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    bool init(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 1;
};

// Slow at both ends along half a cosine.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

} // namespace engine
