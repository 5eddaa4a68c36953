/*
 * Builds the battle's on-screen controls and read-outs and keeps them current. Entering the tree
 * creates the sticks, buttons, head panel, score bars and clock, and wires their callbacks to this
 * object. Values then arrive by push: battle code calls the set and show methods, which return
 * early or skip the drawing when their widgets don't exist yet. The tick, called by the Game,
 * handles what depends on time or polling: the respawn digit, the low-health overlay and the match
 * clock, which asks the match rules to check for an end once it runs out.
 */
#include "battle/Hud.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>

#include "battle/Aimer.h"
#include "battle/Game.h"
#include "battle/JoyFireLayer.h"
#include "battle/Joystick.h"
#include "battle/MatchSettings.h"
#include "battle/Radar.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Chinese.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "fighters/AI.h"
#include "fighters/Status.h"
#include "frontend/toolkit/NumNode.h"

namespace {

constexpr const char* kHandPicture = "ui/guide/hand.png";
constexpr const char* kClockFont = "font/FZZZHONGJW--GB1-0.ttf";
constexpr float kClockFontSize = 14;
constexpr const char* kValueFont = "Arial";
constexpr float kValueFontSize = 13;
constexpr float kValueScaleY = 0.9f;
// Only a first look: the set and show methods replace it when real values arrive.
constexpr float kStartBarShare = 10;
constexpr float kHandSwing = 15;
constexpr float kHandSwingSeconds = 0.3f;
constexpr engine::Color3B kClassTint{141, 124, 81};

// A pointer hand's pose and the way it swings to and fro.
struct HandPose {
    float scaleX;
    float rotation;
    // Offset of the outward move. The way back is its negative, so a hand returns to its starting
    // point every 0.6 s and doesn't drift.
    engine::Vec2 swing;
};
// The negative scale flips the picture left to right, so one image serves both directions.
constexpr HandPose kMirroredHand{-1, 0, {kHandSwing, 0}};
constexpr HandPose kLeftPointingHand{1, 0, {-kHandSwing, 0}};
constexpr HandPose kRaisedHand{1, 90, {0, kHandSwing}};

struct MapMusic {
    std::string_view mapAsset;
    std::string_view track;
};
// Maps not listed play kOtherMapsMusic.
constexpr MapMusic kMapMusic[] = {
    {"canyon", "M_Action"},         {"caves", "M_Rush"},      {"cavesb", "M_Rush"},  {"construction", "M_Rage"},
    {"cqc", "M_Epic"},              {"frigate", "M_CuanYunStore"}, {"forest", "M_Speed"}, {"gorge", "M_HuoXian"},
    {"junkyard", "M_French"},       {"temple", "M_Rocket"},
};
constexpr std::string_view kOtherMapsMusic = "M_French";
// "street" by difficulty 1, 2 and 3; other difficulties take the first.
constexpr std::string_view kStreetMusic[] = {"M_QiangHuo", "M_QiangHuo2", "M_Sun"};

// Goes by assetName, not key. It decides here whether the pause button, the killstreak counter,
// the swap button and the music are present.
bool onGuideMap() { return MatchSettings::useMap && MatchSettings::useMap->assetName == "guide"; }

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, float x, float y, bool cornerAnchor) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // With cornerAnchor, x and y give the lower left corner; without it they give the sprite's
    // centre.
    if (cornerAnchor) sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

// A bar at 10 % filling from the left, or upward when vertical.
engine::ProgressTimer* addBar(engine::Node* parent, const std::string& picture, float x, float y, bool vertical) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint is the edge that stays fixed, and the change rate names the axis that grows. A
    // horizontal bar keeps its left edge and changes only in width; a vertical one keeps its
    // bottom edge and changes only in height.
    bar->setMidpoint(vertical ? engine::Vec2{0.5f, 0} : engine::Vec2{0, 0.5f});
    bar->setBarChangeRate(vertical ? engine::Vec2{0, 1} : engine::Vec2{1, 0});
    bar->setPercentage(kStartBarShare);
    bar->setPosition(x, y);
    parent->addChild(bar);
    return bar;
}

engine::Label* addValueLabel(engine::Node* parent, const std::string& text, float x, float y, engine::Color3B colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kValueFont, kValueFontSize);
    label->setAnchorPoint({0, 0});
    label->setPosition(x, y);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

// A black shadow label and, half a pixel left and down, the white one.
struct ValueLabels {
    engine::Label* shadow;
    engine::Label* text;
};
ValueLabels addShadowedValue(engine::Node* parent, const std::string& text, float x, float y) {
    // Members of a braced list are made in order, so the shadow is added first and the white label
    // draws over it. Swapping the two would put the black text on top.
    return {addValueLabel(parent, text, x, y, engine::Color3B::BLACK),
            addValueLabel(parent, text, x - 0.5f, y - 0.5f, engine::Color3B::WHITE)};
}

void setBoth(const ValueLabels& labels, const std::string& text) {
    labels.shadow->setString(text);
    labels.text->setString(text);
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& normal, const std::string& pressed, float x,
                              float y, float scale) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setPosition(x, y);
    button->setScale(scale);
    parent->addChild(button);
    return button;
}

// "00" before 0-9, "0" before 10-99.
std::string threeDigits(int n) {
    // 7 becomes "007", 42 becomes "042" and 128 stays as it is. It expects n from 0 up, since the
    // zeros go in front of whatever text the number gives.
    const std::string text = UT::intToString(n);
    if (n <= 9) return "00" + text;
    if (n <= 99) return "0" + text;
    return text;
}

float shareOfLimit(int score) {
    // A match without a score limit shows empty bars instead of dividing by zero.
    if (MatchSettings::useScore == 0) return 0;
    // The casts come before the division; in whole numbers any score below the limit would give 0.
    // A score of 15 with a limit of 50 gives 30. Scores beyond the limit go above 100, as nothing
    // is clamped here.
    return static_cast<float>(score) / static_cast<float>(MatchSettings::useScore) * 100;
}

} // namespace

Hud* Hud::Create(Game* game) { return engine::createAutoreleased<Hud>(game); }

bool Hud::init(Game* battle) {
    if (!engine::Node::init()) return false;
    game_ = battle;
    clockTicks = 0;
    clockSeconds = matchSeconds;
    // setScoreBar tests this pointer to learn whether the score widgets exist, so it must be null
    // until addScoreBar has run.
    leftScoreBar = nullptr;
    won = false;
    return true;
}

// Children are added from back to front, so the low-health overlay lies under the controls that
// follow. The player, radar and aimer are read from the Game here and should be set before the HUD
// enters; each is checked for null, and what depends on a missing one is skipped or gets a
// default.
void Hud::onEnter() {
    engine::Node::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width;
    const float h = win.height;
    const auto swingingHand = [this](float x, float y, const HandPose& pose) {
        engine::Sprite* hand = addSprite(this, kHandPicture, x, y, false);
        hand->setScaleX(pose.scaleX);
        hand->setRotation(pose.rotation);
        hand->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(kHandSwingSeconds, pose.swing),
                                     engine::MoveBy::create(kHandSwingSeconds, -pose.swing))));
        return hand;
    };

    lowHealthOverlay = addSprite(this, "fight/blood.png", w / 2, h / 2, false);
    lowHealthOverlay->setVisible(false);
    // Loaded by sprite frame name, not by file, so the sheet with the respawn digits must be in
    // the frame cache by now.
    respawnDigit = engine::Sprite::createWithSpriteFrameName("respawn0.png");
    respawnDigit->setPosition(w / 2, 60);
    respawnDigit->setVisible(false);
    addChild(respawnDigit);

    moveStick = Joystick::Create("fight/joystickBg.png", "fight/joystick_thumb_normal_2.png");
    moveStick->setPosition(100, 100);
    moveStick->setDieRadius(120);
    moveStick->setFailRadius(30);
    // The callbacks capture this HUD, and the sticks are its children. Each stick gets its radii
    // and callback before onRun.
    moveStick->directionCallback = [this](JoystickEnum dir, bool touching) { onDirection(dir, touching); };
    moveStick->onRun();
    addChild(moveStick);
    moveHand1 = swingingHand(245, 100, kMirroredHand);
    moveHand2 = swingingHand(225, 31, kMirroredHand);
    fireHand = swingingHand(w - 215, 100, kLeftPointingHand);

    fireStick = Joystick::Create("fight/joystickBg.png", "fight/joystick_thumb_normal_1.png");
    fireStick->setPosition(w - 120, 100);
    fireStick->setDieRadius(100);
    fireStick->setFailRadius(30);
    fireStick->fireCallback = [this](float code) { onFire(code); };
    fireStick->setFireAuto(true);
    fireStick->onRun();
    addChild(fireStick);

    fireLayer = JoyFireLayer::Create(game_, "fight/controlbg.png", "fight/controlbtn.png");
    fireLayer->setPosition(w - 100, 100);
    fireLayer->setDieRadius(100);
    fireLayer->fireCallback = [this](float code) { onNewFire(code); };
    fireLayer->doubleTapCallback = [this] { onDoubleClick(); };
    fireLayer->setAutoPosition(true);
    fireLayer->setFailRadius(20);
    // The firing layer is set up in full but starts hidden, with fireStick beside it as the
    // visible control.
    fireLayer->setVisibleJoystick(false);
    fireLayer->onRun();
    fireLayer->setVisible(false);
    addChild(fireLayer);

    shotModeItem = engine::MenuItemImage::create("fight/shot_auto.png", "fight/shot_auto.png",
                                                 [this](engine::Ref* sender) { switchShotMode(sender); });
    engine::Menu* shotMenu = engine::Menu::create(shotModeItem);
    shotMenu->setPosition(w - 40, 340);
    addChild(shotMenu);

    engine::ui::Button* melee = addButton(this, "fight/knifeBtn.png", "", w - 150, 132, 0.9f);
    melee->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) { holdMeleeButton(type); });
    melee->setVisible(false);
    // Lets a touch on this button also reach what lies beneath it.
    melee->setSwallowTouches(false);
    melee->setTag(kMeleeButtonTag);

    swapHand = swingingHand(60, 310, kRaisedHand);
    swapButton = addButton(this, "fight/replace_gun_btn1.png", "fight/replace_gun_btn2.png", 60, 240, 0.8f);
    swapButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { pressSwapButton(sender, type); });

    // Whole pixels keep the group sharp: a width of 1000.5 gives 735, not 735.5. The hand, button,
    // bar and numbers are all placed from this one value.
    const float column = std::trunc(w - 265);
    killstreakHand = swingingHand(column, 130, kRaisedHand);
    addKillstreakGroup(column);

    jumpHand = swingingHand(w - 146, 240, kLeftPointingHand);
    engine::ui::Button* jump = addButton(this, "fight/jump_normal.png", "fight/jump_sight.png", w - 60, 240, 0.9f);
    jump->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { pressJumpButton(sender, type); });

    addHead();
    if (game_->radar) {
        game_->radar->setAnchorPoint({0, 0});
        game_->radar->setPosition(w - 154, h - 124 + 28);
        // The radar belongs to the Game's set-up but is drawn as a child of the HUD. The parent
        // check keeps it from being added twice.
        if (!game_->radar->getParent()) addChild(game_->radar);
    }
    addScoreBar();
    addClock();
    if (gVar::getStageSize() == 1) {
        engine::Sprite* pointer = addSprite(this, "fight/rhand.png", w - 300, 30, true);
        pointer->setTag(kFirstStageHandTag);
    }

    lastMoveDirection = 0;
    // InitGame's setPlayer made this call before the HUD existed. It is repeated now that the bars
    // and labels are there to receive the values.
    if (game_->player) game_->player->status->setHudStuff();
    tutorialLatch1 = tutorialLatch2 = false;
    // The hands are built with their swing already running and only hidden, so showing one later
    // takes no more than setVisible.
    for (engine::Sprite* hand : {swapHand, jumpHand, fireHand, moveHand1, moveHand2, killstreakHand})
        hand->setVisible(false);
    if (onGuideMap()) {
        fireLayer->setVisible(false);
        swapButton->setVisible(false);
    } else {
        startMusic();
    }
    if (game_->aimer) {
        game_->aimer->state = Aimer::tracking;
        // The mode must be set before switchShotMode, which runs here without a tap and so gets no
        // sender.
        game_->aimer->mode = gVar::shootMode == 1 ? 0 : 1;
        switchShotMode(nullptr);
    }
}

void Hud::addKillstreakGroup(float column) {
    const UnitInfo* record = game_->player ? game_->player->info : nullptr;
    // Without a player the key is empty, and without a perk row the cost is 0, so the group is
    // still built in full.
    const std::string streakKey = record ? record->killstreak : std::string();
    const Stats_Perks* streakRow = Stats_Perks::getItemOb(streakKey);
    // The cast drops a fraction of the row's value, since the number node takes whole numbers.
    const int cost = streakRow ? static_cast<int>(streakRow->value) : 0;

    engine::ui::Button* button =
        addButton(this, "fight/skill/skill_panel.png", "fight/skill/skill_paneled.png", column, 49, 0.8f);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { pressKillstreakButton(sender, type); });
    killstreakProgress = addBar(this, "fight/skill/skill_color.png", column - 24, 25, true);
    killstreakProgress->setAnchorPoint({0, 0});
    // Overrides the 10 % that addBar sets.
    killstreakProgress->setPercentage(1);
    killstreakProgress->setScale(0.8f);
    engine::Sprite* icon = addSprite(this, "fight/skill/" + streakKey + ".png", column - 25, 27, true);
    icon->setScale(0.8f);
    const auto addNumber = [this](int value, float x) {
        NumNode* number = NumNode::Create(3, value, engine::Color3B::WHITE);
        number->setAnchorPoint({0, 0});
        number->setPosition(x, 29);
        number->setScale(0.8f);
        addChild(number);
        return number;
    };
    // Read from left to right, the group shows the points at column, the separator at column + 10
    // and the cost at column + 20.
    killstreakCost = addNumber(cost, column + 20);
    streakPoints = addNumber(0, column);
    engine::Sprite* separator = addSprite(this, "ui/public/num/num3/x.png", column + 10, 29, true);
    separator->setScale(0.8f);

    // The guide map hides the counter but leaves the button in place. The second case hides both,
    // and needs a player record, because a null record ends the test before look is read.
    const bool hideCounter = onGuideMap();
    const bool hideAll = gVar::release == 0 && record && record->look == "hero1";
    // The list type is spelled out because the elements are different pointer types, from which
    // the compiler couldn't deduce a common one.
    for (engine::Node* row : std::initializer_list<engine::Node*>{killstreakProgress, icon, killstreakCost,
                                                                 streakPoints, separator})
        if (hideCounter || hideAll) row->setVisible(false);
    if (hideAll) button->setVisible(false);
}

void Hud::addHead() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const UnitInfo* record = game_->player ? game_->player->info : nullptr;
    engine::Sprite* head = addSprite(this, "fight/head.png", 5, win.height - 66, true);
    // The guide map gets no pause button.
    if (!onGuideMap()) {
        engine::ui::Button* pause =
            addButton(this, "fight/pauseBtn.png", "fight/pauseBtned.png", win.width - 15, win.height - 20, 1);
        pause->addClickEventListener([this](engine::Ref*) { pauseAction(); });
        pause->setName("pause");
    }
    NumNode* level = NumNode::Create(3, record ? record->level : 0, engine::Color3B::WHITE);
    level->setAnchorPoint({0, 0});
    level->setPosition(8, win.height - 33);
    level->setScale(0.8f);
    addChild(level);

    addSprite(head, "fight/battlename/" + MatchSettings::useMode + ".png", 19, 35, true);
    classIcon = addSprite(head, "fight/class/" + (record ? record->classKey : std::string()) + ".png", 10, 5, true);
    classIcon->setScale(0.6f);
    classIcon->setColor(kClassTint);

    // The armour and health bars share one position. showHealth makes exactly one of them visible,
    // so the two don't overlap on screen.
    armourBar = addBar(head, "fight/bar_ar.png", 41, 26, false);
    healthBar = addBar(head, "fight/bar_hp.png", 41, 26, false);
    ammoBar = addBar(head, "fight/bar_ammo.png", 41, 0, false);
    for (engine::ProgressTimer* bar : {armourBar, healthBar, ammoBar}) bar->setAnchorPoint({0, 0});

    const ValueLabels armour = addShadowedValue(armourBar, "20", 20, 4);
    const ValueLabels health = addShadowedValue(healthBar, "10", 20, 4);
    const ValueLabels clip = addShadowedValue(ammoBar, "20", 20, 5);
    const ValueLabels reserve = addShadowedValue(ammoBar, "20", 40, 5);
    for (const ValueLabels& labels : {armour, health, clip, reserve}) {
        labels.shadow->setScaleY(kValueScaleY);
        labels.text->setScaleY(kValueScaleY);
    }
    // Until these are set, showHealth and setAmmoCount return early, each testing a single label.
    // That works because all the labels are made together here.
    armourShadowLabel = armour.shadow;
    armourLabel = armour.text;
    healthShadowLabel = health.shadow;
    healthLabel = health.text;
    clipShadowLabel = clip.shadow;
    clipLabel = clip.text;
    reserveShadowLabel = reserve.shadow;
    reserveLabel = reserve.text;
    clipLabel->setName("clip");
    reserveLabel->setName("reserve");

    // Added to the head after the bars, so the frames draw over them.
    armourFrame = addSprite(head, "fight/head_top_ar.png", 0, 0, true);
    healthFrame = addSprite(head, "fight/head_top_hp.png", 0, 0, true);
}

void Hud::addScoreBar() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* back = addSprite(this, "fight/barbg.png", win.width / 2, win.height - 20, false);
    back->setScaleY(1.1f);
    engine::Sprite* mode = addSprite(back, "fight/mode/" + MatchSettings::useMode + ".png", 75.5f, 10.5f, false);
    mode->setScaleX(0.384f);
    mode->setScaleY(0.28f);
    leftScoreBar = addBar(back, "fight/leftbar.png", 30, 10, false);
    rightScoreBar = addBar(back, "fight/rightbar.png", 120, 10, false);
    const ValueLabels left = addShadowedValue(leftScoreBar, "20", 12, 0);
    const ValueLabels right = addShadowedValue(rightScoreBar, "20", 12, 0);
    // The labels are children of the bars, so a text is scaled by its bar as well as by its own
    // factor.
    for (engine::Node* node : std::initializer_list<engine::Node*>{leftScoreBar, rightScoreBar, left.text, right.text})
        node->setScaleY(kValueScaleY);
    leftScoreShadowLabel = left.shadow;
    leftScoreLabel = left.text;
    rightScoreShadowLabel = right.shadow;
    rightScoreLabel = right.text;
    leftScoreLabel->setName("leftScore");
    rightScoreLabel->setName("rightScore");
}

// The label font settings are shared: later labels made from them see the
// size and outline set here.
void Hud::addClock() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The shared settings are made on first use; later battles reuse the object and set only the
    // size and outline again.
    if (!Chinese::ttfConfig) Chinese::ttfConfig = std::make_unique<engine::TTFConfig>(kClockFont);
    Chinese::ttfConfig->fontSize = kClockFontSize;
    Chinese::ttfConfig->outlineSize = 0;
    // Empty at first: the time appears when runClock completes its first clock second.
    clockLabel = engine::Label::createWithTTF(*Chinese::ttfConfig, "");
    clockLabel->setTextColor(engine::Color4B::WHITE);
    clockLabel->enableOutline(engine::Color4B::BLACK);
    clockLabel->setPosition(win.width / 2, win.height - 45);
    clockLabel->setName("clock");
    addChild(clockLabel);
}

std::string Hud::musicOf(const std::string& mapAsset, int difficulty) {
    if (mapAsset == "street") {
        // Difficulties count from 1 and the table from 0, so 2 picks index 1, "M_QiangHuo2". A
        // difficulty of 0 or 4 is outside the range and picks index 0.
        const bool known = difficulty >= 1 && difficulty <= static_cast<int>(std::size(kStreetMusic));
        return std::string(kStreetMusic[known ? difficulty - 1 : 0]);
    }
    for (const MapMusic& row : kMapMusic)
        if (row.mapAsset == mapAsset) return std::string(row.track);
    return std::string(kOtherMapsMusic);
}

void Hud::startMusic() const {
    SH::playMusic(musicOf(MatchSettings::useMap ? MatchSettings::useMap->assetName : std::string(), SD::curDiff));
}

void Hud::EnterFrame() {
    if (game_->leaving) return;
    // The digit is hidden on the call that finds 1, just before the count reaches 0 and rests
    // there. A count of 3 therefore lasts three calls, with the third hiding the digit.
    if (respawnCountdown == 1) reset();
    if (respawnCountdown != 0) --respawnCountdown;
    showLowHealth();
    runClock();
}

void Hud::showLowHealth() {
    if (!lowHealthOverlay || !game_->player) return;
    const Status& status = *game_->player->status;
    // Health against no maximum counts as none left.
    const bool low = status.maxHealth <= 0 || status.health / status.maxHealth <= kLowHealthShare;
    lowHealthOverlay->setVisible(low);
}

void Hud::runClock() {
    // The count runs from 0 to ticksPerClockSecond - 1, and the call that finds it at the top
    // completes the second. One clock second thus takes ticksPerClockSecond calls, whatever the
    // real time between them.
    if (clockTicks != ticksPerClockSecond - 1) {
        ++clockTicks;
        return;
    }
    clockTicks = 0;
    --clockSeconds;
    if (clockLabel) clockLabel->setString(clockText(clockSeconds));
    // The test is at or below zero, so if the match goes on after the first check, it is checked
    // again at each further clock second.
    if (clockSeconds <= 0 && game_->matchRules) game_->matchRules->checkEndGame();
}

// 125 seconds split into 2 minutes and 5 seconds, each formatted on its own.
std::string Hud::clockText(int seconds) { return UT::get0Str(seconds / 60) + ":" + UT::get0Str(seconds % 60); }

// The first and third arguments are ignored. Scores and shares are stored before the widget check,
// so they are right even when nothing can be drawn yet. One check on leftScoreBar covers all the
// score widgets, which addScoreBar makes together.
void Hud::setScoreBar(int, int left, int, int right) {
    leftScore = left;
    rightScore = right;
    leftScoreShare = shareOfLimit(left);
    rightScoreShare = shareOfLimit(right);
    if (!leftScoreBar) return;
    leftScoreBar->setPercentage(leftScoreShare);
    rightScoreBar->setPercentage(rightScoreShare);
    setBoth({leftScoreShadowLabel, leftScoreLabel}, UT::intToString(left));
    setBoth({rightScoreShadowLabel, rightScoreLabel}, UT::intToString(right));
}

void Hud::setAmmoCount(Stats_Guns* gun) {
    // Covers calls made before the HUD has entered, and fighters without a gun.
    if (!clipShadowLabel || !gun) return;
    const ValueLabels clip{clipShadowLabel, clipLabel};
    const ValueLabels reserve{reserveShadowLabel, reserveLabel};
    // A gun that uses no ammunition shows dashes and a full bar, and its clip and reserve are not
    // read.
    if (gun->noAmmo) {
        setBoth(clip, "-");
        setBoth(reserve, "---");
        ammoBar->setPercentage(100);
        return;
    }
    // The label rounds up, while the bar uses the exact amount: 7.5 rounds in a clip of 30 show as
    // 8 with the bar at 25 %. A clip with a fraction left therefore doesn't read as empty.
    setBoth(clip, UT::floatToString(std::ceil(gun->clipAmmo)));
    ammoBar->setPercentage(gun->clipSize > 0 ? gun->clipAmmo / static_cast<float>(gun->clipSize) * 100 : 0);
    setBoth(reserve, gun->endlessReserve ? "---" : threeDigits(gun->reserveAmmo));
}

namespace {

// int(value) of max in percent; no maximum shows an empty bar.
float wholeShare(float value, float max) {
    // Cuts the value to a whole number before taking the share: 49.9 of 200 counts as 49 and gives
    // 24.5. The labels round up instead, so health 0.4 shows "1" over an empty bar.
    return max > 0 ? static_cast<float>(static_cast<int>(value)) / max * 100 : 0;
}

} // namespace

void Hud::showHealth(float health, float maxHealth, float armour, float maxArmour) {
    if (!healthLabel) return;
    // Armour takes the place of health on the panel while a fraction of it is left: 0.2 rounds up
    // to 1 and still shows the armour bar.
    const bool armoured = std::ceil(armour) > 0;
    for (engine::Node* node : std::initializer_list<engine::Node*>{armourBar, armourFrame}) node->setVisible(armoured);
    for (engine::Node* node : std::initializer_list<engine::Node*>{healthBar, healthFrame}) node->setVisible(!armoured);
    setBoth({healthShadowLabel, healthLabel}, UT::floatToString(std::ceil(health)));
    setBoth({armourShadowLabel, armourLabel}, UT::floatToString(std::ceil(armour)));
    healthBar->setPercentage(wholeShare(health, maxHealth));
    armourBar->setPercentage(wholeShare(armour, maxArmour));
}

// A killstreak that costs nothing shows a full bar.
void Hud::showStreak(int points, float cost) {
    // Stands for the whole killstreak group, as addKillstreakGroup makes the bar before this
    // number.
    if (!streakPoints) return;
    streakPoints->setNum(points);
    // 3 points towards a cost of 4 fill 75 %. The test for a positive cost also keeps the division
    // from running on zero.
    killstreakProgress->setPercentage(cost > 0 ? static_cast<float>(points) / cost * 100 : 100);
}

void Hud::setRespawnText(const std::string& digit) {
    // The digit "3" selects the frame "respawn3.png", so the argument must match a frame in the
    // loaded sheet.
    respawnFrame = "respawn" + digit + ".png";
    if (respawnDigit) {
        respawnDigit->setSpriteFrame(respawnFrame);
        respawnDigit->setVisible(true);
    }
    // A new digit restarts the full count, so a digit replaced in time isn't hidden by its
    // predecessor's countdown.
    respawnCountdown = kRespawnDigitTicks;
}

void Hud::reset() {
    respawnFrame.clear();
    if (respawnDigit) respawnDigit->setVisible(false);
}

void Hud::setbloodyscreen() {
    // Changes only the opacity. Whether the overlay is seen is decided by showLowHealth on every
    // tick.
    if (lowHealthOverlay) lowHealthOverlay->setOpacity(kBloodyScreenOpacity);
}

unsigned int Hud::getUnitColour(Unit* unit) const {
    // The player is tested before the team, or a player on team 1 would get the team's colour. A
    // null unit falls through to the last colour.
    if (unit && unit == game_->player) return 0x99CCFF;
    if (unit && unit->team == 1) return 0x6699FF;
    return 0xFF6600;
}

// No kill line is drawn, so the feed needs neither colour.
void Hud::addKillFeed(Unit*, Unit*, Stats_Guns*) { processFeed(); }
