#include "FrontArmatures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "FlatPicture.h"
#include "content/Stats_Perks.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 64;
constexpr int kPeople = 14;

// Symbols a reel can stop on, in the loot box's losing order, and the
// colour each is drawn in.
struct ReelSymbol {
    const char* key;
    Rgba colour;
};

constexpr ReelSymbol kReelSymbols[] = {
    {"poop", {130, 90, 50, 255}},  {"money", {230, 190, 50, 255}}, {"armor", {70, 130, 230, 255}},
    {"attach", {150, 150, 160, 255}}, {"gun", {90, 160, 90, 255}},    {"star", {200, 200, 220, 255}},
    {"kel", {170, 80, 230, 255}},  {"jxq", {240, 140, 40, 255}},   {"feast", {220, 80, 80, 255}},
};

// Perk icon colours by the row's type (Stats_Perks::Type, 0 to 9).
constexpr Rgba kPerkTypeColours[] = {
    {90, 160, 90, 255},  {90, 140, 200, 255}, {170, 90, 200, 255}, {200, 80, 70, 255},  {220, 180, 60, 255},
    {150, 150, 160, 255}, {240, 120, 40, 255}, {100, 100, 100, 255}, {230, 200, 60, 255}, {130, 90, 50, 255},
};

Rgba perkColour(int type) {
    constexpr int kTypes = static_cast<int>(std::size(kPerkTypeColours));
    return type >= 0 && type < kTypes ? kPerkTypeColours[type] : kButton;
}

// One icon: a disc in its type's colour, a lock for the locked skill, a
// faint ring for an empty place.
struct PerkIcon {
    std::string animation;
    Picture picture;
};

std::vector<PerkIcon> perkIcons() {
    std::vector<PerkIcon> icons{{"none", ring(kIconSize, kIconSize, 3, {120, 120, 130, 255})}};
    Picture lock = box(kIconSize, kIconSize, kPressed);
    lock.fillRect(20, 28, 24, 20, {230, 190, 50, 255});
    lock.strokeRect(24, 14, 16, 16, 4, {230, 190, 50, 255});
    icons.push_back({"lock0", lock});
    const auto add = [&icons](const std::string& name, Picture picture) {
        const bool known = std::any_of(icons.begin(), icons.end(), [&name](const PerkIcon& i) { return i.animation == name; });
        if (!known) icons.push_back({name, std::move(picture)});
    };
    for (const auto& row : Stats_Perks::itemAr) add(row->key, disc(kIconSize, kIconSize, perkColour(row->type)));
    // Equipment plays "_" + its key, drawn square like a piece of kit.
    for (const Stats_Perks* row : Stats_Perks::armorAr) add("_" + row->key, box(kIconSize, kIconSize, {70, 130, 230, 255}));
    return icons;
}

// One slot listing `regions`; pose i shows region i + (regions.size() -
// poses.size()), so leading regions are shown only by the setup index (-1:
// nothing).
ArmatureDoc stillPoses(const std::string& name, const std::vector<std::string>& regions,
                       const std::vector<std::string>& poses, int setupIndex) {
    ArmatureDoc a;
    a.name = name;
    a.bones = {bone("root", "", 0, 0)};
    SlotDoc picture = pictureChoice("picture", "root", regions);
    picture.displayIndex = setupIndex;
    a.slots = {picture};
    int shown = static_cast<int>(regions.size() - poses.size());
    for (const std::string& pose : poses) {
        AnimationDoc still = animation(pose, 0, 1);
        still.slotTimelines = {showDisplay("picture", shown++)};
        a.animations.push_back(still);
    }
    return a;
}

// "Sprite/perks": one pose per icon, each showing its own picture.
void writePerkIcons(PackWriter& out) {
    std::vector<std::string> poses;
    std::vector<std::string> regions;
    std::vector<NamedPicture> pictures;
    for (const PerkIcon& icon : perkIcons()) {
        poses.push_back(icon.animation);
        regions.push_back("perks/" + icon.animation);
        pictures.push_back({regions.back(), icon.picture});
    }
    out.writeSkeleton("icon_list/perks", skeleton("perks", {stillPoses("Sprite/perks", regions, poses, -1)}), pictures);
}

// The reel's stopped symbol: its setup pose shows a blank face (what a reel
// given no symbol keeps), each symbol key is a pose of its own.
ArmatureDoc reelIcon() {
    std::vector<std::string> regions{"slotmachine/blank"};
    std::vector<std::string> poses;
    for (const ReelSymbol& s : kReelSymbols) {
        poses.emplace_back(s.key);
        regions.push_back(std::string("slotmachine/") + s.key);
    }
    return stillPoses("Sprite/slotIcon", regions, poses, 0);
}

// "Sprite/slotmachine": a strip of symbols scrolls down while "spin" loops;
// "end" hides the strip and drops the stopped symbol into place.
ArmatureDoc reel() {
    constexpr int kSpin = 6;
    constexpr int kEnd = 8;
    constexpr double kSymbolStep = 120;
    ArmatureDoc a;
    a.name = "Sprite/slotmachine";
    a.bones = {bone("root", "", 0, 0), bone("strip", "root", 0, 0), bone("icon", "root", 0, 0)};
    a.slots = {slot("strip", "strip", pictureDisplay("slotmachine/strip")),
               slot("icon", "icon", armatureDisplay("Sprite/slotIcon"))};
    AnimationDoc spin = animation("spin", kSpin, 0);
    spin.boneTimelines = {timeline("strip", {key(0, 0, -kSymbolStep), key(kSpin, 0, 0)})};
    spin.slotTimelines = {visibility("strip", {{0, true}}), visibility("icon", {{0, false}})};
    AnimationDoc end = animation("end", kEnd, 1);
    end.boneTimelines = {timeline("icon", {key(0, 0, -30), key(kEnd / 2, 0, 8), key(kEnd, 0, 0)})};
    end.boneTimelines[0].keys[0].tween = "easeIn";
    end.slotTimelines = {visibility("strip", {{0, false}}), visibility("icon", {{0, true}})};
    a.animations = {spin, end};
    return a;
}

// Three symbols stacked, taller than the reel window so it always looks full.
Picture reelStrip() {
    constexpr int kWidth = 150;
    constexpr int kStep = 120;
    Picture strip(kWidth, kStep * 4, {235, 230, 215, 255});
    for (std::size_t i = 0; i < 4; ++i) {
        const Rgba colour = kReelSymbols[(i * 2) % std::size(kReelSymbols)].colour;
        strip.blit(disc(90, 90, colour), (kWidth - 90) / 2, static_cast<int>(i) * kStep + (kStep - 90) / 2);
    }
    return strip;
}

void writeReels(PackWriter& out) {
    std::vector<NamedPicture> pictures{{"slotmachine/strip", reelStrip()},
                                       {"slotmachine/blank", box(120, 100, {235, 230, 215, 255})}};
    for (const ReelSymbol& s : kReelSymbols)
        pictures.push_back({std::string("slotmachine/") + s.key, disc(100, 100, s.colour)});
    out.writeSkeleton("ui/box/slotmachine/slot", skeleton("slotmachine", {reel(), reelIcon()}), pictures);
}

// "Sprite/slot": the cabinet, placed at the screen's top-left corner (y down),
// with the outcome's "result" slot above the reels; "pai" makes it pulse.
void writeCabinet(PackWriter& out) {
    constexpr int kPulse = 20;
    ArmatureDoc a;
    a.name = "Sprite/slot";
    a.bones = {bone("root", "", 0, 0), bone("cabinet", "root", 427, 250), bone("result", "root", 427, 90)};
    a.slots = {slot("cabinet", "cabinet", pictureDisplay("slot/cabinet")),
               slot("result", "result", pictureDisplay("slot/result"))};
    AnimationDoc pulse = animation("pai", kPulse, 1);
    pulse.boneTimelines = {timeline("result", {key(0, 0, 0, 0, 0.6), key(kPulse / 2, 0, 0, 0, 1.2), key(kPulse)})};
    a.animations = {pulse};
    Picture cabinet(820, 380);
    cabinet.strokeRect(0, 0, 820, 380, 16, {150, 40, 40, 255});
    cabinet.strokeRect(16, 16, 788, 348, 4, {230, 190, 50, 255});
    out.writeSkeleton("ui/box/slotmachine", skeleton("slot", {a}),
                      {{"slot/cabinet", cabinet}, {"slot/result", placeholder()}});
}

// The loot box's chests bob with their lids lifting, looped by "pai".
void writeChest(PackWriter& out, const std::string& data, Rgba colour) {
    constexpr int kLoop = 30;
    ArmatureDoc a;
    a.name = "Sprite/" + data;
    a.bones = {bone("root", "", 0, 0), bone("chest", "root", 0, 0), bone("lid", "chest", 0, -40)};
    a.slots = {slot("chest", "chest", pictureDisplay(data + "/chest")),
               slot("lid", "lid", pictureDisplay(data + "/lid"))};
    AnimationDoc bob = animation("pai", kLoop, 0);
    bob.boneTimelines = {timeline("chest", {key(0), key(kLoop / 2, 0, -6), key(kLoop)}),
                         timeline("lid", {key(0), key(kLoop / 2, 0, -8, -0.15), key(kLoop)})};
    a.animations = {bob};
    Picture lid = box(160, 30, shade(colour, 0.8));
    lid.fillRect(70, 0, 20, 30, {230, 190, 50, 255});
    out.writeSkeleton("ui/box/effect/" + data, skeleton(data, {a}),
                      {{data + "/chest", box(150, 80, colour)}, {data + "/lid", lid}});
}

// "Sprite/login": the title's crowd, fourteen figures in a row, each a child
// armature that bobs with its own "pai"; the whole row sways.
ArmatureDoc loginPerson() {
    constexpr int kLoop = 24;
    ArmatureDoc a;
    a.name = "Sprite/login_people";
    a.bones = {bone("root", "", 0, 0), bone("body", "root", 0, 0)};
    a.slots = {slot("body", "body", pictureDisplay("login/body", 0, -40)),
               slot("head", "body", pictureDisplay("login/head", 0, -92))};
    AnimationDoc bob = animation("pai", kLoop, 0);
    bob.boneTimelines = {timeline("body", {key(0), key(kLoop / 2, 0, -10), key(kLoop)})};
    a.animations = {bob};
    return a;
}

void writeLogin(PackWriter& out) {
    constexpr int kLoop = 48;
    constexpr double kSpacing = 110;
    ArmatureDoc a;
    a.name = "Sprite/login";
    a.bones = {bone("root", "", 0, 0), bone("crowd", "root", 80, 400)};
    for (int i = 1; i <= kPeople; ++i)
        a.slots.push_back(slot("people" + std::to_string(i), "crowd", armatureDisplay("Sprite/login_people", (i - 1) * kSpacing, 0)));
    AnimationDoc sway = animation("pai", kLoop, 0);
    sway.boneTimelines = {timeline("crowd", {key(0), key(kLoop / 2, 20, 0), key(kLoop)})};
    a.animations = {sway};
    out.writeSkeleton("login", skeleton("login", {a, loginPerson()}),
                      {{"login/body", box(60, 80, {80, 90, 110, 255})}, {"login/head", disc(40, 40, {200, 150, 120, 255})}});
}

} // namespace

void writeFrontArmatures(PackWriter& out) {
    writePerkIcons(out);
    writeReels(out);
    writeCabinet(out);
    writeChest(out, "box1", {200, 150, 60, 255});
    writeChest(out, "box2", {90, 170, 110, 255});
    writeLogin(out);
}

} // namespace assetgen
