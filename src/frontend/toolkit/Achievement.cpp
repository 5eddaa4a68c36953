/*
 * Builds a tabbed page of goal rows and pays out their rewards. onEnter creates the tab buttons
 * once; a tap goes through click to showData, which throws the old list away and draws a card for
 * each row of the tab. calCurData is the shared step: it leaves a row's value, goal and reward in
 * the curValue_, curGoal_ and curReward_ members, so it must run for a row before they are read.
 * accept runs it again, grants, raises the row's stored tier, saves and redraws. The player state
 * itself lives in gVar; the page keeps no copy of it.
 */
#include "frontend/toolkit/Achievement.h"

#include <algorithm>
#include <set>

#include "content/Stats_Missions.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"
#include "frontend/toolkit/UiParts.h"

// The entry for a row and tier is at 10 x row + tier, so row 5 fills entries 50 to 59 and its
// second goal, 5, is entry 51. A row holds at most nine goals if its -1 is to fit.
const Achievement::Ladders Achievement::def_reward_level = {
    5, 10, 15, 20, 30, 40, 50, 60, -1, 0,
    2, 3, 4, 5, 6, 7, 8, 9, 10, -1,
    2, 4, 6, 8, 12, -1, 0, 0, 0, 0,
    5, 10, 15, 20, 30, 40, 50, 60, -1, 0,
    3, 5, 10, 15, 20, 25, 30, -1, 0, 0,
    4, 5, -1, 0, 0, 0, 0, 0, 0, 0,
    2, 4, 8, 16, 20, -1, 0, 0, 0, 0,
    5, 10, 20, 30, 40, 50, -1, 0, 0, 0,
    3, 5, 10, 15, 20, 25, 30, -1, 0, 0,
    5, 10, 15, 20, 25, 30, 35, 40, -1, 0,
    3, 5, 6, 7, 8, 9, 10, 11, 12, -1,
    20, 60, 90, 120, 160, 200, 250, 350, 499, -1,
    1000, 2000, 3000, 5000, 8000, 10000, 20000, 40000, 60000, -1,
    100, 200, 300, 500, 800, 1000, 2000, 4000, 6000, -1,
};
// Read with the same index as the goals. Only the goal table is searched for the end mark, so each
// row needs as many rewards here as it has goals there.
const Achievement::Ladders Achievement::def_reward_num = {
    5, 8, 10, 10, 10, 10, 10, 10, -1, 0,
    20, 20, 20, 20, 20, 20, 20, 20, 20, -1,
    30, 30, 40, 40, 60, -1, 0, 0, 0, 0,
    20, 20, 20, 20, 30, 30, 30, 30, -1, 0,
    20, 20, 20, 20, 20, 20, 20, -1, 0, 0,
    30, 30, -1, 0, 0, 0, 0, 0, 0, 0,
    5, 5, 5, 5, 10, -1, 0, 0, 0, 0,
    20, 22, 25, 30, 35, 40, -1, 0, 0, 0,
    10, 10, 10, 15, 20, 25, 30, -1, 0, 0,
    20, 20, 20, 20, 20, 20, 20, 20, -1, 0,
    20, 30, 40, 50, 60, 80, 100, 200, 300, -1,
    10, 15, 20, 25, 30, 35, 40, 45, 50, -1,
    10, 15, 20, 25, 30, 35, 40, 45, 60, -1,
    10, 15, 20, 25, 30, 50, 200, 400, 200, -1,
};
// The type picks both the icon on the card and the purse that accept pays into.
const std::array<int, Achievement::rowCount> Achievement::def_reward_type = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Ordered by row, like the two ladders and the cases of measure; a moved row has to move in all of
// them.
const std::array<const char*, Achievement::rowCount> Achievement::cls_icon_list = {
    "campaign", "nin", "secret1", "insane", "levelmax", "upgrade", "mer",
    "gunclass", "levelmaxhero", "med", "classes", "jug1", "sell", "buy"};

namespace {

constexpr const char* kBackground = "ui/achieve/bg.png";
constexpr const char* kAdKey = "showAdScreenDelayOnce";
constexpr float kBackgroundWidth = 854;
constexpr int kFullTabRows = 4;
constexpr int kLastTabRows = 2;
constexpr int kMilitaryRow = 1;
// The game's window may be narrower than the background, which onEnter then centres.
constexpr int kHardDifficulty = 2;
const engine::Size kListSize(509, 356);
const engine::Vec2 kListAt(278, 71);
constexpr float kRowGap = 5;

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// A level of -1 marks an empty gun slot. Level 0 is a gun, so a test for a positive level would
// lose it.
bool occupied(std::size_t slot) { return gVar::guns_lvl[slot] != -1; }

// The highest of a gun list over the occupied slots; 0 with none.
int topOfOccupied(const gVar::Row<int, gVar::gunSlotCount>& values) {
    int top = 0;
    for (std::size_t slot = 0; slot < values.size(); ++slot)
        if (occupied(slot)) top = std::max(top, values[slot]);
    return top;
}

engine::Sprite* addCentred(engine::Node* parent, const std::string& name, engine::Vec2 at, float scale) {
    engine::Sprite* sprite = engine::Sprite::create(name);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// The goal as the row's text shows it: the military row names the grade.
std::string goalText(int row, int goal) {
    // For goal 3 the military row looks up the key "m3"; the other rows print the number itself.
    if (row == kMilitaryRow) return UT::getConfStr("militaryRank", "m" + std::to_string(goal));
    return std::to_string(goal);
}

} // namespace

Achievement* Achievement::Create() { return engine::createAutoreleased<Achievement>(); }

// Four tabs with 4, 4, 4 and 2 rows make up the 14 rows.
int Achievement::rowsInTab(int tab) { return tab == tabCount - 1 ? kLastTabRows : kFullTabRows; }

// Stage count - 1 counts the stages won on the way to the open one; the last
// stage, once won, opens nothing more and counts on its own.
int Achievement::getStageProgress() {
    // With six stages open and the last stage of the game not won, the progress is 5. The max
    // keeps a stage size of 0 from giving -1.
    return std::max(gVar::getStageSize() - 1, 0) + (gVar::stages.back() > 0 ? 1 : 0);
}

int Achievement::getSecretStages() {
    int count = 0;
    // The two lists may differ in length, so the shorter one bounds the index into both.
    const std::size_t stages = std::min(gVar::stages.size(), Stats_Missions::itemAr.size());
    for (std::size_t stage = 0; stage < stages; ++stage)
        if (gVar::stages[stage] > 0 && !Stats_Missions::itemAr[stage]->title.empty()) ++count;
    return count;
}

int Achievement::getDiffStages() {
    // A stage counts from a stored result of 3 upwards, because the comparison is strict.
    return static_cast<int>(std::count_if(gVar::stages.begin(), gVar::stages.end(),
                                          [](int best) { return best > kHardDifficulty; }));
}

int Achievement::getGunTopLevel() { return topOfOccupied(gVar::guns_lvl); }

int Achievement::getGunTopStar() { return topOfOccupied(gVar::guns_star); }

int Achievement::getCountItems() {
    int count = 0;
    // Counts filled slots over all perk lists, so two copies of one perk count twice, unlike the
    // guns in getCountGunCls.
    for (const auto& list : gVar::perks)
        count += static_cast<int>(std::count_if(list.begin(), list.end(), [](int perk) { return perk != -1; }));
    return count;
}

int Achievement::getCountGunCls() {
    // The set keeps each id once: slots with ids 4, 4 and 7 give 2. Ids left in empty slots are
    // passed over.
    std::set<int> ids;
    for (std::size_t slot = 0; slot < gVar::guns_id.size(); ++slot)
        if (occupied(slot)) ids.insert(gVar::guns_id[slot]);
    return static_cast<int>(ids.size());
}

// A row outside the cases measures 0.
int Achievement::measure(int row) {
    switch (row) {
    case 0: return getStageProgress();
    case 1: return gVar::military;
    case 2: return getSecretStages();
    case 3: return getDiffStages();
    case 4: return getGunTopLevel();
    case 5: return getGunTopStar();
    case 6: return getCountItems();
    case 7: return getCountGunCls();
    case 8: return gVar::getHeroTopLevel();
    case 9: return gVar::achieveData[gVar::achieveStreaks];
    case 10: return gVar::getHeroCount();
    case 11: return gVar::achieveData[gVar::achieveKills];
    case 12: return gVar::achieveData[gVar::achieveGoldSpent];
    case 13: return gVar::achieveData[gVar::achieveMoneySpent];
    default: return 0;
    }
}

// A stored tier outside the ladder reads as a finished ladder, so a damaged
// save never grants a reward again.
int Achievement::calCurData(int tab, int k) {
    const int row = rowOf(tab, k);
    const int first = ladderLength * row;
    const auto block = def_reward_level.begin() + first;
    // The distance to the end mark is the number of goals. Row 5 holds 4, 5, -1, so tiers is 2.
    const int tiers = static_cast<int>(std::find(block, block + ladderLength, ladderEnd) - block);
    const int tier = gVar::achieveAcceptReward[at(row)];
    curValue_ = measure(row);
    // The stored tier counts accepted rewards and so is also the index of the open goal. On row 5
    // a stored 1 gives goal 5 and reward 30; a stored 2 falls through to the finished case.
    if (tier >= 0 && tier < tiers) {
        curGoal_ = def_reward_level[at(first + tier)];
        curReward_ = def_reward_num[at(first + tier)];
        return 0;
    }
    // A finished row keeps its last goal, so the card can still show the value against it, but its
    // reward is 0.
    curGoal_ = def_reward_level[at(first + tiers - 1)];
    curReward_ = 0;
    return 1;
}

void Achievement::onEnter() {
    engine::Layer::onEnter();
    // The layer can enter the stage more than once; without this flag a second entry would add a
    // second background and set of buttons.
    if (built_) return;
    built_ = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A window 800 wide puts the left edge at -(854 - 800) / 2 = -27, which cuts the same width
    // off both sides.
    background_ = UiParts::picture(this, kBackground, {-(kBackgroundWidth - win.width) / 2, 0});
    for (int i = 0; i < tabCount; ++i) {
        const std::string base = "ui/achieve/btn" + std::to_string(i + 1);
        const std::string pressed = base + "ed.png";
        // The buttons run downwards 45 apart: 383, 338, 293 and 248.
        tabButtons_[at(i)] = UiParts::button(background_, base + ".png", pressed, pressed,
                                             "achieveTab" + std::to_string(i), {76, 383 - 45 * static_cast<float>(i)},
                                             [this, i] {
                                                 SH::playUISound("click");
                                                 click(i);
                                             });
    }
    click(0);
    scheduleOnce([](float) { Java::showAdScreen(2); }, 1.0f, kAdKey);
}

void Achievement::onExit() {
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
    engine::Layer::onExit();
}

void Achievement::click(int tab) {
    UiParts::selectTab(tabButtons_, tab);
    showData(tab);
}

void Achievement::showData(int tab) {
    // addRow reads tab_, so it is set before any card is built.
    tab_ = tab;
    // The list hangs on background_, so onEnter must have built that first. Removing the old list
    // takes its cards and accept buttons with it.
    if (list_) list_->removeFromParentAndCleanup(true);
    const int rows = rowsInTab(tab);
    list_ = UiParts::scrollList(background_, engine::ui::ScrollView::Direction::VERTICAL, kListSize,
                                {kListSize.width, rowPitch * static_cast<float>(rows)}, kListAt);
    for (int k = 0; k < rows; ++k) addRow(k, rows);
}

void Achievement::addRow(int k, int rows) {
    const int row = rowOf(tab_, k);
    // Besides the result, this call fills the three members that the rest of the method draws
    // from.
    const bool finished = calCurData(tab_, k) == 1;
    const std::string suffix = std::to_string(row);
    // rows cancels out, leaving 89 x (3 - k) + 5: the first card stands at 272 and the fourth at
    // 5, and the two cards of the last tab keep the heights of a full tab's first two.
    const float y = rowPitch * static_cast<float>(rows - k - 1 + kFullTabRows - rows) + kRowGap;
    engine::Sprite* card = UiParts::picture(list_, "ui/achieve/bg1.png", {0, y});

    const std::string icon = std::string("ui/achieve/icon/") + cls_icon_list[at(row)] + ".png";
    addCentred(card, icon, {19, 56}, 0.8f);
    engine::Sprite* frame = UiParts::picture(card, "ui/achieve/bar1.png", {70, 13});
    engine::ProgressTimer* bar = UiParts::leftBar(frame, "ui/achieve/bar2.png", {0, 0});
    bar->setName("bar" + suffix);
    // A value of 3 against a goal of 5 gives 60. The clamp holds the bar at full beyond the goal,
    // while the text below still shows the real numbers, such as 12/10.
    const float share = curGoal_ > 0 ? 100.0f * static_cast<float>(curValue_) / static_cast<float>(curGoal_) : 100;
    bar->setPercentage(std::clamp(share, 0.0f, 100.0f));
    const std::string progress = std::to_string(curValue_) + "/" + std::to_string(curGoal_);
    UiParts::label(card, progress, 12, engine::Color3B::WHITE, {75, 1})->setName("progress" + suffix);

    // Only an open goal that has been reached gets a button. This is the same condition that
    // accept tests again before it pays.
    if (finished || curValue_ < curGoal_) {
        addCentred(card, finished ? "ui/achieve/finished.png" : "ui/achieve/unfinished.png", {457, 31}, 1)
            ->setName((finished ? "finished" : "unfinished") + suffix);
    } else {
        engine::ui::Button* button = engine::ui::Button::create("ui/achieve/accept1.png", "ui/achieve/accept2.png");
        button->setName("accept" + suffix);
        button->setPosition(457, 31);
        // The row number is captured, not k, because accept works on the row over all tabs.
        button->addClickEventListener([this, row](engine::Ref*) { accept(row); });
        card->addChild(button);
    }

    const bool money = def_reward_type[at(row)] == 1;
    addCentred(card, money ? "ui/public/money.png" : "ui/public/gold.png", {311, 19}, 0.5f);
    NumNode* reward = NumNode::Create(1, curReward_, engine::Color3B::WHITE);
    reward->setName("reward" + suffix);
    reward->setPosition(348, 15);
    card->addChild(reward);

    // The text has two halves around the goal: tab 1, k 2 reads "item120" before it and "item121"
    // after it.
    const std::string key = "item" + std::to_string(tab_) + std::to_string(k);
    const std::string text = UT::getConfStr("achieve", key + "0") + goalText(row, curGoal_) +
                             UT::getConfStr("achieve", key + "1");
    UiParts::label(card, text, 14, engine::Color3B::WHITE, {130, 37});
}

void Achievement::accept(int row) {
    if (row < 0 || row >= rowCount) return;
    // Undoes rowOf: row 13 becomes tab 3, k 1.
    const int tab = row / kFullTabRows;
    const int k = row % kFullTabRows;
    SH::playUISound("click");
    // The members still hold whichever row was drawn last, so they are worked out anew for this
    // row before anything is paid.
    if (calCurData(tab, k) == 1 || curValue_ < curGoal_) return;
    if (def_reward_type[at(row)] == 1) gVar::addMoney(curReward_);
    else gVar::addGold(curReward_);
    // Moves up one goal per tap. With 17 on row 0 the goals 5, 10 and 15 can be accepted one after
    // another, for 5, 8 and 10.
    ++gVar::achieveAcceptReward[at(row)];
    ToastNode::show(ToastNode::Create("achieveAccepted"));
    // Saving after both the payment and the new tier puts the two into the same save.
    gVar::saveRestData();
    SH::playUISound("sell");
    // The redraw brings up the next goal, or the finished mark after the last one.
    showData(tab_);
    scheduleOnce([](float) { Java::showAdScreen(2); }, 0.5f, kAdKey);
}
