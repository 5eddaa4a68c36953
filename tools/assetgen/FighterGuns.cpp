/*
 * Builds the gun armatures and the overlay frame sheets from tables of names, shapes and colours.
 * A gun is not a skeleton of its own but an animation without motion: its name selects one display
 * in the "shape" slot and a badge, or none, in the "star" slot. Display indices follow the order
 * of the tables, so kHeldGuns, kGunShapes and kStarVariants have to be changed with each other in
 * mind. The hand gun additionally gets flag poses and slots for a part and a clip, while the
 * preview gun does without them.
 */
#include "FighterGuns.h"

#include <string>

#include "ArmatureKit.h"
#include "FighterBody.h"

namespace assetgen {
namespace {

// The type is used directly as an index into kGunShapes and has to stay below kShapeCount: the
// Knife's 2 picks the shape of 56 by 10.
struct HeldGun {
    const char* name;
    int type; // selects the picture
};

// Gun table rows that can be in a hand or a holster.
constexpr HeldGun kHeldGuns[] = {
    {"TAC 45", 0},        {"Five Seven", 0},    {"P99", 0},          {"Crossbow", 0},   {"Desert Eagle", 0},
    {"Bizon", 1},         {"Vector", 1},        {"UMP 45", 1},       {"MTAR", 1},       {"P90", 1},
    {"Knife", 2},         {"Club", 2},          {"Axe", 2},          {"Katana", 2},     {"Stun Baton", 2},
    {"Honey Badger", 3},  {"XM8A1", 3},         {"AK12", 3},         {"FAL OSW", 3},    {"ARX 160", 3},
    {"BM9", 4},           {"Judge", 4},         {"Sawed-Off", 4},    {"Uzi", 4},        {"FMG9", 4},
    {"Intervention", 5},  {"Lynx", 5},          {"L115", 5},         {"MK14", 5},       {"G36R", 5},
    {"R870", 6},          {"TAC 12", 6},        {"MTS 255", 6},      {"DB12", 6},       {"USAS12", 6},
    {"MK48", 7},          {"SAW", 7},           {"HMG50", 7},        {"XMG", 7},        {"Vulcan", 7},
    {"SMAWG", 8},         {"MK32", 8},          {"Panzer", 8},       {"GL06", 8},       {"M202", 8},
    {"Flame Thrower", 9}, {"Tesla", 9},         {"Flak Cannon", 9},  {"Freeze Ray", 9}, {"Acid Hound", 9},
    {"Ion Cannon", 10},   {"Laser Cutter", 10}, {"Pulse Rifle", 10}, {"DSR1", 10},      {"Rail Gun", 10},
    {"Betsy", 11},        {"Shuriken", 11},
};

struct GunShape {
    int width;
    int height;
    Rgba colour;
};

// One picture per gun type, barrel to the right.
constexpr GunShape kGunShapes[] = {
    {36, 16, {70, 70, 80, 255}},   {48, 18, {60, 70, 60, 255}},   {56, 10, {190, 190, 200, 255}},
    {72, 18, {90, 70, 50, 255}},   {40, 16, {80, 80, 90, 255}},   {90, 16, {50, 60, 50, 255}},
    {76, 18, {110, 80, 50, 255}},  {84, 24, {60, 60, 60, 255}},   {80, 26, {70, 90, 60, 255}},
    {70, 26, {200, 100, 40, 255}}, {72, 22, {60, 140, 200, 255}}, {60, 20, {220, 190, 60, 255}},
};
// Besides counting the gun shapes, this is the display index of the first flag, which follows them
// in the slot.
constexpr int kShapeCount = static_cast<int>(std::size(kGunShapes));
constexpr int kFlagCount = 2;

// Rarity variants: the animation suffix and the badge colour it shows.
struct StarVariant {
    // The position in the table, not the digit in the suffix, is the badge's display index: "_4"
    // is display 2.
    const char* suffix;
    Rgba colour;
};
constexpr StarVariant kStarVariants[] = {
    {"_1", {80, 200, 80, 255}}, {"_2", {80, 140, 255, 255}}, {"_4", {255, 200, 40, 255}}};

// Overlay frames; "_1" marks the rarity-5 look.
constexpr const char* kPartGuns[] = {"TAC 12", "R870",       "MK48",         "HMG50", "BM9",
                                     "TAC 45", "Five Seven", "Desert Eagle", "P99"};
// These guns are in kPartGuns as well, so each has a plain and a "_1" frame; TAC 12 and R870 have
// the plain one alone.
constexpr const char* kPartVariantGuns[] = {"MK48", "HMG50", "BM9", "TAC 45", "Five Seven", "Desert Eagle", "P99"};
// Both spellings the overlay scripts use.
constexpr const char* kClipGuns[] = {
    "AK12",   "ARX-160", "Bizon",        "BM9",    "Crossbow",     "Desert Eagle", "FAL-OSW", "FMG9",
    "G36R",   "HMG50",   "Honey Badger", "IA2",    "Intervention", "L115",         "Lynx",    "MK14",
    "MK48",   "MTAR",    "P90",          "P99",    "TAC 45",       "UMP 45",       "USAS12",  "Uzi",
    "Vector", "XM8A1",   "Desert-Eagle", "TAC-45", "UMP-45",       "Honey-Badger",
};
constexpr const char* kClipVariantGuns[] = {"MK14", "G36R", "MK48", "HMG50", "Bizon", "Vector", "Lynx"};

Picture gunPicture(const GunShape& shape) {
    Picture p = box(shape.width, shape.height, shape.colour);
    // A darker strip on the two lowest rows near the left edge marks the end away from the barrel.
    p.fillRect(4, shape.height - 2, 8, 2, shade(shape.colour, 0.5));
    return p;
}

// Displays and regions both take their name from here, which keeps them matched.
std::string shapeRegion(int index) { return "gunshape" + std::to_string(index); }

// A single pose showing one picture and at most one badge.
AnimationDoc gunPose(const std::string& name, int shape, int star) {
    // The pose has no length; it only sets both slots, and an index of -1 shows nothing in that
    // slot.
    AnimationDoc a = animation(name, 0, 1);
    a.slotTimelines = {showDisplay("shape", shape), showDisplay("star", star)};
    return a;
}

ArmatureDoc gunArmature(const std::string& name, bool withOverlays, bool withFlags) {
    ArmatureDoc a;
    a.name = name;
    a.bones = {bone("root", "", 0, 0)};
    SlotDoc shape;
    shape.name = "shape";
    shape.bone = "root";
    for (int i = 0; i < kShapeCount; ++i) {
        // Half the width less 8 keeps the rear end at the same distance from the bone for short
        // and long guns: a width of 36 gives 10, a width of 90 gives 37.
        shape.displays.push_back(pictureDisplay(shapeRegion(i), kGunShapes[i].width / 2.0 - 8, 0));
    }
    // The flags take indices 12 and 13 after the twelve shapes. They are added whether or not
    // withFlags is set; that switch decides only about their animations.
    shape.displays.push_back(pictureDisplay("flag1", 16, -24));
    shape.displays.push_back(pictureDisplay("flag2", 16, -24));
    SlotDoc star;
    star.name = "star";
    star.bone = "root";
    for (const StarVariant& variant : kStarVariants) {
        star.displays.push_back(pictureDisplay(std::string("star") + variant.suffix, -2, -10));
    }
    // No badge shows until an animation picks one.
    star.displayIndex = -1;
    a.slots = {shape, star};
    if (withOverlays) {
        // Both offsets equal those of the part and clip slots in FighterArms.cpp, so an overlay
        // sits alike on either gun.
        a.slots.push_back(slot("part", "root", pictureDisplay("part", 20, -10)));
        a.slots.push_back(slot("clip", "root", pictureDisplay("clip", 6, 12)));
    }
    for (const HeldGun& gun : kHeldGuns) {
        // The plain pose sets the badge to -1 explicitly, so going from "Knife_2" back to "Knife"
        // removes it. "Knife_2" itself is shape 2 with badge 1.
        a.animations.push_back(gunPose(gun.name, gun.type, -1));
        for (int s = 0; s < static_cast<int>(std::size(kStarVariants)); ++s) {
            a.animations.push_back(gunPose(std::string(gun.name) + kStarVariants[s].suffix, gun.type, s));
        }
    }
    a.animations.push_back(gunPose("Empty", -1, -1));
    if (withFlags) {
        for (int team = 1; team <= kFlagCount; ++team) {
            // Teams count from 1 and displays from 0: team 1 gives 12 + 1 - 1 = 12, the display of
            // "flag1".
            a.animations.push_back(gunPose("flag" + std::to_string(team), kShapeCount + team - 1, -1));
        }
    }
    return a;
}

// Supplies the pictures gunArmature names, except part and clip, which writeFighterGuns adds for
// the hand gun.
std::vector<NamedPicture> gunRegions() {
    std::vector<NamedPicture> regions;
    for (int i = 0; i < kShapeCount; ++i) regions.push_back({shapeRegion(i), gunPicture(kGunShapes[i])});
    regions.push_back({"flag1", flagPicture(48, 64, {220, 50, 50, 255})});
    regions.push_back({"flag2", flagPicture(48, 64, {50, 90, 220, 255})});
    for (const StarVariant& variant : kStarVariants) {
        Picture badge(8, 8);
        badge.fillEllipse(0, 0, 8, 8, variant.colour);
        regions.push_back({std::string("star") + variant.suffix, badge});
    }
    return regions;
}

SkeletonDoc gunSkeleton(const std::string& dataName, const std::string& armatureName, bool handGun) {
    SkeletonDoc s;
    s.name = dataName;
    s.frameRate = kFighterFrameRate;
    // One switch drives both options, so overlays and flags come together or not at all.
    s.armatures = {gunArmature(armatureName, handGun, handGun)};
    return s;
}

Picture overlayPicture(bool clip, bool variant) {
    const Rgba colour = variant ? Rgba{230, 180, 40, 255} : Rgba{50, 50, 55, 255};
    return clip ? box(6, 10, colour) : box(10, 6, colour);
}

// The auto parameters accept arrays of different lengths. The sheet starts with an "empty" frame
// for a gun without an overlay; MK14 then gives "clip_MK14.png" and, from the variant list,
// "clip_MK14_1.png".
std::vector<NamedPicture> overlayFrames(const char* prefix, bool clip, const auto& guns, const auto& variantGuns) {
    std::vector<NamedPicture> frames{{std::string(prefix) + "empty.png", placeholder()}};
    for (const char* gun : guns) frames.push_back({std::string(prefix) + gun + ".png", overlayPicture(clip, false)});
    for (const char* gun : variantGuns) {
        frames.push_back({std::string(prefix) + gun + "_1.png", overlayPicture(clip, true)});
    }
    return frames;
}

} // namespace

// The list is built at the first call and kept. Its pointers refer to string literals, so they
// stay valid for the whole run.
const std::vector<const char*>& heldGunNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> list;
        for (const HeldGun& gun : kHeldGuns) list.push_back(gun.name);
        return list;
    }();
    return names;
}

Picture gunSilhouette() { return gunPicture({48, 16, {150, 150, 150, 255}}); }

void writeFighterGuns(PackWriter& out) {
    // Only the hand gun has part and clip slots, so these two pictures go into its regions and not
    // into those of the preview.
    std::vector<NamedPicture> handRegions = gunRegions();
    handRegions.push_back({"part", placeholder()});
    handRegions.push_back({"clip", placeholder()});
    out.writeSkeleton("playerBone/gun/gun", gunSkeleton("gun", "Sprite/gun", true), handRegions);
    out.writeSkeleton("playerBone/gun1", gunSkeleton("gun1", "Sprite/gun1", false), gunRegions());
    out.writeFrameSheet("playerBone/gun/part/part.plist", "playerBone/gun/part/part.png",
                        overlayFrames("part_", false, kPartGuns, kPartVariantGuns));
    out.writeFrameSheet("playerBone/gun/clip/clip.plist", "playerBone/gun/clip/clip.png",
                        overlayFrames("clip_", true, kClipGuns, kClipVariantGuns));
}

} // namespace assetgen
