/*
 * Draws the panel for one campaign stage and lets the player step through its difficulties.
 * switchTo clears and rebuilds everything for a new stage, while showRewardLevel rebuilds only
 * what depends on the difficulty and ends in showRewardItem, which draws the reward. The arrows
 * write the shared SD::curDiff and then call showRewardLevel, so the enemy level and the reward
 * are worked out from the same value.
 */
#include "frontend/shell/BattlePrePanel.h"

#include <string>

#include "battle/MatchSettings.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/TMissionExtra.h"
#include "core/Data2.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/toolkit/GunNode.h"
#include "frontend/toolkit/NumNode.h"

namespace {

constexpr int kDifficulties = 3;
constexpr const char* kStageFolder = "ui/main/stage/";

std::string stagePicture(const std::string& name) { return kStageFolder + name + ".png"; }

} // namespace

BattlePrePanel* BattlePrePanel::Create(int, int stage) { return engine::createAutoreleased<BattlePrePanel>(stage); }

// Only stores the stage; the pictures wait for onEnter.
bool BattlePrePanel::init(int stage) {
    if (!engine::Node::init()) return false;
    stage_ = stage;
    return true;
}

void BattlePrePanel::onEnter() {
    engine::Node::onEnter();
    // A later entry keeps the nodes already built; without this test the background and the
    // elements would be added a second time.
    if (elements_) return;
    engine::Sprite* background = engine::Sprite::create(stagePicture("bg"));
    background->setAnchorPoint({0, 0});
    addChild(background);
    elements_ = engine::Node::create();
    addChild(elements_);
    switchTo(stage_);
}

// Steps down with wrap-around: 3 gives 2 and 1 gives 3. A value outside the range, such as 0 or 7,
// also lands on 3, while nextDifficulty brings such values to 1.
int BattlePrePanel::previousDifficulty(int d) { return d <= 1 || d > kDifficulties ? kDifficulties : d - 1; }

int BattlePrePanel::nextDifficulty(int d) { return d >= kDifficulties || d < 1 ? 1 : d + 1; }

// An anchored sprite has its lower left corner at the position; otherwise it keeps its default
// anchor. The sprite is returned so that callers can scale it or hang further pictures on it.
engine::Node* BattlePrePanel::addElement(engine::Node* parent, const std::string& picture, float x, float y,
                                         bool anchored) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (anchored) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

void BattlePrePanel::switchTo(int stage) {
    stage_ = stage;
    // Before the first onEnter only the stage number is kept, and onEnter then draws it.
    if (!elements_) return;
    elements_->removeAllChildren();
    // Both nodes were below elements_ and went with its children. Clearing the pointers keeps
    // showRewardLevel from removing a node that is gone, and lets enemyLevel() give 0 if the
    // method ends on the next test.
    levelPart_ = nullptr;
    enemyLevel_ = nullptr;
    if (MatchSettings::matchType != MatchSettings::campaignMatch || !Stats_Missions::getItemAt(stage)) return;
    const Stats_Missions& row = *Stats_Missions::getItemAt(stage);
    showTitle();
    addElement(elements_, stagePicture("mode"), 8, 325, true);
    addElement(elements_, stagePicture(row.mode), 109, 325, true);
    addElement(elements_, stagePicture("zd"), 8, 300, true);
    showTeams();
    addElement(elements_, stagePicture("map/" + row.map), 0, 149, true);
    addElement(elements_, "fight/mode/" + row.mode + ".png", 16, 258, true)->setScale(0.6f);
    addElement(elements_, stagePicture(row.map), 218, 272, false);

    engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName("none.png");
    slot->setAnchorPoint({0, 0});
    slot->setPosition(50, 61);
    elements_->addChild(slot);
    rewardSlot_ = slot;
    preview_ = GunNode::Create("AK12", 1);
    engine::Node* preview = preview_;
    preview->setAnchorPoint({0, 0});
    preview->setPosition(144, 101);
    preview->setColor({155, 155, 155});
    preview->setScale(0.8f);
    elements_->addChild(preview);
    // The same text is drawn twice, black at (80, 32) and white one unit further right and up,
    // which gives the white name a dark edge.
    const std::array<std::pair<engine::Color4B, engine::Vec2>, 2> shades{
        {{{0, 0, 0, 255}, {80, 32}}, {{255, 255, 255, 255}, {81, 33}}}};
    for (std::size_t i = 0; i < shades.size(); ++i) {
        rewardNames_[i] = engine::Label::createWithSystemFont("", "Arial", 14);
        rewardNames_[i]->setTextColor(shades[i].first);
        rewardNames_[i]->setPosition(shades[i].second);
        rewardNames_[i]->setScale(1.2f);
        preview->addChild(rewardNames_[i]);
    }
    // Has to follow the slot, the preview and the two labels, because it leads to showRewardItem,
    // which writes to them.
    showRewardLevel();

    // Both arrows share this code and differ in picture, x and the function that gives the new
    // difficulty. From 3, "right" goes to 1.
    const auto addArrow = [this](const char* picture, float x, int (*change)(int)) {
        auto* button = engine::ui::Button::create(stagePicture(picture));
        button->setName(picture);
        button->setAnchorPoint({0, 0});
        button->setPosition(x, 15);
        button->addClickEventListener([this, change](engine::Ref*) {
            SH::playUISound("click");
            SD::curDiff = change(SD::curDiff);
            showRewardLevel();
        });
        elements_->addChild(button);
    };
    addArrow("left", 95, &BattlePrePanel::previousDifficulty);
    addArrow("right", 215, &BattlePrePanel::nextDifficulty);
}

void BattlePrePanel::showTitle() {
    const Stats_Missions& row = *Stats_Missions::getItemAt(stage_);
    if (!row.title.empty()) {
        addElement(elements_, stagePicture("num/hide"), 139, 374, false);
        return;
    }
    engine::Node* title = addElement(elements_, stagePicture("num/di"), 139, 374, false);
    addElement(title, stagePicture("num/guan"), 60, 0, false);
    // listIndex counts from 0 and the title from 1: index 4 shows the digits 0 and 5, index 11
    // shows 1 and 2. There is one picture per digit, so the number must stay below 100.
    const int number = row.listIndex + 1;
    addElement(title, stagePicture("num/" + std::to_string(number / 10)), 39, 5, false);
    addElement(title, stagePicture("num/" + std::to_string(number % 10)), 54, 5, false);
}

void BattlePrePanel::showTeams() {
    const Stats_Missions& row = *Stats_Missions::getItemAt(stage_);
    if (!Stats_Misc::getGameModeTeams(row.mode)) {
        addElement(elements_, stagePicture("freeman"), 115, 300, true);
        return;
    }
    // The two team sizes are children of this picture, set on its left and right edges at half its
    // height, so they move with it.
    engine::Node* versus = addElement(elements_, stagePicture("v"), 115, 300, true);
    const engine::Size size = versus->getContentSize();
    addElement(versus, "ui/public/num/num1/" + std::to_string(row.allies) + ".png", 0, size.height / 2, false)
        ->setScale(0.8f);
    addElement(versus, "ui/public/num/num1/" + std::to_string(row.enemies) + ".png", size.width, size.height / 2,
               false)
        ->setScale(0.8f);
}

void BattlePrePanel::showRewardLevel() {
    if (!elements_ || !Stats_Missions::getItemAt(stage_)) return;
    // The whole difficulty part is dropped and made anew, so repeated clicks do not pile up
    // pictures.
    if (levelPart_) levelPart_->removeFromParent();
    levelPart_ = engine::Node::create();
    elements_->addChild(levelPart_);
    preview_->setVisible(false);
    const Stats_Missions& row = *Stats_Missions::getItemAt(stage_);
    addElement(levelPart_, stagePicture("enemy_lvl"), 8, 45, true);
    // The bonus is added to the level required for this stage and difficulty: a requirement of 10
    // with a bonus of 2 shows 12. A mission without extra data adds nothing.
    const int bonus = row.extra ? row.extra->levelBonus : 0;
    enemyLevel_ = NumNode::Create(1, Stats_Misc::getLevelReq(stage_, SD::curDiff) + bonus, {255, 255, 255});
    enemyLevel_->setAnchorPoint({0, 0});
    enemyLevel_->setPosition(137, 45);
    enemyLevel_->setScale(0.8f);
    levelPart_->addChild(enemyLevel_);
    addElement(levelPart_, stagePicture("lvltxt"), 8, 20, true);
    addElement(levelPart_, stagePicture("lvl" + std::to_string(SD::curDiff)), 180, 30, false);
    showRewardItem();
}

void BattlePrePanel::showRewardItem() {
    reward_ = Data2::drop(stage_, SD::curDiff);
    // A random reward has its own picture and no gun to show, so the preview stays hidden, as
    // showRewardLevel left it. For a named gun the body and both labels are set before the preview
    // is made visible.
    if (reward_ == "random" || reward_ == "random2") {
        rewardSlot_->setSpriteFrame(reward_ + ".png");
        return;
    }
    rewardSlot_->setSpriteFrame("bluepoint.png");
    preview_->changeBody(reward_, 3);
    const std::string name = UT::getConfStr("gun", reward_);
    for (engine::Label* label : rewardNames_) label->setString(name);
    preview_->setVisible(true);
}

int BattlePrePanel::enemyLevel() const { return enemyLevel_ ? enemyLevel_->getNum() : 0; }
