#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/ui/EditBox.h"

// The rename dialog: a name of 2 to 10 GBK bytes without banned words or
// forbidden characters is sent to the game server; the server's answer costs
// the price, and an accepted name goes to the first listener as typed.
class NameEdit : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    using Listener = std::function<void(std::string)>;

    static constexpr int price = 20;
    static constexpr int maxCharacters = 5;
    static constexpr int shortestBytes = 2;
    static constexpr int longestBytes = 10;

    static NameEdit* create();

    using engine::Layer::init;
    bool init() override;

    void addConfirmListen(const Listener& listener);

    void onEnter() override;
    void onExit() override;

    void dispear(float dt);
    void modifyName(float dt);

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::ui::EditBox* getEditBox() const { return editBox_; }

private:
    // The local checks in order; the first that fails shows its refusal.
    // On success gbk holds the name in the server's encoding.
    static bool passesChecks(const std::string& typed, std::string& gbk);

    void buildView();
    void onConfirm();
    void sendName(const std::string& typed, const std::string& gbk);
    void onReply(const std::string& typed, const std::string& reply);

    engine::ui::EditBox* editBox_ = nullptr;
    bool built_ = false;
    ModalMask modal_;
    std::vector<Listener> listeners_;
};
