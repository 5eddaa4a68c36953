#pragma once

#include <functional>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Node.h"

// The rest dialog: a rewarded video that brings a hero's condition back to
// full. The video's reward is written on the main thread and saved there;
// the dialog polls the condition and, the first time it finds the hero
// rested, tells its first listener and removes itself.
class StatusDialog : public engine::Node {
public:
    using Listener = std::function<void()>;

    static constexpr float pollSeconds = 0.02f;

    static StatusDialog* Create(int heroIndex);

    using engine::Node::init;
    bool init(int heroIndex);

    void addConfirmListen(const Listener& listener);

    void onEnter() override;
    void onExit() override;

    // The poll.
    void update2(float dt);

    int getHeroIndex() const { return hero_; }

private:
    void buildView();
    bool heroRested() const;

    int hero_ = 0;
    bool done_ = false;
    bool built_ = false;
    ModalMask modal_;
    std::vector<Listener> listeners_;
};
