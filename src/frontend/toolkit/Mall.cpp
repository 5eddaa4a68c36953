/*
 * Builds a shop page with two tabs and carries out their purchases. Choosing a tab throws the
 * scroll list away and rebuilds it, from the crate count or from SD::storeItems. Both kinds of
 * purchase first pass the same check of balance and free gun slot. A crate is then paid for at
 * once and opens a slot machine, while a store gun waits for a confirm dialog and is checked again
 * before gold is taken. The sale only raises refresh_, and the scheduled update2 does the rebuild.
 */
#include "frontend/toolkit/Mall.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "core/Java.h"
#include "core/Math2.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/ItemCard.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/SlotMachine.h"
#include "frontend/toolkit/ToastNode.h"
#include "frontend/toolkit/UiParts.h"

const int Mall::def_box_price1 = 300;
const int Mall::def_box_price2 = 300;

namespace {

constexpr const char* kBackground = "ui/mall/bg.png";
constexpr int kCrates = 9;
constexpr int kCratesWithoutRelease = 11;
constexpr int kFirstPrice2Crate = 3;
constexpr int kCratePictures = 9;
// A crate's star: 5 with chance 2/7.
constexpr std::array<int, 7> kCrateStars = {4, 4, 4, 4, 4, 5, 5};
constexpr int kCrateGunLevel = 1;
constexpr double kStorePriceFactor = 3;

const engine::Size kListSize(824, 370);
const engine::Vec2 kListAt(10, 62);
constexpr float kCardY = 60;
constexpr float kBuyButtonY = 6;
constexpr float kTabPitch = 88;
constexpr int kTopBarZ = 100002;
constexpr float kGunTypeSize = 14;
constexpr float kCrateTextSize = 16;
const engine::Size kCrateTextBox(140, 120);

// The anchor is the lower left corner, so `at` is where the number starts, not its middle.
NumNode* addNumber(engine::Node* parent, int value, engine::Color3B colour, float scale, engine::Vec2 at) {
    NumNode* number = NumNode::Create(1, value, colour);
    number->setAnchorPoint({0, 0});
    number->setScale(scale);
    number->setPosition(at);
    parent->addChild(number);
    return number;
}

// A currency icon and the price beside it, under the card.
void addPriceTag(engine::Node* card, const std::string& icon, engine::Vec2 iconAt, int price, engine::Color3B colour,
                 engine::Vec2 priceAt) {
    UiParts::picture(card, icon, iconAt)->setScale(0.4f);
    addNumber(card, price, colour, 0.8f, priceAt);
}

bool hasFreeGunSlot() {
    // A slot counts as free while its entry in guns_lvl is -1.
    return std::find(gVar::guns_lvl.begin(), gVar::guns_lvl.end(), -1) != gVar::guns_lvl.end();
}

const std::vector<const Stats_Guns*>* gunsOfType(int type) {
    // An unknown type gives null, which crateCanDrop turns into a refusal; drawCrateGun does not
    // test for it.
    if (type < 0 || type >= static_cast<int>(Stats_Guns::typeAr.size())) return nullptr;
    return &Stats_Guns::typeAr[static_cast<std::size_t>(type)];
}

bool isBuilt(const Stats_Guns* row) {
    const std::span<const int> built = gVar::builtBlueprints();
    return std::find(built.begin(), built.end(), row->index) != built.end();
}

// Without the release flag the first draw stands, built or not.
std::string drawCrateGun(int type) {
    // Needs a type that crateCanDrop has accepted: the pointer is dereferenced unchecked, and an
    // empty list would make the upper bound of the draw -1.
    const std::vector<const Stats_Guns*>& rows = *gunsOfType(type);
    if (gVar::release != 0) return Stats_Guns::getRandomGunId(type, gVar::builtBlueprints());
    return rows[static_cast<std::size_t>(UT::irand(0, static_cast<int>(rows.size()) - 1))]->name;
}

std::string crateKey(int crate) { return "box" + std::to_string(crate + 1); }

// Short of the currency or of a free gun slot: the refusal is shown.
bool refusedPurchase(int balance, int price) {
    // The balance comes first, so a player short of both currency and slot is told only about the
    // currency. An exact balance passes: 300 buys a crate at 300.
    if (balance < price) {
        ToastNode::refuse("lackresource");
        return true;
    }
    if (!hasFreeGunSlot()) {
        ToastNode::refuse("fullwp");
        return true;
    }
    return false;
}

// Compared by object: a row sold or replaced meanwhile is not found.
std::vector<std::unique_ptr<GunInfo>>::iterator storeRowOf(const GunInfo* gun) {
    // Only addresses are compared and gun is not read, so the pointer may belong to a row that has
    // already been erased.
    return std::find_if(SD::storeItems.begin(), SD::storeItems.end(),
                        [gun](const std::unique_ptr<GunInfo>& item) { return item.get() == gun; });
}

} // namespace

Mall* Mall::Create() { return engine::createAutoreleased<Mall>(); }

int Mall::crateCount() { return gVar::release == 0 ? kCratesWithoutRelease : kCrates; }

int Mall::cratePrice(int crate) { return crate < kFirstPrice2Crate ? def_box_price1 : def_box_price2; }

bool Mall::crateCanDrop(int type) {
    // A crate's index is also its gun type. With the release flag set, one built gun of the type
    // is enough; without it, any row will do.
    const std::vector<const Stats_Guns*>* rows = gunsOfType(type);
    if (!rows || rows->empty()) return false;
    return gVar::release == 0 || std::any_of(rows->begin(), rows->end(), isBuilt);
}

int Mall::storePrice(const GunInfo& gun) {
    const int price = gun.stats ? gun.stats->price : 0;
    // A gun without stats costs 0. A star 4 gun whose price is 120 costs 4 x 120 x 3 = 1440 gold.
    // The first factor is cast so that the product is worked out in double.
    return static_cast<int>(Math2::uceil(static_cast<double>(gun.rarity) * price * kStorePriceFactor));
}

void Mall::onEnter() {
    engine::Layer::onEnter();
    // Entering again after a removal must not add a second set of bars, buttons and lists.
    if (built_) return;
    built_ = true;
    refresh_ = false;
    UiParts::picture(this, kBackground, {0, 0});
    // Must run before selectTab, which uses the tab buttons created here.
    showTop();
    selectTab(storeTab);
    schedule(&Mall::update2, refreshInterval);
    Java::showAdScreen(2);
}

void Mall::onExit() {
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kBackground);
    // These keys have to match the paths addCrateCard builds, from "ui/mall/box/1.png" to
    // "ui/mall/box/9.png".
    for (int i = 1; i <= kCratePictures; ++i)
        textures->removeTextureForKey("ui/mall/box/" + std::to_string(i) + ".png");
    engine::Layer::onExit();
}

void Mall::showTop() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* top = engine::Sprite::create("ui/main/top/topBar.png");
    top->setPosition(win.width / 2, win.height - 20);
    addChild(top, kTopBarZ);
    // The page leaves with the scene it is on, which may hold it.
    UiParts::button(this, "ui/public/returnBtn.png", "ui/public/returnBtned.png", "", "mallReturn",
                    {5, win.height - 39}, [] {
                        SH::playUISound("close");
                        engine::Director::getInstance()->replaceScene(HomeScene::Create(HomeScene::campaignPage));
                    });
    engine::Sprite* bottom = engine::Sprite::create("ui/main/bottorm_bar.png");
    bottom->setPosition(win.width / 2, 25);
    addChild(bottom);
    for (int i = 0; i < tabCount; ++i) {
        // Tab 1, for example, uses mall1.png, mall11.png and mall1ed.png and stands at x = 5 + 88
        // = 93.
        const std::string base = "ui/mall/btn/mall" + std::to_string(i);
        tabButtons_[static_cast<std::size_t>(i)] =
            UiParts::button(this, base + ".png", base + "1.png", base + "ed.png", "mallTab" + std::to_string(i),
                            {5 + kTabPitch * static_cast<float>(i), 0}, [this, i] {
                                SH::playUISound("menu");
                                selectTab(i);
                            });
    }
}

void Mall::selectTab(int tab) {
    UiParts::selectTab(tabButtons_, tab);
    showMall(tab);
}

void Mall::showMall(int tab) {
    // Remembered so that update2 can rebuild the tab the player is on.
    tab_ = tab;
    if (list_) list_->removeFromParentAndCleanup(true);
    // The numbers and bars were children of the removed list, so the pointers kept here are
    // dropped with it. Emptying the columns also restarts their indexes at card 0.
    for (StatColumn& column : stats_) {
        column.numbers.clear();
        column.bars.clear();
    }
    const int cards = tab == crateTab ? crateCount() : static_cast<int>(SD::storeItems.size());
    // The content is 206 wide per card: nine crates make 1854, of which the 824 wide view shows
    // four at a time.
    list_ = UiParts::scrollList(this, engine::ui::ScrollView::Direction::HORIZONTAL, kListSize,
                                {cardPitch * static_cast<float>(cards), kListSize.height}, kListAt);
    // Cards must be added in index order, because addStatRows appends and a card's position in the
    // stat columns is its index.
    for (int i = 0; i < cards; ++i) {
        if (tab == crateTab) addCrateCard(i);
        else addStoreCard(i, *SD::storeItems[static_cast<std::size_t>(i)]);
    }
}

void Mall::addBuyButton(int card, float x, std::function<void()> buy) {
    // The button is a child of the list, not of the card, and sits below the card's bottom edge at
    // y 60.
    UiParts::button(list_, "ui/mall/sell1.png", "", "", "buy" + std::to_string(card), {x, kBuyButtonY}, std::move(buy));
}

void Mall::addCrateCard(int crate) {
    const float x = cardPitch * static_cast<float>(crate);
    engine::Sprite* card = UiParts::picture(list_, "ui/mall/boxbg.png", {x, kCardY});
    addBuyButton(crate, x, [this, crate] { buyCrate(crate); });
    UiParts::cardName(card, UT::getConfStr("mall", crateKey(crate)));
    UiParts::label(card, UT::getConfStr("mall", crateKey(crate) + "_desc"), kCrateTextSize,
                   engine::Color3B::WHITE, {20, 60}, kCrateTextBox);
    UiParts::picture(card, "ui/mall/box/" + std::to_string(crate + 1) + ".png", {0, 0});
    // The negative y puts the icon across the card's lower edge, level with the buy button.
    addPriceTag(card, "ui/public/money.png", {24, -7}, cratePrice(crate), engine::Color3B::WHITE, {79, 7});
}

void Mall::addStoreCard(int card, const GunInfo& gun) {
    const float x = cardPitch * static_cast<float>(card);
    engine::Sprite* face = UiParts::picture(list_, ItemCard::gunCardPicture(gun.rarity), {x, kCardY});
    // The button keeps the row's address instead of its index. After a sale the later rows move
    // down by one, and until the rebuild an index would point at the wrong gun. The click looks up
    // the current index and does nothing if the row is gone.
    const GunInfo* row = &gun;
    addBuyButton(card, x, [this, row] {
        const auto found = storeRowOf(row);
        if (found != SD::storeItems.end()) buyStoreRow(static_cast<int>(found - SD::storeItems.begin()));
    });
    // Without stats the type falls back to 0, which gives the watermark gun1.png.
    const int type = gun.stats ? gun.stats->type : 0;
    engine::Sprite* watermark = engine::Sprite::create("icon_list/gun/gun" + std::to_string(type + 1) + ".png");
    watermark->setPosition(165, 209);
    watermark->setOpacity(70);
    watermark->setColor(engine::Color3B::BLACK);
    watermark->setScale(0.3f);
    face->addChild(watermark);
    // When no gun picture can be created, the card is still shown with its texts and price.
    if (GunNode* picture = GunNode::Create(gun.name, gun.rarity)) {
        picture->setPosition(85, 250);
        face->addChild(picture);
    }
    engine::Sprite* stars = engine::Sprite::create("ui/public/star/star" + std::to_string(gun.rarity) + ".png");
    stars->setFlippedX(true);
    stars->setScale(0.5f);
    stars->setAnchorPoint({0, 1});
    stars->setPosition(3, 305);
    face->addChild(stars);
    addPriceTag(face, "ui/public/gold.png", {104, -7}, storePrice(gun), engine::Color3B::BLACK, {159, 7});
    UiParts::cardName(face, UT::getConfStr("gun", gun.name));
    UiParts::label(face, UT::getConfStr("gunType", gun.name), kGunTypeSize, engine::Color3B::BLACK, {5, 2});
    UiParts::picture(face, "ui/bag/word.png", {10, 24});
    addNumber(face, gun.stats ? ItemCard::power(gun) : 0, engine::Color3B::BLACK, 1, {101, 25});
    // Added even for a gun without stats, whose rows then stay at 0. Skipping them would shift the
    // column entries of all later cards by one.
    addStatRows(face);
    if (!gun.stats) return;
    // Mode -1 is the one setStat acts on. The row goes in as its key and is turned back into an
    // index by statNumber and statBar.
    for (int stat = 0; stat < ItemCard::statCount; ++stat)
        setStat(card, ItemCard::keyOfRow(stat), ItemCard::statValue(gun, stat), -1, ItemCard::statMax(gun, stat));
}

void Mall::addStatRows(engine::Node* face) {
    for (std::size_t stat = 0; stat < stats_.size(); ++stat) {
        // At the inventory's pitch.
        const float y = ItemCard::statRowY(static_cast<int>(stat));
        // The empty bar goes in first and the filling one over it at the same spot. The rows stand
        // at y 47, 75, 103, 131 and 159.
        UiParts::picture(face, "ui/bag/bar1.png", {10, y});
        stats_[stat].bars.push_back(UiParts::leftBar(face, "ui/bag/bar2.png", {10, y}));
        stats_[stat].numbers.push_back(addNumber(face, 0, engine::Color3B::BLACK, 0.75f, {164, y}));
    }
}

void Mall::setStat(int card, const std::string& key, float value, float mode, float max) {
    if (mode != -1) return;
    // Number and bar are worked out separately from the raw value. A rate of 2.5 under "rps" shows
    // 2.5 x 3 = 7.5, rounded to 8, while its bar is filled by 2.5 against max. A value of 30 with
    // a max of 80 fills 37 percent.
    setText(card, key, ItemCard::shownNumber(key, value), ItemCard::barPercent(value, max));
}

void Mall::setText(int card, const std::string& key, int number, int percent) {
    // Both lookups give null for a card without stat rows, so on the crate tab this changes
    // nothing.
    if (NumNode* shown = statNumber(card, key)) shown->setNum(number);
    if (engine::ProgressTimer* bar = statBar(card, key)) bar->setPercentage(static_cast<float>(percent));
}

NumNode* Mall::statNumber(int card, const std::string& key) const {
    // A key that is not known reads the level row, so the column index stays in range; only the
    // card index needs the check below.
    const auto& numbers = stats_[static_cast<std::size_t>(ItemCard::rowOfKey(key))].numbers;
    return card >= 0 && card < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(card)] : nullptr;
}

engine::ProgressTimer* Mall::statBar(int card, const std::string& key) const {
    const auto& bars = stats_[static_cast<std::size_t>(ItemCard::rowOfKey(key))].bars;
    return card >= 0 && card < static_cast<int>(bars.size()) ? bars[static_cast<std::size_t>(card)] : nullptr;
}

void Mall::update2(float) {
    if (!refresh_) return;
    // Cleared before the rebuild. Several sales between two ticks lead to a single rebuild.
    refresh_ = false;
    showMall(tab_);
}

void Mall::buyCrate(int crate) {
    // Payment comes last, after the balance, the slot and the drop have been checked, and a
    // cutMoney that fails stops the draw.
    if (refusedPurchase(gVar::money, cratePrice(crate))) return;
    if (!crateCanDrop(crate)) {
        ToastNode::refuse("mallNoGun");
        return;
    }
    if (!gVar::cutMoney(cratePrice(crate))) return;
    generatorGun(crate);
}

void Mall::generatorGun(int type) {
    // Checked here as well because the method is public and static and can be called without
    // buyCrate; the draw below relies on it.
    if (!crateCanDrop(type)) return;
    const std::string name = drawCrateGun(type);
    // The index runs from 0 to 6: the first five give star 4, the last two star 5. The star then
    // picks the key that is passed for all three places of the machine.
    const int star = kCrateStars[static_cast<std::size_t>(UT::irand(0, static_cast<int>(kCrateStars.size()) - 1))];
    const std::string key = star == 5 ? "jxq" : "kel";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SlotMachine* machine = SlotMachine::Create(SlotMachine::modeMoney, key, key, key);
    if (!scene || !machine) return;
    // The prize is fixed before the machine enters the scene, so its run shows a result and does
    // not decide it.
    machine->setDropGun(name, star, kCrateGunLevel);
    machine->setAnchorPoint({0, 0});
    machine->setPosition(0, 0);
    scene->addChild(machine, ZOrder::kDialog);
}

void Mall::buyStoreRow(int row) {
    if (row < 0 || row >= static_cast<int>(SD::storeItems.size())) return;
    const GunInfo* gun = SD::storeItems[static_cast<std::size_t>(row)].get();
    // Refuses early, before a dialog is opened. Nothing is reserved, so confirmStoreRow repeats
    // the check.
    if (refusedPurchase(gVar::gold, storePrice(*gun))) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DialogLayer* dialog = scene ? DialogLayer::Create("mallBuyTip") : nullptr;
    if (!dialog) return;
    scene->addChild(dialog, ZOrder::kDialog);
    // The listener holds a counted reference, which keeps the page alive as long as the dialog may
    // call it. The gun is held as a plain pointer, and so it has to be looked up again before use.
    engine::RefPtr<Mall> page(this);
    dialog->addConfirmListen([page, gun](DialogLayer*) { page->confirmStoreRow(gun); });
}

// The row is looked up again: only a row still in the store is sold, and
// only when it can still be paid for and stored.
void Mall::confirmStoreRow(const GunInfo* gun) {
    const auto found = storeRowOf(gun);
    if (found == SD::storeItems.end()) return;
    if (refusedPurchase(gVar::gold, storePrice(*gun))) return;
    // The saved form and the price are taken before the erase, which destroys the gun that gun
    // points to. Nothing between the lookup and the erase may change SD::storeItems, or found
    // would no longer be valid.
    const GunInfo::SavedForm saved = gun->toSaved();
    const int price = storePrice(*gun);
    gVar::InsertGun(saved.id, saved.rarity, saved.level);
    SD::storeItems.erase(found);
    gVar::cutGold(price);
    gVar::storeItem2LoadLocal();
    ToastNode::show(ToastNode::Create("buyWpSuccess"));
    SH::playUISound("umessage");
    // Until the next tick, at most about 0.2 seconds later, the sold card stays on screen; its
    // button no longer finds the row and does nothing.
    refresh_ = true;
}
