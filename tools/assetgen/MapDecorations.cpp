#include "MapDecorations.h"

#include <string>
#include <utility>
#include <vector>

#include "ArmatureKit.h"

namespace assetgen {
namespace {

constexpr int kFrameRate = 30;

// One decoration's armature and the pictures its slots show.
struct Decoration {
    std::string data;
    ArmatureDoc armature;
    std::vector<NamedPicture> regions;
};

// Every decoration has a root bone, its parts on bones of their own and a
// looping "pai" whose last frame matches its first.
Decoration emptyDecoration(const std::string& data, std::vector<BoneDoc> parts) {
    Decoration d;
    d.data = data;
    d.armature.name = "Sprite/" + data;
    d.armature.bones = {bone("root", "", 0, 0)};
    for (BoneDoc& part : parts) d.armature.bones.push_back(std::move(part));
    return d;
}

// Adds a slot on `boneName` showing `picture`, offset inside the bone.
void addPart(Decoration& d, const std::string& name, const std::string& boneName, Picture picture, double x = 0,
             double y = 0) {
    const std::string region = d.data + "/" + name;
    d.armature.slots.push_back(slot(name, boneName, pictureDisplay(region, x, y)));
    d.regions.push_back({region, std::move(picture)});
}

BoneKeyDoc scaled(int frame, double scale) { return key(frame, 0, 0, 0, scale); }

BoneKeyDoc held(BoneKeyDoc k) {
    k.tween = "none";
    return k;
}

// A crack in the rock with a hot glow behind it that breathes.
Decoration glowingCrack(const std::string& data) {
    Decoration d = emptyDecoration(data, {bone("glow", "root", 0, 0)});
    Picture glow(120, 170);
    glow.fillEllipse(0, 0, 120, 170, {255, 120, 30, 80});
    glow.fillEllipse(30, 35, 60, 100, {255, 180, 70, 140});
    Picture crack(60, 120);
    crack.fillPolygon({{30, 0}, {42, 30}, {30, 56}, {46, 86}, {30, 120}, {16, 88}, {26, 58}, {14, 28}},
                      {45, 25, 20, 255});
    crack.fillPolygon({{30, 10}, {36, 30}, {26, 56}, {38, 86}, {30, 108}, {24, 86}, {32, 58}, {22, 30}},
                      {255, 200, 90, 255});
    addPart(d, "glow", "glow", glow);
    addPart(d, "crack", "root", crack);
    AnimationDoc pai = animation("pai", 60, 0);
    pai.boneTimelines = {timeline("glow", {scaled(0, 1), scaled(30, 1.3), scaled(60, 1)})};
    d.armature.animations = {pai};
    return d;
}

// A lamp hanging from its cord at the origin; it may swing, and its glow
// drops out for a few frames once a loop.
struct LampLook {
    Rgba light;
    Rgba shade;
    double swing;  // radians either side
    int flickerAt;
    int flickerFrames;
};

constexpr LampLook kWarmLamp{{255, 215, 120, 255}, {90, 80, 60, 255}, 0.08, 40, 3};
constexpr LampLook kColdLamp{{200, 235, 255, 255}, {70, 80, 90, 255}, 0, 20, 2};

Decoration hangingLamp(const std::string& data, const LampLook& look) {
    Decoration d = emptyDecoration(data, {bone("swing", "root", 0, 0), bone("glow", "swing", 0, 110)});
    Picture glow(180, 140);
    glow.fillEllipse(0, 0, 180, 140, {look.light.r, look.light.g, look.light.b, 70});
    Picture shade(50, 24);
    shade.fillPolygon({{14, 0}, {36, 0}, {50, 24}, {0, 24}}, look.shade);
    addPart(d, "glow", "glow", glow);
    addPart(d, "cord", "swing", Picture(2, 60, {40, 40, 40, 255}), 0, 30);
    addPart(d, "shade", "swing", shade, 0, 72);
    addPart(d, "bulb", "swing", disc(16, 12, look.light), 0, 86);

    constexpr int kLoop = 60;
    AnimationDoc pai = animation("pai", kLoop, 0);
    pai.boneTimelines = {timeline("glow", {scaled(0, 1), scaled(kLoop / 2, 1.1), scaled(kLoop, 1)})};
    if (look.swing > 0) {
        pai.boneTimelines.push_back(timeline(
            "swing", {key(0, 0, 0, -look.swing), key(kLoop / 2, 0, 0, look.swing), key(kLoop, 0, 0, -look.swing)}));
        for (BoneKeyDoc& k : pai.boneTimelines.back().keys) k.tween = "easeInOut";
    }
    const int back = look.flickerAt + look.flickerFrames;
    pai.slotTimelines = {visibility("glow", {{0, true}, {look.flickerAt, false}, {back, true}}),
                         visibility("bulb", {{0, true}, {look.flickerAt, false}, {back, true}})};
    d.armature.animations = {pai};
    return d;
}

Decoration warmLamp(const std::string& data) { return hangingLamp(data, kWarmLamp); }
Decoration coldLamp(const std::string& data) { return hangingLamp(data, kColdLamp); }

// A beacon on the ceiling sweeping its beam to and fro.
Decoration sweepingBeacon(const std::string& data) {
    Decoration d = emptyDecoration(data, {bone("beam", "root", 0, 0)});
    Picture beam(140, 320);
    beam.fillPolygon({{58, 0}, {82, 0}, {140, 320}, {0, 320}}, {255, 250, 200, 60});
    Picture housing = box(40, 24, {80, 80, 90, 255});
    housing.fillRect(10, 16, 20, 8, {255, 240, 160, 255});
    addPart(d, "beam", "beam", beam, 0, 160);
    addPart(d, "housing", "root", housing);
    AnimationDoc pai = animation("pai", 90, 0);
    pai.boneTimelines = {timeline("beam", {key(0, 0, 0, -0.5), key(45, 0, 0, 0.5), key(90, 0, 0, -0.5)})};
    for (BoneKeyDoc& k : pai.boneTimelines.front().keys) k.tween = "easeInOut";
    d.armature.animations = {pai};
    return d;
}

// A waterfall pouring from a rock lip at the origin. The stripes repeat
// every kStripe pixels and the stream moves down one repeat a loop; the lip
// and the foam cover its ends wherever they are.
Decoration waterfall(const std::string& data) {
    constexpr int kStripe = 40;
    constexpr int kLength = 200;
    constexpr double kTop = -kStripe / 2.0;
    Decoration d = emptyDecoration(data, {bone("stream", "root", 0, 0), bone("foam", "root", 0, kLength + kStripe)});
    Picture stream(44, kLength + kStripe);
    for (int y = 0; y < stream.height(); y += kStripe) {
        stream.fillRect(0, y, 44, kStripe / 2, {70, 140, 210, 200});
        stream.fillRect(0, y + kStripe / 2, 44, kStripe / 2, {120, 180, 235, 200});
    }
    Picture lip(80, 60);
    lip.fillEllipse(0, 0, 80, 60, {90, 80, 70, 255});
    Picture foam(100, 50);
    foam.fillEllipse(0, 0, 100, 50, {230, 245, 255, 230});
    addPart(d, "stream", "stream", stream, 0, kTop + stream.height() / 2.0);
    addPart(d, "foam", "foam", foam);
    addPart(d, "lip", "root", lip);
    AnimationDoc pai = animation("pai", 20, 0);
    pai.boneTimelines = {timeline("stream", {key(0), key(20, 0, kStripe)}),
                         timeline("foam", {scaled(0, 1), scaled(10, 1.1), scaled(20, 1)})};
    d.armature.animations = {pai};
    return d;
}

// A leak in the ceiling: a drop falls from the crack and splashes 140 px
// lower.
Decoration leak(const std::string& data) {
    constexpr int kFall = 24;
    constexpr int kSplash = 12;
    constexpr int kLoop = 40;
    Decoration d = emptyDecoration(data, {bone("drop", "root", 0, 8), bone("splash", "root", 0, 140)});
    Picture crack(40, 16);
    crack.fillPolygon({{0, 0}, {40, 0}, {24, 16}, {16, 16}}, {50, 45, 45, 255});
    Picture drop(10, 14);
    drop.fillPolygon({{5, 0}, {10, 9}, {5, 14}, {0, 9}}, {130, 190, 240, 255});
    addPart(d, "crack", "root", crack);
    addPart(d, "drop", "drop", drop);
    addPart(d, "splash", "splash", ring(60, 16, 3, {150, 200, 245, 220}));
    AnimationDoc pai = animation("pai", kLoop, 0);
    BoneKeyDoc start = key(0);
    start.tween = "easeIn";
    pai.boneTimelines = {timeline("drop", {start, held(key(kFall, 0, 132)), key(kLoop)}),
                         timeline("splash", {scaled(0, 0.3), scaled(kFall, 0.3), scaled(kFall + kSplash, 1.2),
                                             scaled(kLoop, 0.3)})};
    pai.slotTimelines = {visibility("drop", {{0, true}, {kFall, false}}),
                         visibility("splash", {{0, false}, {kFall, true}, {kFall + kSplash, false}})};
    d.armature.animations = {pai};
    return d;
}

// A rippling pool: the surface rocks sideways and two rings spread out of
// step.
Decoration ripples(const std::string& data) {
    constexpr int kLoop = 60;
    Decoration d = emptyDecoration(
        data, {bone("surface", "root", 0, 0), bone("ring1", "root", 0, 0), bone("ring2", "root", 0, 0)});
    Picture surface(180, 24);
    surface.fillEllipse(0, 0, 180, 24, {60, 120, 190, 200});
    addPart(d, "surface", "surface", surface);
    addPart(d, "ring1", "ring1", ring(160, 22, 3, {190, 225, 250, 220}));
    addPart(d, "ring2", "ring2", ring(160, 22, 3, {190, 225, 250, 220}));
    AnimationDoc pai = animation("pai", kLoop, 0);
    pai.boneTimelines = {
        timeline("surface", {key(0, -8), key(kLoop / 2, 8), key(kLoop, -8)}),
        timeline("ring1", {scaled(0, 0.2), held(scaled(kLoop - 1, 1)), scaled(kLoop, 0.2)}),
        timeline("ring2", {scaled(0, 0.6), held(scaled(kLoop / 2 - 1, 1)), scaled(kLoop / 2, 0.2), scaled(kLoop, 0.6)}),
    };
    d.armature.animations = {pai};
    return d;
}

// A street lamp head throwing a cone of light that buzzes off twice a loop.
Decoration streetLamp(const std::string& data) {
    Decoration d = emptyDecoration(data, {bone("cone", "root", 0, 0)});
    Picture cone(160, 220);
    cone.fillPolygon({{60, 0}, {100, 0}, {160, 220}, {0, 220}}, {255, 230, 150, 60});
    Picture head = box(60, 18, {60, 60, 70, 255});
    head.fillRect(12, 12, 36, 6, {255, 235, 170, 255});
    addPart(d, "cone", "cone", cone, 0, 119);
    addPart(d, "head", "root", head);
    AnimationDoc pai = animation("pai", 45, 0);
    pai.slotTimelines = {visibility("cone", {{0, true}, {10, false}, {12, true}, {15, false}, {17, true}})};
    d.armature.animations = {pai};
    return d;
}

struct DecorationData {
    const char* folder;
    const char* data;
    Decoration (*build)(const std::string& data);
};

// "light2" is loaded with the others though no map slot builds it; slots
// showing "Sprite/light2" and "Sprite/water2" get "Sprite/light3" and
// "Sprite/water4".
constexpr DecorationData kDecorations[] = {
    {"arena/map/node/hole_flaw", "hole_flaw", glowingCrack},
    {"arena/map/node/light", "light", warmLamp},
    {"arena/map/node/light2", "light2", coldLamp},
    {"arena/map/node/light3", "light3", sweepingBeacon},
    {"arena/map/node/water1", "water1", waterfall},
    {"arena/map/node/water4", "water4", ripples},
    {"arena/map/node/water3", "water3", leak},
    {"arena/map/street/mc_light", "mc_light", streetLamp},
};

} // namespace

void writeMapDecorations(PackWriter& out) {
    for (const DecorationData& entry : kDecorations) {
        Decoration d = entry.build(entry.data);
        SkeletonDoc skeleton;
        skeleton.name = entry.data;
        skeleton.frameRate = kFrameRate;
        skeleton.armatures = {std::move(d.armature)};
        out.writeSkeleton(entry.folder, skeleton, d.regions);
    }
}

} // namespace assetgen
