#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

// An action that does all its work in one step, with update(1). Actions
// made by `create`, `clone` and `reverse` come back autoreleased.
class ActionInstant : public FiniteTimeAction {
public:
    bool init() { return true; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

private:
    bool done_ = false;
};

// Calls back once. The callback may remove the target or stop its actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);

    bool init(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> fn_;
};

// Calls back once with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);

    bool init(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
};

// Takes the target out of its parent, by default cleaning it up too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool cleanup_ = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 position_;
};

// Mirrors a Sprite target; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

    bool init(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);

    bool init(bool flipped);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool flipped_ = false;
};

} // namespace engine
