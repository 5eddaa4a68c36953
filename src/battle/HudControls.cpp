/*
 * Turns stick, button and menu input into orders for the player's fighter. A stick direction is
 * looked up in one table that names the keys to release and press. Fire input goes to the mouse
 * handlers or, in manual aim, to handleOnShoot with the offset packed into eight digits. Gun swaps
 * and killstreaks must pass playerMayAct first. Some handlers also drive tutorial steps by
 * comparing game_->guideStep with fixed numbers, with latches against repeats. setShotMode needs
 * the aimer, both fire controls and the mode button to exist.
 */
#include <array>
#include <cmath>
#include <cstdlib>

#include "battle/Aimer.h"
#include "battle/Arena.h"
#include "battle/Game.h"
#include "battle/Hud.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "battle/MatchSettings.h"
#include "battle/Pause.h"
#include "content/Stats_Maps.h"
#include "core/Java.h"
#include "core/SH.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/skeleton/Armature.h"
#include "fighters/AI.h"
#include "fighters/Guns.h"
#include "fighters/Status.h"
#include "frontend/shell/TalkDialog.h"
#include "frontend/toolkit/KeyLayer.h"

namespace {

constexpr int kNoKey = 0;
constexpr int kLastStepWithoutCrouch = 5;
constexpr int kMineCueStep = 12;
constexpr int kSwapStep = 17;
constexpr float kDoorDelay = 0.5f;
constexpr const char* kDoorScheduleKey = "door_scheduleOnce";
constexpr engine::Vec2 kManualAimStart{-150, 15};
constexpr int kAimMagnitudeLimit = 999;

// What a stick direction does to the walk, crouch and jump keys; keys are
// AI key codes, kNoKey ends a list.
struct DirectionRule {
    int dir;
    std::array<int, 4> releases;
    std::array<int, 2> presses;
    // The last move direction it leaves behind; 0 keeps the old one.
    int lastMove;
    // Ignored in the tutorial until crouching is taught.
    bool crouches;
    // -1 turns the aim panel left, 1 right.
    int facing;
};

// Up-left and up-right walk like plain left and right and do not jump. The lower diagonals hold a
// walk key and crouch together, and leave their own value as the last move, so centreKey finds no
// sideways walk after them.
constexpr DirectionRule kDirectionRules[] = {
    {kStickUp, {AI::kCrouch, AI::kLeft, AI::kRight}, {AI::kJump}, kStickUp, false, 0},
    {kStickDown, {AI::kLeft, AI::kRight, AI::kJump}, {AI::kCrouch}, kStickDown, true, 0},
    {kStickLeft, {AI::kCrouch, AI::kRight, AI::kJump}, {AI::kLeft}, kStickLeft, false, -1},
    {kStickUpLeft, {AI::kCrouch, AI::kRight, AI::kJump}, {AI::kLeft}, kStickLeft, false, -1},
    {kStickRight, {AI::kCrouch, AI::kLeft, AI::kJump}, {AI::kRight}, kStickRight, false, 1},
    {kStickUpRight, {AI::kCrouch, AI::kLeft, AI::kJump}, {AI::kRight}, kStickRight, false, 1},
    {kStickDownLeft, {AI::kRight, AI::kJump}, {AI::kLeft, AI::kCrouch}, kStickDownLeft, true, 0},
    {kStickDownRight, {AI::kLeft, AI::kJump}, {AI::kRight, AI::kCrouch}, kStickDownRight, true, 0},
    {kStickReleased, {AI::kCrouch, AI::kLeft, AI::kRight, AI::kJump}, {}, 0, false, 0},
    {kStickCentre, {AI::kCrouch, AI::kLeft, AI::kRight, AI::kJump}, {}, 0, false, 0},
};

// In the dead zone the fighter turns back from its last sideways walk.
int centreKey(int lastMove) {
    if (lastMove == kStickLeft) return AI::kRight;
    if (lastMove == kStickRight) return AI::kLeft;
    return kNoKey;
}

bool onGuideMap() { return MatchSettings::useMap && MatchSettings::useMap->assetName == "guide"; }

bool isTouchBegin(engine::ui::Widget::TouchEventType type) { return type == engine::ui::Widget::TouchEventType::BEGAN; }

} // namespace

// One sign digit, "1" negative and "2" otherwise, then the magnitude in
// three digits; a magnitude past three digits stops at 999.
std::string getSpe00Str(int v) {
    // The limit is compared before the sign is turned, so the lowest int, which has no positive
    // counterpart, is never negated.
    const int magnitude = v < 0 ? (v < -kAimMagnitudeLimit ? kAimMagnitudeLimit : -v)
                                : (v > kAimMagnitudeLimit ? kAimMagnitudeLimit : v);
    std::string digits = std::to_string(magnitude);
    // The magnitude has one to three digits here, so the unsigned subtraction cannot wrap; 15
    // becomes 015.
    digits.insert(0, 3 - digits.size(), '0');
    return (v < 0 ? "1" : "2") + digits;
}

// An offset of (-150, 15) gives 1150 and 2015, so 11502015. The leading 1 or 2 keeps zeros from
// being lost in the conversion, and the largest code, 29992999, fits a 32-bit int.
int aimCode(int dx, int dy) { return std::atoi((getSpe00Str(dx) + getSpe00Str(dy)).c_str()); }

void Hud::onDirection(JoystickEnum dir, bool) {
    AI* fighter = game_->player;
    if (!fighter) return;
    const DirectionRule* rule = nullptr;
    for (const DirectionRule& row : kDirectionRules)
        if (row.dir == dir) rule = &row;
    if (!rule) return;
    // Leaves before any release, so the keys of the previous direction stay as they were.
    if (rule->crouches && onGuideMap() && game_->guideStep <= kLastStepWithoutCrouch) return;

    // Releases come before presses, so turning from left to right lifts the left key first. Only
    // keys marked in keyMask get a KeyUp.
    for (int key : rule->releases)
        if (key != kNoKey && (fighter->keyMask & AI::movementBit(key)) != 0) fighter->KeyUp(key);
    for (int key : rule->presses)
        if (key != kNoKey) fighter->KeyDown(key);
    // After a walk left, centring presses right. The centre and released rows carry no last move,
    // so the remembered walk survives both.
    if (dir == kStickCentre && centreKey(lastMoveDirection) != kNoKey) fighter->KeyDown(centreKey(lastMoveDirection));
    if (rule->lastMove != 0) lastMoveDirection = rule->lastMove;
    if (rule->facing != 0 && game_->aimer && game_->aimer->directionHint)
        game_->aimer->directionRight = rule->facing > 0;
}

void Hud::onFire(float code) {
    if (game_->guideStep == kMineCueStep && !tutorialLatch1) {
        tutorialLatch1 = true;
        SH::playSound("S_Mine1");
        if (game_->arena && game_->arena->elevator) game_->arena->elevator->getAnimation()->gotoAndPlay("pai");
    }
    if (!game_->player) return;
    if (code == Joystick::kFirePress) game_->player->MouseDown();
    else if (code == Joystick::kFireRelease) game_->player->MouseUp();
}

void Hud::onNewFire(float code) {
    if (!game_->aimer || game_->aimer->mode != 1 || !game_->player || !fireLayer) return;
    AI& fighter = *game_->player;
    const float value = std::trunc(code);
    const bool aimed = fireLayer->aimX != 0 || fireLayer->aimY != 0;
    // A release with an aim sends 3 and the code; without one it sends 1 with 1, where a press
    // sends 1 with 0. The layer keeps its offset when the finger slides back into the dead zone,
    // so letting go there still counts as aimed.
    if (value == Joystick::kFireRelease) {
        if (aimed) fighter.handleOnShoot(3, aimCode(fireLayer->aimX, fireLayer->aimY));
        else fighter.handleOnShoot(1, 1);
    } else if (value == Joystick::kFirePress) {
        fighter.handleOnShoot(1, 0);
    } else if (aimed) {
        fighter.handleOnShoot(2, aimCode(fireLayer->aimX, fireLayer->aimY));
    }
}

void Hud::switchShotMode(engine::Ref*) { setShotMode(game_->aimer->mode == 0 ? 1 : 0); }

void Hud::setShotMode(int mode) {
    Aimer* aimer = game_->aimer;
    const bool toManual = mode == 1;
    fireLayer->setVisible(toManual);
    fireStick->setVisible(!toManual);
    aimer->mode = toManual ? 1 : 0;
    const std::string picture = toManual ? "fight/shot_manual.png" : "fight/shot_auto.png";
    shotModeItem->setNormalImage(engine::Sprite::create(picture));
    shotModeItem->setSelectedImage(engine::Sprite::create(picture));
    // Written only on the way to manual aim; switching to automatic leaves the previous target
    // standing.
    if (toManual) game_->aimTarget = kManualAimStart;
    gVar::selectMode(aimer->mode);
}

bool Hud::playerMayAct() const {
    const AI* fighter = game_->player;
    return fighter && !fighter->isDead() && !game_->paused && fighter->status->frozenTimer == 0;
}

void Hud::swapGun(engine::Ref*) {
    if (!playerMayAct()) return;
    // At this step one swap gets through, and further presses return before swapGuns. The door
    // opens half a second later, on its own timer, while the next talk waits for the old dialog to
    // close.
    if (game_->guideStep == kSwapStep) {
        if (tutorialLatch2) return;
        tutorialLatch2 = true;
        scheduleOnce([this](float dt) { openTutorialDoor(dt); }, kDoorDelay, kDoorScheduleKey);
        swapHand->setVisible(false);
        if (game_->talkDialog) game_->talkDialog->close([this](engine::Node*) { onSwapTalkClosed(); });
    } else {
        SH::playSound("changegun");
        tutorialLatch2 = true;
    }
    game_->player->guns->swapGuns();
}

void Hud::openTutorialDoor(float) {
    SH::playUISound("door2");
    if (game_->arena && game_->arena->door) game_->arena->door->getAnimation()->gotoAndPlay("open");
}

void Hud::onSwapTalkClosed() {
    if (game_->talkDialog) game_->talkDialog->removeFromParent();
    // Cleared before the next talk is made, so the pointer stays null when there is no running
    // scene or the creation fails.
    game_->talkDialog = nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TalkDialog* talk = scene ? TalkDialog::Create("cammander", "guide_171", "guide_7") : nullptr;
    if (!talk) return;
    talk->setAnchorPoint({0, 0});
    scene->addChild(talk);
    // A panel outside a campaign stage leaves at once: keep no pointer to it.
    game_->talkDialog = talk->getParent() ? talk : nullptr;
}

void Hud::ReleaseSkill(const std::string& name) {
    if (!playerMayAct()) return;
    killstreakHand->setVisible(false);
    game_->player->useKillstreak(name, false);
}

void Hud::JumpDo(engine::Ref* sender) { game_->JumpDo(sender); }

// One pause layer at a time, none once the match has ended (the result and
// its rewards must not be skipped), and none over a battle something else
// paused, which the layer's resume would start again under it.
void Hud::pauseAction() {
    if (game_->ended || game_->paused || KeyLayer::showing) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Built before any state changes, so a failed creation leaves the battle running and
    // KeyLayer::showing false.
    Pause* layer = scene ? Pause::Create(game_) : nullptr;
    if (!layer) return;
    KeyLayer::showing = true;
    game_->togglePause();
    scene->addChild(layer, ZOrder::kStatusDialog);
    Java::showAdScreen(0);
}

void Hud::holdMeleeButton(engine::ui::Widget::TouchEventType type) {
    // playerMayAct is not asked, so letting go during a pause or a freeze still clears the fire
    // request. Every event other than a begin or a move counts as letting go.
    if (!game_->player || type == engine::ui::Widget::TouchEventType::MOVED) return;
    const bool held = isTouchBegin(type);
    game_->player->guns->fireRequest = held ? 1 : 0;
    game_->player->status->fireTouch = held;
}

void Hud::pressSwapButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Acts on touch down alone, so holding the button swaps once.
    if (isTouchBegin(type)) swapGun(sender);
}

void Hud::pressKillstreakButton(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (isTouchBegin(type)) ReleaseSkill("");
}

void Hud::pressJumpButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (isTouchBegin(type)) JumpDo(sender);
}
