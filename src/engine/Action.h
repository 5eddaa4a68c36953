#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of everything `Node::runAction` accepts. The action manager calls
// `step` once per frame until `isDone`.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // `t` runs from 0 to 1 over the action's duration.
    virtual void update(float t);
    virtual bool isDone() const;
    virtual Action* clone() const = 0;
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0;
};

} // namespace engine
