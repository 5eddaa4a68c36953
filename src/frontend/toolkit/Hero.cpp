/*
 * Runs the hero page: the chosen hero's figure, stats, abilities, skills and equipment, with a
 * sliding drawer to pick another hero. onEnter builds the fixed parts once per visit, and
 * showHeroInfo then fills them for currentHero_ and rebuilds the views that belong to one hero.
 * Taps open dialogs on the running scene, whose listeners come back to redraw the page from gVar.
 * GuideLayer::is_showing blocks the page's taps, and the drawer borrows that flag while it slides
 * from a tap on its handle.
 */
#include "frontend/toolkit/Hero.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/Java.h"
#include "core/Math2.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogSkill.h"
#include "frontend/toolkit/DialogWeapon.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/MaskNode.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

// The drawer's closed and open heights. The drawer has no state flag of its own: its height
// compared with hero_list_Y2 tells whether it is open.
int Hero::hero_list_Y = 13;
int Hero::hero_list_Y2 = 98;

namespace {

// The background is centred by this width: in a window 800 wide it starts at (800 - 854) / 2 =
// -27, so both sides lose the same amount.
constexpr float kDesignWidth = 854;
constexpr float kDrawerSlideSeconds = 0.2f;
constexpr float kHeroButtonPitch = 90;
// These two are passed to DialogWeapon::Create as its kind, so they have to equal gunMode and
// perkMode there.
constexpr int kDialogKindGun = 0;
constexpr int kDialogKindPerk = 1;

// One stat row: its key, where its bar and number stand, and the value a
// full bar stands for (the level bar is measured against the top level).
struct StatRow {
    const char* key;
    engine::Vec2 bar;
    engine::Vec2 number;
    int max;
};

// In the page's order: aggro, mobile, aim, crit, health, level.
const StatRow kStatRows[Hero::statCount] = {
    {"aggro", {113, 266}, {231, 267}, 10},   {"mobile", {113, 284}, {231, 285}, 10},
    {"aim", {113, 302}, {231, 303}, 10},     {"crit", {113, 320}, {231, 321}, 100},
    {"health", {113, 338}, {231, 339}, 300}, {"level", {28, 359}, {226, 377}, Stats_Misc::maxLvl},
};
// Has to follow the level entry if kStatRows is reordered, because pictures, scale and the bar's
// formula depend on it.
constexpr int kLevelRow = 5;
// Numbers and bars are drawn in this order of rows.
constexpr int kRefreshOrder[Hero::statCount] = {4, 3, 2, 1, 0, 5};

// The ability strip's buttons: trait, flaw, killstreak, with their word keys.
constexpr const char* kInfoWords[Hero::infoCount] = {"trait", "flawn", "streak"};

// Pictures the page drops from the texture cache when it leaves.
constexpr const char* kPageTextures[] = {
    "ui/hero/bg1.png",    "ui/hero/left.png",   "ui/hero/right.png",  "ui/hero/right1.png",
    "ui/hero/right3.png", "ui/hero/right12.png", "ui/hero/right32.png", "ui/hero/rightlv.png",
};

const engine::Color3B kGunLevelColour(255, 204, 0);

// A negative index would turn into a huge one, so values that may be -1 are tested before they get
// here.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::skeleton::Armature* perkIcon(const std::string& animation) {
    auto* icon = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/perks");
    icon->getAnimation()->gotoAndPlay(animation);
    return icon;
}

engine::ui::Button* makeButton(const std::string& normal, const std::string& pressed, const std::string& name,
                               const engine::Vec2& position) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(position);
    return button;
}

engine::Sprite* makeSprite(const std::string& picture, const engine::Vec2& position, float scale = 1) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

engine::Sprite* anchoredSprite(const std::string& picture, const engine::Vec2& position) {
    engine::Sprite* sprite = makeSprite(picture, position);
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    return sprite;
}

engine::ProgressTimer* makeBar(const std::string& picture, const engine::Vec2& position) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at the left edge and a change rate of (1, 0) make the bar grow from left to right
    // at full height.
    bar->setMidpoint(engine::Vec2(0, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(position);
    // Lasts until showHeroInfo sets the real values later in the same onEnter.
    bar->setPercentage(50);
    return bar;
}

int statRowOf(const std::string& key) {
    for (int row = 0; row < Hero::statCount; ++row) {
        if (key == kStatRows[row].key) return row;
    }
    // For an unknown key setStat and setBar then do nothing.
    return -1;
}

// The gun row an inventory index holds, null for an empty or unreadable slot.
const Stats_Guns* gunRowOf(int slot) {
    if (slot < 0 || slot >= gVar::gunSlotCount) return nullptr;
    const int id = gVar::guns_id[at(slot)];
    // The id stored in the slot is tested as well as the slot, so a bad saved id reads as an empty
    // slot instead of running past the table.
    if (id < 0 || id >= static_cast<int>(Stats_Guns::itemAr.size())) return nullptr;
    return Stats_Guns::itemAr[at(id)].get();
}

// The key of the perk an inventory index of list `list` holds; empty for an
// empty or unreadable slot.
std::string perkKeyOf(int list, int slot) {
    if (slot < 0 || slot >= gVar::perkSlotCount) return "";
    const int id = gVar::perks[at(list)][at(slot)];
    if (id < 0) return "";
    const std::string key = Stats_Perks::getPerkItem(list, id)->key;
    // A perk named "none" is treated like an empty slot, so callers have one case to test.
    return key == "none" ? "" : key;
}

} // namespace

Hero* Hero::Create() { return engine::createAutoreleased<Hero>(); }

bool Hero::init() { return engine::Layer::init(); }

// Rebuilds the page on each entry and starts again at the first hero. The add methods have to come
// before refreshLeftBtn and showHeroInfo, which use the panel, icons, bars and buttons they
// create.
void Hero::onEnter() {
    engine::Layer::onEnter();
    removeAllChildrenWithCleanup(true);
    clearHandles();
    currentHero_ = 0;
    addPanels();
    addDrawer();
    addStatRows();
    addInfoButtons();
    addSkillButtons();
    refreshLeftBtn();
    showHeroInfo();
    Java::showAdScreen(2);
}

// The children stay in place here; the next onEnter removes them.
void Hero::onExit() {
    // A slide cut short by leaving gives back the lock it took.
    if (drawerHoldsLock_) GuideLayer::is_showing = false;
    drawerHoldsLock_ = false;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* picture : kPageTextures) cache->removeTextureForKey(picture);
    engine::Layer::onExit();
}

// Called right after the children are removed, so that no field still points at a node of the
// previous visit. currentHero_ and the drawer's lock are not touched.
void Hero::clearHandles() {
    record_ = nullptr;
    classRow_ = nullptr;
    rightPanel_ = nullptr;
    bars_.fill(nullptr);
    numbers_.fill(nullptr);
    skillButtons_.fill(nullptr);
    skillIcons_.fill(nullptr);
    infoIcons_.fill(nullptr);
    slotButtons_.fill(nullptr);
    perkIcons_.fill(nullptr);
    preview_ = nullptr;
    heroViews_.clear();
    drawer_ = nullptr;
    handle_ = nullptr;
    mask_ = nullptr;
}

void Hero::addPanels() {
    const engine::Size win = winSize();
    addChild(anchoredSprite("ui/hero/bg1.png", engine::Vec2((win.width - kDesignWidth) / 2, 0)));
    addChild(anchoredSprite("ui/hero/left.png", engine::Vec2(18, 85)));
    // Subtracting from the window's width keeps the panel at the right edge. The slot buttons
    // become its children, so their positions count from its corner.
    rightPanel_ = anchoredSprite("ui/hero/right.png", engine::Vec2(win.width - 241, 141));
    rightPanel_->setName("rightPanel");
    addChild(rightPanel_);
}

void Hero::addDrawer() {
    const engine::Size win = winSize();
    mask_ = MaskNode::create();
    // The mask calls toggleDrawer directly, so a slide started from it does not take the guide
    // lock that tapHandle takes.
    mask_->addConfirmListen([this](MaskNode*) { toggleDrawer(); });
    addChild(mask_, ZOrder::kBottomBar);
    // The same value toggleDrawer sets when it closes the drawer, matching the closed height the
    // drawer starts at.
    mask_->setCan(true);

    drawer_ = makeSprite("ui/hero/hero_list.png", engine::Vec2(win.width / 2, static_cast<float>(hero_list_Y)));
    drawer_->setName("drawer");
    addChild(drawer_, ZOrder::kStatusDialog);
    handle_ = makeButton("ui/hero/hero_list_btn.png", "ui/hero/hero_list_btn.png", "handle",
                         engine::Vec2(win.width / 2, 122));
    handle_->addClickEventListener([this](engine::Ref*) { tapHandle(); });
    drawer_->addChild(handle_);
    addHeroList(drawer_);
}

void Hero::addHeroList(engine::Node* drawer) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setName("heroList");
    list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setContentSize(engine::Size(720, 75));
    // At a pitch of 90 the inner width holds 12 buttons, of which the 720 wide window shows 8 at a
    // time. A button with index 12 would start at x 1080, outside it, so more heroes need a wider
    // container.
    list->setInnerContainerSize(engine::Size(1080, 75));
    list->setAnchorPoint(engine::Vec2(0, 0));
    list->setPosition(engine::Vec2(67, 24));
    drawer->addChild(list);

    const engine::Vec2 iconPosition(37, 35);
    for (int i = 0; i < gVar::heroCount; ++i) {
        // The pictures reflect the lock state at the moment the page is entered; pickHero reads
        // the state again at the tap.
        const bool locked = gVar::hero_unlock[at(i)] == gVar::heroLocked;
        engine::ui::Button* button =
            locked ? makeButton("ui/hero/herobggrey.png", "ui/hero/herobggrey.png", std::to_string(i), {})
                   : makeButton("ui/hero/herobg.png", "ui/hero/herobg2.png", std::to_string(i), {});
        button->setPosition(engine::Vec2(kHeroButtonPitch * static_cast<float>(i), 0));
        // Heroes count from 0 and their pictures from 1, so hero 0 uses hero1.png.
        button->addChild(makeSprite("icon_list/hero/hero" + std::to_string(i + 1) + ".png", iconPosition));
        if (locked) button->addChild(makeSprite("ui/hero/lock.png", iconPosition));
        // Locked heroes get the listener too, so that pickHero can answer the tap with a refusal.
        button->addClickEventListener([this, i](engine::Ref*) { pickHero(i); });
        list->addChild(button);
    }
}

void Hero::addStatRows() {
    for (int row = 0; row < statCount; ++row) {
        const bool level = row == kLevelRow;
        const StatRow& stat = kStatRows[row];
        // The empty bar goes in first at the same place, so the filled one is drawn over it.
        addChild(anchoredSprite(level ? "ui/hero/levelbar1.png" : "ui/hero/left_bar1.png", stat.bar));
        bars_[at(row)] = makeBar(level ? "ui/hero/levelbar2.png" : "ui/hero/left_bar2.png", stat.bar);
        addChild(bars_[at(row)]);
        numbers_[at(row)] = NumNode::Create(level ? 2 : 1, 0, engine::Color3B::WHITE);
        numbers_[at(row)]->setScale(level ? 0.8f : 0.65f);
        numbers_[at(row)]->setAnchorPoint(engine::Vec2(0, 0));
        numbers_[at(row)]->setPosition(stat.number);
        addChild(numbers_[at(row)]);
    }
}

void Hero::addInfoButtons() {
    engine::Sprite* strip = makeSprite("ui/hero/skilldesc.png", engine::Vec2(winSize().width / 2 - 71, 116));
    addChild(strip);
    for (int i = 0; i < infoCount; ++i) {
        // Buttons stand 55 apart along the strip: x is 95, 150 and 205.
        engine::ui::Button* button = makeButton("ui/hero/middleBtn.png", "ui/hero/middleBtn2.png", std::to_string(i),
                                                engine::Vec2(95 + 55 * static_cast<float>(i), 17));
        // Just a first picture; showHeroInfo switches the icon to the hero's own ability.
        infoIcons_[at(i)] = perkIcon("lock0");
        infoIcons_[at(i)]->setPosition(engine::Vec2(24, 17));
        infoIcons_[at(i)]->setScale(0.6f);
        button->addChild(infoIcons_[at(i)]);
        button->addClickEventListener([this, i](engine::Ref*) { tapInfo(i); });
        strip->addChild(button);
    }
}

void Hero::addSkillButtons() {
    for (int k = 0; k < gVar::skillCount; ++k) {
        engine::ui::Button* button = engine::ui::Button::create("ui/hero/leftBtn.png", "ui/hero/leftBtn2.png",
                                                                "ui/hero/leftBtn3.png");
        button->setName(std::to_string(k));
        // Two consecutive skills share a column: skill 2 stands at (136, 198) and skill 3 below it
        // at (136, 113).
        button->setPosition(engine::Vec2(55 + 81 * static_cast<float>(k / 2), 198 - 85 * static_cast<float>(k % 2)));
        skillIcons_[at(k)] = perkIcon("lock0");
        skillIcons_[at(k)]->setPosition(engine::Vec2(34, 27));
        button->addChild(skillIcons_[at(k)]);
        button->addClickEventListener([this, k](engine::Ref*) { tapSkill(k); });
        skillButtons_[at(k)] = button;
        addChild(button);
    }
}

// Redraws the page for currentHero_. It also serves as the listener of the weapon dialogs and the
// bag, so it reads everything anew from gVar. Ability icons, skill icons and bars are updated in
// place, while the nodes in heroViews_ are removed and made again.
void Hero::showHeroInfo() {
    const int h = currentHero_;
    // Has to come first: the show methods below append to heroViews_, and clearing it later would
    // remove the new views.
    removeHeroViews();
    const std::string* abilities[infoCount] = {&gVar::def_hero_trait[at(h)], &gVar::def_hero_flawn[at(h)],
                                               &gVar::def_hero_streak[at(h)]};
    for (int i = 0; i < infoCount; ++i) infoIcons_[at(i)]->getAnimation()->gotoAndPlay(*abilities[i]);
    for (int slot = 0; slot < gunSlotCount; ++slot) showGunSlot(slot);
    for (int perk = 0; perk < perkSlotCount; ++perk) showPerkSlot(perk);
    showFigure();
    showSkillIcons();
    refreshData(h);
    refreshLeftBtn();
}

// Removes the nodes made for the previous hero or state and forgets the pointers into them. Stat
// rows, skill buttons and ability icons are not in the list and stay.
void Hero::removeHeroViews() {
    for (engine::Node* view : heroViews_) view->removeFromParentAndCleanup(true);
    heroViews_.clear();
    slotButtons_.fill(nullptr);
    perkIcons_.fill(nullptr);
    preview_ = nullptr;
}

void Hero::showGunSlot(int slot) {
    // hero_wp gives an inventory index, and the id stored there leads to the gun's row; star and
    // level come from the inventory entry.
    const int inventory = gVar::hero_wp[at(currentHero_)][at(slot)];
    const Stats_Guns* row = gunRowOf(inventory);
    // Slot 0 stands at y 158 and slot 1 at 33.
    const engine::Vec2 position(6, 158 - 125 * static_cast<float>(slot));
    engine::ui::Button* button = nullptr;
    // An empty slot leads straight to the bag, a filled one to the gun's dialog.
    if (!row) {
        button = makeButton("ui/hero/right1.png", "ui/hero/right12.png", std::to_string(slot), position);
        button->addClickEventListener([this, slot](engine::Ref*) { tapEmptySlot(slot); });
    } else {
        const std::string star = std::to_string(gVar::guns_star[at(inventory)]);
        // The pressed picture adds a 2 after the star: star 3 gives starbg3.png and starbg32.png.
        button = makeButton("ui/hero/starbg" + star + ".png", "ui/hero/starbg" + star + "2.png",
                            std::to_string(slot), position);
        button->addClickEventListener([this, slot](engine::Ref*) {
            // clickGun makes no such test itself, so the lock is checked here.
            if (!tapsIgnored()) clickGun(slot);
        });
        if (GunNode* gun = GunNode::Create(row->name, gVar::guns_star[at(inventory)])) {
            gun->setPosition(engine::Vec2(91, 46));
            button->addChild(gun);
        }
        engine::Sprite* plate = anchoredSprite("ui/hero/rightlv.png", engine::Vec2(0, 0));
        NumNode* level = NumNode::Create(1, gVar::guns_lvl[at(inventory)], kGunLevelColour);
        level->setName("gunLevel");
        level->setPosition(engine::Vec2(184, 11));
        level->setScale(0.7f);
        plate->addChild(level);
        button->addChild(plate);
        button->addChild(makeSprite("ui/public/star/star" + star + ".png", engine::Vec2(163, 83), 0.3f));
    }
    button->setAnchorPoint(engine::Vec2(0, 0));
    rightPanel_->addChild(button);
    slotButtons_[at(slot)] = button;
    // Listing the button is enough for the next redraw: the gun, plate and star are its children
    // and go with it.
    heroViews_.push_back(button);
}

void Hero::showPerkSlot(int perk) {
    // Perk slots follow the guns, so this one number is the button's name and its index in both
    // hero_wp and slotButtons_.
    const int name = perk + gunSlotCount;
    engine::ui::Button* button = makeButton("ui/hero/right3.png", "ui/hero/right32.png", std::to_string(name),
                                            engine::Vec2(4 + 117 * static_cast<float>(perk), -69));
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->addClickEventListener([this, perk](engine::Ref*) { tapPerkSlot(perk); });
    const std::string key = perkKeyOf(perk, gVar::hero_wp[at(currentHero_)][at(name)]);
    const bool equipment = perk == 1;
    // Equipment animations carry a leading underscore: an equipment key "x" plays "_x", an
    // attachment key "x" plays "x". An empty slot plays "none".
    perkIcons_[at(perk)] = perkIcon(key.empty() ? "none" : (equipment ? "_" + key : key));
    perkIcons_[at(perk)]->setPosition(engine::Vec2(49, 37));
    button->addChild(perkIcons_[at(perk)]);
    rightPanel_->addChild(button);
    slotButtons_[at(name)] = button;
    heroViews_.push_back(button);
}

void Hero::showFigure() {
    const int h = currentHero_;
    const engine::Size win = winSize();
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    // Without a figure preview_ stays null, and the name, class and star pictures are still shown.
    if (HeroNode* preview = HeroNode::Create(h, true, 1)) {
        preview->setPosition(engine::Vec2(cx, cy - 93));
        preview->setScale(0.8f);
        addChild(preview);
        preview_ = preview;
        heroViews_.push_back(preview);
    }
    const engine::Vec2 namePlace(cx, cy + 135);
    // The name picture counts heroes from 1, so hero 0 shows hero1.png, while the class and star
    // pictures use the stored values unchanged.
    engine::Sprite* pictures[] = {
        makeSprite("ui/public/name/hero" + std::to_string(h + 1) + ".png", namePlace, 1.5f),
        makeSprite("fight/class/" + gVar::def_hero_cls[at(h)] + ".png", engine::Vec2(cx - 60, cy + 135), 0.45f),
        makeSprite("ui/public/star2/star" + std::to_string(gVar::def_hero_star[at(h)]) + ".png",
                   engine::Vec2(cx, cy + 105), 0.6f),
    };
    for (engine::Sprite* picture : pictures) {
        addChild(picture);
        heroViews_.push_back(picture);
    }
}

void Hero::showSkillIcons() {
    const int h = currentHero_;
    for (int k = 0; k < gVar::skillCount; ++k) {
        const bool locked = gVar::hero_skill[at(h)][at(k)] == gVar::skillLocked;
        // The perk depends on both the skill's slot and the hero's upgrade entry for it; a locked
        // skill hides it behind the lock picture.
        const std::string key = gVar::skillPerk(k, gVar::def_hero_upgrade[at(h)][at(k)])->key;
        skillIcons_[at(k)]->getAnimation()->gotoAndPlay(locked ? "lock0" : key);
    }
}

// For an index out of range or a hero without a record, the numbers and bars keep what they
// showed. The star factor for health comes from currentHero_, so the hero passed has to be the
// current one.
void Hero::refreshData(int hero) {
    if (hero < 0 || hero >= gVar::heroCount || !gVar::heroes[at(hero)]) return;
    // Only borrowed: gVar::heroes still owns the record.
    record_ = gVar::heroes[at(hero)].get();
    classRow_ = Stats_Classes::getItemOb(record_->classKey);
    for (int row : kRefreshOrder) setStat(record_->level, kStatRows[row].key, classRow_);
    for (int row : kRefreshOrder) setBar(record_->level, kStatRows[row].key, kStatRows[row].max, classRow_);
}

namespace {

// What a stat row shows for a hero of that level: the class value rounded up
// (health with the slot's star factor), or the level itself.
float statValue(int level, const std::string& key, const Stats_Classes* row, int hero) {
    if (key == "level") return static_cast<float>(level);
    // Rounding up comes before the star factor: a class value of 120.2 becomes 121, and health
    // applies the factor to 121.
    const int value = static_cast<int>(std::ceil(Stats_Classes::getStat(level, row ? row->key : "", key)));
    if (key != "health") return static_cast<float>(value);
    // The result of the star factor is cut to a whole number, so 150.6 shows as 150.
    return static_cast<float>(
        static_cast<int>(Data2::heroStarEffect(static_cast<float>(value), gVar::def_hero_star[at(hero)])));
}

} // namespace

void Hero::setStat(int level, const std::string& key, const Stats_Classes* row) {
    const int index = statRowOf(key);
    if (index < 0) return;
    numbers_[at(index)]->setNum(static_cast<int>(Math2::round(statValue(level, key, row, currentHero_))));
}

void Hero::setBar(int level, const std::string& key, int max, const Stats_Classes* row) {
    const int index = statRowOf(key);
    if (index < 0 || max <= 0) return;
    const double value = statValue(level, key, row, currentHero_);
    // Health 150 against a full bar of 300 gives 50. The level is measured against maxLvl and left
    // unrounded, so max has no part in its result beyond the test above.
    const double percent = index == kLevelRow ? 100.0 * value / Stats_Misc::maxLvl : Math2::round(100.0 * value / max);
    // A value beyond the full bar stays at 100: health 450 of 300 would otherwise give 150.
    bars_[at(index)]->setPercentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
}

void Hero::refreshLeftBtn() {
    // All are lit first, so a skill that has just given up its active state gets its normal look
    // back before the active ones are marked.
    for (engine::ui::Button* button : skillButtons_) button->setBright(true);
    for (int k = 0; k < gVar::skillCount; ++k) {
        if (gVar::hero_skill[at(currentHero_)][at(k)] == gVar::skillActive) skillButtons_[at(k)]->setBright(false);
    }
}

// The flag stands both for a guide on screen and for a drawer slide begun at the handle; taps are
// dropped during either.
bool Hero::tapsIgnored() const { return GuideLayer::is_showing; }

void Hero::addDialog(engine::Node* dialog, int zOrder) {
    // Dialogs join the scene and not the page, so a redraw of the page leaves them alone. Without
    // a running scene the dialog is not shown.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !dialog) return;
    scene->addChild(dialog, zOrder);
}

void Hero::tapSkill(int skill) {
    if (tapsIgnored()) return;
    switch (gVar::hero_skill[at(currentHero_)][at(skill)]) {
    case gVar::skillLocked: openSkillDialog(skill); break;
    case gVar::skillUnlocked: chooseSkill(skill); break;
    // A skill that is already active has nothing to change, so the tap is ignored.
    default: break;
    }
}

void Hero::openSkillDialog(int skill) {
    const int h = currentHero_;
    DialogSkill* dialog = DialogSkill::Create(h, skill, gVar::def_hero_upgrade[at(h)][at(skill)]);
    if (!dialog) return;
    // The listener's reference keeps the page object alive for as long as the dialog holds it.
    // Hero and skill are copied, so the unlock applies to the pair the dialog was opened for.
    engine::RefPtr<Hero> self(this);
    dialog->addConfirmListen([self, h, skill](DialogSkill*) {
        // Nothing is redrawn when the unlock fails, so the icon keeps its lock.
        if (!gVar::unlockSkill(h, skill)) return;
        self->skillIcons_[at(skill)]->getAnimation()->gotoAndPlay(
            gVar::skillPerk(skill, gVar::def_hero_upgrade[at(h)][at(skill)])->key);
        self->refreshLeftBtn();
    });
    addDialog(dialog, ZOrder::kStatusDialog);
}

// The partner gives up its choice; a partner still locked stays locked.
void Hero::chooseSkill(int skill) {
    const int h = currentHero_;
    SH::playUISound("click");
    // A reference, so the writes below go to the stored states that saveRestData is then called
    // for.
    auto& states = gVar::hero_skill[at(h)];
    states[at(skill)] = gVar::skillActive;
    int& partner = states[at(skillPartner(skill))];
    // With skill 0 unlocked and its partner active, a tap on 0 leaves 0 active and the partner
    // unlocked, so the two are not active together.
    if (partner == gVar::skillActive) partner = gVar::skillUnlocked;
    // Saving and reloading come after both states are set, so neither sees the pair halfway
    // through the change.
    gVar::saveRestData();
    gVar::reloadSkillData(h);
    SH::playUISound("umessage");
    const std::string key = gVar::skillPerk(skill, gVar::def_hero_upgrade[at(h)][at(skill)])->key;
    ToastNode::show(ToastNode::CreateStr(UT::getConfStr("word", "selectSkill") + UT::getConfStr("perksDesc", key)));
    refreshLeftBtn();
}

void Hero::clickGun(int slot) {
    DialogWeapon* dialog = DialogWeapon::Create(kDialogKindGun, currentHero_, slot);
    if (!dialog) return;
    engine::RefPtr<Hero> self(this);
    // Runs on close as well as after a replacement, so a level gained in the dialog appears on the
    // page.
    dialog->addConfirmListen([self](DialogWeapon*) { self->showHeroInfo(); });
    dialog->setAnchorPoint(engine::Vec2(0, 0));
    addDialog(dialog, ZOrder::kDialog);
}

// The slot counts along the hero's whole hero_wp row, guns first and perks from gunSlotCount on.
// No gun is passed for comparison, as the callers come here for empty slots.
void Hero::openBag(int slot) {
    SH::playUISound("menu");
    Bag* bag = Bag::Create(slot, gVar::def_hero_cls[at(currentHero_)], currentHero_, nullptr);
    if (!bag) return;
    engine::RefPtr<Hero> self(this);
    bag->addConfirmListen([self](Bag*) { self->showHeroInfo(); });
    bag->setAnchorPoint(engine::Vec2(0, 0));
    addDialog(bag, ZOrder::kDialog);
}

void Hero::tapEmptySlot(int slot) {
    if (!tapsIgnored()) openBag(slot);
}

void Hero::tapPerkSlot(int perk) {
    if (tapsIgnored()) return;
    const int name = perk + gunSlotCount;
    // The bag takes the index in the whole row, the dialog below the perk's own number: for perk 1
    // that is 1 + gunSlotCount against 1.
    if (gVar::hero_wp[at(currentHero_)][at(name)] == -1) {
        openBag(name);
        return;
    }
    DialogWeapon* dialog = DialogWeapon::Create(kDialogKindPerk, currentHero_, perk);
    if (!dialog) return;
    engine::RefPtr<Hero> self(this);
    dialog->addConfirmListen([self](DialogWeapon*) { self->showHeroInfo(); });
    dialog->setAnchorPoint(engine::Vec2(0, 0));
    addDialog(dialog, ZOrder::kDialog);
}

void Hero::tapInfo(int info) {
    if (tapsIgnored()) return;
    const int h = currentHero_;
    // The order has to match kInfoWords, because the same index picks both the heading and the
    // ability.
    const std::string* abilities[infoCount] = {&gVar::def_hero_trait[at(h)], &gVar::def_hero_flawn[at(h)],
                                               &gVar::def_hero_streak[at(h)]};
    const std::string& ability = *abilities[info];
    SH::playUISound("umessage");
    ToastNode::show(ToastNode::CreateStr(UT::getConfStr("word", kInfoWords[info]) +
                                         UT::getConfStr("perksName", ability) + "->" +
                                         UT::getConfStr("perksDesc", ability)));
}

void Hero::tapHandle() {
    if (tapsIgnored()) return;
    // Taken before the slide starts, so other taps are dropped until moveHead, or onExit if the
    // page is left first, gives it back.
    GuideLayer::is_showing = true;
    drawerHoldsLock_ = true;
    toggleDrawer();
}

void Hero::toggleDrawer() {
    SH::playUISound("slide");
    handle_->setBright(false);
    handle_->setEnabled(false);
    // Whatever is not exactly at the open height counts as closed. From 13 the drawer goes to 98;
    // from 98 it goes back to 13.
    const bool closed = drawer_->getPositionY() != static_cast<float>(hero_list_Y2);
    const int target = closed ? hero_list_Y2 : hero_list_Y;
    mask_->setCan(!closed);
    // This also drops the closing call of a slide still under way; the new sequence ends with its
    // own, so the handle is enabled again either way.
    drawer_->stopAllActions();
    drawer_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kDrawerSlideSeconds, engine::Vec2(winSize().width / 2, static_cast<float>(target))),
        engine::CallFuncN::create([this](engine::Node* node) { moveHead(node); })));
}

// Ends a slide. The flag is cleared only if the drawer took it, so a slide started from the mask
// leaves a guide's own flag alone.
void Hero::moveHead(engine::Node*) {
    handle_->setBright(true);
    handle_->setEnabled(true);
    if (drawerHoldsLock_) GuideLayer::is_showing = false;
    drawerHoldsLock_ = false;
}

void Hero::pickHero(int hero) {
    // Heroes can be picked only with the drawer fully open; taps during a slide fall through here
    // whichever way it was started.
    if (tapsIgnored() || drawer_->getPositionY() != static_cast<float>(hero_list_Y2)) return;
    if (gVar::hero_unlock[at(hero)] == gVar::heroLocked) {
        ToastNode::refuse("heroUnLock");
        return;
    }
    SH::playUISound("click");
    currentHero_ = hero;
    // The drawer is left open, so the player can go on to another hero.
    showHeroInfo();
}
