/*
 * Draws a gun by playing the animation for its name and star on one armature, shifted by a small
 * table for guns that need it. init builds the armature, places it, starts it and attaches it;
 * changeBody repeats the placing and playing on the same armature. Name and star have to be stored
 * before either step, since both read them from the fields.
 */
#include "frontend/toolkit/GunNode.h"

#include <array>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "fighters/Guns.h"

namespace {

struct Placement {
    const char* gun;
    engine::Vec2 position;
    float scale;
};

// Where the large guns sit; every other gun stays at the origin, scale 1.
constexpr std::array<Placement, 14> kPlacements{{
    {"SAW", {-40, 29}, 1},
    {"HMG50", {-20, 0}, 1},
    {"XMG", {-11, 15}, 1},
    {"Vulcan", {-35, 15}, 1},
    {"SMAWG", {44, -23}, 1},
    {"Panzer", {40, -5}, 1},
    {"M202", {34, -15}, 0.9f},
    {"Tesla", {-33, 20}, 1},
    {"Flame Thrower", {-36, 29}, 1},
    {"Flak Cannon", {-36, 29}, 1},
    {"Freeze Ray", {-36, 29}, 1},
    {"Acid Hound", {-36, 29}, 1},
    {"Katana", {-25, 0}, 1},
    {"Stun Baton", {-25, 0}, 1},
}};

// Looks for an exact, case-sensitive match: "M202" gives (34, -15) at scale 0.9, while a name
// outside the table gives null.
const Placement* placementOf(const std::string& gun) {
    for (const Placement& placement : kPlacements)
        if (gun == placement.gun) return &placement;
    return nullptr;
}

} // namespace

GunNode* GunNode::Create(const std::string& name, int star) { return engine::createAutoreleased<GunNode>(name, star); }

bool GunNode::init(const std::string& name, int star) {
    if (!engine::Node::init()) return false;
    gunName_ = name;
    star_ = star;
    armature_ = engine::skeleton::SkeletonFactory::getInstance()->buildArmature("Sprite/gun1");
    place();
    playGun();
    addChild(armature_.get());
    return true;
}

void GunNode::changeBody(const std::string& name, int star) {
    gunName_ = name;
    star_ = star;
    place();
    playGun();
}

std::string GunNode::animationName() const { return Guns::picturesOf(gunName_, star_).rarityAnimation; }

void GunNode::place() {
    const Placement* placement = placementOf(gunName_);
    // Position and scale are left alone here, so an unlisted gun shown after "M202" keeps (34,
    // -15) and 0.9.
    if (!placement) return;
    armature_->setPosition(placement->position);
    armature_->setScale(placement->scale);
}

void GunNode::playGun() {
    const std::string animation = animationName();
    // A pose the data lacks leaves the armature as it is.
    if (!armature_->getAnimation()->hasAnimation(animation)) return;
    armature_->getAnimation()->gotoAndPlay(animation, -1, -1, -1, 0, "",
                                           engine::skeleton::FadeOutMode::SameLayerAndGroup);
}
