#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GunInfo.h"
#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "frontend/toolkit/ItemCard.h"
#include "frontend/toolkit/TBagItem.h"

class DialogLayer;

namespace engine {
class Sprite;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// The inventory. In browse mode (home page 2) it lists the unequipped guns
// by type and the unequipped perks by list, and sells them for gold. In
// equip mode (opened for one hero slot) it lists only what fits the slot and
// the hero's class; an item's button equips it, calls the first listener
// and closes. Items equipped by any hero are never listed. Equipping and
// selling are the player state's own operations, which save at once.
class Bag : public engine::Layer {
public:
    using Listener = std::function<void(Bag*)>;

    static constexpr int browseSlot = -1;
    static constexpr int tabMax = 3;
    static constexpr int gunKind = 0;
    static constexpr int perkKind = 1;

    // Sub-tabs per tab; entry 0 goes back to 8 whenever a Bag enters the
    // stage, and an equip-mode Bag then sets it to its class's type count.
    static std::array<int, tabMax> wpNum;
    // First gun type (icon and label number) of each browse-mode tab.
    static const std::array<int, tabMax> typeName;
    // Offset below the screen top of the open tab's panel, and of a panel
    // lying below the open tab.
    static const std::array<int, tabMax> wpPosition1;
    static const std::array<int, tabMax> wpPosition;

    // slot -1 browses; 0..3 fills that place of the hero (primary gun,
    // secondary gun, attachment, equipment). The Bag owns the compared gun
    // (the one now in the slot, or null) until it leaves the stage. Null for a
    // slot or, in equip mode, a hero out of range.
    static Bag* Create(int slot, std::string classKey, int hero, std::unique_ptr<GunInfo> compared);
    using engine::Layer::init;
    bool init(int slot, std::string classKey, int hero, std::unique_ptr<GunInfo> compared);

    void addConfirmListen(Listener listener);

    void onEnter() override;
    void onExit() override;

    // A gun row's button; ignored during the tutorial unless it comes from it,
    // and for a row that is not listed.
    void clickItem(int row, bool fromGuide);
    void clickWp(int tab);
    // kind 0 and 1: browse tab 0 (types 3..10) and tab 1 (types 0..2), or in
    // equip mode the class type at index; kind 2 or more: perk list index.
    void showRightFlag(int kind, int index);
    void setStat(int row, const std::string& key, float value, float compare, float max);
    void setText(int row, const std::string& key, int number, int percent);
    void setCompareBar(int row, const std::string& key, int percent, int kind);
    void addButtonCont(int tab, int sub);
    void confirmSellCallback(DialogLayer* dialog);
    void showTop();
    void reoveScroll0(engine::Node* node);
    void reoveScroll1(engine::Node* node);
    void reoveScroll2(engine::Node* node);

    bool isEquipMode() const { return slot_ != browseSlot; }
    const std::vector<int>& classTypes() const { return classTypes_; }
    // The list now shown, and whether it lists guns.
    const std::vector<std::unique_ptr<TBagItem>>& rows() const { return rows_; }
    bool listsGuns() const { return listKind_ == gunKind; }
    int perkList() const { return perkList_; }
    const ItemCard& card(int row) const { return cards_.at(static_cast<std::size_t>(row)).face; }
    engine::ui::Button* rowButton(int row) const { return cards_.at(static_cast<std::size_t>(row)).button; }
    engine::Sprite* emptyPicture() const { return empty_; }
    engine::ui::Button* subButton(int tab, int sub) const;
    engine::Node* tabPanel(int tab) const { return panels_.at(static_cast<std::size_t>(tab)); }
    engine::ui::ScrollView* subList(int tab) const { return subLists_.at(static_cast<std::size_t>(tab)); }
    const GunInfo* comparedGun() const { return compared_.get(); }

private:
    struct Card {
        ItemCard face;
        engine::ui::Button* button = nullptr;
        bool sold = false;
    };

    void buildScreen();
    void fillClassTypes();
    void addTab(int tab);
    void addSubList(int tab, engine::Node* panel);
    void onTabButton(int tab);
    void onSubButton(int tab, int sub);
    void markSubButton(int tab, int sub);
    void enableTabButtons();
    void movePanel(int tab, int offset, std::vector<int> hideAfter);
    void hideSubList(int tab);
    void openList(int tab, int sub);

    void discardList();
    void collectGuns(int type);
    void collectPerks(int list);
    int wantedType(int kind, int index) const;
    void buildItemView();
    void addGunCard(int row);
    void addPerkCard(int row);
    engine::ui::Button* addRowButton(int row);

    void clickPerk(int row);
    void askToSell(int row, int kind, const std::string& key);
    void equip(int row);
    void close();
    bool validRow(int row) const;
    ItemCard* shownCard(int row);

    int slot_ = browseSlot;
    std::string classKey_;
    int hero_ = -1;
    std::unique_ptr<GunInfo> compared_;
    std::vector<int> classTypes_;
    int tabCount_ = tabMax;
    std::vector<std::unique_ptr<TBagItem>> rows_;
    int listKind_ = gunKind;
    int selectedRow_ = -1;
    int selectedKind_ = gunKind;
    int perkList_ = 0;
    std::vector<Listener> listeners_;
    std::array<engine::Node*, tabMax> panels_{};
    std::array<engine::ui::Button*, tabMax> tabButtons_{};
    std::array<engine::ui::ScrollView*, tabMax> subLists_{};
    std::array<std::vector<engine::ui::Button*>, tabMax> subButtons_{};
    engine::ui::ScrollView* itemView_ = nullptr;
    std::vector<Card> cards_;
    engine::Sprite* empty_ = nullptr;
    bool built_ = false;
    ModalMask modal_;
};
