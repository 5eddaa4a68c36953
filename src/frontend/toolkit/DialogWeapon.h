#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "content/GunInfo.h"
#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "frontend/toolkit/ItemCard.h"

class NumNode;

// The item in one of a hero's slots. Gun mode shows the equipped gun and
// offers an upgrade for gold and a replacement from the inventory; perk mode
// shows the attachment or equipment and offers a replacement. The opener's
// first listener is called when the dialog closes or after a replacement.
class DialogWeapon : public engine::Layer {
public:
    using Listener = std::function<void(DialogWeapon*)>;

    static constexpr int gunMode = 0;
    static constexpr int perkMode = 1;

    // slot 0 or 1: primary or secondary gun, or attachment or equipment.
    // Null for a kind, hero or slot out of range. A slot that holds nothing
    // shows only the close button.
    static DialogWeapon* Create(int kind, int hero, int slot);
    using engine::Layer::init;
    bool init(int kind, int hero, int slot);

    void addConfirmListen(Listener listener);

    void onEnter() override;
    void onExit() override;

    // The upgrade button: refused for too little gold, then at the top
    // level, then at the hero's level; otherwise pays the price shown and
    // raises the gun one level.
    void strlenGun();
    // Opens the inventory for the slot with the shown gun to compare.
    void replaceGun();
    void close();
    void refreshItemData();
    void setStat(int row, const std::string& key, float value, float compare, float max);
    void setText(int row, const std::string& key, int number, int percent);

    int itemIndex() const { return item_; }
    bool holdsItem() const;
    const ItemCard& card() const { return card_; }
    // The upgrade price shown on the upgrade button (null in perk mode).
    NumNode* priceNumber() const { return priceNumber_; }

private:
    std::unique_ptr<GunInfo> shownGun() const;
    void buildView();
    void buildGunView(engine::Node* holder);
    void buildPerkView(engine::Node* holder);
    void openBag(int bagSlot, std::unique_ptr<GunInfo> compared);
    void finishReplacement();
    void callListener();

    int kind_ = gunMode;
    int hero_ = 0;
    int slot_ = 0;
    int item_ = -1;
    std::vector<Listener> listeners_;
    ItemCard card_;
    NumNode* priceNumber_ = nullptr;
    bool built_ = false;
    ModalMask modal_;
};
