#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {


// Steps running actions once per frame, after the timers. Each entry holds a
// reference to its action and to its target for as long as it runs.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused = false;
        bool alive = true;
    };

    void finish(Entry& entry);
    void collectFinished();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace engine
