/*
 * Sells pulls of a slot machine for gold or money and decides each outcome before the reels are
 * shown. Building the page wires two buttons to static pull functions, which check the balance,
 * take the price and then open the machine on the running scene. Opening it first rolls into the
 * shared results list, whose first entry is the outcome and whose next three are the reel symbols.
 * The roll draws from two static tables that are filled on first use and kept, so they outlive any
 * one page.
 */
#include "frontend/toolkit/Box.h"

#include <array>
#include <cstddef>

#include "content/Stats_Misc.h"
#include "core/Java.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/SlotMachine.h"
#include "frontend/toolkit/ToastNode.h"

// Each key stands in a chance table as often as its share, so a uniform index gives a weighted
// draw.
std::vector<std::string> Box::slotChance;
std::vector<std::string> Box::itemChance;
std::vector<std::string> Box::results;

namespace {

struct Share {
    const char* key;
    int count;
};

// The outcome table: a loss, an item (drawn from the item table), or a prize.
constexpr Share kSlotShares[] = {{"", 35}, {"item", 20}, {"money", 4}, {"poop", 13}, {"feast", 3}};
// The shares add up to 39 and those of the outcome table to 75, so a gun comes up in 20/75 * 13/39
// of the pulls, about 8.9%.
constexpr Share kItemShares[] = {{"jxq", 3}, {"kel", 5}, {"star", 8}, {"gun", 13}, {"attach", 5}, {"armor", 5}};

// What the reels of a loss may show.
constexpr std::array<const char*, 9> kLosingSymbols = {"poop", "money", "armor",  "attach", "gun",
                                                       "star", "kel",   "jxq",    "feast"};

constexpr const char* kBackground = "ui/box/bg.png";
constexpr float kBackgroundWidth = 854;
constexpr engine::Color3B kWhite = {255, 255, 255};

template <std::size_t N>
void fill(std::vector<std::string>& table, const Share (&shares)[N]) {
    for (const Share& share : shares) table.insert(table.end(), static_cast<std::size_t>(share.count), share.key);
}

// The table must not be empty, or the upper bound becomes -1; Init calls initSlot first for this
// reason.
const std::string& drawFrom(const std::vector<std::string>& table) {
    return table[static_cast<std::size_t>(UT::irand(0, static_cast<int>(table.size()) - 1))];
}

std::string drawLosingSymbol() {
    return kLosingSymbols[static_cast<std::size_t>(UT::irand(0, static_cast<int>(kLosingSymbols.size()) - 1))];
}

engine::skeleton::Armature* addChest(engine::Node* parent, const std::string& name, engine::Vec2 at) {
    engine::skeleton::Armature* chest = engine::skeleton::SkeletonFactory::getInstance()->buildArmature(name);
    chest->setPosition(at);
    chest->getAnimation()->play("pai", 0);
    parent->addChild(chest);
    return chest;
}

void addPullButton(engine::Node* parent, const std::string& normal, const std::string& pressed, engine::Vec2 at,
                   const std::string& name, void (*pull)()) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(at);
    button->addClickEventListener([pull](engine::Ref*) { pull(); });
    parent->addChild(button);
}

void addPriceTag(engine::Node* parent, const std::string& picture, engine::Vec2 at, int price) {
    engine::Sprite* tag = engine::Sprite::create(picture);
    tag->setPosition(at);
    NumNode* number = NumNode::Create(2, price, kWhite);
    number->setPosition(66, 28);
    tag->addChild(number);
    parent->addChild(tag);
}

} // namespace

Box* Box::Create() { return engine::createAutoreleased<Box>(); }

void Box::initSlot() {
    // If just one table is filled, both are cleared and refilled, because fill appends and would
    // otherwise double the shares.
    if (!slotChance.empty() && !itemChance.empty()) return;
    slotChance.clear();
    itemChance.clear();
    fill(slotChance, kSlotShares);
    fill(itemChance, kItemShares);
}

void Box::Init() {
    initSlot();
    results.clear();
    std::string outcome = drawFrom(slotChance);
    // "item" only leads to the second draw and never stays as the outcome, since the item table
    // has no such key.
    if (outcome == "item") outcome = drawFrom(itemChance);
    results.push_back(outcome);
    if (!outcome.empty()) {
        // A win shows its own symbol on all three reels: "star" leaves four "star" entries in
        // results.
        results.insert(results.end(), 3, outcome);
        return;
    }
    // A loss must not look like a win, so the third reel is redrawn while all three match; gun,
    // gun, gun may become gun, gun, kel.
    for (int i = 0; i < 3; ++i) results.push_back(drawLosingSymbol());
    while (results[1] == results[2] && results[2] == results[3]) results[3] = drawLosingSymbol();
}

int Box::getGoldCost() {
    const float curve = UT::getCurvedRange(static_cast<float>(gVar::getHeroTopLevel()),
                                           static_cast<float>(Stats_Misc::maxLvl), 70, 1000);
    // The factors make 1.04 and the cast drops the fraction, so a curve value of 70 costs 72 gold.
    return static_cast<int>(static_cast<double>(curve) * 0.8 * 1.3);
}

void Box::pullGold() {
    // Read once, so the amount checked is also the amount charged; a balance equal to the price is
    // enough.
    const int price = getGoldCost();
    if (gVar::gold < price) {
        ToastNode::refuse("lackresource");
        return;
    }
    gVar::cutGold(price);
    openSlotMachine(SlotMachine::modeGold);
}

void Box::pullMoney() {
    if (gVar::money < moneyCost) {
        ToastNode::refuse("lackresource");
        return;
    }
    gVar::cutMoney(moneyCost);
    openSlotMachine(SlotMachine::modeMoney);
}

void Box::openSlotMachine(int mode) {
    Init();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SlotMachine* machine = SlotMachine::Create(mode, results[0], results[1], results[2]);
    if (!scene || !machine) return;
    machine->setAnchorPoint({0, 0});
    machine->setPosition(0, 0);
    scene->addChild(machine, ZOrder::kDialog);
}

void Box::onEnter() {
    engine::Layer::onEnter();
    initSlot();
    // The children are built on the first entry only, so entering again does not add a second set.
    if (built_) return;
    built_ = true;
    buildView();
}

void Box::onExit() {
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
    engine::Layer::onExit();
}

void Box::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    // Centres the picture across the window: at a width of 800 it starts at -27. Everything else
    // is its child and shifts with it.
    background->setPosition(-(kBackgroundWidth - win.width) / 2, 0);
    addChild(background);
    addChest(background, "Sprite/box1", {172, 425});
    addChest(background, "Sprite/box2", {693, 422});
    addPullButton(background, "ui/box/leftBtn1.png", "ui/box/leftBtn2.png", {175, 295}, "gold", &Box::pullGold);
    addPullButton(background, "ui/box/rightBtn1.png", "ui/box/rightBtn2.png", {696, 290}, "money", &Box::pullMoney);
    addPriceTag(background, "ui/box/leftgold.png", {146, 286}, getGoldCost());
    addPriceTag(background, "ui/box/rightmoney.png", {684, 292}, moneyCost);
    Java::showAdScreen(2);
}
