/*
 * Plays one spin of a slot machine and hands over what it wins. The first onEnter builds the view
 * and starts update2, whose tick counter drives what follows: the reels stop one by one, the
 * outcome is announced, makePrize fills prize_ and the reward dialog opens a tick later. The key
 * of the first reel decides the outcome through the kOutcomes table. prize_ also steers the
 * ending: while it is empty the machine closes by itself, otherwise the dialog's confirm closes
 * it.
 */
#include "frontend/toolkit/SlotMachine.h"

#include <algorithm>
#include <utility>

#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "frontend/toolkit/DialogResource.h"

namespace {

constexpr float kTickSeconds = 0.02f;
// At 0.02 s a tick the reels stop after 0.6, 0.7 and 0.8 s.
constexpr std::array<int, 3> kReelStopTicks = {30, 35, 40};
// Must lie before the end ticks below, since announceOutcome is what sets endTick_ for the
// outcome.
constexpr int kOutcomeTick = 40;
constexpr int kEndTick = 60;
constexpr int kLongEndTick = 70;
// A machine without a prize closes on the first tick after this one.
constexpr int kLastOpenTick = 69;
constexpr float kReelY = 215;
constexpr float kReelSideInset = 150;
constexpr float kStencilShift = 3;
constexpr engine::Vec2 kReelInClip = {-5, 8};
constexpr int kFeastCondition = 50;
constexpr int kMaxCondition = 400;

enum class Prize { Poop, Gold, Armor, Attachment, Gun, Feast };

// One row per reel key. star matters to gun prizes alone, and dropGunCounts lets the gun from
// setDropGun replace a random one.
struct Outcome {
    const char* key;
    const char* sound;
    int endTick;
    Prize prize;
    int star; // gun prizes
    bool dropGunCounts;
};

constexpr Outcome kOutcomes[] = {
    {"poop", "S_Fart", kEndTick, Prize::Poop, 0, false},
    {"money", "S_Buy", kEndTick, Prize::Gold, 0, false},
    {"armor", "S_Win1", kEndTick, Prize::Armor, 0, false},
    {"attach", "S_Win1", kEndTick, Prize::Attachment, 0, false},
    {"gun", "S_Win1", kEndTick, Prize::Gun, 2, false},
    {"star", "S_Win1", kEndTick, Prize::Gun, 3, false},
    {"kel", "S_Win1", kEndTick, Prize::Gun, 4, true},
    {"jxq", "S_Win3", kLongEndTick, Prize::Gun, 5, true},
    {"feast", "S_Win1", kLongEndTick, Prize::Feast, 0, false},
};

const Outcome* findOutcome(const std::string& key) {
    const auto* found = std::find_if(std::begin(kOutcomes), std::end(kOutcomes),
                                     [&](const Outcome& outcome) { return key == outcome.key; });
    return found == std::end(kOutcomes) ? nullptr : found;
}

// Mode 0 shows the two best outcomes one grade lower.
std::string lowerOneGrade(const std::string& key) {
    if (key == "kel") return "star";
    if (key == "jxq") return "kel";
    return key;
}

engine::skeleton::Armature* buildArmature(const std::string& name) {
    return engine::skeleton::SkeletonFactory::getInstance()->buildArmature(name);
}

// The key of a perk drawn uniformly from list; empty for an empty list.
std::string drawPerkKey(const Stats_Perks::List& list) {
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(UT::irand(0, static_cast<int>(list.size()) - 1))]->key;
}

} // namespace

SlotMachine* SlotMachine::Create(int mode, const std::string& key1, const std::string& key2, const std::string& key3) {
    return engine::createAutoreleased<SlotMachine>(mode, key1, key2, key3);
}

bool SlotMachine::init(int mode, const std::string& key1, const std::string& key2, const std::string& key3) {
    if (!engine::Layer::init()) return false;
    mode_ = mode;
    poopFrom_ = mode == modeGold ? 1 : 5;
    poopTo_ = mode == modeGold ? 6 : 12;
    // Lowering the key changes the prize as well as the picture: jxq becomes kel, so a random gun
    // has 4 stars instead of 5.
    reelKeys_ = {mode == modeGold ? lowerOneGrade(key1) : key1, key2, key3};
    dropGun_ = {};
    return true;
}

// Call it after Create, since init clears the gun, and before the prize tick. A level below 1 is
// raised to 1.
void SlotMachine::setDropGun(const std::string& name, int star, int level) {
    dropGun_ = {name, star, std::max(level, 1)};
}

void SlotMachine::onEnter() {
    engine::Layer::onEnter();
    modal_.swallowTouches(this);
    if (built_) return;
    built_ = true;
    tick_ = 0;
    prize_.reset();
    buildView();
    SH::playSound("S_SlotSpin");
    endTick_ = kEndTick;
    const float curve = UT::getCurvedRange(static_cast<float>(SD::getHighestLevel()),
                                           static_cast<float>(Stats_Misc::maxLvl), 70, 1000);
    // Fixed once per spin from the player's highest level. A curve value of 1000 gives a base of
    // 800, and the money outcome pays twice that, 1600.
    goldBase_ = static_cast<int>(static_cast<double>(curve) * 0.8);
    schedule(&SlotMachine::update2, kTickSeconds);
}

void SlotMachine::onExit() {
    modal_.stopSwallowing();
    engine::Layer::onExit();
}

void SlotMachine::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ModalMask::addBackdrop(this, ModalMask::Backdrop::Dimming);
    cabinet_ = buildArmature("Sprite/slot");
    cabinet_->setPosition(0, win.height);
    addChild(cabinet_);
    addReels();
}

void SlotMachine::addReels() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::array<float, 3> xs = {kReelSideInset, win.width / 2, win.width - kReelSideInset};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        engine::Sprite* frame = engine::Sprite::create("ui/box/slotClip.png");
        frame->setPosition(xs[i], kReelY);
        addChild(frame);
        engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create("ui/box/slotClipArena.png"));
        clip->setPosition(xs[i] + kStencilShift, kReelY);
        addChild(clip);
        reels_[i] = buildArmature("Sprite/slotmachine");
        reels_[i]->setPosition(kReelInClip);
        reels_[i]->getAnimation()->play("spin", 0);
        clip->addChild(reels_[i]);
    }
}

// Counts calls, not seconds, so the steps fall on exact ticks. A win with end tick 60 makes its
// prize at 60 and opens the dialog at 61. With end tick 70 the prize branch comes first, which
// keeps the close check, also true at 70, from closing the machine before the prize exists. A loss
// closes at 70.
void SlotMachine::update2(float) {
    if (closed_) return;
    ++tick_;
    const auto stop = std::find(kReelStopTicks.begin(), kReelStopTicks.end(), tick_);
    if (stop != kReelStopTicks.end()) stopReel(static_cast<int>(stop - kReelStopTicks.begin()));
    if (tick_ == kOutcomeTick) announceOutcome();
    // One chain: the prize tick, the dialog tick after it, else the close check.
    if (isWin() && tick_ == endTick_) makePrize();
    else if (isWin() && tick_ == endTick_ + 1 && prize_) openRewardDialog();
    else if (tick_ > kLastOpenTick && !prize_) close();
}

void SlotMachine::stopReel(int index) {
    engine::skeleton::Armature* reelArmature = reels_[static_cast<std::size_t>(index)];
    reelArmature->getAnimation()->play("end");
    engine::skeleton::Slot* icon = reelArmature->getSlot("icon");
    if (engine::skeleton::Armature* symbol = icon ? icon->getChildArmature() : nullptr)
        symbol->getAnimation()->play(reelKeys_[static_cast<std::size_t>(index)]);
    SH::playSound("S_SlotClick");
}

void SlotMachine::announceOutcome() {
    const Outcome* outcome = findOutcome(reelKeys_[0]);
    // endTick_ keeps its default then, and makePrize finds no outcome either, so the machine
    // closes without a prize.
    if (!outcome) {
        SH::playSound("S_Error");
        return;
    }
    cabinet_->getAnimation()->play("pai");
    if (engine::skeleton::Slot* result = cabinet_->getSlot("result"))
        result->setDisplay(engine::Sprite::create("ui/box/slotmachine/" + reelKeys_[0] + ".png"));
    SH::playSound(outcome->sound);
    endTick_ = outcome->endTick;
}

// Fills prize_ or leaves it empty. It stays empty for a feast, which takes effect right here, and
// for a perk list with nothing in it; update2 then closes the machine.
void SlotMachine::makePrize() {
    const Outcome* outcome = findOutcome(reelKeys_[0]);
    if (!outcome) return;
    switch (outcome->prize) {
    case Prize::Poop:
        prize_.emplace(SlotItem::kindMoney, UT::intToString(UT::irand(poopFrom_, poopTo_)), 0, 0);
        break;
    case Prize::Gold: prize_.emplace(SlotItem::kindGold, UT::intToString(2 * goldBase_), 0, 0); break;
    case Prize::Armor:
    case Prize::Attachment: {
        const std::string key = drawPerkKey(outcome->prize == Prize::Armor ? Stats_Perks::armorAr : Stats_Perks::weapAr);
        if (!key.empty()) prize_.emplace(SlotItem::kindPerk, key, 0, 0);
        break;
    }
    case Prize::Gun: prize_.emplace(gunPrize(outcome->star, outcome->dropGunCounts)); break;
    case Prize::Feast: restOwnedHeroes(); break;
    }
}

SlotItem SlotMachine::gunPrize(int star, bool dropGunCounts) const {
    // The drop gun brings its own star and level, so the outcome's star is ignored.
    if (dropGunCounts && !dropGun_.name.empty())
        return {SlotItem::kindGun, dropGun_.name, dropGun_.level, dropGun_.star};
    // Up to three levels below the highest, kept within 1 and maxLvl: highest 2 with a draw of -3
    // gives -1, raised to 1.
    const float level = UT::clamp(static_cast<float>(SD::getHighestLevel() + UT::irand(-3, 0)), 1,
                                  static_cast<float>(Stats_Misc::maxLvl));
    return {SlotItem::kindGun, Stats_Guns::getRandomGunId(-1, gVar::builtBlueprints()), static_cast<int>(level), star};
}

void SlotMachine::restOwnedHeroes() {
    for (std::size_t hero = 0; hero < gVar::hero_unlock.size(); ++hero) {
        if (gVar::hero_unlock[hero] != gVar::heroOwned) continue;
        // hero_status is indexed by the same hero number, so it must be at least as long as
        // hero_unlock. A value of 370 would reach 420 and is cut to 400.
        gVar::hero_status[hero] = std::min(gVar::hero_status[hero] + kFeastCondition, kMaxCondition);
    }
    gVar::saveRestData();
}

void SlotMachine::openRewardDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DialogResource* dialog = scene ? DialogResource::Create(prize_->kind, prize_->key, prize_->star, prize_->level) : nullptr;
    // prize_ is set, so the tick check would never close the machine; without a dialog it has to
    // close here.
    if (!dialog) {
        close();
        return;
    }
    // The listener holds the machine until the dialog is confirmed, even if it has left the stage
    // by then.
    engine::RefPtr<SlotMachine> machine(this);
    dialog->addConfirmListen([machine](engine::Node*) { machine->close(); });
    scene->addChild(dialog, ZOrder::kDialog);
}

void SlotMachine::close() {
    if (closed_) return;
    // Set before the listener runs, so a call of close from inside it returns at once.
    closed_ = true;
    unschedule(&SlotMachine::update2);
    // The listener or the removal may drop the last reference.
    engine::RefPtr<SlotMachine> keep(this);
    if (!listeners_.empty()) listeners_.front()(this);
    removeFromParentAndCleanup(true);
}
