#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Button.h"

// A hero's condition badge: a button showing how worn the hero is, hidden
// while the hero is fit. Tapping it opens the rest dialog; once the hero has
// been rested the badge hides and tells its first listener.
class StatusNode : public engine::Node {
public:
    using Listener = std::function<void()>;

    // Above this condition the hero needs no rest and the badge hides.
    static constexpr int fitAbove = 300;

    static StatusNode* Create(int heroIndex);
    // The badge picture of a condition (the hidden badge keeps the first one).
    static std::string badgePicture(int condition);

    using engine::Node::init;
    bool init(int heroIndex);

    void addConfirmListen(const Listener& listener);

    void onEnter() override;

    int getHeroIndex() const { return hero_; }
    engine::ui::Button* getButton() const { return button_; }

private:
    void buildButton();
    void openRestDialog();
    void onRested();

    int hero_ = 0;
    engine::ui::Button* button_ = nullptr;
    std::vector<Listener> listeners_;
};
