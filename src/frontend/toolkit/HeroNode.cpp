/*
 * Shows one hero as a dressed figure on a shared menu armature. The first stage entry of a valid
 * hero picks the two guns and builds the armature; that entry and each later one then run the same
 * dressing pass, which makes fresh gun views, puts the hero's pictures into the slots, copies the
 * gun rows and poses the guns. Leaving the stage gives the slots their own displays back. A play
 * request made before the build is held and run at its end, so it comes after the condition pose
 * that dressing may have started.
 */
#include "frontend/toolkit/HeroNode.h"

#include <cctype>

#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "core/gVar.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"
#include "fighters/Guns.h"
#include "frontend/toolkit/StatusNode.h"

using engine::skeleton::Armature;
using engine::skeleton::EventObject;
using engine::skeleton::Slot;

namespace {

constexpr int kLoops = 0;

// One-shot poses that hand back to the idle pose when they end.
constexpr const char* kPoseEnds[] = {"disshireover", "akimboover", "levelupover"};

Armature* build(const std::string& name) { return engine::skeleton::SkeletonFactory::getInstance()->buildArmature(name); }

// A missing armature gives a null slot, and the helpers below skip null slots, so a figure lacking
// a body part is dressed as far as it can be.
Slot* slotOf(const Armature* armature, const std::string& name) {
    return armature ? armature->getSlot(name) : nullptr;
}

void show(const Armature* armature, const std::string& slotName, engine::Node* display) {
    if (Slot* slot = slotOf(armature, slotName)) slot->setDisplay(display);
}

void restore(const Armature* armature, const std::string& slotName) {
    if (Slot* slot = slotOf(armature, slotName)) slot->restoreDisplay();
}

void showSlot(const Armature* armature, const std::string& slotName, bool shown) {
    if (Slot* slot = slotOf(armature, slotName)) slot->setVisible(shown);
}

// A body-part slot shows the picture named like it without its side digit.
std::string pictureOf(std::string slotName) {
    while (!slotName.empty() && std::isdigit(static_cast<unsigned char>(slotName.back()))) slotName.pop_back();
    // "legup1" and "legup2" both become "legup", so the left and right parts load the same picture
    // file; "head" has no digit and stays as it is.
    return slotName;
}

// The gun's own pose, then its star's version of it where the data has one.
void playGun(const Armature* gun, const Guns::Pictures& pictures, float fadeInTime) {
    if (!gun) return;
    engine::skeleton::Animation* animation = gun->getAnimation();
    for (const std::string& name : {pictures.animation, pictures.rarityAnimation})
        if (animation->hasAnimation(name)) animation->gotoAndPlay(name, fadeInTime);
}

// A negative level marks a slot that holds no gun. The range test has to come first because the
// value is used as an array index.
bool ownedGunSlot(int slot) {
    return slot >= 0 && slot < gVar::gunSlotCount && gVar::guns_lvl[static_cast<std::size_t>(slot)] >= 0;
}

} // namespace

HeroNode* HeroNode::Create(int heroIndex, bool showStatus, int badgePlacement) {
    return engine::createAutoreleased<HeroNode>(heroIndex, showStatus, badgePlacement);
}

bool HeroNode::init(int heroIndex, bool showStatus, int badgePlacement) {
    if (!engine::Node::init()) return false;
    heroIndex_ = heroIndex;
    showStatus_ = showStatus;
    badgePlacement_ = badgePlacement;
    main_.name.clear();
    return true;
}

bool HeroNode::validHero() const { return heroIndex_ >= 0 && heroIndex_ < gVar::heroCount; }

// Ignored once the figure has been built. The preset replaces only the main gun; the secondary is
// still picked by chooseGuns().
void HeroNode::setMainGun(const std::string& name, int star) {
    if (built_) return;
    main_.name = name;
    main_.star = star;
    presetMain_ = true;
}

void HeroNode::onEnter() {
    engine::Node::onEnter();
    if (!validHero()) return;
    if (built_) {
        dress();
        return;
    }
    // From here on setMainGun() has no effect and later entries only dress the figure again. The
    // guns picked below are therefore kept for the life of the node, even if the hero's equipment
    // changes in between.
    built_ = true;
    chooseGuns();
    heroNumber_ = heroIndex_ + 1;
    buildView();
}

void HeroNode::onExit() {
    // The slots still hold this node's gun views and pictures here. The views themselves stay in
    // their arrays until the next dressing replaces them.
    restoreDisplays();
    engine::Node::onExit();
}

// ---- the guns ----

void HeroNode::chooseGuns() {
    const auto h = static_cast<std::size_t>(heroIndex_);
    const std::string& classKey = gVar::def_hero_cls[h];
    const auto classGun = [&classKey](const char* slot, ShownGun& gun, int star) {
        gun.name = Stats_Classes::getDefaultWeapon(classKey, slot)->name;
        gun.star = star;
    };
    const auto ownedGun = [&](int place, const char* slot, ShownGun& gun) {
        const int s = gVar::hero_wp[h][static_cast<std::size_t>(place)];
        // A hero slot that points at no owned gun falls back to the class weapon with star 0,
        // unlike the preview of a hero not owned, which uses kClassGunStar.
        if (!ownedGunSlot(s)) return classGun(slot, gun, 0);
        gun.name = Stats_Guns::getItemAt(gVar::guns_id[static_cast<std::size_t>(s)])->name;
        gun.star = gVar::guns_star[static_cast<std::size_t>(s)];
    };
    if (gVar::hero_unlock[h] != gVar::heroOwned) {
        if (!presetMain_) classGun("primary", main_, kClassGunStar);
        classGun("secondary", secondary_, kClassGunStar);
        return;
    }
    if (!presetMain_) ownedGun(gVar::wpPrimary, "primary", main_);
    ownedGun(gVar::wpSecondary, "secondary", secondary_);
}

void HeroNode::readGunRows() {
    for (ShownGun* gun : {&main_, &secondary_}) {
        // The row is cloned because the star is written into it on the next line; writing to the
        // table's own row would change that gun for every other reader.
        gun->row = Stats_Guns::cloneStats(*Stats_Guns::getItemOb(gun->name));
        gun->row->rarity = gun->star;
    }
}

// ---- the view ----

void HeroNode::buildView() {
    menu_ = build("Sprite/UnitMCMenu");
    addChild(menu_.get());
    menu_->addEventListener(EventObject::FRAME_EVENT, [this](EventObject* event) { AnimationHandler(event); });
    // Must be set before dress(), which builds the picture paths from it. Index 0 gives "hero1".
    folder_ = "hero" + std::to_string(heroNumber_);
    dress();
    if (!pendingPlay_) return;
    // Copied out before the reset, since a reference into the optional would be left dangling by
    // it.
    const PlayRequest request = *pendingPlay_;
    pendingPlay_.reset();
    gotoAndPlay(request.animation, request.fadeInTime, request.duration, request.playTimes);
}

// The order matters: displayCurGun() poses the gun armatures that Clothes() has just created, and
// it reads the secondary gun's leg pose from the row that readGunRows() fills.
void HeroNode::dress() {
    Clothes();
    readGunRows();
    displayCurGun();
    if (showStatus_) showStatus();
}

void HeroNode::Clothes() {
    buildGunViews();
    putBodyPictures();
}

void HeroNode::buildGunViews() {
    for (std::size_t i = 0; i < replace_from_list2.size(); ++i) {
        const Slot* holder = slotOf(menu_.get(), replace_from_list2[i]);
        // Each of these menu slots holds an armature of its own. It is kept here so that later
        // steps can reach its "gun" slot and its skin slot.
        bodyParts_[i] = holder ? holder->getChildArmature() : nullptr;
        GunView& view = holsters_[i];
        view = {build("Sprite/gun"), engine::Sprite::createWithSpriteFrameName("part_empty.png"),
                engine::Sprite::createWithSpriteFrameName("clip_empty.png")};
        show(bodyParts_[i].get(), "gun", view.gun.get());
    }
    for (std::size_t n = 0; n < hands_.size(); ++n) {
        GunView& view = hands_[n];
        view = {build("Sprite/gun"), engine::Sprite::createWithSpriteFrameName("part_empty.png"),
                engine::Sprite::createWithSpriteFrameName("part_empty.png")};
        // Slots are numbered from 1 while the array starts at 0, so hands_[0] goes into "gun1".
        // Each hand gets its own copy of the main gun.
        show(menu_.get(), "gun" + std::to_string(n + 1), view.gun.get());
    }
    for (const GunView* view : {&holsters_[0], &holsters_[1], &holsters_[2], &hands_[0], &hands_[1]}) {
        show(view->gun.get(), "part", view->part.get());
        show(view->gun.get(), "clip", view->clip.get());
    }
}

void HeroNode::putBodyPictures() {
    const std::string folder = "playerBone/" + folder_ + "/";
    const auto picture = [&folder](const std::string& slotName) {
        return engine::Sprite::create(folder + pictureOf(slotName) + ".png");
    };
    for (std::size_t i = 0; i < replace_from_list2.size(); ++i) {
        // Inside the nested armature the skin slot carries no side digit: the armature in "legup2"
        // is dressed through its slot "legup".
        const std::string skinSlot = pictureOf(replace_from_list2[i]);
        show(bodyParts_[i].get(), skinSlot, picture(skinSlot));
    }
    for (const auto* list : {&r2eplace_direct_from_arc_arm1, &r2eplace_direct_from_arc_arm2})
        for (const char* slotName : *list) show(menu_.get(), slotName, picture(slotName));
    for (const char* slotName : replace_direct_from_arc2) show(menu_.get(), slotName, picture(slotName));
}

void HeroNode::displayCurGun() {
    if (!menu_) return;
    // All three holsters are hidden first, then showHolsterGun() reveals one. Without this, a
    // holster whose own "gun" slot starts visible would show a second sidearm.
    for (const auto& part : bodyParts_) showSlot(part.get(), "gun", false);
    for (const GunView& view : hands_) showHandGun(view);
    showHolsterGun();
}

void HeroNode::showHandGun(const GunView& view) const {
    const Guns::Pictures pictures = Guns::picturesOf(main_.name, main_.star);
    playGun(view.gun.get(), pictures, -1);
    if (view.part) view.part->setSpriteFrame(pictures.part);
    if (view.clip) view.clip->setSpriteFrame(pictures.clip);
}

void HeroNode::showHolsterGun() {
    const std::string legPose = secondary_.row ? secondary_.row->legPose : "";
    // The leg pose of the secondary gun decides which body part carries it. The result indexes
    // bodyParts_ and holsters_ alike, so both must keep the order of replace_from_list2.
    const auto holster = static_cast<std::size_t>(UnitMC::holderFor(legPose));
    showSlot(bodyParts_[holster].get(), "gun", true);
    playGun(holsters_[holster].gun.get(), Guns::picturesOf(secondary_.name, secondary_.star), 0);
}

// Mirrors buildGunViews() and putBodyPictures(): each slot filled there is restored here, so a
// slot added to one side needs adding to the other.
void HeroNode::restoreDisplays() {
    if (!menu_) return;
    for (const GunView* view : {&holsters_[0], &holsters_[1], &holsters_[2], &hands_[0], &hands_[1]}) {
        restore(view->gun.get(), "part");
        restore(view->gun.get(), "clip");
    }
    for (std::size_t i = 0; i < replace_from_list2.size(); ++i) {
        restore(bodyParts_[i].get(), "gun");
        restore(bodyParts_[i].get(), pictureOf(replace_from_list2[i]));
    }
    for (const char* slotName : {"gun1", "gun2"}) restore(menu_.get(), slotName);
    for (const auto* list : {&r2eplace_direct_from_arc_arm1, &r2eplace_direct_from_arc_arm2})
        for (const char* slotName : *list) restore(menu_.get(), slotName);
    for (const char* slotName : replace_direct_from_arc2) restore(menu_.get(), slotName);
}

// ---- poses and the condition ----

std::string HeroNode::conditionPose(int condition) {
    // A condition without an animation of its own is shown as "idle".
    const std::string worn = Stats_Classes::conditionAnimation(condition);
    return worn.empty() ? "idle" : worn;
}

// A status exactly equal to StatusNode::fitAbove still counts as needing rest.
bool HeroNode::heroNeedsRest() const {
    return validHero() && gVar::hero_status[static_cast<std::size_t>(heroIndex_)] <= StatusNode::fitAbove;
}

// Goes straight to the armature and skips the rest check in gotoAndPlay(), which would otherwise
// block the condition pose itself.
void HeroNode::playLooping(const std::string& animation) {
    if (menu_) menu_->getAnimation()->gotoAndPlay(animation, -1, -1, kLoops);
}

void HeroNode::gotoAndPlay(const std::string& animation, int fadeInTime, int duration, int playTimes) {
    if (!menu_) {
        // Only the latest early request is kept. With an invalid hero index the figure is never
        // built, so the request is never played.
        if (!built_) pendingPlay_ = PlayRequest{animation, fadeInTime, duration, playTimes};
        return;
    }
    // While the condition is displayed, a tired hero keeps the worn pose and the request is
    // dropped, not postponed.
    if (showStatus_ && heroNeedsRest()) return;
    menu_->getAnimation()->gotoAndPlay(animation, static_cast<float>(fadeInTime), static_cast<float>(duration),
                                       playTimes, 0, "", engine::skeleton::FadeOutMode::SameLayerAndGroup);
}

void HeroNode::showStatus() {
    if (!validHero()) return;
    // Taking the old badge off first keeps a single badge when this runs again, as it does on each
    // stage entry.
    removeBadge();
    // Makes a call from outside lasting: later entries show the condition again, and gotoAndPlay()
    // starts checking for rest.
    showStatus_ = true;
    playLooping(conditionPose(gVar::hero_status[static_cast<std::size_t>(heroIndex_)]));
    addBadge();
}

// Placement 1 gives (45, 37) and -1 mirrors it to (-45, 37); 0 sits at (0, 30), and 2 or more
// moves up to (0, 87).
engine::Vec2 HeroNode::badgePosition(int placement) {
    if (placement == 0) return {0, 30};
    if (placement >= 2) return {0, 87};
    return {45.0f * static_cast<float>(placement), 37};
}

void HeroNode::removeBadge() {
    if (badge_) badge_->removeFromParent();
    badge_ = nullptr;
}

void HeroNode::addBadge() {
    badge_ = StatusNode::Create(heroIndex_);
    if (!badge_) return;
    badge_->setPosition(badgePosition(badgePlacement_));
    // The rest dialog keeps the badge alive past this figure, so the
    // listener holds the armature, not the node.
    engine::RefPtr<engine::skeleton::Armature> menu = menu_;
    badge_->addConfirmListen([menu] {
        if (menu) menu->getAnimation()->gotoAndPlay("idle", -1, -1, kLoops);
    });
    addChild(badge_);
}

// Reacts to frame events of the menu armature by name. The end of a one-shot pose starts the idle
// loop; other events are ignored.
void HeroNode::AnimationHandler(EventObject* event) {
    for (const char* end : kPoseEnds)
        if (event->getName() == end) return playLooping("idle");
}
