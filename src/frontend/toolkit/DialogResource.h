#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// The dialog that hands one reward over: gold or money (key is the amount),
// added on confirm; a gun or a perk, taken into the inventory or sold at
// once for gold. Modal; closes itself after its button, calling only its
// first listener. A full inventory keeps it open with a toast, so the
// reward can still be sold.
class DialogResource : public engine::Layer {
public:
    static constexpr int kindGold = 0;
    static constexpr int kindMoney = 1;
    static constexpr int kindGun = 2;
    static constexpr int kindPerk = 3;
    using Listener = std::function<void(engine::Node*)>;

    static DialogResource* Create(int kind, const std::string& key, int star, int level);
    using engine::Layer::init;
    bool init(int kind, const std::string& key, int star, int level);

    // The gun is in the bag already: take stores nothing and selling is off.
    void setNoInputBag() { noInputBag_ = true; }
    bool isNoInputBag() const { return noInputBag_; }
    void addConfirmListen(Listener listener) { listeners_.push_back(std::move(listener)); }

    void onEnter() override;
    void onExit() override;

    // Gold and money.
    void confirm();
    // Guns and perks.
    void take();
    void sell();

    int kind() const { return kind_; }
    const std::string& key() const { return key_; }

private:
    bool isAmount() const { return kind_ == kindGold || kind_ == kindMoney; }
    void buildView();
    engine::Node* addFrame();
    void addName(engine::Node* panel, const std::string& name);
    void addAmountView(engine::Node* panel);
    void addGunView(engine::Node* panel);
    void addPerkView(engine::Node* panel);
    void addButtons(engine::Node* panel);
    // Whether the reward stayed out of the inventory because it is full.
    bool takeGun();
    bool takePerk();
    // Zero for a gun or perk the tables do not know.
    int sellValue() const;
    void close();

    int kind_ = kindGun;
    std::string key_;
    int star_ = 0;
    int level_ = 0;
    bool noInputBag_ = false;
    bool built_ = false;
    std::vector<Listener> listeners_;
    ModalMask modal_;
};
