#pragma once

#include <array>
#include <string>

#include "engine/Types.h"

class GunInfo;
class NumNode;
class Stats_Perks;

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
} // namespace ui
} // namespace engine

// The face of one item as the inventory and the item dialog show it: the
// card picture with the gun or perk on it, its name, texts and sell value,
// and for a gun its power and five stat rows. The widgets belong to the node
// tree; a card only points at them while its parent keeps them.
class ItemCard {
public:
    // Stat rows, bottom to top on the card.
    enum Stat { Ammo, Accuracy, Rate, Power, Level, statCount };

    struct StatRow {
        NumNode* number = nullptr;
        engine::ProgressTimer* bar = nullptr;
        // Only on cards that compare; null elsewhere.
        engine::ProgressTimer* compareBar = nullptr;
        engine::Sprite* arrow = nullptr;
    };

    // "amm", "acc", "rps", "pow"; any other key is the level row.
    static int rowOfKey(const std::string& key);
    static const char* keyOfRow(int row);
    // The height of stat row `row` on a card: the first at 47, one every 28 up.
    static float statRowY(int row);
    // What a stat row reads of a gun, and the value that fills its bar.
    static float statValue(const GunInfo& gun, int row);
    static float statMax(const GunInfo& gun, int row);
    // The number a row shows: the rate three times over, every value
    // rounded half away from zero.
    static int shownNumber(const std::string& key, float value);
    // The share of max that value fills, truncated, 0..100; 0 for a max
    // that is not positive.
    static int barPercent(float value, float max);

    // A stat against the same stat of another gun: kind 1 higher, 2 lower,
    // 3 equal. Only a higher value fills its compare bar; a lower one reads
    // as an empty bar.
    struct Comparison {
        int percent = 0;
        int kind = 3;
    };
    static Comparison compare(float value, float compare, float max);

    // ceil(damage x rate) of the gun's level-scaled row.
    static int power(const GunInfo& gun);
    // What selling pays: half the level-scaled price, rounded up.
    static int sellPrice(const GunInfo& gun);
    // Where the perk's name is found: equipment in the equipment texts.
    static std::string perkName(int list, const Stats_Perks& perk);
    // "ui/bag/star" + (rarity - 1) + ".png".
    static std::string gunCardPicture(int rarity);

    // The card picture at `at` in parent and everything on it; the gun's
    // stats must be computed. `comparing` adds a compare bar and an arrow to
    // every stat row. A card picture that does not exist shows nothing and
    // carries nothing.
    static ItemCard forGun(engine::Node* parent, engine::Vec2 at, const GunInfo& gun, bool comparing);
    static ItemCard forPerk(engine::Node* parent, engine::Vec2 at, const std::string& cardPicture, int list,
                            const Stats_Perks& perk);

    // All five rows at their own value.
    void showStats(const GunInfo& gun);
    // All five rows against the other gun's values.
    void compareWith(const GunInfo& gun, const GunInfo& other);
    // compare -1 shows value; any other compare sets the compare bar (on a
    // card without compare bars it does nothing).
    void setStat(const std::string& key, float value, float compare, float max);
    void setText(const std::string& key, int number, int percent);
    void setCompareBar(const std::string& key, int percent, int kind);

    // The sold look: card and its button hidden, the dark overlay shown.
    void showSold(engine::Node* button);

    engine::Sprite* picture = nullptr;
    engine::Sprite* soldOverlay = nullptr;
    engine::ui::Button* gold = nullptr;
    NumNode* price = nullptr;
    NumNode* powerNumber = nullptr;
    std::array<StatRow, statCount> stats{};
};
