/*
 * Builds small skeletal animations in code and writes each skeleton, with the pictures it shows,
 * to the pack. A function fills an ArmatureDoc with bones, slots and animations, then hands it to
 * writeSkeleton together with flat-coloured pictures. The two halves are tied by text: the region
 * name in a slot's display is repeated as the picture's name, so renaming one side alone breaks
 * the link. Names and colours of repeated items come from constexpr tables that are walked more
 * than once in the same order. The writers share only the PackWriter and read nothing from one
 * another.
 */
#include "BattleArmatures.h"

#include <string>
#include <vector>

#include "ArmatureKit.h"

namespace assetgen {
namespace {

// The banner drops in, holds, shrinks away, then tells the battle to start
// (1.5 s in). It is placed with its origin 540 px above the screen's
// bottom, so (400, 300) is the middle of the screen.
void writeStartGame(PackWriter& out) {
    // The animation ends, the banner reaches its smallest scale and the event fires on this same
    // frame. 45 frames in 1.5 s means 30 frames a second.
    constexpr int kEnd = 45;
    ArmatureDoc a;
    a.name = "Sprite/start_game";
    a.bones = {bone("root", "", 0, 0), bone("banner", "root", 400, 300)};
    // Both slots hang on the banner bone, so the stripe drops and shrinks with the banner. The
    // stripe is 8 px high and centred 34 px down, so it covers 30 to 38 and begins right at the
    // lower edge of the 60 px banner.
    a.slots = {slot("banner", "banner", pictureDisplay("start_game/banner")),
               slot("stripe", "banner", pictureDisplay("start_game/stripe", 0, 34))};
    AnimationDoc start = animation("start", kEnd, 1, {{"disapear", kEnd}});
    // Keys are offsets from the bone's resting place: 900 px higher at first, landed on frame 8,
    // still until 36, then down to a scale of 0.01.
    start.boneTimelines = {timeline("banner", {key(0, -900), key(8, 0), key(36, 0), key(kEnd, 0, 0, 0, 0.01)})};
    // The easing belongs to the stretch from frame 0 to 8. It is reached by index, so the banner
    // must stay the first timeline, and it must be set before start is copied into a.animations.
    start.boneTimelines[0].keys[0].tween = "easeOut";
    a.animations = {start};

    Picture banner = box(420, 60, {30, 30, 40, 255});
    banner.fillRect(10, 24, 400, 12, {230, 190, 40, 255});
    out.writeSkeleton("fight/effect/start_game", skeleton("start_game", {a}),
                      {{"start_game/banner", banner}, {"start_game/stripe", box(300, 8, {200, 40, 40, 255})}});
}

// Turret and sentry: a base with a "head" slot whose child armature turns
// and recoils. The head pivot is 40 px above the base, where shots start.
struct StreakLook {
    // Stem of the armature, region and file names: "Turret" gives "Sprite/Turret", "Turret/legs"
    // and "fight/steak/Turret".
    const char* data;
    Rgba base;
    Rgba barrel;
    // Width is the only size that varies. The barrel is 36 px high in both looks, so one set of
    // offsets in streakHead fits either.
    int barrelWidth;
};

constexpr StreakLook kStreaks[] = {{"Turret", {90, 100, 90, 255}, {60, 60, 60, 255}, 10},
                                   {"Sentry", {110, 90, 70, 255}, {150, 40, 40, 255}, 18}};

// The armature name must equal the one streakBody gives to armatureDisplay, "Sprite/Turret_head"
// for the turret, or the head slot finds no child.
ArmatureDoc streakHead(const StreakLook& look) {
    const std::string name = std::string(look.data);
    ArmatureDoc a;
    a.name = "Sprite/" + name + "_head";
    a.bones = {bone("root", "", 0, 0), bone("barrel", "root", 0, 0)};
    // The barrel, 36 px high and centred at -16, reaches up to -34. The 20 px flash centred at -44
    // covers -54 to -34, so it sits on the muzzle, and being on the barrel bone it recoils too.
    SlotDoc flash = slot("flash", "barrel", pictureDisplay(name + "/flash", 0, -44));
    // Index -1 selects no display, which keeps the flash hidden during idle, where no timeline
    // touches this slot.
    flash.displayIndex = -1;
    a.slots = {slot("barrel", "barrel", pictureDisplay(name + "/barrel", 0, -16)),
               slot("cap", "root", pictureDisplay(name + "/cap")), flash};
    AnimationDoc shoot = animation("shoot", 6, 1);
    // The barrel jumps 6 px back on the first frame and slides home by frame 6. The cap is on the
    // root bone, so it stays put.
    shoot.boneTimelines = {timeline("barrel", {key(0, 0, 6), key(6)})};
    SlotTimelineDoc flashKeys = showDisplay("flash", 0);
    // Hides the flash again from frame 3, halfway through the shot. It is appended after the
    // showing key so that frames stay in rising order.
    SlotKeyDoc off;
    off.frame = 3;
    off.displayIndex = -1;
    flashKeys.keys.push_back(off);
    shoot.slotTimelines = {flashKeys};
    a.animations = {animation("idle", 30, 0), shoot};
    return a;
}

ArmatureDoc streakBody(const StreakLook& look) {
    const std::string name = std::string(look.data);
    ArmatureDoc a;
    a.name = "Sprite/" + name;
    a.bones = {bone("root", "", 0, 0), bone("head", "root", 0, -40)};
    // Heights count upwards from 0 at the feet: the legs cover -20 to 0 and the base -38 to -18, a
    // 2 px overlap that leaves no gap between them.
    a.slots = {slot("legs", "root", pictureDisplay(name + "/legs", 0, -10)),
               slot("base", "root", pictureDisplay(name + "/base", 0, -28)),
               slot("head", "head", armatureDisplay("Sprite/" + name + "_head"))};
    AnimationDoc idle = animation("idle", 30, 0);
    // Moving the root carries legs, base and head together, 1 px down and back, so the head pivot
    // moves by that pixel as well.
    idle.boneTimelines = {timeline("root", {key(0), key(15, 0, 1), key(30)})};
    a.animations = {idle};
    return a;
}

void writeStreaks(PackWriter& out) {
    for (const StreakLook& look : kStreaks) {
        const std::string name = look.data;
        Picture legs(48, 20);
        // A triangle with its tip at the top centre, darkened so that it stands apart from the
        // base above it.
        legs.fillPolygon({{4, 20}, {24, 0}, {44, 20}}, shade(look.base, 0.6));
        Picture flash(20, 20);
        flash.fillEllipse(0, 0, 20, 20, {255, 230, 120, 255});
        // Body and head go into one skeleton because the body refers to the head by name.
        out.writeSkeleton("fight/steak/" + name, skeleton(name, {streakBody(look), streakHead(look)}),
                          {{name + "/legs", legs},
                           {name + "/base", box(36, 20, look.base)},
                           {name + "/barrel", box(look.barrelWidth, 36, look.barrel)},
                           {name + "/cap", disc(24, 24, look.base)},
                           {name + "/flash", flash}});
    }
}

// Pickup items bob; flags wave. The data also holds the casing armature.
struct PickupItem {
    // Serves both as the animation's name and as the end of the region name: animation "health"
    // shows "pickups/health".
    const char* name;
    Rgba colour;
    int size;
};

constexpr PickupItem kPickupItems[] = {
    {"health", {230, 60, 60, 255}, 24},    {"healthbig", {230, 60, 60, 255}, 34}, {"armor", {70, 120, 230, 255}, 24},
    {"armorbig", {70, 120, 230, 255}, 34}, {"ammo", {170, 160, 60, 255}, 24},     {"ammobig", {170, 160, 60, 255}, 34},
};
struct Flag {
    const char* name;
    Rgba colour;
};
constexpr Flag kFlags[] = {{"flag1", {220, 50, 50, 255}}, {"flag2", {50, 90, 220, 255}}};

struct Casing {
    const char* name;
    int length;
};
constexpr Casing kShells[] = {{"pistol", 4}, {"sniper", 6}, {"shotgun", 8}, {"rocket", 10}};

Picture pickupPicture(const PickupItem& item) {
    Picture p = box(item.size, item.size, {240, 240, 240, 255});
    // Arm thickness and margin of a centred cross. For size 24 it is 6: the level arm starts at
    // (6, 9) and is 12 by 6, the upright one starts at (9, 6) and is 6 by 12. For size 34 the
    // division rounds down to 8.
    const int bar = item.size / 4;
    p.fillRect(bar, item.size / 2 - bar / 2, item.size - 2 * bar, bar, item.colour);
    p.fillRect(item.size / 2 - bar / 2, bar, bar, item.size - 2 * bar, item.colour);
    return p;
}

ArmatureDoc pickupArmature() {
    ArmatureDoc a;
    a.name = "Sprite/pickups";
    // Raises the picture's centre by 16 px: a 24 px item then covers -28 to -4 above the origin, a
    // 34 px one -33 to 1.
    a.bones = {bone("root", "", 0, 0), bone("item", "root", 0, -16)};
    std::vector<std::string> regions;
    for (const PickupItem& item : kPickupItems) regions.push_back(std::string("pickups/") + item.name);
    for (const Flag& flag : kFlags) regions.push_back(std::string("pickups/") + flag.name);
    a.slots = {pictureChoice("item", "item", regions)};
    // Position in the slot's list of regions, which holds the six items and then the flags. The
    // counter runs on through both loops, so "flag1" gets 6. Changing the order of the loops here
    // without changing it above would show the wrong pictures.
    int index = 0;
    for (const PickupItem& item : kPickupItems) {
        AnimationDoc bob = animation(item.name, 30, 0);
        bob.boneTimelines = {timeline("item", {key(0), key(15, 0, -6), key(30)})};
        bob.slotTimelines = {showDisplay("item", index++)};
        a.animations.push_back(bob);
    }
    for (const Flag& flag : kFlags) {
        AnimationDoc wave = animation(flag.name, 30, 0);
        // The extra -14 lifts the bone to -30, so a 60 px flag stands on the origin, covering -60
        // to 0. It is repeated in all three keys because a key without it would drop the flag by
        // 14 px. The sway is 0.06 radians, about 3.4 degrees.
        wave.boneTimelines = {timeline("item", {key(0, 0, -14), key(15, 0, -14, 0.06), key(30, 0, -14)})};
        wave.slotTimelines = {showDisplay("item", index++)};
        a.animations.push_back(wave);
    }
    return a;
}

ArmatureDoc shellArmature() {
    ArmatureDoc a;
    a.name = "Sprite/shell";
    a.bones = {bone("root", "", 0, 0)};
    std::vector<std::string> regions;
    for (const Casing& shell : kShells) regions.push_back(std::string("shell/") + shell.name);
    // One slot holds all the casings; the animation that is played decides which of them is seen.
    a.slots = {pictureChoice("casing", "root", regions)};
    int index = 0;
    for (const Casing& shell : kShells) {
        AnimationDoc spin = animation(shell.name, 10, 1);
        // A full turn in 10 frames, ending in the pose it began with.
        spin.boneTimelines = {timeline("root", {key(0), key(10, 0, 0, 2 * kPi)})};
        spin.slotTimelines = {showDisplay("casing", index++)};
        a.animations.push_back(spin);
    }
    return a;
}

// Supplies a picture for each region named by the two armatures, by walking the same three tables.
// A new table entry therefore gets its picture, its region and its animation without further
// edits.
void writePickups(PackWriter& out) {
    std::vector<NamedPicture> regions;
    for (const PickupItem& item : kPickupItems)
        regions.push_back({std::string("pickups/") + item.name, pickupPicture(item)});
    for (const Flag& flag : kFlags) {
        regions.push_back({std::string("pickups/") + flag.name, flagPicture(40, 60, flag.colour)});
    }
    for (const Casing& shell : kShells) {
        regions.push_back({std::string("shell/") + shell.name, box(shell.length, 3, {210, 170, 60, 255})});
    }
    out.writeSkeleton("effects/pickups", skeleton("pickups", {pickupArmature(), shellArmature()}), regions);
}

// Radar markers pulse; each is restarted every tick.
struct RadarMark {
    const char* name;
    Rgba colour;
};

constexpr RadarMark kRadarMarks[] = {{"player", {80, 230, 80, 255}},      {"ally", {80, 160, 255, 255}},
                                     {"allyskull", {150, 150, 150, 255}}, {"flag0", {240, 240, 240, 255}},
                                     {"flag1", {230, 60, 60, 255}},       {"flag2", {60, 100, 230, 255}}};

void writeRadar(PackWriter& out) {
    ArmatureDoc a;
    a.name = "Sprite/radar";
    a.bones = {bone("root", "", 0, 0)};
    std::vector<std::string> names;
    std::vector<NamedPicture> regions;
    for (const RadarMark& mark : kRadarMarks) {
        // The display list and the pictures are filled in the same pass, so a mark's place in the
        // table is also its display index below.
        names.push_back(std::string("radar/") + mark.name);
        regions.push_back({names.back(), disc(8, 8, mark.colour)});
    }
    a.slots = {pictureChoice("mark", "root", names)};
    int index = 0;
    for (const RadarMark& mark : kRadarMarks) {
        AnimationDoc pulse = animation(mark.name, 20, 0);
        // The 8 px dot swells to 10.4 px at frame 10 and is back to its own size at frame 20, so
        // the pulse repeats without a jump.
        pulse.boneTimelines = {timeline("root", {key(0), key(10, 0, 0, 0, 1.3), key(20)})};
        pulse.slotTimelines = {showDisplay("mark", index++)};
        a.animations.push_back(pulse);
    }
    out.writeSkeleton("effects/radar", skeleton("radar", {a}), regions);
}

// Turning rings under pickups, flags and hold points; the game squashes
// them flat.
constexpr Rgba kRollColours[] = {{240, 240, 240, 255}, {230, 60, 60, 255}, {230, 200, 60, 255},
                                 {60, 100, 230, 255},  {80, 220, 90, 255}, {90, 220, 230, 255}};

Picture ringPicture(Rgba colour) {
    Picture p = ring(200, 200, 24, colour);
    // A dark notch, centred at the top (92 + 8 = 100) and 26 px deep. An evenly coloured ring
    // would look the same at any angle, so the notch is what makes the turning visible.
    p.fillRect(92, 0, 16, 26, shade(colour, 0.5));
    return p;
}

void writeRolls(PackWriter& out) {
    // Numbers start at 1 and the colour is taken at n - 1. The limit must not exceed the length of
    // kRollColours, or the lookup reads past its end.
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "roll" + std::to_string(n);
        ArmatureDoc a;
        a.name = "Sprite/" + name;
        a.bones = {bone("root", "", 0, 0), bone("ring", "root", 0, 0)};
        a.slots = {slot("ring", "ring", pictureDisplay(name + "/ring"))};
        AnimationDoc pai = animation("pai", 60, 0);
        // Frame 60 is a whole turn from frame 0, so the two poses match where the loop closes.
        pai.boneTimelines = {timeline("ring", {key(0), key(60, 0, 0, 2 * kPi)})};
        a.animations = {pai};
        out.writeSkeleton("arena/Node/roll/" + name, skeleton(name, {a}),
                          {{name + "/ring", ringPicture(kRollColours[n - 1])}});
    }
}

// The tutorial map's moving parts: a bobbing arrow, a door that opens and
// closes, and a platform that drops.
void writeGuideDecorations(PackWriter& out) {
    ArmatureDoc arrow;
    arrow.name = "Sprite/arrow";
    arrow.bones = {bone("root", "", 0, 0), bone("tip", "root", 0, 0)};
    // The picture is 48 px high and its point is at the bottom. Centring it at -24 puts that point
    // on the bone's origin, from which it bobs up 12 px.
    arrow.slots = {slot("arrow", "tip", pictureDisplay("arrow/arrow", 0, -24))};
    AnimationDoc bob = animation("pai", 30, 0);
    bob.boneTimelines = {timeline("tip", {key(0), key(15, 0, -12), key(30)})};
    arrow.animations = {bob};
    Picture arrowPicture(40, 48);
    arrowPicture.fillRect(12, 0, 16, 24, {250, 210, 40, 255});
    arrowPicture.fillPolygon({{0, 24}, {40, 24}, {20, 48}}, {250, 210, 40, 255});
    out.writeSkeleton("arena/map/guide/deca/arrow", skeleton("arrow", {arrow}), {{"arrow/arrow", arrowPicture}});

    ArmatureDoc door;
    door.name = "Sprite/door";
    door.bones = {bone("root", "", 0, 0), bone("panel", "root", 0, 0)};
    // Frame and panel both stand on the origin: 200 px centred at -100 and 192 px centred at -96.
    // The panel is 60 px wide, which is the 72 px frame less its two 6 px borders.
    door.slots = {slot("frame", "root", pictureDisplay("door/frame", 0, -100)),
                  slot("panel", "panel", pictureDisplay("door/panel", 0, -96))};
    AnimationDoc open = animation("open", 20, 1);
    // Raises the 192 px panel by 180, leaving its lowest 12 px showing in the top of the doorway.
    open.boneTimelines = {timeline("panel", {key(0), key(20, 0, -180)})};
    AnimationDoc close = animation("close", 20, 1);
    // Starts at the height where open ends. Change both together, or the door jumps when one
    // follows the other.
    close.boneTimelines = {timeline("panel", {key(0, 0, -180), key(20)})};
    door.animations = {open, close};
    Picture frame(72, 200);
    frame.strokeRect(0, 0, 72, 200, 6, {70, 70, 80, 255});
    out.writeSkeleton("arena/map/guide/deca/door", skeleton("door", {door}),
                      {{"door/frame", frame}, {"door/panel", box(60, 192, {120, 110, 100, 255})}});

    ArmatureDoc elevator;
    elevator.name = "Sprite/elevator";
    elevator.bones = {bone("root", "", 0, 0), bone("platform", "root", 0, 0)};
    elevator.slots = {slot("platform", "platform", pictureDisplay("elevator/platform"))};
    AnimationDoc drop = animation("pai", 60, 1);
    drop.boneTimelines = {timeline("platform", {key(0), key(60, 0, 300)})};
    // Applies to the whole fall of 300 px, as the only other key is the last one: the platform
    // starts slowly and gains speed.
    drop.boneTimelines[0].keys[0].tween = "easeIn";
    elevator.animations = {drop};
    out.writeSkeleton("arena/map/guide/deca/elevator", skeleton("elevator", {elevator}),
                      {{"elevator/platform", box(200, 20, {110, 110, 120, 255})}});
}

} // namespace

void writeBattleArmatures(PackWriter& out) {
    writeStartGame(out);
    writeStreaks(out);
    writePickups(out);
    writeRadar(out);
    writeRolls(out);
    writeGuideDecorations(out);
}

} // namespace assetgen
