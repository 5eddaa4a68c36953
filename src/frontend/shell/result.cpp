/*
 * Pays out a finished match and shows the payout being counted. Entering works out the gold and
 * experience of the squad, then update counts them frame by frame: the experience first, hero by
 * hero, then the gold. Once the gold has run out, the totals go to gVar, rewards are drawn, new
 * stages may open and the first drop is shown or put into the bag. phase_ marks how far this has
 * come, and leaving early runs the remaining steps at once, so the payout doesn't depend on how
 * long the player watches. Match pay is changed in place in the hero records, so it must be worked
 * out once per match.
 */
#include "frontend/shell/result.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "battle/FightLoading.h"
#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/Java.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/Vip.h"
#include "frontend/toolkit/DialogResource.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/NumNode.h"

namespace {

constexpr const char* kBackground = "ui/result/sucess/bg.png";
constexpr float kBackgroundWidth = 854;
constexpr int kFirstRowY = 330;
constexpr int kRowStep = 65;
constexpr int kRowX = 25;
constexpr int kFigureX = 600;
constexpr int kFigureY = 138;
// This and kKeptShare add up to 1, so pooling moves experience between heroes without adding or
// losing any. Change them together.
constexpr float kPoolShare = 0.6f;
constexpr float kKeptShare = 0.4f;
constexpr float kDuelFactor = 2;
constexpr float kLostCampaignDivisor = 10;
// Comes on top of kDuelFactor: a lost duel pays 2 x 0.5, the plain match pay, and a won one pays
// double.
constexpr float kLostDuelFactor = 0.5f;
constexpr int kLateCampaign = 30;
constexpr float kLateExpDivisor = 3;
constexpr float kLevelPop = 1.2f;
constexpr float kRowEase = 0.1f;
constexpr float kFigureEase = 0.3f;
constexpr int kRewardGunRarity = 2;
constexpr int kFirstWinStages = 2;
constexpr int kBagAtDropUpTo = 9;
constexpr int kSmawgFullRarityFrom = 20;
constexpr int kLevelJitterLow = -3;
constexpr int kLevelJitterHigh = 2;
constexpr int kCtfHintStages = 7;
constexpr int kCtfHintCounter = 19;
constexpr int kTutorialExpFlag = 1;
constexpr int kMenuAdCode = 2;

// Tutorial maps whose guide picture goes once the stage count has moved on.
constexpr std::array<std::pair<int, const char*>, 5> kGuidePictureMaps{
    {{1, "junkyard"}, {2, "temple"}, {3, "frigate"}, {4, "forest"}, {5, "gorge"}}};

// Condition bands of the drain: at most this much condition, this factor.
struct DrainBand {
    int highest;
    double factor;
};
// Must stay in ascending order, since the first band that fits is taken. A condition above 300
// fits none and drains at factor 1.
constexpr std::array<DrainBand, 3> kDrainBands{{{100, 10}, {200, 1.5}, {300, 1.1}}};

// Winning the first stage always drops this gun.
constexpr const char* kFirstWinGun = "AK12";
constexpr int kFirstWinGunLevel = 1;
constexpr int kFirstWinGunRarity = 3;

int openStages() { return gVar::getStageSize(); }

bool isCampaign() { return MatchSettings::matchType == MatchSettings::campaignMatch; }
bool isDuel() { return MatchSettings::matchType == MatchSettings::chatDuel; }

float nextExp(const UnitInfo& hero) { return static_cast<float>(Stats_Classes::getNextExp(hero.level)); }

// A factor of the skill list; an absent skill leaves the value as it is.
void multiplyBySkill(float& value, const UnitInfo& hero, const char* skill) {
    const float factor = hero.activeSkills.getSkill(skill);
    if (factor != 0) value *= factor;
}

// Null for an index out of range and for a hero without a record. Code that works from rows_ may
// skip the check, because a row is added only after this returned a record.
UnitInfo* heroRecord(int hero) {
    if (hero < 0 || hero >= gVar::heroCount) return nullptr;
    return gVar::heroes[static_cast<std::size_t>(hero)].get();
}

int dropLevel(int jitter) {
    // Keeps the level from 1 to one above the highest hero level. A requirement of 2 with a jitter
    // of -3 gives -1 and is raised to 1.
    return std::clamp(Stats_Misc::getLevelReq(SD::curStage, SD::curDiff) + jitter, 1, Stats_Misc::maxLvl + 1);
}

std::unique_ptr<GunInfo> dropGun(const std::string& name, int rarity, int level) {
    // Until 20 stages are open this gun drops at rarity 1, whatever was drawn.
    if (name == "SMAWG" && openStages() < kSmawgFullRarityFrom) rarity = 1;
    return std::make_unique<GunInfo>(name, level, rarity, true);
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, float x, float y, bool anchored) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (anchored) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

result* result::Create(Game* game, bool win) { return engine::createAutoreleased<result>(game, win); }

bool result::init(Game* game, bool win) {
    if (!engine::Layer::init()) return false;
    game_ = game;
    win_ = win;
    // Counts defeats in this mode while exactly seven stages are open.
    if (openStages() == kCtfHintStages && MatchSettings::useMode == "ctf" && !win)
        ++gVar::guide_story[kCtfHintCounter];
    return true;
}

void result::onEnter() {
    engine::Layer::onEnter();
    // A second entry must not pay again: countSquad multiplies the match pay inside the hero
    // records.
    if (entered_) return;
    entered_ = true;
    if (MatchSettings::useMap) {
        for (const auto& [stages, map] : kGuidePictureMaps) {
            if (openStages() == stages && MatchSettings::useMap->key == map)
                engine::TextureCache::getInstance()->removeTextureForKey("arena/map/" + std::string(map) + "/guide.png");
        }
    }
    buildView();
    // Has to come before showGold and setNextExpChar, which read the gold total, the pool and the
    // squad count it fills.
    countSquad();
    showGold(static_cast<float>(gVar::gold), goldTotal_);
    // Set before setNextExpChar, which moves straight on to the gold phase when no squad hero has
    // a record.
    phase_ = phaseExp;
    current_ = -1;
    setNextExpChar();
    shownGold_ = static_cast<float>(gVar::gold);
    goldStart_ = gVar::gold;
    // goldTotal_ is counted down to 0, so the full sum is kept here for the exact end value.
    goldCounted_ = goldTotal_;
    Java::showAdScreen(kMenuAdCode);
}

void result::onExit() {
    engine::Layer::onExit();
    // Without this, leaving during the count would lose the gold, experience and rewards still to
    // be written.
    if (entered_ && phase_ != phaseDone) settleAtOnce();
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

void result::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Centres the 854-wide picture: on a window 800 wide it starts at x = -27.
    addSprite(this, kBackground, -(kBackgroundWidth - win.width) / 2, 0, true);
    addSprite(this, "ui/result/sucess/title.png", win.width / 2, win.height - 33, false);
    continue_ = engine::ui::Button::create("ui/result/sucess/ok1.png", "ui/result/sucess/ok2.png");
    continue_->setPosition(win.width / 2 + 160, 83);
    // Stays hidden until finalThings has stored the results.
    continue_->setVisible(false);
    continue_->setName("continue");
    continue_->addClickEventListener([this](engine::Ref*) { leaveBattle(); });
    addChild(continue_);
    addSprite(this, "ui/public/gold.png", 72, win.height - 36, false)->setScale(0.8f);
    goldLabel_ = engine::Label::createWithSystemFont("", "Arial", 22);
    goldLabel_->setTextColor({248, 228, 46, 255});
    goldLabel_->setAnchorPoint({0, 0});
    goldLabel_->setPosition(115, win.height - 45);
    goldLabel_->setScaleY(0.9f);
    addChild(goldLabel_);
    rowY_ = kFirstRowY;
    scheduleUpdate();
    showHeroArc(0, kFigureX, "");
}

// Each squad hero's pay for the match: his row, then the duel, skill, defeat
// and late-campaign factors; 60 % of his experience goes to the shared pool.
void result::countSquad() {
    for (const int hero : SD::squad) {
        UnitInfo* record = heroRecord(hero);
        if (!record) continue;
        ++squadCount_;
        if (isDuel()) {
            record->matchGold *= kDuelFactor;
            record->matchExp *= kDuelFactor;
        }
        // The row goes in first, as addOneHero fills the last entry of rows_.
        rows_.push_back({hero});
        addOneHero();
        takeHeroMatchPay(*record);
        goldTotal_ += record->matchGold;
        // With match experience of 100 and 50 the pool gets 60 + 30 = 90 and the heroes keep 40
        // and 20. Each is later given 45 from the pool, ending at 85 and 65.
        expPool_ += kPoolShare * record->matchExp;
        record->matchExp *= kKeptShare;
    }
}

// Works on the record itself, after any duel doubling. A lost campaign match worth 300 gold and
// 200 experience, with more than 30 stages open and no skills, leaves 30 gold and 200 / 10 / 3,
// about 6.7 experience.
void result::takeHeroMatchPay(UnitInfo& hero) const {
    multiplyBySkill(hero.matchGold, hero, "gold1");
    multiplyBySkill(hero.matchGold, hero, "gold0");
    multiplyBySkill(hero.matchExp, hero, "exp1");
    multiplyBySkill(hero.matchExp, hero, "exp0");
    if (!win_ && isCampaign()) {
        hero.matchGold /= kLostCampaignDivisor;
        hero.matchExp /= kLostCampaignDivisor;
    } else if (!win_ && isDuel()) {
        hero.matchGold *= kLostDuelFactor;
        hero.matchExp *= kLostDuelFactor;
    }
    if (openStages() > kLateCampaign) hero.matchExp /= kLateExpDivisor;
}

void result::addOneHero() {
    Row& row = rows_.back();
    const UnitInfo& hero = *heroRecord(row.hero);
    row.background = addSprite(this, "ui/result/sucess/herobg.png", kRowX, static_cast<float>(rowY_), true);
    // Each row sits 65 lower than the one before: 330, 265, 200 and so on.
    rowY_ -= kRowStep;
    addSprite(row.background, "playerBone/" + hero.look + "/head.png", 24, 12, false)->setScale(0.9f);
    addSprite(row.background, "ui/public/name/" + hero.look + ".png", 49, 30, true);
    engine::Sprite* levelBadge = addSprite(row.background, "ui/battle/lv.png", 129, 38, true);
    row.level = NumNode::Create(2, hero.level, {255, 255, 255});
    row.level->setPosition(25, 0);
    row.level->setScale(0.8f);
    levelBadge->addChild(row.level);
    engine::Sprite* frame = addSprite(row.background, "ui/result/sucess/bar1.png", 70, 20, true);
    row.bar = engine::ProgressTimer::create(engine::Sprite::create("ui/result/sucess/bar2.png"));
    row.bar->setType(engine::ProgressTimer::Type::Bar);
    row.bar->setMidpoint({0, 0.5f});
    row.bar->setBarChangeRate({1, 0});
    row.bar->setAnchorPoint({0, 0});
    frame->addChild(row.bar);
    row.status = engine::Label::createWithSystemFont("", "Arial", 14);
    row.status->setPosition(70, 1);
    row.background->addChild(row.status);
    row.expLabel = engine::Label::createWithSystemFont("", "Arial", 16);
    row.expLabel->setPosition(220, 33);
    row.expLabel->setScaleY(0.9f);
    row.background->addChild(row.expLabel);
    refreshRow(row, hero);
}

void result::refreshRow(const Row& row, const UnitInfo& hero) const {
    const int next = Stats_Classes::getNextExp(hero.level);
    row.expLabel->setString(std::to_string(static_cast<int>(hero.exp)) + "/" + std::to_string(next));
    row.bar->setPercentage(100 * hero.exp / static_cast<float>(next));
    row.level->setNum(hero.level);
}

void result::showHeroArc(int hero, int x, const std::string& animation) {
    // One figure is on show at a time; the old one leaves before the pointer is replaced.
    if (figure_) figure_->removeFromParent();
    HeroNode* figure = HeroNode::Create(hero, false, 1);
    figure->setPosition(static_cast<float>(x), kFigureY);
    addChild(figure);
    figure_ = figure;
    if (!animation.empty()) figure->gotoAndPlay(animation, -1, -1, 1);
}

// Moves on to the next squad hero with a record and prepares his count, or starts the gold phase
// when none is left. It runs once per hero, so the pool share is added and the condition drained a
// single time.
void result::setNextExpChar() {
    UnitInfo* hero = nullptr;
    while (!hero) {
        ++current_;
        if (current_ >= static_cast<int>(SD::squad.size())) {
            phase_ = phaseFunds;
            // The gold step is fixed here from the full total, before any of it is counted off.
            step_ = goldTotal_ / goldFrames;
            return;
        }
        hero = heroRecord(SD::squad[static_cast<std::size_t>(current_)]);
    }
    // Advances for heroes with a record only, just as countSquad adds rows, so it stays in step
    // with rows_ even when current_ skips a squad entry.
    ++currentRow_;
    // squadCount_ can't be 0 here, since the hero found was counted himself. The cap limits the
    // gain of one match to what his current level needs for the next.
    hero->matchExp = std::min(hero->matchExp + expPool_ / static_cast<float>(squadCount_), nextExp(*hero));
    step_ = hero->matchExp / expFrames;
    if (gVar::supportAdver && isCampaign())
        hero->condition = drainedCondition(hero->condition, openStages(), SD::soloTired, *hero);
    Stats_Classes::setActiveStatus(currentRow()->status, *hero);
}

// Tiredness grows with the open stages and bites harder at low condition. With 10 stages,
// soloTired 1 and no skills the drain is 17.5: a condition of 100 falls in the first band and
// loses 175 / 5 = 35, leaving 65, while 250 loses 3.85 and is cut to 246. The result never goes
// below 0.
int result::drainedCondition(int condition, int openStages, float soloTired, const UnitInfo& hero) {
    float drain = (static_cast<float>(openStages) * 0.25f + 15) * soloTired;
    multiplyBySkill(drain, hero, "tired1");
    multiplyBySkill(drain, hero, "tired0");
    double d = drain;
    const auto band = std::find_if(kDrainBands.begin(), kDrainBands.end(),
                                   [condition](const DrainBand& b) { return condition <= b.highest; });
    if (band != kDrainBands.end()) d *= band->factor;
    return std::max(0, static_cast<int>(condition - d / 5));
}

UnitInfo* result::currentHero() const {
    if (current_ < 0 || current_ >= static_cast<int>(SD::squad.size())) return nullptr;
    return heroRecord(SD::squad[static_cast<std::size_t>(current_)]);
}

result::Row* result::currentRow() {
    if (currentRow_ < 0 || currentRow_ >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(currentRow_)];
}

void result::update(float) {
    if (phase_ == phaseExp) countExpStep();
    else if (phase_ == phaseFunds) countGoldStep();
    // Runs in every phase, so a row still settles back after the counting is over.
    easeRows();
}

void result::countExpStep() {
    UnitInfo* hero = currentHero();
    if (!hero) {
        setNextExpChar();
        return;
    }
    hero->matchExp -= step_;
    // Also true at once when there was nothing to count, because the step is then 0; the hero is
    // finished in one frame.
    const bool last = !(hero->matchExp > 0);
    // matchExp is now 0 or below, so this cuts the step to what was really left. With 5 left and a
    // step of 8 it becomes -3 and the step 5.
    if (last) step_ += hero->matchExp;
    hero->exp += step_;
    const float next = nextExp(*hero);
    // Early on, experience is held at 0 until a win with two stages open. That win sets the flag
    // and puts the hero 1 above his need, so the check below raises his level and leaves him 1.
    // With the flag set, later steps count normally.
    if (openStages() <= kFirstWinStages && gVar::guide_story[kTutorialExpFlag] == 0) {
        if (win_ && openStages() == kFirstWinStages) {
            gVar::guide_story[kTutorialExpFlag] = 1;
            hero->exp = next + 1;
            gVar::saveRestData();
        } else {
            hero->exp = 0;
        }
    }
    Row* row = currentRow();
    if (hero->level >= Stats_Misc::maxLvl) {
        // At the top level the experience is pinned to the full amount, which keeps the bar full
        // and the level unchanged.
        hero->exp = nextExp(*hero);
    } else if (hero->exp > next) {
        hero->exp -= next;
        ++hero->level;
        // The effects are skipped when the row is off the stage, as when settleAtOnce runs during
        // the exit; the level itself still rises.
        if (row && row->background->isRunning()) {
            row->background->setScale(kLevelPop);
            showHeroArc(row->hero, kFigureX, "levelup");
            SH::playSound("S_Win1");
        }
    }
    if (row) refreshRow(*row, *hero);
    // Comes last, because it replaces step_ and the current hero that the lines above still use.
    if (last) setNextExpChar();
}

void result::countGoldStep() {
    goldTotal_ -= step_;
    const bool last = !(goldTotal_ > 0);
    shownGold_ += step_;
    if (last) {
        // The sum of the frames' steps drifts in single precision; the
        // counting ends on the exact total.
        shownGold_ = static_cast<float>(static_cast<double>(goldStart_) + goldCounted_);
        goldTotal_ = 0;
    }
    showGold(shownGold_, goldTotal_);
    if (last) finishCounting();
}

// The order matters: the gold is stored before finalThings saves, and finalThings fills the drop
// list that ShowDropWp then empties. phaseDone also ends the loop in settleAtOnce.
void result::finishCounting() {
    phase_ = phaseDone;
    gVar::gold = static_cast<int>(std::ceil(shownGold_));
    gVar::addGold(0);
    goldLabel_->setString(std::to_string(gVar::gold));
    finalThings();
    ShowDropWp();
}

// The counting of the frames still to come, all in one go.
void result::settleAtOnce() {
    while (phase_ != phaseDone) {
        if (phase_ == phaseExp) countExpStep();
        else countGoldStep();
    }
}

void result::showGold(float shown, float rest) {
    // Both parts are rounded up, as the stored gold is in finishCounting, so the last figure shown
    // matches it.
    goldLabel_->setString(UT::intToString(static_cast<int>(std::ceil(shown))) + " + " +
                          UT::intToString(static_cast<int>(std::ceil(rest))));
}

void result::easeRows() {
    for (const Row& row : rows_) {
        const float scale = row.background->getScaleX();
        // Closes a tenth of the gap to full size per frame: after a level-up the scale goes 1.2,
        // 1.18, 1.162 and on towards 1.
        row.background->setScale(scale + (1 - scale) * kRowEase);
    }
    if (figure_) figure_->setPositionX(figure_->getPositionX() + (kFigureX - figure_->getPositionX()) * kFigureEase);
}

bool result::inSquad(int hero) const { return std::find(SD::squad.begin(), SD::squad.end(), hero) != SD::squad.end(); }

void result::finalThings() {
    restHeroesAtHome();
    for (const Row& row : rows_) {
        const UnitInfo& hero = *heroRecord(row.hero);
        // The hero number is the index into the saved arrays, not the row's place in the squad.
        const auto at = static_cast<std::size_t>(row.hero);
        gVar::hero_exp[at] = static_cast<int>(hero.exp);
        gVar::hero_level[at] = hero.level;
        gVar::hero_status[at] = hero.condition;
    }
    if (win_) SD::nextStoreRow();
    if (isCampaign()) dropCampaignReward();
    if (isDuel()) {
        // The gun is added without asking who won; ShowDropWp discards it after a defeat. It
        // therefore takes a win over an opponent with the higher military value.
        if (Data2::chat_hero1_military < Data2::chat_hero2_military) SD::mapItem.push_back(getHighRarity());
        reportDuel();
    }
    continue_->setVisible(true);
    SD::justHired = false;
    UT::visitUrl("type=16&stage=" + std::to_string(openStages()));
    gVar::saveRestData();
}

void result::restHeroesAtHome() const {
    for (int hero = 0; hero < gVar::heroCount; ++hero) {
        UnitInfo* record = heroRecord(hero);
        if (!record || inSquad(hero)) continue;
        // Heroes left at home recover, up to full condition. Those in the squad are skipped, as
        // their drained condition is written by finalThings.
        record->condition = std::min(record->condition + restGain, UnitInfo::fullCondition);
        gVar::hero_status[static_cast<std::size_t>(hero)] = record->condition;
    }
}

void result::dropCampaignReward() {
    const int stage = SD::curStage;
    if (stage < 0 || stage >= gVar::stageCount) return;
    const std::string reward = Data2::drop(stage, SD::curDiff);
    int& progress = gVar::stages[static_cast<std::size_t>(stage)];
    // Keeps the highest difficulty won, so winning again on a lower one doesn't reduce it.
    if (win_) progress = std::max(progress, SD::curDiff);
    if (reward == "random") {
        SD::mapItem.push_back(getLowRarity());
    } else if (reward == "random2") {
        SD::mapItem.push_back(getHighRarity());
    } else {
        // A reward that is neither "random" nor "random2" is itself a gun name. On a win its index
        // is read from Stats_Guns, so the name must be listed there.
        SD::mapItem.push_back(std::make_unique<GunInfo>(reward, Stats_Misc::getLevelReq(stage, SD::curDiff),
                                                        kRewardGunRarity, true));
        if (win_) gVar::insertBp(Stats_Guns::getItemOb(reward)->index);
    }
    // Must follow the draws above: it can change SD::curStage, from which the level of a drop is
    // taken.
    openNextStages();
}

// Winning the newest ordinary stage opens the next one, and the one after
// when the next is a challenge.
void result::openNextStages() const {
    const Stats_Missions* row = Stats_Missions::getItemAt(SD::curStage);
    // A row with a title is a challenge; winning one opens nothing here.
    if (!row || !row->title.empty() || !win_) return;
    // With 5 stages open, only a win on index 4 counts as the newest. Replaying an earlier stage
    // opens nothing, nor does a win once all missions are open.
    if (SD::curStage != openStages() - 1 || openStages() >= Stats_Misc::maxMission) return;
    SD::curStage = gVar::push_stages(0);
    const Stats_Missions* next = Stats_Missions::getItemAt(SD::curStage);
    if (next && !next->title.empty() && openStages() < Stats_Misc::maxMission) SD::curStage = gVar::push_stages(0);
}

void result::reportDuel() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Without a game or its rules both scores are reported as 0.
    const MatchSettings* rules = game_ ? game_->matchRules.get() : nullptr;
    const std::string query = "type=12&user_id=" + std::to_string(gVar::user_id) +
                              "&dest_user_id=" + std::to_string(ChatScene::dest_user_id) +
                              "&team1score=" + std::to_string(rules ? rules->team1Total() : 0) +
                              "&team2score=" + std::to_string(rules ? rules->team2Total() : 0) +
                              "&vip1=" + std::to_string(Vip::getVip());
    HttpNode* node = HttpNode::Create(query, true, false);
    scene->addChild(node, ZOrder::kRequest);
    node->addConfirmListen([](const std::string&) {});
}

void result::ShowDropWp() {
    // Rewards were collected whatever the outcome; a defeat drops them here.
    if (!win_) SD::mapItem.clear();
    // finalThings has already opened stages by now, so the win that raised the count from 1 to 2
    // is met here. The fixed gun replaces whatever was drawn.
    if (win_ && openStages() == kFirstWinStages) {
        SD::mapItem.clear();
        SD::mapItem.push_back(std::make_unique<GunInfo>(kFirstWinGun, kFirstWinGunLevel, kFirstWinGunRarity, true));
        gVar::saveRestData();
    }
    if (gVar::buyValueGift == 0 && !SD::mapItem.empty() && SD::mapItem.front()->name == "SMAWG") SD::mapItem.clear();
    if (SD::mapItem.empty()) return;
    // Refers into SD::mapItem, so the list must not be cleared before the last use of the gun.
    // Just the first entry is handed out.
    const GunInfo& gun = *SD::mapItem.front();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // No dialog is made when this layer is off the stage, for instance when the counting is
    // settled on exit.
    DialogResource* dialog = isRunning() && scene ? DialogResource::Create(2, gun.name, gun.rarity, gun.level) : nullptr;
    // Without the dialog to take it, the gun goes straight into the bag.
    if (!dialog || openStages() <= kBagAtDropUpTo) putDropIntoBag(gun);
    if (dialog) {
        // The gun is already in the bag at this point, so the dialog is told not to put it there
        // as well.
        if (openStages() <= kBagAtDropUpTo) dialog->setNoInputBag();
        scene->addChild(dialog, ZOrder::kTopDialog);
    }
    SD::mapItem.clear();
}

void result::putDropIntoBag(const GunInfo& gun) const {
    gVar::InsertGun(Stats_Guns::getItemOb(gun.name)->index, gun.rarity, gun.level);
}

std::unique_ptr<GunInfo> result::getLowRarity() {
    const std::string name = Stats_Guns::getRandomGunId(-1, gVar::builtBlueprints());
    return dropGun(name, SD::drawRarity(SD::randRarity), dropLevel(0));
}

std::unique_ptr<GunInfo> result::getHighRarity() {
    const std::string name = Stats_Guns::getRandomGunId(-1, gVar::builtBlueprints());
    // Drawn in a statement of its own so that it comes before the jitter; C++ leaves the order of
    // call arguments open.
    const int rarity = SD::drawRarity(SD::randHighRarity);
    return dropGun(name, rarity, dropLevel(UT::irand(kLevelJitterLow, kLevelJitterHigh)));
}

void result::leaveBattle() {
    // A second click before the scene has changed would otherwise replace it twice.
    if (leaving_) return;
    leaving_ = true;
    SH::playUISound("click");
    engine::Director::getInstance()->replaceScene(FightLoading::create(false));
}
