/*
 * Shows the player's stored guns and perks as a row of cards, either to browse and sell them or to
 * pick one for a hero's weapon slot. Tabs and sub-tabs lead through clickWp or onSubButton to
 * showRightFlag, which empties the list, collects the matching slots into rows_ and has
 * buildItemView make one card for each. rows_ and cards_ run in parallel, and buttons carry only a
 * row number, so both must be filled and cleared together. Equipping and selling turn that row
 * back into its storage slot, change gVar, and either close the screen or mark the card sold.
 */
#include "frontend/toolkit/Bag.h"

#include <algorithm>
#include <utility>

#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/GuideLayer.h"
#include "frontend/toolkit/DialogLayer.h"
#include "frontend/toolkit/ToastNode.h"

// Sub-buttons per tab. The first entry is rewritten for a hero's slot, and as the array is shared
// by all Bags, onEnter sets it back to the browsing count.
std::array<int, Bag::tabMax> Bag::wpNum = {8, 3, 2};
// First class type of each tab when browsing: sub-button 2 of tab 0 stands for type 5, and tab 2
// covers types 11 and 12.
const std::array<int, Bag::tabMax> Bag::typeName = {3, 0, 11};
// Panel offsets from the top of the screen while no open list lies above: the tab buttons stack 45
// apart.
const std::array<int, Bag::tabMax> Bag::wpPosition1 = {-50, -95, -140};
// Offsets with an open list above: panels 1 and 2 drop by 237, the height of the tallest sub-list,
// so -95 becomes -332 and -140 becomes -377.
const std::array<int, Bag::tabMax> Bag::wpPosition = {-50, -332, -377};

namespace {

constexpr int kBrowseGunSubTabs = 8;
// Browse tab 0 starts at this gun type.
constexpr int kFirstHeavyType = 3;
// A perk slot's one class type: slot + 9 (11 attachment, 12 equipment).
constexpr int kPerkTypeOffset = 9;
constexpr int kStagesThatOpenTheSecondList = 6;

constexpr float kPanelX = 10;
constexpr float kPanelTop = 50;
constexpr float kSlide = 0.2f;
constexpr float kSubHeight = 38;
constexpr float kSubWidth = 184;
constexpr float kSubListMax = 236;
constexpr float kSubListTall = 237;
constexpr float kSubListY = -42;
constexpr float kCardPitch = 206;
constexpr float kCardY = 60;
constexpr float kButtonY = 6;
const engine::Vec2 kItemViewAt(215, 62);
const engine::Size kItemViewSize(618, 370);
const engine::Vec2 kEmptyAt(384, 396);
// The bars are added before the panels and lists; the high order keeps them in front of these.
constexpr int kFrameZ = 100002;
constexpr float kAdDelay = 1;

engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

engine::ui::Button* makeButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               engine::Vec2 anchor, engine::Vec2 at, const std::string& name) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, disabled);
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    button->setName(name);
    return button;
}

// The chosen button is switched off, so a second tap on it does nothing, and it shows its disabled
// picture. For sub-buttons that is the same picture as the pressed one.
void setOpen(engine::ui::Button* button, bool open) {
    button->setEnabled(open);
    button->setBright(open);
}

void showToast(const std::string& key) {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (ToastNode* toast = ToastNode::Create(key)) scene->addChild(toast, ZOrder::kToast);
    }
}

bool isGunEquipped(int slot) {
    // Looks through all heroes and both gun places, so a gun carried by one hero is not offered to
    // another or for sale.
    return std::any_of(gVar::hero_wp.begin(), gVar::hero_wp.end(), [slot](const auto& places) {
        return places[gVar::wpPrimary] == slot || places[gVar::wpSecondary] == slot;
    });
}

bool isPerkEquipped(int list, int slot) {
    // Each perk list numbers its slots from 0, so a slot number only means something in its own
    // place: list 0 is compared with the attachment place, list 1 with the one after it.
    const auto place = static_cast<std::size_t>(gVar::wpAttachment + list);
    return std::any_of(gVar::hero_wp.begin(), gVar::hero_wp.end(),
                       [slot, place](const auto& places) { return places[place] == slot; });
}

// Stored gun ids and perk positions that name no row list nothing.
bool isGunRow(int id) { return id >= 0 && id < static_cast<int>(Stats_Guns::itemAr.size()); }

// The list number is used as an index unchecked; collectPerks tests it before calling.
bool isPerkRow(int list, int id) {
    return id >= 0 && id < static_cast<int>(Stats_Perks::perks[static_cast<std::size_t>(list)].size());
}

} // namespace

Bag* Bag::Create(int slot, std::string classKey, int hero, std::unique_ptr<GunInfo> compared) {
    return engine::createAutoreleased<Bag>(slot, std::move(classKey), hero, std::move(compared));
}

bool Bag::init(int slot, std::string classKey, int hero, std::unique_ptr<GunInfo> compared) {
    if (!engine::Layer::init()) return false;
    if (slot < browseSlot || slot > gVar::wpEquipment) return false;
    // Browsing needs no hero. For a slot the hero number later indexes the saved levels, so it has
    // to be in range here.
    if (slot != browseSlot && (hero < 0 || hero >= gVar::heroCount)) return false;
    slot_ = slot;
    classKey_ = std::move(classKey);
    hero_ = hero;
    compared_ = std::move(compared);
    // The cards are compared against this gun's stats, so they are worked out now if the caller
    // has not done it.
    if (compared_ && !compared_->stats) compared_->setStats();
    return true;
}

void Bag::addConfirmListen(Listener listener) { listeners_.push_back(std::move(listener)); }

void Bag::onEnter() {
    engine::Layer::onEnter();
    // An earlier Bag opened for a hero's slot may have left its own count here, and addSubList
    // builds as many buttons as this says.
    wpNum[0] = kBrowseGunSubTabs;
    modal_.swallowTouches(this);
    // Back on the stage the Bag shows its first list again, without a
    // compared gun (that went when it left).
    if (built_) {
        // The reset above has overwritten the count for this slot; the class types found on the
        // first entry still give it.
        if (isEquipMode()) wpNum[0] = static_cast<int>(classTypes_.size());
        clickWp(0);
        markSubButton(0, 0);
        return;
    }
    built_ = true;
    buildScreen();
}

void Bag::onExit() {
    // Only the cards and rows go here. Panels and buttons stay for a later entry, which fills the
    // list again through clickWp.
    discardList();
    compared_.reset();
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

engine::ui::Button* Bag::subButton(int tab, int sub) const {
    // Out of range gives null, which lets callers pass any sub number and test the result.
    if (tab < 0 || tab >= tabMax) return nullptr;
    const auto& buttons = subButtons_[static_cast<std::size_t>(tab)];
    if (sub < 0 || sub >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(sub)];
}

// ---- the screen ----

void Bag::buildScreen() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/bag/arrow.plist", "ui/bag/arrow.png");
    engine::Sprite* background = engine::Sprite::create("ui/bag/bg.png");
    background->setAnchorPoint({0, 0});
    addChild(background);
    if (isEquipMode()) showTop();

    empty_ = engine::Sprite::create("ui/bag/noitem.png");
    empty_->setPosition(kEmptyAt);
    empty_->setVisible(false);
    addChild(empty_);
    // fillClassTypes appends, so the list must start empty.
    classTypes_.clear();
    // Also the bound for tab numbers in clickWp and markSubButton, which keeps them off the unused
    // panels when only one tab exists.
    tabCount_ = isEquipMode() ? 1 : tabMax;
    for (int tab = 0; tab < tabCount_; ++tab) addTab(tab);

    // Comes after all tabs are built, since opening one tab moves the other panels as well.
    clickWp(0);
    markSubButton(0, 0);
    scheduleOnce([](float) { Java::showAdScreen(2); }, kAdDelay, "showAdScreenDelayOnce");
}

void Bag::showTop() {
    const engine::Size screen = win();
    engine::Sprite* top = engine::Sprite::create("ui/main/top/topBar.png");
    top->setPosition(screen.width / 2, screen.height - 20);
    addChild(top, kFrameZ);
    engine::ui::Button* back = makeButton("ui/public/returnBtn.png", "ui/public/returnBtned.png", "", {0, 0},
                                          {5, screen.height - 39}, "return");
    back->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("close");
        close();
    });
    addChild(back, kFrameZ);
    engine::Sprite* bottom = engine::Sprite::create("ui/main/bottorm_bar.png");
    bottom->setPosition(screen.width / 2, 25);
    addChild(bottom, kFrameZ);
}

void Bag::fillClassTypes() {
    // A perk slot takes a single type: slot 2 gives 11. Gun slots take the class's own list, where
    // -1 stands for an unused place and is skipped.
    if (slot_ >= gVar::wpAttachment) {
        classTypes_.push_back(slot_ + kPerkTypeOffset);
    } else {
        // For a gun slot the class key must name a row, as the types are read straight from it.
        const Stats_Classes* row = Stats_Classes::getItemOb(classKey_);
        const tag2& types = slot_ == gVar::wpPrimary ? row->primaryTypes : row->secondaryTypes;
        for (const int type : types.values)
            if (type != -1) classTypes_.push_back(type);
    }
    wpNum[0] = static_cast<int>(classTypes_.size());
}

void Bag::addTab(int tab) {
    const engine::Size screen = win();
    engine::Node* panel = engine::Node::create();
    panel->setAnchorPoint({0, 1});
    // All panels start at the top place; the first clickWp slides them to their own.
    panel->setPosition(kPanelX, screen.height - kPanelTop);
    addChild(panel);
    panels_[static_cast<std::size_t>(tab)] = panel;

    int picture = tab + 1;
    if (isEquipMode()) {
        // Both perk slots share picture 3, while gun slot 0 shows picture 1 and gun slot 1 picture
        // 2.
        picture = slot_ >= gVar::wpAttachment ? 3 : slot_ + 1;
        // Must run before addSubList, which reads the button count that this sets.
        fillClassTypes();
    }
    const std::string image = "ui/bag/wp" + std::to_string(picture) + ".png";
    engine::ui::Button* button = makeButton(image, image, "", {0, 1}, {0, 0}, std::to_string(tab));
    button->addClickEventListener([this, tab](engine::Ref*) { onTabButton(tab); });
    panel->addChild(button);
    tabButtons_[static_cast<std::size_t>(tab)] = button;
    addSubList(tab, panel);
}

void Bag::addSubList(int tab, engine::Node* panel) {
    const int count = wpNum[static_cast<std::size_t>(tab)];
    const float height = kSubHeight * static_cast<float>(count);
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    // Three buttons need 114 and get exactly that. Eight need 304, over the limit of 236, so the
    // view stays 237 high and the rest is reached by scrolling.
    list->setContentSize({kSubWidth, height <= kSubListMax ? height : kSubListTall});
    list->setInnerContainerSize({kSubWidth, height});
    list->setAnchorPoint({0, 1});
    list->setPosition(0, kSubListY);
    panel->addChild(list);
    subLists_[static_cast<std::size_t>(tab)] = list;

    auto& buttons = subButtons_[static_cast<std::size_t>(tab)];
    buttons.clear();
    for (int sub = 0; sub < count; ++sub) {
        // Buttons hang by their top edge and are placed from the top down: with three of them at
        // 114, 76 and 38.
        engine::ui::Button* button =
            makeButton("ui/bag/seleBtn1.png", "ui/bag/seleBtn2.png", "ui/bag/seleBtn2.png", {0, 1},
                       {0, height - kSubHeight * static_cast<float>(sub)},
                       std::to_string(tab) + "|" + std::to_string(sub));
        button->addClickEventListener([this, tab, sub](engine::Ref*) { onSubButton(tab, sub); });
        list->addChild(button);
        // Stored before addButtonCont runs, because that finds the button again through subButton.
        buttons.push_back(button);
        addButtonCont(tab, sub);
    }
}

void Bag::addButtonCont(int tab, int sub) {
    engine::ui::Button* button = subButton(tab, sub);
    if (!button) return;
    // When browsing this must give the same type as wantedType, or a button would show one class
    // and list another.
    const int type = isEquipMode() ? classTypes_.at(static_cast<std::size_t>(sub))
                                   : sub + typeName[static_cast<std::size_t>(tab)];
    // Gun pictures count from 1 and class pictures from 0, so type 5 uses gun6.png and class5.png.
    engine::Sprite* icon = engine::Sprite::create("icon_list/gun/gun" + std::to_string(type + 1) + ".png");
    icon->setPosition(28, 15);
    icon->setScale(0.3f);
    button->addChild(icon);
    engine::Sprite* label = engine::Sprite::create("ui/bag/class/class" + std::to_string(type) + ".png");
    label->setPosition(108, 15);
    button->addChild(label);
}

void Bag::onTabButton(int tab) {
    SH::playUISound("slide");
    clickWp(tab);
    markSubButton(tab, 0);
}

void Bag::onSubButton(int tab, int sub) {
    SH::playUISound("click");
    markSubButton(tab, sub);
    // A perk slot has one sub-button, number 0, so the perk list has to come from the slot; the
    // button number would open the attachment list for the equipment slot too.
    if (isEquipMode() && slot_ >= gVar::wpAttachment) {
        showRightFlag(2, slot_ - gVar::wpAttachment);
    } else {
        showRightFlag(tab, sub);
    }
}

void Bag::markSubButton(int tab, int sub) {
    if (tab < 0 || tab >= tabCount_) return;
    // Switching all on first frees the previous choice without having to remember it. A sub number
    // out of range leaves all of them on.
    for (engine::ui::Button* button : subButtons_[static_cast<std::size_t>(tab)]) setOpen(button, true);
    if (engine::ui::Button* chosen = subButton(tab, sub)) setOpen(chosen, false);
}

void Bag::enableTabButtons() {
    for (int tab = 0; tab < tabCount_; ++tab) setOpen(tabButtons_[static_cast<std::size_t>(tab)], true);
}

// Opens a tab: the panels around it slide to make room, lists that are no longer wanted are hidden
// after the slide, and the tab's first list is filled at once.
void Bag::clickWp(int tab) {
    if (tab < 0 || tab >= tabCount_) return;
    enableTabButtons();
    // Panel 0 never leaves its place, so its list is hidden at the end of a neighbour's slide,
    // here together with that of tab 2.
    if (tab == 1) movePanel(2, wpPosition[2], {2, 0});
    if (tab == 2) movePanel(1, wpPosition1[1], {1, 0});
    if (tab == 0 && !isEquipMode()) {
        // With tab 0 open both lower panels go down below its list, each hiding its own.
        movePanel(1, wpPosition[1], {1});
        movePanel(2, wpPosition[2], {2});
    }
    // Has to follow enableTabButtons, which would switch this one on again.
    setOpen(tabButtons_[static_cast<std::size_t>(tab)], false);
    subLists_[static_cast<std::size_t>(tab)]->setVisible(true);
    // The empty list of things to hide matters: this replaces a slide still running on the panel,
    // whose end might have hidden the list just shown.
    movePanel(tab, wpPosition1[static_cast<std::size_t>(tab)], {});
    openList(tab, 0);
}

// The second sub-tab opens first while exactly six stages are open (the
// first sub-button stays the marked one), unless the slot has one type.
void Bag::openList(int tab, int sub) {
    if (isEquipMode() && slot_ >= gVar::wpAttachment) {
        showRightFlag(2, slot_ - gVar::wpAttachment);
        return;
    }
    const bool singleType = isEquipMode() && classTypes_.size() == 1;
    if (gVar::getStageSize() == kStagesThatOpenTheSecondList && !singleType) sub = 1;
    showRightFlag(tab, sub);
}

void Bag::movePanel(int tab, int offset, std::vector<int> hideAfter) {
    engine::Node* panel = panels_[static_cast<std::size_t>(tab)];
    // A tab that was not built has no panel.
    if (!panel) return;
    // Offsets are negative and count from the top: with a height of 480, an offset of -95 puts the
    // panel at 385.
    const engine::Vec2 target(kPanelX, win().height + static_cast<float>(offset));
    auto* hide = engine::CallFuncN::create([this, hideAfter = std::move(hideAfter)](engine::Node* node) {
        for (const int list : hideAfter) {
            if (list == 0) reoveScroll0(node);
            if (list == 1) reoveScroll1(node);
            if (list == 2) reoveScroll2(node);
        }
    });
    // A tab tapped while panels still slide takes them over: the old slide
    // would carry the panel past its place and hide the list just opened.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(kSlide, target), hide));
}

void Bag::hideSubList(int tab) {
    // Hidden, not removed, so the sub-buttons remain for markSubButton and for the next opening.
    if (engine::ui::ScrollView* list = subLists_[static_cast<std::size_t>(tab)]) list->setVisible(false);
}

void Bag::reoveScroll0(engine::Node*) { hideSubList(0); }
void Bag::reoveScroll1(engine::Node*) { hideSubList(1); }
void Bag::reoveScroll2(engine::Node*) { hideSubList(2); }

// ---- the list ----

void Bag::discardList() {
    // The cards point at nodes inside this view, so they are dropped along with it, and the rows
    // with them to keep the numbers matching.
    if (itemView_) itemView_->removeFromParentAndCleanup(true);
    itemView_ = nullptr;
    cards_.clear();
    rows_.clear();
}

int Bag::wantedType(int kind, int index) const {
    if (isEquipMode()) {
        // Sub-buttons follow the order of classTypes_. An index beyond it yields -1, the mark of
        // no type.
        const bool known = index >= 0 && index < static_cast<int>(classTypes_.size());
        return known ? classTypes_[static_cast<std::size_t>(index)] : -1;
    }
    // When browsing, index 2 means type 5 in tab 0 and type 2 in tab 1.
    return kind == 0 ? index + kFirstHeavyType : index;
}

void Bag::collectGuns(int type) {
    for (int slot = 0; slot < gVar::gunSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const int id = gVar::guns_id[s];
        // The id is tested first because the next line looks the gun up by it. A level of -1 is an
        // empty slot, whatever id it still holds.
        if (!isGunRow(id) || gVar::guns_lvl[s] == -1) continue;
        if (Stats_Guns::getItemAt(id)->type != type || isGunEquipped(slot)) continue;
        // The storage slot goes along with the row, since sorting breaks any link between the row
        // number and the place in gVar.
        rows_.push_back(std::make_unique<TBagItem>(TBagItem{id, gVar::guns_lvl[s], gVar::guns_star[s], slot}));
    }
    std::sort(rows_.begin(), rows_.end(),
              [](const auto& a, const auto& b) { return TBagItem::sortBag(a.get(), b.get()); });
}

void Bag::collectPerks(int list) {
    if (list < 0 || list >= gVar::perkListCount) return;
    const auto& entries = gVar::perks[static_cast<std::size_t>(list)];
    for (int slot = 0; slot < gVar::perkSlotCount; ++slot) {
        const int id = entries[static_cast<std::size_t>(slot)];
        if (!isPerkRow(list, id) || isPerkEquipped(list, slot)) continue;
        // Perks have no level or rarity, hence the zeros, and they stay in storage order without a
        // sort.
        rows_.push_back(std::make_unique<TBagItem>(TBagItem{id, 0, 0, slot}));
    }
}

void Bag::showRightFlag(int kind, int index) {
    // For a gun list this is only the sub-tab number; it names a perk list just while listsGuns is
    // false.
    perkList_ = index;
    // The collectors append, so the old rows have to go first.
    discardList();
    // Kinds 0 and 1 are the two gun tabs and 2 is the perk tab.
    listKind_ = kind >= 2 ? perkKind : gunKind;
    if (listKind_ == perkKind) {
        collectPerks(index);
    } else {
        collectGuns(wantedType(kind, index));
    }
    buildItemView();
}

void Bag::buildItemView() {
    itemView_ = engine::ui::ScrollView::create();
    itemView_->setName("items");
    itemView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    itemView_->setBounceEnabled(true);
    itemView_->setContentSize(kItemViewSize);
    // The view is 618 wide and shows three cards of 206; five rows make 1030 to scroll through.
    itemView_->setInnerContainerSize({kCardPitch * static_cast<float>(rows_.size()), kItemViewSize.height});
    itemView_->setAnchorPoint({0, 0});
    itemView_->setPosition(kItemViewAt);
    addChild(itemView_);
    // The sign for an empty list is set on every build, so it also disappears again once a list
    // has rows.
    if (empty_) empty_->setVisible(rows_.empty());
    // Cards are added in row order, which is what makes cards_[row] belong to rows_[row].
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        if (listsGuns()) {
            addGunCard(row);
        } else {
            addPerkCard(row);
        }
    }
}

engine::ui::Button* Bag::addRowButton(int row) {
    const bool equip = isEquipMode();
    engine::ui::Button* button =
        makeButton(equip ? "ui/bag/equipBtn.png" : "ui/bag/sell1.png", equip ? "ui/bag/equipBtned.png" : "ui/bag/sell2.png",
                   "", {0, 0}, {kCardPitch * static_cast<float>(row), kButtonY}, std::to_string(row));
    itemView_->addChild(button);
    return button;
}

void Bag::addGunCard(int row) {
    const TBagItem& item = *rows_[static_cast<std::size_t>(row)];
    // The stored rarity is clamped to 0 up to maxRarity before the gun is built from it.
    const GunInfo gun(Stats_Guns::getItemAt(item.id)->name, item.level, std::clamp(item.rarity, 0, gVar::maxRarity),
                      true);
    Card card;
    // The last argument tells the card whether there is a gun to compare with; the comparison is
    // filled in on the next line.
    card.face = ItemCard::forGun(itemView_, {kCardPitch * static_cast<float>(row), kCardY}, gun, compared_ != nullptr);
    if (compared_) card.face.compareWith(gun, *compared_);
    card.button = addRowButton(row);
    // Captures the row number and not the card, because cards_ may move its elements as it grows.
    card.button->addClickEventListener([this, row](engine::Ref*) { clickItem(row, false); });
    if (card.face.gold) card.face.gold->setName(std::to_string(row));
    cards_.push_back(card);
}

void Bag::addPerkCard(int row) {
    const TBagItem& item = *rows_[static_cast<std::size_t>(row)];
    const Stats_Perks& perk = *Stats_Perks::getPerkItem(perkList_, item.id);
    Card card;
    card.face = ItemCard::forPerk(itemView_, {kCardPitch * static_cast<float>(row), kCardY},
                                  perkList_ == 0 ? "ui/bag/star0.png" : "ui/bag/star1.png", perkList_, perk);
    card.button = addRowButton(row);
    card.button->addClickEventListener([this, row](engine::Ref*) { clickPerk(row); });
    if (card.face.gold) {
        card.face.gold->setName(std::to_string(row));
        // When browsing, the price button asks for the sale just as the button below the card
        // does. For a hero's slot it has no action.
        if (!isEquipMode())
            card.face.gold->addClickEventListener([this, row](engine::Ref*) { askToSell(row, perkKind, "ifsellItem"); });
    }
    cards_.push_back(card);
}

// ---- equipping and selling ----

bool Bag::validRow(int row) const {
    // A sold row still has its place in both lists, so the range alone is not enough.
    return row >= 0 && row < static_cast<int>(rows_.size()) && !cards_[static_cast<std::size_t>(row)].sold;
}

void Bag::clickItem(int row, bool fromGuide) {
    // While the guide is showing, taps on the card's own button are ignored; they pass false, and
    // only a call with fromGuide set goes on.
    if (GuideLayer::is_showing && !fromGuide) return;
    if (!listsGuns() || !validRow(row)) return;
    if (!isEquipMode()) {
        askToSell(row, gunKind, "ifsellGun");
        return;
    }
    SH::playUISound("click");
    const int level = gVar::guns_lvl[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)]->slot)];
    // The hero's level must reach the gun's: a hero at level 7 can take a gun of level 7 but is
    // refused one of level 8.
    if (gVar::hero_level[static_cast<std::size_t>(hero_)] < level) {
        ToastNode::refuse("bagequipfullhero");
        return;
    }
    equip(row);
}

void Bag::clickPerk(int row) {
    if (listsGuns() || !validRow(row)) return;
    SH::playUISound("click");
    // Perks carry no level, so they go to equip without the test that guns have.
    if (isEquipMode()) {
        equip(row);
    } else {
        askToSell(row, perkKind, "ifsellItem");
    }
}

// A list that does not fit the slot (a perk list in a gun slot) equips nothing.
void Bag::equip(int row) {
    // A gun list fits the slots below wpAttachment. Perk list 0 fits the attachment slot only, and
    // list 1 the slot after it.
    const bool fits = listsGuns() ? slot_ < gVar::wpAttachment : slot_ == gVar::wpAttachment + perkList_;
    if (!fits) return;
    // Passes the storage slot, not the row, which is only a place in the shown list.
    gVar::equpHeroWp(hero_, slot_, rows_[static_cast<std::size_t>(row)]->slot);
    // The listener or close may release the last other reference, and the members are still needed
    // until this method ends.
    engine::RefPtr<Bag> keep(this);
    // Called after the hero's slot has changed but before the Bag closes, so the listener sees the
    // new weapon and a live Bag.
    if (!listeners_.empty()) listeners_.front()(this);
    close();
}

// The dialog keeps the Bag alive until it has answered.
void Bag::askToSell(int row, int kind, const std::string& key) {
    if (!validRow(row)) return;
    // The dialog's answer brings back only the dialog, so the row and kind are remembered here
    // until then.
    selectedRow_ = row;
    selectedKind_ = kind;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DialogLayer* dialog = DialogLayer::Create(key);
    // With no scene or dialog to ask through, nothing is sold.
    if (!scene || !dialog) return;
    scene->addChild(dialog, ZOrder::kTopDialog);
    dialog->addConfirmListen([keep = engine::RefPtr<Bag>(this)](DialogLayer* d) { keep->confirmSellCallback(d); });
}

// The sold row stays in place, darkened, until the list is built again.
void Bag::confirmSellCallback(DialogLayer*) {
    // The list may have changed between question and answer. A row that is gone or already sold,
    // or a list of the other kind, ends it here, so a second answer cannot sell the same row
    // twice.
    if (!validRow(selectedRow_) || (selectedKind_ == perkKind) == listsGuns()) return;
    const TBagItem& item = *rows_[static_cast<std::size_t>(selectedRow_)];
    if (selectedKind_ == perkKind) {
        // perkList_ and the slot name the perk together, as each list has its own slots.
        gVar::sellPerk(perkList_, item.slot);
    } else {
        gVar::SellGun(item.slot);
    }
    showToast("sellsuccess");
    SH::playUISound("sell");
    Card& card = cards_[static_cast<std::size_t>(selectedRow_)];
    card.face.showSold(card.button);
    // Makes validRow refuse the row from now on. Erasing it instead would shift the rows after it
    // away from the numbers their buttons hold.
    card.sold = true;
}

void Bag::close() {
    // The parent may hold the last reference; without this one the Bag could be destroyed inside
    // its own call.
    engine::RefPtr<Bag> keep(this);
    removeFromParentAndCleanup(true);
}

// ---- one stat row of one card ----

ItemCard* Bag::shownCard(int row) {
    // The pointer goes into cards_, so it is good only until the next card is added or the list is
    // built again.
    return row >= 0 && row < static_cast<int>(cards_.size()) ? &cards_[static_cast<std::size_t>(row)].face : nullptr;
}

void Bag::setStat(int row, const std::string& key, float value, float compare, float max) {
    // A row that is not shown is ignored, here and in the two setters below.
    if (ItemCard* face = shownCard(row)) face->setStat(key, value, compare, max);
}

void Bag::setText(int row, const std::string& key, int number, int percent) {
    if (ItemCard* face = shownCard(row)) face->setText(key, number, percent);
}

void Bag::setCompareBar(int row, const std::string& key, int percent, int kind) {
    if (ItemCard* face = shownCard(row)) face->setCompareBar(key, percent, kind);
}
