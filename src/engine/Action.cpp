/*
 * Default behaviour for actions: starting records the target twice, and stopping clears target_
 * while originalTarget_ still tells where the action ran.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

Action* Action::reverse() const { return clone(); }

FiniteTimeAction* FiniteTimeAction::reverse() const { return clone(); }

} // namespace engine
