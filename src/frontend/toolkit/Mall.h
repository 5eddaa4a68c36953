#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "frontend/toolkit/ItemCard.h"

class GunInfo;
class NumNode;

namespace engine {
class ProgressTimer;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// The shop page: tab 0 sells weapon crates for money, each dropping a star 4
// or 5 gun of one type through the slot machine; tab 1 is the gun store,
// whose rows are bought with gold. A purchase the inventory cannot hold, or
// a crate whose type has no gun the player can get, is refused before
// anything is paid.
class Mall : public engine::Layer {
public:
    static constexpr int crateTab = 0;
    static constexpr int storeTab = 1;
    static constexpr int tabCount = 2;
    static constexpr float cardPitch = 206;
    static constexpr float refreshInterval = 0.2f;
    // Crate prices in money: the first for crates 0 to 2, the second after.
    static const int def_box_price1;
    static const int def_box_price2;

    static Mall* Create();

    void onEnter() override;
    void onExit() override;

    // The top and bottom bars, the return button and the tab buttons.
    void showTop();
    // Rebuilds the scroll view for a tab.
    void showMall(int tab);
    // Draws the gun of crate `type` and opens its slot machine.
    static void generatorGun(int type);
    // Mode -1 shows value in the stat row of key; any other mode changes nothing.
    void setStat(int card, const std::string& key, float value, float mode, float max);
    void setText(int card, const std::string& key, int number, int percent);
    // Rebuilds the tab once after a store purchase.
    void update2(float dt);

    void buyCrate(int crate);
    void buyStoreRow(int row);

    // 9 crates, 11 without the release flag.
    static int crateCount();
    static int cratePrice(int crate);
    // Whether some gun of that type can come out of its crate.
    static bool crateCanDrop(int type);
    // Gold: ceil(star x the level-scaled price x 3).
    static int storePrice(const GunInfo& gun);

    int tab() const { return tab_; }
    engine::ui::ScrollView* list() const { return list_; }
    engine::ui::Button* tabButton(int tab) const { return tabButtons_[static_cast<std::size_t>(tab)]; }
    NumNode* statNumber(int card, const std::string& key) const;
    engine::ProgressTimer* statBar(int card, const std::string& key) const;

private:
    struct StatColumn {
        std::vector<NumNode*> numbers;
        std::vector<engine::ProgressTimer*> bars;
    };

    void selectTab(int tab);
    void addBuyButton(int card, float x, std::function<void()> buy);
    void addCrateCard(int crate);
    void addStoreCard(int card, const GunInfo& gun);
    void addStatRows(engine::Node* face);
    void confirmStoreRow(const GunInfo* gun);

    int tab_ = storeTab;
    bool refresh_ = false;
    bool built_ = false;
    engine::ui::ScrollView* list_ = nullptr;
    std::array<engine::ui::Button*, tabCount> tabButtons_{};
    std::array<StatColumn, ItemCard::statCount> stats_{};
};
