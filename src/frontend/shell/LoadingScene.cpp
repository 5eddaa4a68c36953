/*
 * Shows a test picture on entry and, a moment later, a running vehicle; the hero preview, the roll
 * and the two placement tools start only when called. The scene is scaled from an 800 by 480
 * design. Each placement tool adds its picture first, then the shared label and stick, and last
 * connects the stick to its own move method. Both tools store into the same position_ and stick_,
 * so they are meant to be used one at a time.
 */
#include "frontend/shell/LoadingScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/Joystick.h"
#include "core/UT.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "frontend/toolkit/HeroNode.h"

namespace {

constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;
const char* const kMap = "street";
// Each name serves both as a slot of the vehicle and as a texture in the skeleton factory; onExit
// depends on the two matching.
constexpr std::array<const char*, 7> kVehicleSlots{"head",        "left_foot",   "leg_left_1", "leg_left_2",
                                                   "leg_right_1", "leg_right_2", "right_foot"};
// Keeps the dot above the background, which is added after it.
constexpr int kDotZ = 100001;

// The armature comes back already playing but without a parent, so the caller has to add it to a
// node.
engine::skeleton::Armature* playArmature(const std::string& name, const std::string& animation, float x, float y) {
    engine::skeleton::Armature* armature = engine::skeleton::SkeletonFactory::getInstance()->buildArmature(name);
    armature->setPosition(x, y);
    armature->getAnimation()->play(animation, 0);
    return armature;
}

// One step along the stick's direction: up and down move y, left and right x.
engine::Vec2 stepOf(int direction) {
    switch (direction) {
    case kStickUp: return {0, 1};
    case kStickDown: return {0, -1};
    case kStickLeft: return {-1, 0};
    case kStickRight: return {1, 0};
    // Any other direction gives a zero step: nothing moves and the label is rewritten with the
    // same place.
    default: return {0, 0};
    }
}

std::string pairText(float a, float b) { return UT::floatToString(a) + "," + UT::floatToString(b); }

} // namespace

LoadingScene* LoadingScene::create() { return engine::createAutoreleased<LoadingScene>(); }

bool LoadingScene::init() {
    if (!engine::Scene::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setAnchorPoint({0, 0});
    // The axes scale separately: a window of 1600 by 960 gives 2 and 2, while 1600 by 480 gives 2
    // and 1 and stretches the picture.
    setScale(win.width / kDesignWidth, win.height / kDesignHeight);
    return true;
}

void LoadingScene::onEnter() {
    engine::Scene::onEnter();
    engine::Sprite* picture = engine::Sprite::create("test.jpg");
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    addChild(picture);
    // vehicle_ stays null until this timer fires, so onExit has to allow for a scene left before
    // then.
    scheduleOnce(&LoadingScene::startGame, 0.1f);
}

void LoadingScene::onExit() {
    // Gives each listed slot the factory's texture of the same name while the armature is still
    // attached. Slots the vehicle lacks are skipped.
    if (vehicle_) {
        auto* factory = engine::skeleton::SkeletonFactory::getInstance();
        for (const char* name : kVehicleSlots)
            if (engine::skeleton::Slot* slot = vehicle_->getSlot(name)) slot->setDisplay(factory->getTextureDisplay(name));
    }
    engine::Scene::onExit();
}

void LoadingScene::startGame(float) {
    // A repeated call replaces the vehicle instead of stacking a second one; dotest does the same
    // with the hero.
    if (vehicle_) vehicle_->removeFromParent();
    vehicle_ = playArmature("Sprite/car", "run1", 278, 250);
    // Mirrors the vehicle left to right.
    vehicle_->setScale(-1, 1);
    addChild(vehicle_);
}

void LoadingScene::dotest() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (hero_) hero_->removeFromParent();
    hero_ = HeroNode::Create(1, true, 1);
    // In an 800 by 480 window this is 296, 80.
    hero_->setPosition(win.width / 2 - 104, win.height / 2 - 160);
    hero_->setScale(1);
    addChild(hero_);
}

// No pointer is kept, so each call adds one more armature, which stays until the scene goes.
void LoadingScene::testUpdate() { addChild(playArmature("Sprite/roll", "pai", 500, 200)); }

// Must run before a directionCallback is set, since it creates stick_. The label reads 00 until
// the first stick move.
void LoadingScene::addPlacementControls(engine::Node* parent) {
    position_ = engine::Label::createWithSystemFont("00", "Arial", 30);
    position_->setPosition(100, 300);
    parent->addChild(position_);
    stick_ = Joystick::Create("fight/joystickBg.png", "fight/joystick_thumb_normal_2.png");
    stick_->setPosition(100, 100);
    stick_->setDieRadius(120);
    stick_->setFailRadius(30);
    parent->addChild(stick_);
}

void LoadingScene::doPlaceBgPosition() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* dot = engine::Sprite::create("dot.png");
    // The dot and the background's anchor share this position. The dot stays put while the picture
    // slides under it, so it marks the spot of the picture that the anchor names.
    dot->setPosition(win.width / 2, win.height / 2);
    addChild(dot, kDotZ);
    background_ = engine::Sprite::create("arena/bg/caves2.png");
    background_->setAnchorPoint({0.14f, 0.83f});
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);
    addPlacementControls(this);
    stick_->directionCallback = [this](JoystickEnum direction, bool) { moveBackground(direction); };
}

// Raising the anchor moves the picture down, as the anchor itself stays on the dot. From 0.14,
// 0.83 one step up gives 0.14, 0.84; each axis stops at -1 and 1.
void LoadingScene::moveBackground(int direction) {
    const engine::Vec2 anchor = background_->getAnchorPoint() + stepOf(direction) * kAnchorStep;
    background_->setAnchorPoint({std::clamp(anchor.x, -1.0f, 1.0f), std::clamp(anchor.y, -1.0f, 1.0f)});
    position_->setString(pairText(background_->getAnchorPoint().x, background_->getAnchorPoint().y));
}

void LoadingScene::doPlacePoint() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* black = engine::Sprite::create("ui/public/public_black.png");
    black->setPosition(win.width / 2, win.height / 2);
    black->setScale(20);
    addChild(black);
    engine::Sprite* map = engine::Sprite::create(std::string("arena/map/") + kMap + "/back.png");
    map->setAnchorPoint({0, 0});
    map->setPosition(-800, -200);
    addChild(map);
    point_ = engine::skeleton::SkeletonFactory::getInstance()->buildArmature(std::string("Sprite/") + kMap + "_point");
    point_->setPosition(72, 1209);
    // As a child of the map, the point is placed in map coordinates, so the label shows where it
    // is on the map and not on the screen.
    map->addChild(point_);
    addPlacementControls(this);
    stick_->directionCallback = [this](JoystickEnum direction, bool) { movePoint(direction); };
}

// One step left from 72, 1209 shows "71,1209". Unlike the anchor, the point has no limits.
void LoadingScene::movePoint(int direction) {
    point_->setPosition(point_->getPosition() + stepOf(direction) * kPointStep);
    position_->setString(std::to_string(static_cast<int>(point_->getPositionX())) + "," +
                         std::to_string(static_cast<int>(point_->getPositionY())));
}
