#pragma once

#include <array>
#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

// The home scene's settings popup: music and sound-effect toggles and, by
// the app's channel, a more-games button or a gift-code box whose code the
// game server redeems for money and gold.
class about : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static constexpr int toggleCount = 2;
    static constexpr int musicToggle = 0;
    static constexpr int soundToggle = 1;
    static constexpr int longestCode = 20;

    // The pictures of toggle i: entry 2 i with the setting on, 2 i + 1 off.
    static const std::array<std::string, 2 * toggleCount> btnname_list_about;

    static about* create();
    using engine::Layer::init;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // The other toggle state: 1 - x for 0 or 1, else 0.
    static int getValue(int x);
    // Channels that show the more-games button instead of the gift box.
    static bool showsMoreGames(const std::string& channel);

    void onToggle(int i);
    void onRedeem();
    static void onGiftReply(const std::string& code, const std::string& reply);

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::ui::Button* toggle(int i) const;
    engine::ui::EditBox* giftBox() const { return giftBox_; }
    int toggleState(int i) const;
    const std::string& code() const { return code_; }

private:
    void buildView();
    void addToggle(engine::Node* panel, int i);
    void showToggle(int i);
    void addMoreGames(engine::Node* panel);
    void addGiftBox(engine::Node* panel);

    ModalMask modal_;
    bool built_ = false;
    std::array<int, toggleCount> states_{};
    std::array<engine::ui::Button*, toggleCount> toggles_{};
    engine::ui::EditBox* giftBox_ = nullptr;
    std::string code_;
};
