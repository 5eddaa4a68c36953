/*
 * Builds and runs the screen where the player picks heroes for a stage. The choice lives in a
 * stored row whose entries hold the hero number plus one, with a minus sign for the captain.
 * onEnter turns that row into cards_, draws the first card at once and leaves the others to
 * loadRes, one per tick. Card taps pass through onCardTouch to click, which ignores them until
 * loaded_ is set and then changes the card state, the stored row and count_ together. The bottom
 * bar either starts the fight or uploads the arena row, which is saved when the reply arrives.
 */
#include "frontend/shell/PageBattle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Missions.h"
#include "core/Chinese.h"
#include "core/Deposit.h"
#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr int kFirstLateStage = 11;
constexpr int kEarlyTips = 12;
constexpr int kAllTips = 20;
constexpr int kTomorrowHero = 6;
// Heroes whose price is not shown on their card.
constexpr std::array<int, 2> kBlankPriceHeroes{3, 6};
constexpr int kArenaMin = 3;
constexpr int kArenaMax = 5;
constexpr int kRandomNames = 1993;
constexpr float kSpinnerSeconds = 2;
constexpr float kLoadInterval = 0.01f;
constexpr int kSpinnerZ = 100;
constexpr int kArenaBarZ = 100002;
constexpr float kBackgroundWidth = 854;
// Funnel beacon steps for 1 to 4 open stages.
constexpr std::array<int, 4> kBeaconSteps{2, 8, 14, 19};
constexpr const char* kBackground = "ui/battle/bg.jpg";
constexpr const char* kCardFrames = "ui/battle/herobg.plist";
constexpr const char* kCardTexture = "ui/battle/herobg.png";
constexpr const char* kClassFrames = "ui/battle/class/class_desc.plist";
constexpr const char* kClassTexture = "ui/battle/class/class_desc.png";
// Two characters wide like the other fields, so an empty perk place, or a skill pair with nothing
// active, keeps the record's width.
constexpr const char* kNoPerk = "-1";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool validHero(int hero) { return hero >= 0 && hero < gVar::heroCount; }
// Indexes without a range check, so validHero has to be tested first when the number comes from a
// stored entry. A hero on trial does not count as locked and can join a line-up.
bool isLocked(int hero) { return gVar::hero_unlock[at(hero)] == gVar::heroLocked; }

// A line-up entry's hero; -1 for an empty entry.
int heroOfEntry(int entry) { return entry == 0 ? -1 : std::abs(entry) - 1; }

// Two characters: a leading "0" for 0..9, a "-" sign for a negative value.
std::string field(int value) { return value >= 0 && value <= 9 ? "0" + std::to_string(value) : std::to_string(value); }

// Gives three fields for one hand: gun, level and stars. A slot outside the gun list, or one whose
// level is -1, counts as an empty hand.
std::string gunFields(int hero, int hand) {
    const int slot = gVar::hero_wp[at(hero)][at(hand)];
    if (slot >= 0 && slot < gVar::gunSlotCount && gVar::guns_lvl[at(slot)] != -1)
        return field(gVar::guns_id[at(slot)]) + field(gVar::guns_lvl[at(slot)]) + field(gVar::guns_star[at(slot)]);
    // An empty hand uploads the class default gun.
    const auto gun = Stats_Classes::getDefaultWeapon(gVar::def_hero_cls[at(hero)],
                                                     hand == gVar::wpPrimary ? "primary" : "secondary");
    return field(Stats_Guns::getItemOb(gun->name)->index) + field(gun->level) + field(gun->rarity);
}

// Skills lie in pairs, so pair 1 reads places 2 and 3. The first of a pair gives "00" and wins if
// both are active, the second gives "01", and neither gives "-1".
std::string skillField(int hero, int pair) {
    const auto& skills = gVar::hero_skill[at(hero)];
    if (skills[at(2 * pair)] == gVar::skillActive) return "00";
    if (skills[at(2 * pair + 1)] == gVar::skillActive) return "01";
    return kNoPerk;
}

// Goes through two tables: hero_wp holds the slot number for this place, and perks[list][slot]
// holds the perk itself. A slot out of range or a negative perk yields kNoPerk.
std::string perkField(int hero, int list, int place) {
    const int slot = gVar::hero_wp[at(hero)][at(place)];
    if (slot < 0 || slot >= gVar::perkSlotCount) return kNoPerk;
    const int perk = gVar::perks[at(list)][at(slot)];
    return perk < 0 ? kNoPerk : field(perk);
}

// Counts in the stored row instead of using a page's count_, because silenceSavePKArray is static
// and has no page to ask.
int filledArenaSlots() {
    const auto& entries = gVar::array_list[at(gVar::arenaLineUp)];
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](int e) { return e != 0; }));
}

// The request node hangs on the running scene, not on the page, so closing the page does not
// remove it. With no running scene nothing is sent and the listener is not called.
void sendUpload(const std::string& namePart, bool silent, const HttpNode::Listener& listener) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    HttpNode* node = HttpNode::Create(PageBattle::uploadQuery(namePart), silent, false);
    scene->addChild(node, ZOrder::kDialog);
    node->addConfirmListen(listener);
}

// Joins two independent random picks, so both halves may be the same. The character set is
// converted before UrlEncode, because its escapes are plain ASCII that a later conversion would
// leave alone.
std::string randomArenaName() {
    std::string name = UT::getConfStr("gunName", "n" + std::to_string(UT::irand(1, kRandomNames)));
    name += UT::getConfStr("gunName", "n" + std::to_string(UT::irand(1, kRandomNames)));
    Chinese::GBKToUTF8(name, "utf-8", "gbk");
    return Chinese::UrlEncode(name);
}

void showToast(const std::string& key) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (ToastNode* toast = ToastNode::Create(key)) scene->addChild(toast, ZOrder::kToast);
}

// Returns the sprite so the caller can chain a scale or z order. The position is in the parent's
// own coordinates.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

PageBattle* PageBattle::Create(int mode) { return engine::createAutoreleased<PageBattle>(mode); }

bool PageBattle::init(int mode) {
    if (!engine::Layer::init()) return false;
    mode_ = mode;
    return true;
}

// The row follows SD::curStage alone, not mode_, so an arena page edits the arena row only while
// SD::curStage is gVar::arenaLineUp or higher. The clamp keeps a negative stage on row 0.
int PageBattle::row() { return std::clamp(SD::curStage, 0, gVar::arenaLineUp); }

// The result is used without a null check, so Stats_Missions needs an item for each row the page
// can edit, the arena row included.
int PageBattle::heroLimit() { return Stats_Missions::getItemAt(row())->allies; }

std::string PageBattle::getShowTip(int stage) {
    const int tip = UT::irand(1, stage < kFirstLateStage ? kEarlyTips : kAllTips);
    return UT::getConfStr("battleTip", "word" + std::to_string(tip));
}

void PageBattle::onEnter() {
    engine::Layer::onEnter();
    // The frames must be cached before createWithSpriteFrameName runs further down. onExit drops
    // them, so they are added on each entry.
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kCardFrames, kCardTexture);
    frames->addSpriteFramesWithFile(kClassFrames, kClassTexture);
    loaded_ = false;
    busy_ = false;
    dragged_ = false;
    loadedCount_ = 0;
    // A battle started from here is the stage's own, not the opening story's.
    MatchSettings::campaign = false;
    // Has to come first: the class picture, the first card and the counter in the bottom bar read
    // cards_ or count_.
    initArray();

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    addChild(background);
    engine::Sprite* tipPanel = addSprite(this, "ui/battle/tipbg.png", win.width / 2, win.height - 53);
    engine::Label* tip = engine::Label::createWithSystemFont(getShowTip(SD::curStage), "Arial", 16);
    tip->setTextColor({255, 0, 0, 255});
    tip->setPosition(427, 20);
    tipPanel->addChild(tip);

    scroll_ = engine::ui::ScrollView::create();
    scroll_->setContentSize({664, 300});
    scroll_->setAnchorPoint({0.5f, 0.5f});
    scroll_->setPosition({win.width / 2, win.height / 2});
    scroll_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll_->setBounceEnabled(true);
    // 12 cards of 166 make 1992 units of content behind a 664 wide window, so four cards fit in
    // view at once.
    scroll_->setInnerContainerSize({cardWidth * cardCount, 300});
    addChild(scroll_);

    classPicture_ = engine::Sprite::createWithSpriteFrameName("battle_akq.png");
    classPicture_->setPosition(win.width / 2 + 50, 72);
    addChild(classPicture_);
    // The front card is the captain when the row has a usable one, since initArray places the
    // captain first.
    showClass(cards_.front().hero);

    // Card 1 is built right away so the page does not open empty; loadRes carries on from card 2.
    // showOneStatus needs the card's sprites, so it follows loadOneHero.
    loadOneHero(1);
    showOneStatus(0);
    showBottorm();
    schedule(&PageBattle::loadRes, kLoadInterval);
    spinner_ = addSprite(this, "ui/public/network.png", win.width / 2, win.height / 2);
    spinner_->setLocalZOrder(kSpinnerZ);
    spinner_->runAction(engine::RotateBy::create(kSpinnerSeconds, 360));

    // Three open stages report step 14. Without a user id, or with more than four stages open,
    // nothing is reported.
    const int open = gVar::getStageSize();
    if (gVar::user_id != 0 && open >= 1 && open <= static_cast<int>(kBeaconSteps.size()))
        UT::visitUrl("type=15&step=" + std::to_string(kBeaconSteps[at(open - 1)]));
    Java::showAdScreen(2);
}

void PageBattle::onExit() {
    engine::Layer::onExit();
    auto* textures = engine::TextureCache::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Frees the pictures used by this page alone in its own cache entries: the background, then
    // the card and class frames before the textures they point into.
    textures->removeTextureForKey(kBackground);
    frames->removeSpriteFramesFromFile(kCardFrames);
    frames->removeSpriteFramesFromFile(kClassFrames);
    textures->removeTextureForKey(kCardTexture);
    textures->removeTextureForKey(kClassTexture);
}

// A stored entry that names no hero, or a hero no longer owned, is cleared.
void PageBattle::repairEntry(int& entry) {
    entry = 0;
    gVar::saveData();
}

// The order of calls fixes the card's place in the scrolling row. Captain and line-up cards are
// counted here, which is how count_ gets its starting value.
void PageBattle::addCard(int hero, int state) {
    Card card;
    card.hero = hero;
    card.state = state;
    cards_.push_back(card);
    if (state == captain || state == inLineUp) ++count_;
}

// Orders the cards as captain, rest of the line-up, other usable heroes, locked heroes. For a row
// of {3, -1, 0}, with both heroes unlocked, hero 0 comes first as captain, hero 2 second, and
// count_ is 2. The entries are references into the stored row, so a repair changes the saved data.
void PageBattle::initArray() {
    cards_.clear();
    count_ = 0;
    auto& entries = gVar::array_list[at(row())];
    const auto carded = [this](int hero) {
        return std::any_of(cards_.begin(), cards_.end(), [hero](const Card& c) { return c.hero == hero; });
    };
    // Looks for the first negative entry that names a usable hero. Unusable ones met on the way
    // are cleared, and the search goes on.
    for (int& entry : entries) {
        if (entry >= 0) continue;
        const int hero = heroOfEntry(entry);
        if (!validHero(hero) || isLocked(hero)) {
            repairEntry(entry);
            continue;
        }
        // The loop stops here so that at most one card starts as captain.
        addCard(hero, captain);
        break;
    }
    // Positive entries are the ordinary members. The carded test gives a hero who appears twice
    // one card and one count.
    for (int& entry : entries) {
        if (entry <= 0) continue;
        const int hero = heroOfEntry(entry);
        if (!validHero(hero) || isLocked(hero)) repairEntry(entry);
        else if (!carded(hero)) addCard(hero, inLineUp);
    }
    for (int hero = 0; hero < gVar::heroCount; ++hero)
        if (!isLocked(hero) && !carded(hero)) addCard(hero, free);
    // No duplicate test is needed here, because the loops above refuse locked heroes.
    for (int hero = 0; hero < gVar::heroCount; ++hero)
        if (isLocked(hero)) addCard(hero, locked);
}

// Takes a card number counted from 1, while cards_ and showOneStatus count from 0: card 3 is
// cards_[2] and stands at x = 332. The scroll view must exist and cards_ must hold at least that
// many cards. Captain badge and price are both left visible, so showOneStatus has to follow.
void PageBattle::loadOneHero(int n) {
    Card& card = cards_[at(n - 1)];
    const int hero = card.hero;
    engine::Node* container = scroll_->getInnerContainer();
    const float x = cardWidth * static_cast<float>(n - 1);
    addSprite(container, "ui/public/star2/star" + std::to_string(gVar::def_hero_star[at(hero)]) + ".png", x + 78, 289)
        ->setScale(0.5f);

    HeroNode* figure = HeroNode::Create(hero, true, 3);
    figure->setPosition(x + 75, 134);
    figure->setScale(0.75f);
    container->addChild(figure);
    figure->gotoAndPlay("idle", -1, -1, 0);
    card.figure = figure;

    // Anchored at its lower left corner, so the children below are placed in card coordinates and
    // need no x offset. The star and the figure hang on the container instead and do need it.
    card.background = engine::Sprite::createWithSpriteFrameName("herobg1.png");
    card.background->setAnchorPoint({0, 0});
    card.background->setPosition(x, 10);
    container->addChild(card.background);
    const std::string& classKey = gVar::def_hero_cls[at(hero)];
    addSprite(card.background, "fight/class/" + classKey + ".png", 13, 135)->setScale(0.45f);
    addSprite(card.background, "ui/public/name/hero" + std::to_string(hero + 1) + ".png", 68, 135);
    engine::Sprite* levelBadge = addSprite(card.background, "ui/battle/lv.png", 118, 135);
    levelBadge->setScale(0.8f);
    NumNode* level = NumNode::Create(2, gVar::hero_level[at(hero)], {255, 255, 255});
    level->setScale(0.9f);
    level->setPosition(24, 0);
    levelBadge->addChild(level);
    // The first hand is drawn at height 80 and the second at 110. getHeroGun also fills in
    // gunLevel, and an empty name leaves that line of the card blank.
    for (int hand = 0; hand < 2; ++hand) {
        const float y = hand == 0 ? 80 : 110;
        int gunLevel = 0;
        const std::string gun = gVar::getHeroGun(hero, hand, gunLevel);
        if (gun.empty()) continue;
        // Gun pictures are numbered from 1, so index 0 uses gun1.png.
        engine::Sprite* icon = addSprite(
            card.background, "icon_list/gun/gun" + std::to_string(Stats_Guns::getItemOb(gun)->index + 1) + ".png", 13, y);
        icon->setScale(0.2f);
        icon->setOpacity(110);
        // A black copy one unit right of and above the name, added first so the name lies over it
        // as a shadowed text.
        engine::Label* shade = engine::Label::createWithSystemFont(gun, "Arial", 12);
        shade->setTextColor({0, 0, 0, 255});
        shade->setPosition(26, y - 6);
        card.background->addChild(shade);
        engine::Label* name = engine::Label::createWithSystemFont(gun, "Arial", 12);
        name->setPosition(25, y - 7);
        card.background->addChild(name);
        engine::Sprite* gunBadge = addSprite(card.background, "ui/battle/lv1.png", 117, y);
        NumNode* gunLevelNum = NumNode::Create(1, gunLevel, {255, 255, 255});
        gunLevelNum->setScale(0.7f);
        gunLevelNum->setPosition(26, 1);
        gunBadge->addChild(gunLevelNum);
    }
    card.captainBadge = addSprite(card.background, "ui/battle/captain.png", 77, 45);
    // These heroes get a blank picture in place of the coin. The icon is still created because
    // showOneStatus uses priceIcon without a null check.
    const bool blankPrice = std::find(kBlankPriceHeroes.begin(), kBlankPriceHeroes.end(), hero) != kBlankPriceHeroes.end();
    const bool paidInGold = gVar::def_hero_unlocktype[at(hero)] == gVar::payGold;
    card.priceIcon = addSprite(card.background,
                               blankPrice   ? "ui/public/public_mask_blank.png"
                               : paidInGold ? "ui/public/gold.png"
                                            : "ui/public/money.png",
                               57, 45);
    card.priceIcon->setScale(0.4f);
    if (!blankPrice) {
        NumNode* price = NumNode::Create(1, gVar::def_hero_unlockNum[at(hero)], {255, 255, 255});
        price->setScale(2);
        price->setPosition(130, 36);
        card.priceIcon->addChild(price);
    }
    addCardButtons(card, n - 1);
}

// The listeners keep the card's index, counted from 0, and not a pointer to it. The order of
// cards_ must therefore stay as it is while the buttons live.
void PageBattle::addCardButtons(Card& card, int n) {
    const auto makeButton = [this, n](float y, bool upper) {
        engine::ui::Button* button = engine::ui::Button::create("ui/battle/lowed1.png", "ui/battle/lowed2.png");
        button->setName(std::to_string(n));
        button->setScale(0.5f);
        button->setPosition(79, y);
        // Lets the scroll view receive the touch as well, so a drag that starts on a button still
        // scrolls. onCardTouch then has to tell a tap from a scroll.
        button->setSwallowTouches(false);
        button->addTouchEventListener([this, n, upper](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onCardTouch(sender, type, n, upper);
        });
        return button;
    };
    card.button = makeButton(0, false);
    card.background->addChild(card.button);
    card.upper = makeButton(150, true);
    card.background->addChild(card.upper);
}

// The button travels with the scrolled content, so its world x shows how far the row has moved
// since the touch began.
void PageBattle::onCardTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int n, bool upper) {
    auto* button = static_cast<engine::ui::Button*>(sender);
    const float worldX = button->convertToWorldSpace({0, 0}).x;
    switch (type) {
    case engine::ui::Widget::TouchEventType::BEGAN:
        dragged_ = false;
        touchStartX_ = worldX;
        break;
    case engine::ui::Widget::TouchEventType::MOVED:
        dragged_ = true;
        break;
    case engine::ui::Widget::TouchEventType::ENDED:
        // A finger that wobbles still taps: with a start at 200, an end at 202 is a tap and an end
        // at 203 is a scroll. A drag that comes back to its start counts as a tap too.
        if (!dragged_ || std::abs(worldX - touchStartX_) < tapSlop) {
            if (upper) clickTry(n);
            else click(n);
        }
        break;
    case engine::ui::Widget::TouchEventType::CANCELED:
        break;
    }
}

void PageBattle::loadRes(float) {
    if (busy_ || loaded_) return;
    // Card 1 already exists from onEnter, so the first tick only sets the counter to 2. Building
    // starts with the second tick.
    if (loadedCount_ == 0) {
        loadedCount_ = 2;
        return;
    }
    loadOneHero(loadedCount_);
    showOneStatus(loadedCount_ - 1);
    ++loadedCount_;
    // After card 12 the counter is 13. Setting loaded_ is what lets click react, and the timer is
    // no longer needed.
    if (loadedCount_ > cardCount) {
        loaded_ = true;
        unschedule(&PageBattle::loadRes);
        spinner_->setVisible(false);
    }
}

// Brings a card's pictures in line with its state and must be called after each state change. A
// card that loadRes has not reached has no background and is passed over.
void PageBattle::showOneStatus(int n) {
    Card& card = cards_[at(n)];
    if (!card.background) return;
    // Both marks are hidden first, so each case only has to switch on the one it needs.
    card.captainBadge->setVisible(false);
    card.priceIcon->setVisible(false);
    switch (card.state) {
    case captain:
    case inLineUp:
        card.button->loadTextures("ui/battle/uped1.png", "ui/battle/uped2.png", "");
        card.background->setSpriteFrame(card.state == captain ? "herobg4.png" : "herobg3.png");
        card.captainBadge->setVisible(card.state == captain);
        card.upper->setVisible(false);
        break;
    case free:
        card.button->loadTextures("ui/battle/lowed1.png", "ui/battle/lowed2.png", "");
        card.background->setSpriteFrame("herobg2.png");
        if (gVar::hero_unlock[at(card.hero)] == gVar::heroOnTrial) {
            card.upper->loadTextures("ui/battle/tryed.png", "ui/battle/tryed.png", "");
            card.upper->setVisible(true);
        }
        break;
    default:
        if (card.hero == kTomorrowHero) card.button->loadTextures("ui/battle/locked1_tomm.png", "ui/battle/locked1_tommed.png", "");
        else card.button->loadTextures("ui/battle/locked1.png", "ui/battle/locked2.png", "");
        card.background->setSpriteFrame("herobg1.png");
        card.priceIcon->setVisible(true);
        card.upper->loadTextures("ui/battle/trybtn.png", "ui/battle/trybtn.png", "");
        card.upper->setVisible(true);
        break;
    }
    // Stays after the switch, because the cases above may have made the upper button visible.
    // Without advert support there is no video to offer.
    if (!gVar::supportAdver) card.upper->setVisible(false);
}

// Reacts only for a locked hero, so a tap on the mark of a hero already on trial does nothing. It
// does not wait for loaded_.
void PageBattle::clickTry(int n) {
    const Card& card = cards_[at(n)];
    if (isLocked(card.hero)) Deposit::goVideo(Deposit::videoTryHero, card.hero);
}

// One tap means buy, add or remove, depending on the card's state. busy_ blocks a nested tap and
// holds loadRes back meanwhile. The class picture changes even when the action was refused.
void PageBattle::click(int n) {
    if (!loaded_ || busy_) return;
    busy_ = true;
    Card& card = cards_[at(n)];
    switch (card.state) {
    case locked:
        hireOrBuy(card);
        break;
    case free:
        addToLineUp(card);
        break;
    default:
        removeFromLineUp(card);
        break;
    }
    showClass(card.hero);
    busy_ = false;
}

// A successful purchase makes the card free but does not put the hero into the line-up; that takes
// another tap.
void PageBattle::hireOrBuy(Card& card) {
    const int hero = card.hero;
    if (hero == kTomorrowHero) {
        showToast("tommorow");
        SH::playUISound("umessage");
        return;
    }
    const int price = gVar::def_hero_unlockNum[at(hero)];
    const bool paidInGold = gVar::def_hero_unlocktype[at(hero)] == gVar::payGold;
    // The order matters: hireHero is called only when the balance covers the price, and its own
    // refusal ends in the same warning.
    if ((paidInGold ? gVar::gold : gVar::money) < price || !gVar::hireHero(hero)) {
        ToastNode::refuse("lackresource");
        playFigure(card, "hire_akimbo");
        SH::playUISound("warning");
        return;
    }
    showToast("unlock_hero_success");
    SH::playUISound("umessage");
    card.state = free;
    // The card is an element of cards_, so the pointer difference gives its index. This holds for
    // a reference into the vector, not for a copy.
    showOneStatus(static_cast<int>(&card - cards_.data()));
    playFigure(card, "levelup");
    SH::playUISound("hero" + std::to_string(hero + 1));
}

bool PageBattle::hasCaptainCard() const {
    return std::any_of(cards_.begin(), cards_.end(), [](const Card& c) { return c.state == captain; });
}

// The limit is tested before anything changes, so a refused hero leaves card, row and count_ as
// they were.
void PageBattle::addToLineUp(Card& card) {
    if (count_ >= heroLimit()) {
        ToastNode::refuse("inbattle_hero_full");
        return;
    }
    // The first hero added to a line-up without a captain becomes the captain. The card list is
    // asked before this card's own state changes.
    card.state = hasCaptainCard() ? inLineUp : captain;
    gVar::array_battle(row(), card.hero, true);
    playFigure(card, "hire");
    showOneStatus(static_cast<int>(&card - cards_.data()));
    SH::playUISound("hero" + std::to_string(card.hero + 1));
    ++count_;
    showCount();
}

void PageBattle::removeFromLineUp(Card& card) {
    // Has to be read before the state is overwritten, since it decides at the end whether a
    // successor is needed.
    const bool wasCaptain = card.state == captain;
    card.state = free;
    gVar::array_battle(row(), card.hero, false);
    showOneStatus(static_cast<int>(&card - cards_.data()));
    playFigure(card, "disshire");
    SH::playUISound("ucommand");
    --count_;
    showCount();
    if (wasCaptain) promoteNewCaptain();
}

// The first hero left in the row leads now; the row is saved at once.
void PageBattle::promoteNewCaptain() {
    // Works on the row as array_battle left it, so the removal must come first. A row of {0, 5, 3}
    // becomes {0, -5, 3} and hero 4 leads; an empty row is left without a captain.
    auto& entries = gVar::array_list[at(row())];
    const auto next = std::find_if(entries.begin(), entries.end(), [](int e) { return e != 0; });
    if (next == entries.end()) return;
    *next = -std::abs(*next);
    // Row 7 is stored under the key "array_list7".
    gVar::setValueVectorByKey("array_list" + std::to_string(row()), entries);
    const int hero = heroOfEntry(*next);
    for (std::size_t n = 0; n < cards_.size(); ++n) {
        if (cards_[n].hero != hero) continue;
        cards_[n].state = captain;
        showOneStatus(static_cast<int>(n));
    }
}

void PageBattle::showCount() {
    if (countNum_) countNum_->setNum(count_);
}

// Depends on the class frames loaded in onEnter, since the picture is chosen by frame name.
void PageBattle::showClass(int hero) {
    if (classPicture_) classPicture_->setSpriteFrame("battle_" + gVar::def_hero_cls[at(hero)] + ".png");
}

void PageBattle::playFigure(const Card& card, const std::string& animation) const {
    if (card.figure) card.figure->gotoAndPlay(animation, -1, -1, 1);
}

void PageBattle::showBottorm() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* bar = engine::Sprite::create("ui/main/bottorm_bar.png");
    bar->setAnchorPoint({0, 0});
    // Centres the 854 wide bar on the screen: a width of 800 gives x = -27, which cuts 27 units
    // off each side.
    bar->setPositionX(-(kBackgroundWidth - win.width) / 2);
    addChild(bar);
    if (mode_ == campaignMode) {
        auto* start = engine::ui::Button::create("ui/main/startBattleBtn.png", "ui/main/startBattleBtned.png");
        start->setName("startFight");
        start->setPosition(win.width - 100, 23);
        start->addClickEventListener([this](engine::Ref*) { startFight(); });
        addChild(start);
    } else {
        auto* save = engine::ui::Button::create("ui/pk/arraybtn1.png", "ui/pk/arraybtn1ed.png");
        save->setName("save");
        save->setPosition(win.width - 100, 23);
        save->addClickEventListener([this](engine::Ref*) { PKSaveArray(); });
        addChild(save);
        addSprite(this, "ui/main/top/topBar.png", win.width / 2, win.height - 20)->setLocalZOrder(kArenaBarZ);
        auto* back = engine::ui::Button::create("ui/public/returnBtn.png", "ui/public/returnBtned.png");
        back->setName("return");
        back->setAnchorPoint({0, 0});
        back->setPosition(5, win.height - 39);
        // Leaves without sending an upload or calling the listeners.
        back->addClickEventListener([this](engine::Ref*) {
            SH::playUISound("close");
            removeFromParentAndCleanup(true);
        });
        addChild(back, kArenaBarZ);
    }
    // Starts from count_, so initArray must have run. Later changes reach it through showCount.
    countNum_ = NumNode::Create(1, count_, {255, 255, 255});
    countNum_->setPosition(win.width / 2 - 25, 17);
    addChild(countNum_);
    limitNum_ = NumNode::Create(1, heroLimit(), {255, 255, 255});
    limitNum_->setPosition(win.width / 2 + 10, 17);
    addChild(limitNum_);
    addSprite(this, "ui/public/num/num1/x.png", win.width / 2, 25);
}

// Counts entries in the stored row, which the fight is to use, and not the cards. A stage limited
// to one hero needs one; other stages need two, so a limit of 3 with one hero chosen is refused.
void PageBattle::startFight() {
    const auto& entries = gVar::array_list[at(row())];
    const auto filled = std::count_if(entries.begin(), entries.end(), [](int e) { return e != 0; });
    const bool alone = heroLimit() == 1;
    if (filled < (alone ? 1 : 2)) {
        ToastNode::refuse(alone ? "inbattle_no_hero" : "inbattle_no_hero2");
        return;
    }
    SH::playUISound("battlestart");
    engine::Director::getInstance()->replaceScene(FightLoading::create(true));
}

// The fields add up to 26 characters: hero 2, level 2, two guns of 6, three skill pairs of 2 and
// two perks of 2. This holds while each value prints in at most two characters, since field does
// not cut longer ones. Their order is part of the upload format.
std::string PageBattle::heroRecord(int hero) {
    std::string record = field(hero) + field(gVar::hero_level[at(hero)]);
    record += gunFields(hero, gVar::wpPrimary) + gunFields(hero, gVar::wpSecondary);
    for (int pair = 0; pair < 3; ++pair) record += skillField(hero, pair);
    record += perkField(hero, 0, gVar::wpAttachment) + perkField(hero, 1, gVar::wpEquipment);
    return record;
}

// Reads the arena row whatever stage is selected. The captain's minus sign is dropped by
// heroOfEntry, so the query does not mark who leads.
std::string PageBattle::uploadQuery(const std::string& namePart) {
    std::string query = "type=3&user_id=" + std::to_string(gVar::user_id) + namePart;
    int number = 0;
    for (const int entry : gVar::array_list[at(gVar::arenaLineUp)]) {
        const int hero = heroOfEntry(entry);
        // Empty entries give -1 and are skipped without using up a number: {0, -3, 5} sends hero 2
        // as array1 and hero 4 as array2.
        if (!validHero(hero)) continue;
        query += "&array" + std::to_string(++number) + "=" + heroRecord(hero);
    }
    return query;
}

// Sends the stored arena row without a page. A row with fewer than 3 or more than 5 heroes is
// skipped without a message, and the reply is ignored.
void PageBattle::silenceSavePKArray() {
    const int filled = filledArenaSlots();
    if (filled < kArenaMin || filled > kArenaMax) return;
    sendUpload("&name=mz", true, [](const std::string&) {});
}

void PageBattle::PKSaveArray() {
    if (count_ < kArenaMin || count_ > kArenaMax) {
        ToastNode::refuse("PKlackHero");
        return;
    }
    // The reply may come after the player has closed the page, so the callback holds a reference
    // that keeps the page alive until then.
    engine::RefPtr<PageBattle> self(this);
    sendUpload("&name=" + randomArenaName(), false, [self](const std::string&) { self->closeAfterUpload(); });
}

// Runs when the upload is answered; only now is the arena row written under its key. Of the
// registered listeners, the first one alone is called.
void PageBattle::closeAfterUpload() {
    gVar::setValueVectorByKey("array_list" + std::to_string(gVar::arenaLineUp),
                              gVar::array_list[at(gVar::arenaLineUp)]);
    showToast("PKarraySucc");
    SH::playUISound("umessage");
    if (!listeners_.empty()) listeners_.front()("");
    // Removing the page from its parent may drop the last other reference, so this one keeps it
    // alive to the end of the method.
    engine::RefPtr<PageBattle> keep(this);
    removeFromParentAndCleanup(true);
    // The cast gives null when another scene is running by now, and then no page is switched.
    if (auto* home = dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene()))
        home->switchPage(HomeScene::arenaPage);
}
