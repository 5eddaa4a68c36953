/*
 * Draws the scrolling campaign map and lets the player choose a stage on it. onEnter copies the
 * stage progress, readDescription turns the slots of a skeleton into an ordered list of dots, and
 * showDots draws the opened ones plus a few closed ones ahead. A tap on an opened dot goes to
 * clickStage, which moves the marker, writes SD::curStage and switches the side panel. Touches
 * drag the map directly, and update lets it drift back into its resting range once the finger is
 * lifted.
 */
#include "frontend/shell/PageMission.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "battle/MatchSettings.h"
#include "content/Stats_Misc.h"
#include "core/Java.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Button.h"
#include "frontend/shell/BattlePrePanel.h"
#include "frontend/toolkit/MovingDot.h"
#include "core/UT.h"

namespace {

constexpr const char* kDescription = "Sprite/map_point";
constexpr const char* kDescriptionData = "map_point";
constexpr const char* kMissionDot = "Sprite/MissionDot";
constexpr const char* kChallengeDot = "Sprite/ChallengeDot";
constexpr double kDescriptionScale = 1.2;
constexpr int kMarkerFrames = 52;
constexpr float kMarkerFrameSeconds = 0.1f;
constexpr float kBadgeScale = 0.7f;
constexpr float kSelectedBadgeScale = 1.0f;
constexpr float kFogBehind = 200;
constexpr float kMapLeftOfLastDot = 270;
// Closed dots shown beyond the opened ones, so the player sees what comes next.
constexpr int kOpenedAhead = 2;
constexpr const char* kAdKey = "showAdScreenDelayOnce";

struct FrameList {
    const char* plist;
    const char* texture;
};
constexpr std::array<FrameList, 3> kFrameLists{{{"ui/main/reward/reward.plist", "ui/main/reward/reward.png"},
                                                {"ui/main/node/seleDotRed.plist", "ui/main/node/seleDotRed.png"},
                                                {"ui/main/node/seleDot.plist", "ui/main/node/seleDot.png"}}};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The map point of a slot of the description.
std::pair<int, int> dotPosition(double x, double y) {
    // Scales by 1.2, turns y upwards and cuts to whole numbers before and after the offset: a slot
    // at (101, 101) lands on (289, 379).
    return {static_cast<int>(kDescriptionScale * x) + 168,
            static_cast<int>(static_cast<int>(-kDescriptionScale * y) + 463.2 + 33 + 4)};
}

// The number is padded to two digits, so 7 gives "seleDot0007.png".
std::string markerFrame(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "seleDot00%02d.png", n);
    return name;
}

} // namespace

PageMission* PageMission::Create() { return engine::createAutoreleased<PageMission>(); }

bool PageMission::init() { return engine::Layer::init(); }

// Ordinary dots keep their slot order, and a challenge is woven in at the place its slot name
// gives, counted from 1. With four ordinary dots and challenges 3 and 5 the result is two
// ordinary, challenge, ordinary, challenge, ordinary.
std::vector<TStageDot> PageMission::stageDots(const std::vector<DescriptionSlot>& slots) {
    std::vector<TStageDot> ordinary;
    std::vector<ChallengeDot> challenges;
    for (const DescriptionSlot& slot : slots) {
        const auto [x, y] = dotPosition(slot.x, slot.y);
        if (slot.display == kMissionDot) {
            ordinary.push_back({0, x, y});
        } else if (slot.display == kChallengeDot) {
            // The number follows the first underscore of the slot name. A name without one gets 0,
            // which matches no place below, so that dot is left out.
            std::vector<std::string> parts;
            UT::split(slot.name, "_", parts);
            challenges.push_back({parts.size() > 1 ? UT::stringToInt(parts[1]) : 0, x, y});
        }
    }
    std::vector<TStageDot> stages;
    int placed = 0;
    for (std::size_t i = 0; i < ordinary.size(); ++i) {
        stages.push_back(ordinary[i]);
        // After ordinary dot i the list holds i + 1 + placed dots, so the next place is i + 2 +
        // placed. Challenge 5 with one already placed fits after i = 2. One challenge at most
        // follows each ordinary dot.
        const auto challenge = std::find_if(challenges.begin(), challenges.end(), [&](const ChallengeDot& c) {
            return c.stage - placed == static_cast<int>(i) + 2;
        });
        if (challenge == challenges.end()) continue;
        stages.push_back({1, challenge->x, challenge->y});
        ++placed;
    }
    return stages;
}

// Five open stages show seven dots, unless the mission maximum or the number of dots found is
// smaller.
int PageMission::shownDots(int openStages, int stageCount) {
    return std::min({openStages + kOpenedAhead, Stats_Misc::maxMission, stageCount});
}

void PageMission::onEnter() {
    engine::Layer::onEnter();
    // The page is built once. Running the rest again would append to progress_ and badges_ a
    // second time.
    if (map_) return;
    for (const FrameList& list : kFrameLists)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list.plist, list.texture);
    // Preselects the newest open stage; clickStage further down applies the choice.
    SD::curStage = gVar::getStageSize() - 1;
    // The size of this copy decides in addDot which dots count as opened.
    for (int stage = 0; stage < gVar::getStageSize(); ++stage) progress_.push_back(gVar::stages[at(stage)]);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create("ui/public/bg.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    map_ = engine::Layer::create();
    map_->setAnchorPoint({0, 0});
    addChild(map_);
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch->getLocation().x);
    };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch->getLocation().x); };
    listener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);

    engine::Sprite* light = engine::Sprite::create("ui/main/lightBg.png");
    light->setPosition(win.width / 2, win.height / 2);
    map_->addChild(light);
    engine::Sprite* picture = engine::Sprite::create("ui/main/map_bg.png");
    picture->setAnchorPoint({0, 0});
    picture->setScale(1.2f);
    map_->addChild(picture);
    // No stage is selected yet, so the clickStage call below is not taken for a repeat. With no
    // open stage it gets -1 and returns at once.
    selected_ = -1;
    MatchSettings::matchType = MatchSettings::campaignMatch;
    // Fills dots_, which showDots reads, so the order of these two calls matters.
    readDescription();
    showDots();

    scheduleUpdate();
    // Must exist before clickStage runs, because that call switches the panel.
    panel_ = BattlePrePanel::Create(0, 0);
    panel_->setAnchorPoint({0, 0});
    panel_->setPosition(win.width - 272, 48);
    addChild(panel_);
    clickStage(SD::curStage);
    scheduleOnce([](float) { Java::showAdScreen(2); }, 1, kAdKey);
}

void PageMission::onExit() {
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
    engine::Layer::onExit();
}

// If the skeleton data or the armature is missing, dots_ stays empty and the map is shown without
// stages.
void PageMission::readDescription() {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    if (!factory->getSkeletonData(kDescriptionData)) return;
    engine::skeleton::Armature* description = factory->buildArmature(kDescription, kDescriptionData);
    if (!description) return;
    description->setPosition(165, 496.2f);
    description->setScale(1.2f);
    map_->addChild(description);
    std::vector<DescriptionSlot> slots;
    for (engine::skeleton::Slot* slot : description->getSlots()) {
        const std::string& display = slot->getFirstDisplayName();
        if (display != kMissionDot && display != kChallengeDot) continue;
        // The slot serves only as a position mark, because addDot draws its own picture there.
        // Slots of other kinds stay visible.
        slot->setVisible(false);
        const auto setup = slot->getSetupTransform();
        slots.push_back({slot->getName(), display, setup.x, setup.y});
    }
    dots_ = stageDots(slots);
}

void PageMission::showDots() {
    const int shown = shownDots(gVar::getStageSize(), static_cast<int>(dots_.size()));
    int pathStart = 0;
    for (int stage = 0; stage < shown; ++stage) addDot(stage, pathStart);
    // Without this return the last dot would be looked up at index -1.
    if (shown == 0) return;
    const TStageDot& last = dots_[at(shown - 1)];
    engine::Sprite* fog = engine::Sprite::create("ui/main/fog.png");
    fog->setAnchorPoint({0, 0});
    fog->setPosition(static_cast<float>(last.x) - kFogBehind, 0);
    map_->addChild(fog);
    // Opens the map with the last shown dot at x = 270 on the screen; update may then let it
    // drift.
    map_->setPositionX(kMapLeftOfLastDot - static_cast<float>(last.x));
}

// Only opened dots get a button, named after the stage; closed ones are a plain picture. pathStart
// carries the last ordinary dot from one call to the next, so the stages must be added in order.
void PageMission::addDot(int stage, int& pathStart) {
    const TStageDot& dot = dots_[at(stage)];
    const bool opened = stage < static_cast<int>(progress_.size());
    const engine::Vec2 place(static_cast<float>(dot.x), static_cast<float>(dot.y));
    if (opened) {
        auto* button = engine::ui::Button::create("ui/main/clickArena.png");
        button->setName(std::to_string(stage));
        button->setPosition(place);
        button->addClickEventListener([this, stage](engine::Ref*) {
            SH::playSound("S_Click");
            clickStage(stage);
        });
        map_->addChild(button);
    }
    const std::string kind = dot.kind == 1 ? "challengeDot" : "MissionDot";
    engine::Sprite* picture = engine::Sprite::create("ui/main/node/" + kind + (opened ? "1" : "2") + ".png");
    picture->setPosition(place);
    map_->addChild(picture, dotZ);
    // The progress value is also the picture's name, and 0 means no badge. The opened test comes
    // first because progress_ has no entry for closed stages.
    if (opened && progress_[at(stage)] > 0) {
        engine::Sprite* badge =
            engine::Sprite::create("ui/main/status/" + std::to_string(progress_[at(stage)]) + ".png");
        badge->setPosition(place);
        badge->setScale(kBadgeScale);
        map_->addChild(badge, badgeZ);
        badges_.push_back({stage, badge});
    }
    if (stage > 0) {
        const TStageDot& start = dots_[at(pathStart)];
        map_->addChild(MovingDot::Create({static_cast<float>(start.x), static_cast<float>(start.y)}, place), 1);
    }
    // Set after the path is drawn, and only for ordinary dots, which makes a challenge a side
    // branch. With a challenge at stage 2 the paths run 0 to 1, 1 to 2 and 1 to 3.
    if (dot.kind == 0) pathStart = stage;
}

// Selecting the same stage again does nothing, so the marker animation is not restarted.
void PageMission::clickStage(int stage) {
    if (stage == selected_) return;
    selected_ = stage;
    if (marker_) marker_->removeFromParent();
    marker_ = engine::Sprite::createWithSpriteFrameName(markerFrame(1));
    std::vector<engine::SpriteFrame*> frames;
    // Frames absent from the cache are skipped. With all 52 present one round takes 5.2 seconds.
    for (int n = 1; n <= kMarkerFrames; ++n) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(markerFrame(n)))
            frames.push_back(frame);
    }
    if (!frames.empty()) {
        marker_->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kMarkerFrameSeconds))));
    }
    // The stage may have no dot, for instance when the description could not be read, so the index
    // is checked.
    if (stage >= 0 && stage < static_cast<int>(dots_.size())) {
        const TStageDot& dot = dots_[at(stage)];
        marker_->setPosition(static_cast<float>(dot.x), static_cast<float>(dot.y) - 5);
    }
    map_->addChild(marker_, markerZ);
    // All badges are set back to the small size before the chosen one grows, which also undoes the
    // previous selection.
    for (const TStagePassDiff& pass : badges_) {
        pass.badge->setScale(kBadgeScale);
        if (pass.stage == stage) pass.badge->runAction(engine::ScaleTo::create(0.1f, kSelectedBadgeScale));
    }
    // This is how the choice reaches the line-up page, whose row() reads SD::curStage.
    SD::curStage = stage;
    MatchSettings::matchType = MatchSettings::campaignMatch;
    panel_->switchTo(stage);
}

// Remembers where finger and map started. Returning true claims the touch, without which no move
// or end events would follow.
bool PageMission::onTouchBegan(float x) {
    touchStartX_ = static_cast<int>(x);
    mapStartX_ = static_cast<int>(map_->getPositionX());
    touching_ = true;
    return true;
}

// Measured from the start of the touch, not from the last move: a map at -300 and a finger going
// from 400 to 450 give -250, before the clamp to the drag limits.
void PageMission::onTouchMoved(float x) {
    const float moved = static_cast<float>(mapStartX_) + x - static_cast<float>(touchStartX_);
    map_->setPositionX(std::clamp(moved, dragMinX, dragMaxX));
}

void PageMission::onTouchEnded() { touching_ = false; }

// Moves the map one driftStep per frame towards the resting range. A finger on the screen stops
// this, as it would otherwise pull against the drag.
void PageMission::update(float) {
    if (touching_) return;
    if (map_->getPositionX() > restMaxX) map_->setPositionX(map_->getPositionX() - driftStep);
    if (map_->getPositionX() < restMinX) map_->setPositionX(map_->getPositionX() + driftStep);
}
