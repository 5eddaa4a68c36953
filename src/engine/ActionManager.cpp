/*
 * Keeps one list of entries, each pairing an action with its target, and steps them in the order
 * they were added. Ending an action takes two stages: finish marks the entry dead and stops its
 * action, and collectFinished later takes the dead entries out of the list. The split keeps
 * indices valid while update walks the list, since removals made during a pass only mark entries.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    entries_.push_back(Entry{RefPtr<Action>(action), RefPtr<Node>(target), paused, true});
    action->startWithTarget(target);
}

// Clears alive before calling stop, so a removal that reaches the same entry again from inside
// stop returns early and the action is stopped once.
void ActionManager::finish(Entry& entry) {
    if (!entry.alive) return;
    entry.alive = false;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : entries_)
        if (entry.action.get() == action) finish(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& entry : entries_) {
        if (entry.alive && entry.target.get() == target && entry.action->getTag() == tag) {
            finish(entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& entry : entries_)
        if (entry.target.get() == target) finish(entry);
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) finish(entry);
    if (!updating_) collectFinished();
}

// Moves dead entries behind live ones without reordering either group: A dead, B live, C dead, D
// live becomes B, D, A, C. The dead ones are released only at return, when entries_ is already
// whole again.
void ActionManager::collectFinished() {
    auto firstDead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
    std::vector<Entry> finished(std::make_move_iterator(firstDead), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDead, entries_.end());
    // Dropping `finished` may free targets, which call back into this manager.
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries_)
        if (entry.alive && entry.target.get() == target && entry.action->getTag() == tag)
            return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.alive && e.target.get() == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    for (auto& entry : entries_)
        if (entry.target.get() == target) entry.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& entry : entries_)
        if (entry.target.get() == target) entry.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during this pass wait for the next frame.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].paused) continue;
        // Copy the references: stepping may add entries and reallocate.
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // Looks the entry up again by index, because the step may have moved the storage or
        // removed this very action.
        if (entries_[i].alive && action->isDone()) finish(entries_[i]);
    }
    updating_ = false;
    collectFinished();
}

} // namespace engine
