#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// A modal message panel with a confirm and a quit button. It swallows every
// touch under it, plays "warning" when shown, and closes itself after a
// button press, calling only the first listener of that button's list.
// Callers put it on the running scene at ZOrder::kDialog and register their
// listeners in the same step.
class DialogLayer : public engine::Layer {
public:
    using Listener = std::function<void(DialogLayer*)>;

    // The text under key in "conf/word.xml" (the key itself when the
    // dictionary lacks it).
    static DialogLayer* Create(const std::string& key);
    static DialogLayer* CreateStr(const std::string& text);

    using engine::Layer::init;
    bool init(const std::string& text);

    const std::string& getText() const { return text_; }

    void addConfirmListen(Listener listener);
    void addQuitListen(Listener listener);

    void onEnter() override;
    void onExit() override;

    // Removes the dialog from its parent with clean-up.
    void dispear(float dt);

private:
    void buildView();
    void addButtons(engine::Node* panel);
    void onConfirm();
    void onQuit();

    std::string text_;
    std::vector<Listener> confirmListeners_;
    std::vector<Listener> quitListeners_;
    bool built_ = false;
    ModalMask modal_;
};
