/*
 * Plays a step file as a chain of overlay steps that the player taps through. showGuide loads the
 * file and calls nextStep, which clears the old nodes and builds either a talking head or a masked
 * target with a hand; taps raise step_ and call nextStep again until the count is passed and
 * finish removes the layer. Target taps first look up the step's action in kActions and run it on
 * the home scene's pages or on dialogs opened earlier. Those dialogs are held in members, so that
 * a later step can work on what a former one opened. Actions return false when they removed the
 * overlay themselves, which stops the chain.
 */
#include "frontend/shell/GuideLayer.h"

#include <algorithm>
#include <utility>

#include "battle/Game.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/shell/ChatScene.h"
#include "frontend/shell/Daily.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/guideStory.h"
#include "frontend/toolkit/Bag.h"
#include "frontend/toolkit/DialogWeapon.h"
#include "frontend/toolkit/Hero.h"

// One flag shared by all overlays and by screens that lock input, so whoever clears it clears it
// for the others too.
bool GuideLayer::is_showing = false;

namespace {

const char* const kTypeKey = "schedule_callback";
const char* const kLockKey = "guidlayer_scheduleOnce";
const char* const kBandTexture = "ui/guide/public_mask_blank_big.png";
const char* const kTargetPicture = "ui/guide/clickArena.png";
const char* const kHandPicture = "ui/guide/hand.png";
const char* const kPanelPicture = "ui/public/guide.png";
const char* const kSkipPicture = "ui/guide/skipguide.png";
const char* const kHeadStep = "0";

constexpr float kFontSize = 20;
constexpr float kTextY = 80;
constexpr float kTextXMirrored = 88;
constexpr float kTextX = 238;
constexpr float kPanelY = 80;
constexpr float kSkipBelowTop = 20;

// The gun dialog and the picker work on hero 0's primary gun.
constexpr int kGunKind = 0;
constexpr int kGuideHero = 0;
constexpr int kPrimarySlot = 0;
constexpr int kFirstStageRow = 0;
// Tutorial flag of gVar::guide_story: the first daily reward has been shown.
constexpr std::size_t kDailyFlag = 2;

void addToRunningScene(engine::Node* dialog) {
    dialog->setAnchorPoint({0, 0});
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(dialog, ZOrder::kDialog);
}

// Takes the pointer by reference so that the member itself becomes null; calling it again on a
// node already gone is harmless.
void removeNode(auto*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

// The RefPtr keeps a closed dialog alive, so a non-null pointer does not prove it is still open.
// Having a parent does.
template <class T>
bool shown(const engine::RefPtr<T>& dialog) {
    return dialog && dialog->getParent();
}

} // namespace

// Maps the action names used in step files to methods. A new action needs a row here, as a name
// without one does nothing and the tutorial moves on.
const GuideLayer::Action GuideLayer::kActions[] = {
    {"act_battle1", &GuideLayer::openLineUp},
    {"act_unlockgirl", &GuideLayer::pressCard1},
    {"act_uparray1", &GuideLayer::pressCard0},
    {"act_uparray2", &GuideLayer::pressCard1},
    {"act_returnTown", &GuideLayer::returnTown},
    {"act_fight", &GuideLayer::fight},
    {"act_hero", &GuideLayer::openRoster},
    {"act_gun", &GuideLayer::openGunDialog},
    {"act_replace", &GuideLayer::openGunPicker},
    {"act_bagSeleGun", &GuideLayer::pickFirstGun},
    {"act_strlen", &GuideLayer::upgradeGun},
    {"act_closeWp", &GuideLayer::closeGunDialog},
    {"act_clickDaily", &GuideLayer::openDaily},
    {"act_acceptDaily", &GuideLayer::acceptDaily},
    {"act_closeDaily", &GuideLayer::closeDaily},
    {"act_chat", &GuideLayer::openChat},
};

GuideLayer* GuideLayer::Create() { return engine::createAutoreleased<GuideLayer>(); }

// Both "left" and "right" measure from the bottom edge, while any other text, the empty one
// included, measures from the centre. In a 960 by 640 window that is (0, 0), (960, 0) and (480,
// 320).
engine::Vec2 GuideLayer::referencePoint(const std::string& reference, const engine::Size& window) {
    if (reference == "left") return {0, 0};
    if (reference == "right") return {window.width, 0};
    return {window.width / 2, window.height / 2};
}

// The move vector points from the hand towards the target. For a target at (100, 200) sized 80 by
// 40, direction 1 puts the mirrored hand at (240, 225) moving 15 to the left, and direction 2 puts
// it at (140, 285), turned by 90 and moving 15 down.
GuideLayer::HandPlacement GuideLayer::handPlacement(int x, int y, int width, int height, int direction) {
    const auto fx = [](int v) { return static_cast<float>(v); };
    switch (direction) {
    case 1: return {{fx(x + width + 60), fx(y + 25)}, true, 0, {-kHandMove, 0}};
    case 2: return {{fx(x + width / 2), fx(y + height + 45)}, false, 90, {0, -kHandMove}};
    case 3: return {{fx(x + width / 2), fx(y - height - 20)}, false, -90, {0, kHandMove}};
    default: return {{fx(x - 60), fx(y + 25)}, false, 0, {kHandMove, 0}};
    }
}

// Pausing happens here and resuming in finish or skip, so an overlay given a battle has to leave
// through one of those two.
void GuideLayer::setGame(Game* game) {
    game_ = game;
    if (game_) game_->paused = true;
}

void GuideLayer::showGuide(const std::string& file) {
    file_ = file;
    readSteps();
    // A negative count becomes 0. Step 1 is then already past the end, so nextStep finishes at
    // once, and a caller can tell from stepCount that there is nothing to show.
    stepCount_ = std::max(0, UT::stringToInt(text("step_count")));
    step_ = 1;
    nextStep();
}

void GuideLayer::readSteps() { steps_ = engine::FileUtils::getInstance()->getValueMapFromFile("conf/" + file_); }

std::string GuideLayer::text(const std::string& key) const {
    const auto found = steps_.find(key);
    return found == steps_.end() ? std::string() : found->second.asString();
}

// With step_ at 2 and the suffix "_x" this reads the entry "step2_x"; a missing entry reads as
// empty text.
std::string GuideLayer::field(const std::string& suffix) const {
    return text("step" + std::to_string(step_) + suffix);
}

int GuideLayer::number(const std::string& suffix) const { return UT::stringToInt(field(suffix)); }

void GuideLayer::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    // The layer can enter more than once, and the guard keeps a second backdrop from being stacked
    // on the first.
    if (!entered_) {
        entered_ = true;
        ModalMask::addBackdrop(this, ModalMask::Backdrop::Clear);
    }
    is_showing = true;
    // Sets the lock again after 0.1 s, because another overlay leaving in the meantime would have
    // cleared the shared flag in its onExit.
    schedule([](float) { is_showing = true; }, kLockSeconds, kLockKey);
}

void GuideLayer::onExit() {
    is_showing = false;
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void GuideLayer::removeStepNodes() {
    // Typing has to stop before the label goes, since typeNext writes to text_ without a null
    // test.
    unschedule(kTypeKey);
    typing_ = false;
    removeNode(target_);
    removeNode(head_);
    removeNode(skip_);
    removeNode(mask_);
    removeNode(text_);
    removeNode(hand_);
    removeNode(panel_);
    for (engine::Sprite*& band : bands_) removeNode(band);
}

// Does not advance step_ itself: callers raise it first. Old nodes are removed before the end
// test, so nothing of the last step stays behind when the tutorial finishes.
void GuideLayer::nextStep() {
    removeStepNodes();
    if (step_ > stepCount_) {
        finish();
        return;
    }
    readSteps();
    // Type "0" is a talking head; any other value, a missing one included, is built as a hand
    // step.
    if (field("_type") == kHeadStep) showHead();
    else showHand();
}

// Removing the layer may drop its last reference, so the tap handlers that get here through
// nextStep hold one of their own.
void GuideLayer::finish() {
    if (game_) game_->paused = false;
    is_showing = false;
    removeFromParentAndCleanup(true);
}

void GuideLayer::skip() {
    // The tap comes from a button inside this layer, and removal could otherwise destroy the layer
    // while its own method still runs.
    const engine::RefPtr<GuideLayer> keep(this);
    if (game_) game_->paused = false;
    removeFromParentAndCleanup(true);
}

void GuideLayer::showHand() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 origin = referencePoint(field("_reference"), window);
    // The origin is cut to whole units: in a window 961 wide the centre 480.5 counts as 480.
    const int x = number("_x") + static_cast<int>(origin.x);
    const int y = number("_y") + static_cast<int>(origin.y);
    const int width = number("_width");
    const int height = number("_height");
    action_ = field("_action");
    const engine::Rect target(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height));
    addMaskBands(target, window);

    target_ = engine::ui::Button::create(kTargetPicture);
    target_->setName("guideTarget");
    target_->setScale(target.size.width, target.size.height);
    target_->setAnchorPoint({0, 0});
    target_->setPosition(target.origin);
    target_->addClickEventListener([this](engine::Ref*) { clickTarget(); });
    addChild(target_);

    const HandPlacement place = handPlacement(x, y, width, height, number("_direct"));
    hand_ = engine::Sprite::create(kHandPicture);
    hand_->setPosition(place.position);
    hand_->setFlippedX(place.mirrored);
    hand_->setRotation(place.rotation);
    engine::MoveBy* move = engine::MoveBy::create(kHandSeconds, place.move);
    // The hand goes 15 units towards the target and back again, 0.3 s each way, until the step's
    // nodes are removed.
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
    addChild(hand_);
}

// Four bands around the target, out to the window's edges whatever its width.
void GuideLayer::addMaskBands(const engine::Rect& target, const engine::Size& window) {
    // Clamping keeps band sizes from going negative when the target reaches past an edge. In a 960
    // by 640 window, a target at (100, 200) sized 80 by 40 gives a bottom band 200 high, a top
    // band from 240 that is 400 high, a left one 100 wide and a right one from 180 that is 780
    // wide.
    const float left = std::clamp(target.origin.x, 0.0f, window.width);
    const float right = std::clamp(target.origin.x + target.size.width, 0.0f, window.width);
    const float bottom = std::clamp(target.origin.y, 0.0f, window.height);
    const float top = std::clamp(target.origin.y + target.size.height, 0.0f, window.height);
    const std::array<engine::Rect, kMaskBands> rects{{
        {0, 0, window.width, bottom},
        {0, top, window.width, window.height - top},
        {0, bottom, left, top - bottom},
        {right, bottom, window.width - right, top - bottom},
    }};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const engine::Rect& r = rects[i];
        engine::Sprite* band = engine::Sprite::create(kBandTexture, {0, 0, r.size.width, r.size.height});
        band->setAnchorPoint({0, 0});
        band->setPosition(r.origin);
        addChild(band);
        bands_[i] = band;
    }
}

void GuideLayer::showHead() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // For the head, the direction is a plain switch: any value but 0 flips the picture and starts
    // the text at 88 instead of 238.
    const bool mirrored = number("_direct") != 0;
    mask_ = ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    panel_ = engine::Sprite::create(kPanelPicture);
    panel_->setPosition(window.width / 2, kPanelY);
    addChild(panel_);

    const std::string picture = "ui/guide/" + field("_head") + ".png";
    head_ = engine::ui::Button::create(picture, picture);
    head_->setName("guideHead");
    head_->setPosition(window.width / 2, window.height / 2);
    if (mirrored) head_->setScaleX(-1);
    head_->addClickEventListener([this](engine::Ref*) { clickHead(); });
    addChild(head_);

    skip_ = engine::ui::Button::create(kSkipPicture);
    skip_->setName("guideSkip");
    skip_->setPosition(window.width / 2, window.height - kSkipBelowTop);
    skip_->addClickEventListener([this](engine::Ref*) { skip(); });
    addChild(skip_);

    SH::playUISound("menu");

    word_ = field("_word");
    typed_ = 0;
    text_ = engine::Label::createWithSystemFont("", "", kFontSize);
    text_->setName("guideText");
    text_->setAnchorPoint({0, 0.5f});
    text_->setPosition(mirrored ? kTextXMirrored : kTextX, kTextY);
    addChild(text_);
    // Set before the first tick so that a tap on the head is ignored from the start.
    typing_ = true;
    schedule([this](float dt) { typeNext(dt); }, kTypeSeconds, kTypeKey);
}

// Shows 0, 3, 6, ... bytes, cut back to whole characters, then the whole text.
void GuideLayer::typeNext(float) {
    // The text is set before the end test, so the tick that passes the end still puts up the whole
    // line. A word of 7 bytes is typed with counts 0, 3, 6 and 9, and typing ends on the fourth
    // tick.
    text_->setString(guideStory::typedPart(word_, typed_));
    if (typed_ >= word_.size()) {
        typing_ = false;
        unschedule(kTypeKey);
        return;
    }
    typed_ += kTypeStep;
}

void GuideLayer::clickHead() {
    if (typing_) return;
    const engine::RefPtr<GuideLayer> keep(this);
    ++step_;
    nextStep();
}

void GuideLayer::clickTarget() {
    // The action or nextStep may remove this layer from the scene; the extra reference keeps it
    // alive until the method returns.
    const engine::RefPtr<GuideLayer> keep(this);
    // False means the overlay has already been removed, so building another step on it would be
    // wrong.
    if (!clickAction()) return;
    ++step_;
    nextStep();
}

// Without a home scene, or with a name not in the table, the tap counts as done and the tutorial
// goes on.
bool GuideLayer::clickAction() {
    if (!home_) return true;
    for (const Action& action : kActions)
        if (action_ == action.name) return (this->*action.run)();
    return true;
}

// Gives null unless the line-up page is the one open, so presses meant for it are dropped
// elsewhere. It uses home_ unchecked and relies on clickAction having tested it.
PageBattle* GuideLayer::shownLineUp() const {
    return home_->page() == HomeScene::lineUpPage ? dynamic_cast<PageBattle*>(home_->pageLayer()) : nullptr;
}

Hero* GuideLayer::shownRoster() const {
    return home_->page() == HomeScene::rosterPage ? dynamic_cast<Hero*>(home_->pageLayer()) : nullptr;
}

bool GuideLayer::openLineUp() {
    // Emptied before the page switch, so that a page reading the row as it opens finds no fighters
    // in it.
    gVar::array_list[kFirstStageRow].fill(0);
    SH::playUISound("battlestart");
    home_->switchPage(HomeScene::lineUpPage);
    return true;
}

bool GuideLayer::pressCard0() {
    if (PageBattle* page = shownLineUp()) page->click(0);
    return true;
}

bool GuideLayer::pressCard1() {
    if (PageBattle* page = shownLineUp()) page->click(1);
    return true;
}

bool GuideLayer::returnTown() {
    SH::playUISound("click");
    home_->switchPage(HomeScene::campaignPage);
    return true;
}

bool GuideLayer::fight() {
    if (PageBattle* page = shownLineUp()) page->startFight();
    return true;
}

bool GuideLayer::openRoster() {
    home_->switchPage(HomeScene::rosterPage);
    return true;
}

bool GuideLayer::openGunDialog() {
    const engine::RefPtr<Hero> roster(shownRoster());
    if (!roster) return true;
    DialogWeapon* dialog = DialogWeapon::Create(kGunKind, kGuideHero, kPrimarySlot);
    if (!dialog) return true;
    // The listener holds its own reference to the roster page, which therefore outlives a page
    // switch made while the dialog is open.
    dialog->addConfirmListen([roster](DialogWeapon*) { roster->showHeroInfo(); });
    addToRunningScene(dialog);
    gunDialog_ = dialog;
    return true;
}

bool GuideLayer::openGunPicker() {
    const engine::RefPtr<Hero> roster(shownRoster());
    if (!roster) return true;
    SH::playUISound("menu");
    Bag* bag = Bag::Create(kPrimarySlot, gVar::def_hero_cls[kGuideHero], kGuideHero, nullptr);
    if (!bag) return true;
    // Captures the roster and a copy of the gun dialog pointer instead of this, as the overlay may
    // be gone when the picker confirms. The gun dialog is removed only if it is still on screen.
    bag->addConfirmListen([roster, gunDialog = gunDialog_](Bag*) {
        roster->showHeroInfo();
        if (shown(gunDialog)) gunDialog->removeFromParentAndCleanup(true);
    });
    addToRunningScene(bag);
    bag_ = bag;
    return true;
}

bool GuideLayer::pickFirstGun() {
    // Does nothing if the picker was never opened or has been closed; the step still counts as
    // done.
    if (shown(bag_)) bag_->clickItem(0, true);
    return true;
}

bool GuideLayer::upgradeGun() {
    if (shown(gunDialog_)) gunDialog_->strlenGun();
    return true;
}

bool GuideLayer::closeGunDialog() {
    if (shown(gunDialog_)) gunDialog_->close();
    return true;
}

bool GuideLayer::openChat() {
    SH::playUISound("click");
    engine::Director::getInstance()->replaceScene(ChatScene::create());
    // The overlay is not removed here but left in the old scene, so this reports true and
    // clickTarget goes on to the next step.
    return true;
}

bool GuideLayer::openDaily() {
    Daily* daily = Daily::create();
    if (!daily) return true;
    addToRunningScene(daily);
    SH::playUISound("menu");
    daily_ = daily;
    return true;
}

bool GuideLayer::acceptDaily() {
    if (shown(daily_)) daily_->acceptDaily(0);
    return true;
}

// On the first run this ends the tutorial with a fresh campaign map.
bool GuideLayer::closeDaily() {
    SH::playUISound("close");
    if (daily_) daily_->removeFromParentAndCleanup(true);
    daily_ = nullptr;
    // On later runs the overlay stays and continues with its next step.
    if (gVar::guide_story[kDailyFlag] != 0) return true;
    // The flag is stored before the scene is replaced, so the new campaign map already finds it
    // set.
    gVar::guide_story[kDailyFlag] = 1;
    gVar::saveRestData();
    removeFromParentAndCleanup(true);
    engine::Director::getInstance()->replaceScene(HomeScene::Create(HomeScene::campaignPage));
    // Tells clickTarget that this overlay is gone and no further step may be shown.
    return false;
}
