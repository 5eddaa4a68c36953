/*
 * Builds a list of purchasable perk rows from the military grade and sells them for points. init
 * fills offers_ first, because the first onEnter builds the scrolling cards from it, and a card's
 * position there sets both its price and what its button buys. A purchase lowers PK::score in
 * memory and raises the stored spent total by the same amount. pointsLeft later subtracts that
 * total from an earned score, so both sides must change together.
 */
#include "frontend/shell/ScoreMall.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "content/Stats_Perks.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/PK.h"
#include "frontend/toolkit/ItemCard.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

namespace {

constexpr int kBarZ = 100002;
const engine::Size kListSize(824, 370);
const engine::Vec2 kListPosition(10, 62);
constexpr float kCardY = 60;
constexpr float kBuyY = 6;

// Sums are made in 64 bits and then held to the int range, so an extreme score or stored total
// stops at the limit instead of overflowing.
int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// With anchored set, x and y give the sprite's lower left corner; otherwise the sprite keeps its
// default anchor.
engine::Sprite* addBarSprite(engine::Node* parent, const std::string& picture, float x, float y, bool anchored) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (anchored) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite, kBarZ);
    return sprite;
}

} // namespace

ScoreMall* ScoreMall::create() { return engine::createAutoreleased<ScoreMall>(); }

bool ScoreMall::init() {
    if (!engine::Layer::init()) return false;
    initData();
    return true;
}

int ScoreMall::grade() { return gVar::military >= 1 && gVar::military <= topGrade ? gVar::military : 1; }

bool ScoreMall::isAttachment(const Stats_Perks& row) { return row.type == Stats_Perks::typeAttachment; }

// The result indexes both Stats_Perks::perks and gVar::perks, so the 0 and 1 here must keep the
// order of those two tables.
int ScoreMall::listOf(const Stats_Perks& row) { return isAttachment(row) ? 0 : 1; }

// Takes the position in offers_, not a catalogue row: cards 0 to 14 cost 60 and card 15 onwards
// costs 80.
int ScoreMall::getCostID(int card) { return card < laterPriceFrom ? firstPrice : laterPrice; }

// Attachment, equipment, attachment, ... up to three items a grade; the top
// grade then adds the attachments from where the pairs stopped to the last
// but one.
void ScoreMall::initData() {
    // Clearing first lets the list be built again without doubling it. The entries point at the
    // catalogue's own rows and are not copies.
    offers_.clear();
    const Stats_Perks::List& attachments = Stats_Perks::weapAr;
    const Stats_Perks::List& equipment = Stats_Perks::armorAr;
    const std::size_t limit = static_cast<std::size_t>(offersPerGrade * grade());
    std::size_t i = 0;
    for (; i < equipment.size() && i < attachments.size(); ++i) {
        offers_.push_back(attachments[i]);
        // The limit is tested after each push because it can be odd. Grade 1 allows three offers
        // and stops at attachment 0, equipment 0, attachment 1; grade 2 allows six and ends on
        // equipment 2.
        if (offers_.size() >= limit) break;
        offers_.push_back(equipment[i]);
        if (offers_.size() >= limit) break;
    }
    if (grade() != topGrade) return;
    // The test adds to i rather than subtracting from size(), which is unsigned and would wrap
    // round for an empty list.
    for (; i + 1 < attachments.size(); ++i) offers_.push_back(attachments[i]);
}

int ScoreMall::spentPoints() {
    // Zero stands if the load leaves the variable alone, and a negative stored total counts as
    // zero so that it cannot add points.
    int spent = 0;
    gVar::LoadIntData(spentKey, spent);
    return std::max(spent, 0);
}

// With 200 earned and 60 spent this gives 140. The result goes negative when more was spent than
// is now earned.
int ScoreMall::pointsLeft(int earned) { return clampToInt(std::int64_t{earned} - spentPoints()); }

void ScoreMall::addSpent(int points) { gVar::SaveIntData(spentKey, clampToInt(std::int64_t{spentPoints()} + points)); }

void ScoreMall::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    // Touches are claimed on every entry, since onExit gives them up, but the child nodes are
    // built only once and survive leaving and entering again.
    if (built_) return;
    built_ = true;
    engine::Sprite* background = engine::Sprite::create("ui/mall/bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    // showTop creates points_, which buy uses without a null check, so it must run before the buy
    // buttons exist.
    showTop();
    showScoreMall();
}

void ScoreMall::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void ScoreMall::showTop() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addBarSprite(this, "ui/main/top/topBar.png", win.width / 2, win.height - 20, false);
    engine::ui::Button* back = engine::ui::Button::create("ui/public/returnBtn.png", "ui/public/returnBtned.png");
    back->setName("back");
    back->setAnchorPoint({0, 0});
    back->setPosition(5, win.height - 39);
    back->addClickEventListener([this](engine::Ref*) {
        SH::playUISound("close");
        // Removal comes last in the handler because it may destroy this layer and the button that
        // holds the handler.
        removeFromParentAndCleanup(true);
    });
    addChild(back, kBarZ);
    engine::Sprite* plate = addBarSprite(this, "ui/main/top/pvp_top_data.png", win.width - 281, win.height - 35, true);
    points_ = NumNode::Create(1, PK::score, engine::Color3B::WHITE);
    points_->setScale(0.85f);
    points_->setAnchorPoint({1, 0});
    points_->setPosition(185, 8);
    plate->addChild(points_);
    addBarSprite(this, "ui/main/bottorm_bar.png", win.width / 2, 25, false);
}

void ScoreMall::showScoreMall() {
    list_ = engine::ui::ScrollView::create();
    list_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    list_->setBounceEnabled(true);
    list_->setContentSize(kListSize);
    // The inner width follows the number of cards: 30 offers need 6180 units and scroll within the
    // 824 wide view.
    list_->setInnerContainerSize({cardWidth * static_cast<float>(offers_.size()), kListSize.height});
    list_->setAnchorPoint({0, 0});
    list_->setPosition(kListPosition);
    addChild(list_, kBarZ);
    for (int card = 0; card < static_cast<int>(offers_.size()); ++card) addCard(card);
}

// The inventory's perk card, priced in points instead of the gold it sells for.
void ScoreMall::addCard(int card) {
    const Stats_Perks& row = *offers_[static_cast<std::size_t>(card)];
    const float x = cardWidth * static_cast<float>(card);
    const int list = listOf(row);
    ItemCard face = ItemCard::forPerk(list_, {x, kCardY}, list == 0 ? "ui/bag/star0.png" : "ui/bag/star1.png", list,
                                      row);
    // The perk card comes with its gold price; that node is taken off before the price in points
    // is put on the picture.
    if (face.gold) face.gold->removeFromParentAndCleanup(true);
    if (face.picture) {
        engine::Sprite* plate = engine::Sprite::create("ui/pk/scoreCost.png");
        plate->setPosition(94, 10);
        NumNode* price = NumNode::Create(1, getCostID(card), engine::Color3B::WHITE);
        price->setScale(0.85f);
        price->setPosition(85, 1);
        plate->addChild(price);
        face.picture->addChild(plate);
    }
    engine::ui::Button* buyButton = engine::ui::Button::create("ui/mall/buy1.png", "ui/mall/buy2.png");
    buyButton->setName(std::to_string(card));
    buyButton->setAnchorPoint({0, 0});
    buyButton->setPosition(x, kBuyY);
    // The card position is captured by value, so each button keeps its own index into offers_,
    // which must not be rebuilt while these buttons exist.
    buyButton->addClickEventListener([this, card](engine::Ref*) { buy(card); });
    list_->addChild(buyButton);
}

// Every refusal comes before the points are spent.
void ScoreMall::buy(int card) {
    if (card < 0 || card >= static_cast<int>(offers_.size())) return;
    const int price = getCostID(card);
    // When gVar::release is 0 the balance is not tested, so the score can drop below zero.
    if (gVar::release != 0 && PK::score < price) {
        ToastNode::refuse("lackScore");
        return;
    }
    const Stats_Perks& row = *offers_[static_cast<std::size_t>(card)];
    const int list = listOf(row);
    const Stats_Perks::List& rows = Stats_Perks::perks[static_cast<std::size_t>(list)];
    // The row is looked up by key because InsertPerk is given its position in the
    // Stats_Perks::perks list, which differs from the card position. A row missing from that list
    // ends the purchase without a message.
    const auto found = std::find_if(rows.begin(), rows.end(), [&row](const Stats_Perks* r) { return r->key == row.key; });
    if (found == rows.end()) return;
    const auto& slots = gVar::perks[static_cast<std::size_t>(list)];
    // A slot holding -1 is free; with none left the purchase is refused while the points are still
    // untouched.
    if (std::find(slots.begin(), slots.end(), -1) == slots.end()) {
        ToastNode::refuse("fullperk");
        return;
    }
    PK::score = clampToInt(std::int64_t{PK::score} - price);
    addSpent(price);
    points_->setNum(PK::score);
    gVar::needUpdateGold = true;
    ToastNode::show(ToastNode::Create("buyitemSuccess"));
    SH::playUISound("umessage");
    gVar::InsertPerk(list, static_cast<int>(found - rows.begin()));
}
