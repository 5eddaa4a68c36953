/*
 * Shows the gun or perk that one of a hero's slots refers to and lets the player upgrade or
 * replace it. init resolves the slot to an inventory index once, and later calls read the item's
 * current values from gVar through that index, so an upgrade shows as soon as the numbers are
 * redrawn. Replacing opens a Bag above the dialog, whose confirmation ends the dialog. Both ways
 * out call the opener's listener first and then remove the dialog.
 */
#include "frontend/toolkit/DialogWeapon.h"

#include <algorithm>
#include <utility>

#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "core/SH.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

const engine::Vec2 kCardAt(0, 60);
const engine::Vec2 kUpgradeAt(97, 6);
const engine::Vec2 kPriceAt(95, 6);
const engine::Vec2 kGunReplaceAt(-38, 6);
const engine::Vec2 kPerkReplaceAt(0, 6);
const engine::Vec2 kCloseAt(183, 349);
constexpr float kPriceScale = 0.7f;

engine::ui::Button* addButton(engine::Node* holder, const std::string& name, const std::string& normal,
                              const std::string& pressed, engine::Vec2 anchor, engine::Vec2 at) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    holder->addChild(button);
    return button;
}

// The toast is added to the running scene and not to the dialog, so it stays when the dialog is
// removed. Without a scene or a toast nothing is shown.
void showToast(const std::string& key) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (ToastNode* toast = ToastNode::Create(key)) scene->addChild(toast, ZOrder::kToast);
    }
}

bool isGunRow(int id) { return id >= 0 && id < static_cast<int>(Stats_Guns::itemAr.size()); }

} // namespace

DialogWeapon* DialogWeapon::Create(int kind, int hero, int slot) {
    return engine::createAutoreleased<DialogWeapon>(kind, hero, slot);
}

bool DialogWeapon::init(int kind, int hero, int slot) {
    if (!engine::Layer::init()) return false;
    if ((kind != gunMode && kind != perkMode) || hero < 0 || hero >= gVar::heroCount || slot < 0 || slot > 1)
        return false;
    kind_ = kind;
    hero_ = hero;
    slot_ = slot;
    // A hero's row in hero_wp holds the guns at 0 and 1 and the perks from wpAttachment on, so
    // perk slot 1 reads place wpAttachment + 1. The value found there is an index into the
    // inventory, not the item's own id.
    const int place = kind == gunMode ? slot : gVar::wpAttachment + slot;
    item_ = gVar::hero_wp[static_cast<std::size_t>(hero)][static_cast<std::size_t>(place)];
    return true;
}

void DialogWeapon::addConfirmListen(Listener listener) { listeners_.push_back(std::move(listener)); }

bool DialogWeapon::holdsItem() const {
    // For a negative item_ the cast gives a huge number, but i is not used until the range tests
    // below have passed.
    const auto i = static_cast<std::size_t>(item_);
    if (kind_ == gunMode)
        return item_ >= 0 && item_ < gVar::gunSlotCount && isGunRow(gVar::guns_id[i]) && gVar::guns_lvl[i] != -1;
    if (item_ < 0 || item_ >= gVar::perkSlotCount) return false;
    const int id = gVar::perks[static_cast<std::size_t>(slot_)][i];
    return id >= 0 && id < static_cast<int>(Stats_Perks::perks[static_cast<std::size_t>(slot_)].size());
}

// Needs gun mode and a true holdsItem, since the index and the gun id are used here without a
// test. Each call builds a new object from the current level and stars, the stars held within 0 to
// maxRarity.
std::unique_ptr<GunInfo> DialogWeapon::shownGun() const {
    const auto i = static_cast<std::size_t>(item_);
    return std::make_unique<GunInfo>(Stats_Guns::getItemAt(gVar::guns_id[i])->name, gVar::guns_lvl[i],
                                     std::clamp(gVar::guns_star[i], 0, gVar::maxRarity), true);
}

void DialogWeapon::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
}

void DialogWeapon::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogWeapon::buildView() {
    SH::playUISound("droparmor");
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* holder = engine::Sprite::create("ui/public/blank.png");
    holder->setAnchorPoint({0, 0});
    holder->setPosition(win.width / 2 - 100, win.height / 2 - 150);
    addChild(holder);
    // This test is what lets the two builders look the item up without checking it again.
    if (holdsItem()) {
        if (kind_ == gunMode) {
            buildGunView(holder);
        } else {
            buildPerkView(holder);
        }
    }
    addButton(holder, "close", "ui/public/close.png", "ui/public/closeed.png", {0.5f, 0.5f}, kCloseAt)
        ->addClickEventListener([this](engine::Ref*) { close(); });
}

void DialogWeapon::buildGunView(engine::Node* holder) {
    const std::unique_ptr<GunInfo> gun = shownGun();
    card_ = ItemCard::forGun(holder, kCardAt, *gun, false);
    engine::ui::Button* upgrade =
        addButton(holder, "upgrade", "ui/hero/force.png", "ui/hero/forceed.png", {0, 0}, kUpgradeAt);
    upgrade->addClickEventListener([this](engine::Ref*) { strlenGun(); });
    priceNumber_ = NumNode::Create(1, Stats_Guns::getUpgradeCost(*gun), engine::Color3B::WHITE);
    priceNumber_->setScale(kPriceScale);
    priceNumber_->setPosition(kPriceAt);
    // The price is a child of the button, so kPriceAt counts from the button's corner and not from
    // the holder's.
    upgrade->addChild(priceNumber_);
    addButton(holder, "replace", "ui/hero/replace.png", "ui/hero/replaceed.png", {0, 0}, kGunReplaceAt)
        ->addClickEventListener([this](engine::Ref*) { replaceGun(); });
}

void DialogWeapon::buildPerkView(engine::Node* holder) {
    const auto i = static_cast<std::size_t>(item_);
    const Stats_Perks& perk = *Stats_Perks::getPerkItem(slot_, gVar::perks[static_cast<std::size_t>(slot_)][i]);
    card_ = ItemCard::forPerk(holder, kCardAt, "ui/bag/star1.png", slot_, perk);
    addButton(holder, "replace", "ui/hero/repla1.png", "ui/hero/repla1ed.png", {0, 0}, kPerkReplaceAt)
        ->addClickEventListener([this](engine::Ref*) {
            SH::playUISound("menu");
            // The bag counts slots along the whole hero_wp row, hence the offset. A perk has no
            // gun to compare, so null is passed.
            openBag(gVar::wpAttachment + slot_, nullptr);
        });
}

void DialogWeapon::strlenGun() {
    SH::playUISound("click");
    if (kind_ != gunMode || !holdsItem()) return;
    // The price is taken from the level before the raise, the same figure the button shows.
    const int price = Stats_Guns::getUpgradeCost(*shownGun());
    // A reference into the inventory itself, so the increment below changes the stored gun.
    int& level = gVar::guns_lvl[static_cast<std::size_t>(item_)];
    if (gVar::gold < price) {
        ToastNode::refuse("upgradelack");
    } else if (level >= Stats_Misc::maxLvl) {
        // With maxLvl above 5 and enough gold, a level 4 gun of a level 5 hero passes and becomes
        // level 5; the next tap is refused, because 5 is no longer below the hero's level.
        ToastNode::refuse("upgadefull");
    } else if (level >= gVar::hero_level[static_cast<std::size_t>(hero_)]) {
        ToastNode::refuse("upgadeherofull");
    } else {
        SH::playUISound("upgradeitem");
        // Payment comes before the raise, so a failed payment leaves the level as it was.
        if (!gVar::cutGold(price)) return;
        showToast("upgadesuccess");
        SH::playUISound("umessage");
        ++level;
        // Runs after the raise, so the card shows the new level's stats and the button the price
        // of the next upgrade.
        refreshItemData();
        gVar::saveGunData();
    }
}

void DialogWeapon::replaceGun() {
    if (kind_ != gunMode || !holdsItem()) return;
    // The gun is captured as it is now; ownership passes through openBag to the bag.
    std::unique_ptr<GunInfo> compared = shownGun();
    SH::playUISound("menu");
    openBag(slot_, std::move(compared));
}

// The dialog stays under the inventory; it goes only when the inventory
// equips something.
void DialogWeapon::openBag(int bagSlot, std::unique_ptr<GunInfo> compared) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    Bag* bag = Bag::Create(bagSlot, gVar::def_hero_cls[static_cast<std::size_t>(hero_)], hero_, std::move(compared));
    // If either is missing nothing opens and this dialog stays as it is.
    if (!scene || !bag) return;
    bag->setAnchorPoint({0, 0});
    // The listener holds a reference, so the dialog still exists when the bag confirms, even if it
    // has left the scene by then.
    bag->addConfirmListen([keep = engine::RefPtr<DialogWeapon>(this)](Bag*) { keep->finishReplacement(); });
    scene->addChild(bag, ZOrder::kDialog);
}

void DialogWeapon::finishReplacement() {
    // The listener runs foreign code and the removal may drop the parent's reference; this one
    // keeps the object valid through both.
    engine::RefPtr<DialogWeapon> keep(this);
    callListener();
    removeFromParentAndCleanup(true);
}

// The listener is called on a plain close as well, so an opener that redraws itself there also
// picks up upgrades made while the dialog was open.
void DialogWeapon::close() {
    engine::RefPtr<DialogWeapon> keep(this);
    callListener();
    SH::playUISound("close");
    removeFromParentAndCleanup(true);
}

void DialogWeapon::callListener() {
    if (!listeners_.empty()) listeners_.front()(this);
}

// The sell value is redrawn too, so it stays what selling would pay.
void DialogWeapon::refreshItemData() {
    if (kind_ != gunMode || !holdsItem()) return;
    const std::unique_ptr<GunInfo> gun = shownGun();
    card_.showStats(*gun);
    if (card_.price) card_.price->setNum(ItemCard::sellPrice(*gun));
    if (priceNumber_) priceNumber_->setNum(Stats_Guns::getUpgradeCost(*gun));
}

// The row number is ignored; the key alone is passed on to the card.
void DialogWeapon::setStat(int, const std::string& key, float value, float compare, float max) {
    card_.setStat(key, value, compare, max);
}

void DialogWeapon::setText(int, const std::string& key, int number, int percent) { card_.setText(key, number, percent); }
