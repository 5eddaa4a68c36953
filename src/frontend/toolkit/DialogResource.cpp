/*
 * Presents one reward and settles it by the button pressed. init fixes the kind and key, and the
 * first onEnter builds a view to match: an amount with a confirm button, or a gun or perk with
 * take and sell buttons. Amounts are parsed from the key, while guns and perks are looked up in
 * their tables before they are stored or priced. Every path that finishes goes through close,
 * which calls the front listener and then removes the dialog; only a failed insertion keeps it
 * open.
 */
#include "frontend/toolkit/DialogResource.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr engine::Color3B kWhite = {255, 255, 255};
// Indexed by kind, so the order must follow kindGold, kindMoney, kindGun, kindPerk; gold and money
// share a picture. The range check in init keeps the index inside the table.
constexpr const char* kTitles[] = {"ui/dialog/resource/title3.png", "ui/dialog/resource/title3.png",
                                   "ui/dialog/resource/title1.png", "ui/dialog/resource/title2.png"};

// The known gun row of that name; null when the table lacks it.
const Stats_Guns* knownGun(const std::string& name) {
    const Stats_Guns* row = Stats_Guns::getItemOb(name);
    // The name is compared as well as the pointer, so a row of another name counts as unknown.
    return row && row->name == name ? row : nullptr;
}

// Attachments go to perk list 0, everything else to the equipment list 1.
int perkList(const std::string& key) {
    return Stats_Perks::getItemOb(key)->type == Stats_Perks::typeAttachment ? 0 : 1;
}

// Position of key in its perk list; nothing when the list lacks it.
std::optional<int> perkIndex(int list, const std::string& key) {
    // Null rows are skipped as matches but still count as positions: in a list of a, null, b the
    // index of b is 2. InsertPerk is given this index together with the list number.
    const Stats_Perks::List& entries = Stats_Perks::perks[static_cast<std::size_t>(list)];
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Stats_Perks* row) { return row && row->key == key; });
    if (found == entries.end()) return std::nullopt;
    return static_cast<int>(found - entries.begin());
}

engine::ui::Button* addButton(engine::Node* panel, const std::string& picture, const std::string& name,
                              engine::Vec2 at, std::function<void()> pressed) {
    // The pressed picture is the normal name plus "ed": "confirm" uses confirm.png and
    // confirmed.png, "btn1" uses btn1.png and btn1ed.png. Both files must exist under that pattern
    // for a new button.
    engine::ui::Button* button = engine::ui::Button::create("ui/dialog/resource/" + picture + ".png",
                                                            "ui/dialog/resource/" + picture + "ed.png");
    button->setName(name);
    button->setAnchorPoint({0, 0});
    button->setPosition(at);
    button->addClickEventListener([pressed = std::move(pressed)](engine::Ref*) { pressed(); });
    panel->addChild(button);
    return button;
}

} // namespace

DialogResource* DialogResource::Create(int kind, const std::string& key, int star, int level) {
    return engine::createAutoreleased<DialogResource>(kind, key, star, level);
}

bool DialogResource::init(int kind, const std::string& key, int star, int level) {
    // A kind outside the four constants fails here, before buildView could use it to pick a view
    // and a title.
    if (!engine::Layer::init() || kind < kindGold || kind > kindPerk) return false;
    kind_ = kind;
    key_ = key;
    star_ = star;
    level_ = level;
    return true;
}

void DialogResource::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    buildView();
}

void DialogResource::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void DialogResource::buildView() {
    SH::playUISound("droparmor");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    engine::Sprite* panel = engine::Sprite::create("ui/dialog/resource/bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    if (kind_ == kindGun) addGunView(panel);
    else if (kind_ == kindPerk) addPerkView(panel);
    else addAmountView(panel);
    // The title is added to the layer after the kind's view, so it is drawn above the frame or
    // amount picture at the same centre.
    engine::Sprite* title = engine::Sprite::create(kTitles[kind_]);
    title->setPosition(win.width / 2, win.height / 2);
    addChild(title);
    addButtons(panel);
}

// Returns the frame already added to the layer, centred like the panel, so that callers can hang
// their own nodes on it.
engine::Node* DialogResource::addFrame() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* frame = engine::Sprite::create("ui/dialog/resource/wpbg.png");
    frame->setPosition(win.width / 2, win.height / 2);
    addChild(frame);
    return frame;
}

void DialogResource::addName(engine::Node* panel, const std::string& name) {
    engine::Label* label = engine::Label::createWithSystemFont(name, "Arial", 20);
    label->setAnchorPoint({0, 0});
    label->setPosition(283, 122);
    panel->addChild(label);
}

void DialogResource::addAmountView(engine::Node* panel) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* picture = engine::Sprite::create(kind_ == kindGold ? "ui/dialog/resource/goldbg.png"
                                                                       : "ui/dialog/resource/moneybg.png");
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);
    // A key that is not a whole number shows as 0, and confirm then grants nothing, so the display
    // and the payment agree.
    NumNode* amount = NumNode::Create(1, UT::parseWholeInt(key_).value_or(0), kWhite);
    amount->setScale(2);
    amount->setPosition(188, 95);
    panel->addChild(amount);
}

void DialogResource::addGunView(engine::Node* panel) {
    engine::Node* frame = addFrame();
    addName(panel, UT::getConfStr("gun", key_));
    NumNode* price = NumNode::Create(1, sellValue(), kWhite);
    price->setPosition(325, 92);
    frame->addChild(price);
    // Without a gun node the rest of the view, price and buttons included, is still built.
    if (GunNode* gun = GunNode::Create(key_, star_)) {
        gun->setPosition(100, 119);
        gun->setScale(0.8f);
        frame->addChild(gun);
    }
    engine::Sprite* star = engine::Sprite::create("ui/public/star/star" + std::to_string(star_) + ".png");
    star->setAnchorPoint({0, 0});
    star->setPosition(91, 146);
    star->setScale(0.4f);
    frame->addChild(star);
    engine::Sprite* badge = engine::Sprite::create("ui/battle/lv.png");
    badge->setAnchorPoint({0, 0});
    badge->setPosition(20, 73);
    NumNode* level = NumNode::Create(2, level_, kWhite);
    level->setScale(0.9f);
    level->setPosition(30, 0);
    badge->addChild(level);
    frame->addChild(badge);
}

void DialogResource::addPerkView(engine::Node* panel) {
    engine::Node* frame = addFrame();
    addName(panel, UT::getConfStr("perksName", key_));
    NumNode* price = NumNode::Create(1, sellValue(), kWhite);
    price->setPosition(325, 92);
    panel->addChild(price);
    engine::skeleton::Armature* icon = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/perks");
    icon->setPosition(100, 115);
    // The key doubles as the name of the animation that shows this perk's icon.
    icon->getAnimation()->play(key_);
    frame->addChild(icon);
}

void DialogResource::addButtons(engine::Node* panel) {
    if (isAmount()) {
        addButton(panel, "confirm", "confirm", {119, -1}, [this] { confirm(); });
        return;
    }
    // noInputBag_ is read once while the buttons are built, so setNoInputBag has to be called
    // before the dialog first enters the stage. The take button then moves towards the middle,
    // into the room left by the hidden sell button.
    addButton(panel, "btn1", "take", noInputBag_ ? engine::Vec2(116, -6) : engine::Vec2(-1, -1), [this] { take(); });
    addButton(panel, "btn2", "sell", {227, -1}, [this] { sell(); })->setVisible(!noInputBag_);
}

void DialogResource::confirm() {
    // The public handlers check the kind themselves, so a call that does not come from the
    // matching button grants nothing.
    if (!isAmount()) return;
    SH::playUISound("click");
    // A key of "250" adds 250 to gold or to money, depending on the kind.
    if (const std::optional<int> amount = UT::parseWholeInt(key_)) {
        if (kind_ == kindMoney) gVar::addMoney(*amount);
        else gVar::addGold(*amount);
    } else {
        engine::Log::warning("reward amount is not a number: \"" + key_ + "\"; nothing granted");
    }
    close();
}

void DialogResource::take() {
    if (isAmount()) return;
    SH::playUISound("click");
    // True means the inventory refused the reward. The dialog then stays open, and the player can
    // still sell.
    const bool full = kind_ == kindGun ? takeGun() : takePerk();
    if (!full) close();
}

bool DialogResource::takeGun() {
    // False lets take close the dialog; for a gun already in the bag nothing is inserted, which
    // avoids a second copy.
    if (noInputBag_) return false;
    const Stats_Guns* row = knownGun(key_);
    if (!row) return false;
    // A result of zero or more counts as stored; a negative one is treated as a full bag.
    if (gVar::InsertGun(row->index, star_, level_) >= 0) return false;
    ToastNode::refuse("fullwp");
    return true;
}

// Works as takeGun does, with the list and the position inside it standing in for the gun's row
// index.
bool DialogResource::takePerk() {
    const int list = perkList(key_);
    const std::optional<int> index = perkIndex(list, key_);
    if (!index) return false;
    if (gVar::InsertPerk(list, *index) >= 0) return false;
    ToastNode::refuse("fullperk");
    return true;
}

// Both the price label and sell use this, so the gold paid is computed the same way as the gold
// shown.
int DialogResource::sellValue() const {
    if (kind_ == kindGun) return knownGun(key_) ? gVar::getGunCost(key_, star_, level_) : 0;
    return perkIndex(perkList(key_), key_) ? gVar::getItemCost(key_) : 0;
}

void DialogResource::sell() {
    if (isAmount() || noInputBag_) return;
    SH::playUISound("sell");
    gVar::addGold(sellValue());
    close();
}

void DialogResource::close() {
    // The listener may release the dialog, yet it still has to be removed from its parent
    // afterwards.
    engine::RefPtr<DialogResource> keep(this);
    if (!listeners_.empty()) listeners_.front()(this);
    removeFromParentAndCleanup(true);
}
