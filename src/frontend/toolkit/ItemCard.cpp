/*
 * Builds the bag-style cards for guns and perks and later updates their numbers and bars. A
 * builder first places the card picture and a hidden sold overlay, then hangs everything else on
 * the picture, and stops early when that picture file does not exist. Stat updates go by key: each
 * value is looked up for a row, turned into a whole percentage of that row's maximum, and sent
 * either to the plain number and bar or to the comparison bar and arrow. Perk cards have no stat
 * rows, so the setters skip their empty entries.
 */
#include "frontend/toolkit/ItemCard.h"

#include <algorithm>
#include <cmath>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "core/Math2.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/UiParts.h"

namespace {

// The position of a key is its row number, so this order must match the row constants used in
// statValue() and statMax(). A mismatch would put values on the wrong bars.
constexpr std::array<const char*, ItemCard::statCount> kStatKeys = {"amm", "acc", "rps", "pow", "lvl"};
// The order the rows are set in.
constexpr std::array<int, ItemCard::statCount> kSetOrder = {ItemCard::Power, ItemCard::Rate, ItemCard::Accuracy,
                                                            ItemCard::Ammo, ItemCard::Level};
constexpr float kAmmoMax = 100;
constexpr float kAccuracyMax = 99;
constexpr float kRateMax = 10;
// Leaves room above the table's impact value: a gun whose damage equals it fills 100 / 1.2, cut to
// 83 percent of the bar.
constexpr float kPowerHeadroom = 1.2f;
// Applies to the printed rate only; the bar is still measured with the unscaled rate against
// kRateMax.
constexpr float kRateShownFactor = 3;

constexpr float kStatY = 47;
constexpr float kStatPitch = 28;
const engine::Vec2 kItemPicture(85, 250);
const engine::Vec2 kStars(3, 305);
const engine::Vec2 kGold(100, 186);
const engine::Vec2 kPrice(155, 200);
const engine::Vec2 kGunText(94, 10);
const engine::Vec2 kPerkText(20, 60);
const engine::Size kPerkTextBox(140, 120);
const engine::Vec2 kPowerWord(10, 24);
const engine::Vec2 kPowerNumber(90, 26);
constexpr float kItemScale = 1.9f;
constexpr float kStarScale = 0.5f;
constexpr float kGoldScale = 0.4f;
constexpr float kPriceScale = 0.8f;
constexpr float kPowerScale = 0.9f;
constexpr float kStatNumberScale = 0.75f;
constexpr float kGunTextSize = 14;
constexpr float kPerkTextSize = 16;
constexpr int kDarkStyle = 1;
constexpr int kLightStyle = 2;
constexpr int kTopZ = 100000;

NumNode* addNumber(engine::Node* parent, int style, engine::Color3B colour, float scale, engine::Vec2 at) {
    NumNode* number = NumNode::Create(style, 0, colour);
    number->setScale(scale);
    number->setPosition(at);
    parent->addChild(number);
    return number;
}

// Hangs the coin and the price on the card picture, so the picture must exist before this is
// called.
void addSellValue(ItemCard& card, int value) {
    card.gold = engine::ui::Button::create("ui/public/gold.png");
    card.gold->setAnchorPoint({0, 0});
    card.gold->setPosition(kGold);
    card.gold->setScale(kGoldScale);
    card.picture->addChild(card.gold);
    card.price = addNumber(card.picture, kLightStyle, engine::Color3B::WHITE, kPriceScale, kPrice);
    card.price->setNum(value);
}

ItemCard::StatRow addStatRow(engine::Node* card, int row, bool comparing) {
    const float y = ItemCard::statRowY(row);
    // The background strip is added before the bars at the same position, so that they are drawn
    // on top of it.
    UiParts::picture(card, "ui/bag/bar1.png", {10, y});
    ItemCard::StatRow stat;
    stat.bar = UiParts::leftBar(card, "ui/bag/barme.png", {10, y});
    // Without comparing, compareBar and arrow stay null, and setCompareBar() then leaves the row
    // alone.
    if (comparing) {
        stat.compareBar = UiParts::leftBar(card, "ui/bag/bar2.png", {10, y});
        stat.compareBar->setVisible(false);
    }
    stat.number = addNumber(card, kDarkStyle, engine::Color3B::BLACK, kStatNumberScale, {163, y});
    if (comparing) {
        stat.arrow = engine::Sprite::createWithSpriteFrameName("arrow0001.png");
        stat.arrow->setAnchorPoint({0, 0});
        stat.arrow->setPosition(49, y + 13);
        stat.arrow->setVisible(false);
        card->addChild(stat.arrow);
    }
    return stat;
}

// The card picture and the dark overlay that marks it sold; null card
// picture when the picture does not exist.
void addCardPicture(ItemCard& card, engine::Node* parent, engine::Vec2 at, const std::string& picture) {
    if (engine::FileUtils::getInstance()->isFileExist(picture)) card.picture = UiParts::picture(parent, picture, at);
    // The overlay is a child of the parent, not of the card picture, so it can stay visible when
    // showSold() hides the picture. It is made even when the picture is missing.
    card.soldOverlay = UiParts::picture(parent, "ui/bag/black.png", at);
    card.soldOverlay->setLocalZOrder(kTopZ);
    card.soldOverlay->setVisible(false);
}

} // namespace

// An unknown key falls back to the Level row, so a misspelt key overwrites the level instead of
// failing.
int ItemCard::rowOfKey(const std::string& key) {
    const auto found = std::find(kStatKeys.begin(), kStatKeys.end(), key);
    return found == kStatKeys.end() ? Level : static_cast<int>(found - kStatKeys.begin());
}

// Rows stack upwards from row 0 at 47 in steps of 28, which puts row 4 at 159.
float ItemCard::statRowY(int row) { return kStatY + kStatPitch * static_cast<float>(row); }

// Throws std::out_of_range for a row outside the key table.
const char* ItemCard::keyOfRow(int row) { return kStatKeys.at(static_cast<std::size_t>(row)); }

// Rows other than the four gun stats read the level, which comes from the gun itself and not from
// its stats row. gun.stats must not be null.
float ItemCard::statValue(const GunInfo& gun, int row) {
    const Stats_Guns& stats = *gun.stats;
    switch (row) {
    case Ammo: return static_cast<float>(stats.clipSize);
    case Accuracy: return stats.accuracy;
    case Rate: return stats.rateOfFire;
    case Power: return stats.fullDamage;
    default: return static_cast<float>(gun.level);
    }
}

// A gun type without an entry in the impact table has no scale for its power.
float ItemCard::statMax(const GunInfo& gun, int row) {
    switch (row) {
    case Ammo: return kAmmoMax;
    case Accuracy: return kAccuracyMax;
    case Rate: return kRateMax;
    case Power: {
        const int type = gun.stats->type;
        const bool known = type >= 0 && type < static_cast<int>(Stats_Guns::impactAr.size());
        // The 0 for an unknown type is a signal to barPercent() and compare(), which both avoid
        // dividing by it.
        return known ? kPowerHeadroom * static_cast<float>(Stats_Guns::impactAr[static_cast<std::size_t>(type)]) : 0;
    }
    default: return static_cast<float>(Stats_Misc::maxLvl);
    }
}

int ItemCard::shownNumber(const std::string& key, float value) {
    // A rate of 2.2 is printed as 7 (6.6 rounded), while its bar stands at 22 percent of the
    // maximum of 10.
    const float shown = key == "rps" ? value * kRateShownFactor : value;
    return static_cast<int>(Math2::round(shown));
}

int ItemCard::barPercent(float value, float max) {
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones.
    if (!(max > 0)) return 0;
    // Capping the value first keeps a stat above its maximum at a full bar: 120 of 100 gives 100.
    // Fractions are cut, so 45 of 99 gives 45.
    const float share = 100 * std::min(value, max) / max;
    return std::clamp(static_cast<int>(std::trunc(share)), 0, 100);
}

// The kind is 1 when the first value is higher, 2 when it is lower and 3 when they are equal; it
// also picks the arrow picture. With 80 against 50 on a scale of 100 the result is 30 percent,
// kind 1. Without a usable maximum only the kind carries information.
ItemCard::Comparison ItemCard::compare(float value, float compare, float max) {
    if (!(max > 0)) return {0, value > compare ? 1 : value < compare ? 2 : 3};
    if (value > compare) return {static_cast<int>(std::trunc(100 * (std::min(value, max) - compare) / max)), 1};
    const int percent = static_cast<int>(std::trunc(100 * (std::min(compare, max) - compare) / max));
    return {percent, value < compare ? 2 : 3};
}

// Damage times rate of fire, so 12 damage at a rate of 2.5 gives 30. This is not the Power row,
// which shows the damage alone.
int ItemCard::power(const GunInfo& gun) {
    return static_cast<int>(Math2::uceil(static_cast<double>(gun.stats->fullDamage) * gun.stats->rateOfFire));
}

// Half the price in the gun's stats row, brought to a whole number by Math2::uceil.
int ItemCard::sellPrice(const GunInfo& gun) { return static_cast<int>(Math2::uceil(gun.stats->price * 0.5)); }

std::string ItemCard::perkName(int list, const Stats_Perks& perk) {
    // List 1 uses the armour wording, but only for perks that have an equipment name; the others
    // keep their perk name. The text key is the same in both tables.
    const bool equipment = list == 1 && !perk.equipmentName.empty();
    return UT::getConfStr(equipment ? "perksArmor" : "perksName", perk.key);
}

// Card pictures count from 0 while rarity counts from 1: rarity 3 uses star2.png here, although
// the star strip in forGun() uses star3.png.
std::string ItemCard::gunCardPicture(int rarity) { return "ui/bag/star" + std::to_string(rarity - 1) + ".png"; }

ItemCard ItemCard::forGun(engine::Node* parent, engine::Vec2 at, const GunInfo& gun, bool comparing) {
    ItemCard card;
    addCardPicture(card, parent, at, gunCardPicture(gun.rarity));
    // The card returned here has only its overlay. Callers have to check picture before adding
    // anything to it.
    if (!card.picture) return card;
    engine::Node* face = card.picture;

    GunNode* picture = GunNode::Create(gun.name, gun.rarity);
    picture->setPosition(kItemPicture);
    face->addChild(picture);

    engine::Sprite* stars = engine::Sprite::create("ui/public/star/star" + std::to_string(gun.rarity) + ".png");
    stars->setFlippedX(true);
    stars->setScale(kStarScale);
    stars->setAnchorPoint({0, 1});
    stars->setPosition(kStars);
    face->addChild(stars);

    addSellValue(card, sellPrice(gun));
    UiParts::cardName(face, UT::getConfStr("gun", gun.name));
    engine::Label* type = engine::Label::createWithSystemFont(UT::getConfStr("gunType", gun.name), "Arial",
                                                              kGunTextSize, engine::Size(0, 0),
                                                              engine::TextHAlignment::Center);
    type->setTextColor(engine::Color4B(engine::Color3B::BLACK));
    type->setPosition(kGunText);
    face->addChild(type);

    UiParts::picture(face, "ui/bag/word.png", kPowerWord);
    card.powerNumber = addNumber(face, kDarkStyle, engine::Color3B::BLACK, kPowerScale, kPowerNumber);
    card.powerNumber->setNum(power(gun));
    for (int row = 0; row < statCount; ++row) card.stats[static_cast<std::size_t>(row)] = addStatRow(face, row, comparing);
    // Needs the rows from the loop above; before that the number and bar pointers are null and the
    // values would be dropped.
    card.showStats(gun);
    return card;
}

ItemCard ItemCard::forPerk(engine::Node* parent, engine::Vec2 at, const std::string& cardPicture, int list,
                           const Stats_Perks& perk) {
    ItemCard card;
    addCardPicture(card, parent, at, cardPicture);
    if (!card.picture) return card;
    engine::Node* face = card.picture;

    auto* icon = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/perks");
    icon->setPosition(kItemPicture);
    icon->setScale(kItemScale);
    // List 1 plays the animation whose name has a leading underscore, so the armature needs both
    // variants for a perk that appears in both kinds of list.
    icon->getAnimation()->play(list == 1 ? "_" + perk.key : perk.key);
    face->addChild(icon);

    // Perks show the full item cost, whereas guns go through sellPrice() and show half.
    addSellValue(card, gVar::getItemCost(perk.key));
    UiParts::cardName(face, perkName(list, perk));
    engine::Label* text = engine::Label::createWithSystemFont(UT::getConfStr("perksDesc", perk.key), "Arial",
                                                              kPerkTextSize, kPerkTextBox);
    text->setTextColor(engine::Color4B(engine::Color3B::BLACK));
    text->setAnchorPoint({0, 0});
    text->setPosition(kPerkText);
    face->addChild(text);
    return card;
}

void ItemCard::showStats(const GunInfo& gun) {
    // The -1 selects the plain number and bar in setStat(). Calling this again after a gun has
    // changed refreshes the card in place and leaves any comparison bars as they were.
    for (const int row : kSetOrder) setStat(keyOfRow(row), statValue(gun, row), -1, statMax(gun, row));
    if (powerNumber) powerNumber->setNum(power(gun));
}

// Changes only the comparison bars and arrows, measured on the scale of the first gun. The printed
// numbers stay, and a card built without comparing is left unchanged.
void ItemCard::compareWith(const GunInfo& gun, const GunInfo& other) {
    for (const int row : kSetOrder) setStat(keyOfRow(row), statValue(gun, row), statValue(other, row), statMax(gun, row));
}

void ItemCard::setStat(const std::string& key, float value, float compare, float max) {
    // -1 is reserved to mean "no comparison", so it cannot be used as a real value to compare
    // with.
    if (compare == -1) {
        setText(key, shownNumber(key, value), barPercent(value, max));
        return;
    }
    const Comparison comparison = ItemCard::compare(value, compare, max);
    setCompareBar(key, comparison.percent, comparison.kind);
}

void ItemCard::setText(const std::string& key, int number, int percent) {
    StatRow& row = stats[static_cast<std::size_t>(rowOfKey(key))];
    if (row.number) row.number->setNum(number);
    if (row.bar) row.bar->setPercentage(static_cast<float>(percent));
}

void ItemCard::setCompareBar(const std::string& key, int percent, int kind) {
    StatRow& row = stats[static_cast<std::size_t>(rowOfKey(key))];
    if (!row.compareBar || !row.arrow) return;
    // Equal values hide the bar but still get an arrow picture, because the arrow is shown for all
    // three kinds.
    row.compareBar->setVisible(kind == 1 || kind == 2);
    row.compareBar->setPercentage(static_cast<float>(percent));
    row.arrow->setSpriteFrame("arrow000" + std::to_string(kind) + ".png");
    row.arrow->setVisible(true);
}

// Both the picture and the button may be null, but the overlay is used unchecked, so the card must
// come from forGun() or forPerk(). Hiding the picture also hides the price, texts and bars
// attached to it.
void ItemCard::showSold(engine::Node* button) {
    if (picture) picture->setVisible(false);
    if (button) button->setVisible(false);
    soldOverlay->setVisible(true);
}
