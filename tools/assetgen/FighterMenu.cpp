/*
 * Builds the menu's skeleton, with its armatures, poses and grey pictures, and hands it to the
 * PackWriter in one call. figure() lays down the bones, then the slots, then turns the rows of
 * kPoses into animations through poseAnimation(). Bones, slots, timelines and regions refer to one
 * another by name, and the suffixes "1" and "2" tell the two sides apart, so a renamed part has to
 * change wherever its name is used.
 */
#include "FighterMenu.h"

#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "FighterBody.h"
#include "FighterGuns.h"
#include "FighterLooks.h"

namespace assetgen {
namespace {

// Bend lowers the hips, lean tips the torso, armDrop lowers both arms, hop
// lifts the figure half-way through. The event, when any, ends the pose.
struct MenuPose {
    const char* name;
    int frames;
    int playTimes; // 0 loops
    double bend;
    double lean;
    double armDrop;
    double hop;
    const char* endEvent;
};

// The looping rows carry no end event, and "hire" plays once without one.
constexpr MenuPose kPoses[] = {
    {"idle", 30, 0, 0, 0, 0, 0, nullptr},
    {"tired", 30, 0, 0.2, 0.25, 0.3, 0, nullptr},
    {"injured", 30, 0, 0.4, 0.35, 0.5, 0, nullptr},
    {"critical", 30, 0, 0.7, 0.5, 0.8, 0, nullptr},
    {"levelup", 24, 1, 0, -0.1, -0.6, 30, "levelupover"},
    {"hire", 20, 1, 0, 0, -0.4, 0, nullptr},
    {"disshire", 20, 1, 0.3, 0.3, 0.6, 0, "disshireover"},
    {"hire_akimbo", 20, 1, 0, 0, -0.3, 10, "akimboover"},
    {"idle_akimbo", 30, 0, 0, 0, -0.3, 0, nullptr},
    {"idle_undermount", 30, 0, 0, 0.1, 0.1, 0, nullptr},
    {"idle_launcher", 30, 0, 0, 0.1, -0.2, 0, nullptr},
};

// The forearm hangs off the upper arm, so their turns add up: 0.9 and -0.9 cancel, and with no
// armDrop the forearm keeps the torso's own angle. The 0.8 of "critical" is added to the upper arm
// alone, and the forearm follows it.
constexpr double kArmUp = 0.9;
constexpr double kArmLow = -0.9;

AnimationDoc poseAnimation(const MenuPose& pose) {
    std::vector<TimedEvent> events;
    // The event falls on the last frame, 24 for "levelup", when the hop is back at zero.
    if (pose.endEvent) events.push_back({pose.endEvent, pose.frames});
    AnimationDoc a = animation(pose.name, pose.frames, pose.playTimes, events);
    const int mid = pose.frames / 2;
    // The leg timelines are assigned first and the rest appended, since assigning later would drop
    // what was already there.
    a.boneTimelines = legBend(pose.bend, pose.bend, 0, pose.frames);
    // Root and torso end on the values they start with, so a looping pose repeats without a jump.
    // An arm has one key and holds its angle.
    for (BoneTimelineDoc& t : std::vector<BoneTimelineDoc>{
             timeline("root", {key(0), key(mid, 0, -pose.hop), key(pose.frames)}),
             timeline("torso",
                      {key(0, 0, 0, pose.lean), key(mid, 0, -2, pose.lean), key(pose.frames, 0, 0, pose.lean)}),
             timeline("armup1", {key(0, 0, 0, kArmUp + pose.armDrop)}),
             timeline("armup2", {key(0, 0, 0, kArmUp + pose.armDrop)}),
             timeline("armlow1", {key(0, 0, 0, kArmLow)}),
             timeline("armlow2", {key(0, 0, 0, kArmLow)}),
         }) {
        a.boneTimelines.push_back(std::move(t));
    }
    return a;
}

// Parents come before children, and each offset is measured from the parent: 28 along the upper
// arm, then 26 along the forearm.
std::vector<BoneDoc> armBones(const std::string& n, double x) {
    return {bone("armup" + n, "torso", x, -4), bone("armlow" + n, "armup" + n, 28, 0),
            bone("hand" + n, "armlow" + n, 26, 0), bone("gun" + n, "hand" + n, 2, 0)};
}

// The gun comes before the hand so that the hand is drawn over it.
std::vector<SlotDoc> armSlots(const std::string& n) {
    return {slot("armup" + n, "armup" + n, limbDisplay("armup" + n, "armup")),
            slot("armlow" + n, "armlow" + n, limbDisplay("armlow" + n, "armlow")),
            slot("gun" + n, "gun" + n, pictureDisplay("gun" + n)),
            slot("hand" + n, "hand" + n, pictureDisplay("hand" + n))};
}

ArmatureDoc figure() {
    ArmatureDoc a;
    a.name = "Sprite/UnitMCMenu";
    a.bones = lowerBodyBones();
    a.bones.push_back(bone("neck", "torso", 0, -46));
    for (const BoneDoc& b : armBones("2", -6)) a.bones.push_back(b);
    for (const BoneDoc& b : armBones("1", 4)) a.bones.push_back(b);
    // Slots run from back to front: arm and leg "2", waist and body, leg "1", head, arm "1".
    a.slots = armSlots("2");
    for (SlotDoc& s : legSlots("2", "Sprite/menu_holster_leg")) a.slots.push_back(std::move(s));
    a.slots.push_back(slot("waist", "hip", pictureDisplay("waist", 0, -2)));
    a.slots.push_back(slot("body", "torso", armatureDisplay("Sprite/menu_holster_body")));
    for (SlotDoc& s : legSlots("1", "Sprite/menu_holster_leg")) a.slots.push_back(std::move(s));
    a.slots.push_back(slot("head", "neck", pictureDisplay("head")));
    for (SlotDoc& s : armSlots("1")) a.slots.push_back(std::move(s));
    for (const MenuPose& pose : kPoses) a.animations.push_back(poseAnimation(pose));
    return a;
}

std::vector<NamedPicture> menuRegions() {
    const FighterColours grey = mannequinColours();
    std::vector<NamedPicture> regions{
        {"head", partPicture("head", grey)},
        {"foot1", partPicture("foot", grey)},
        {"foot2", partPicture("foot", grey)},
        {"leglow1", partPicture("leglow", grey)},
        {"leglow2", partPicture("leglow", grey)},
        {"waist", partPicture("waist", grey)},
        {"body", partPicture("body", grey)},
        {"legup", partPicture("legup", grey)},
        {"gun", gunSilhouette()},
    };
    // The names must match the pictures armSlots() asks for, such as "gun1" and "hand2".
    for (const std::string n : {"1", "2"}) {
        regions.push_back({"armup" + n, partPicture("armup", grey)});
        regions.push_back({"armlow" + n, partPicture("armlow", grey)});
        regions.push_back({"hand" + n, partPicture("hand", grey)});
        regions.push_back({"gun" + n, gunSilhouette()});
    }
    return regions;
}

} // namespace

void writeFighterMenu(PackWriter& out) {
    SkeletonDoc s;
    s.name = "UnitMCMeu";
    s.frameRate = kFighterFrameRate;
    // The two holster names must equal those figure() gives to its slots.
    s.armatures = {figure(), bodyHolsterArmature("Sprite/menu_holster_body"),
                   legHolsterArmature("Sprite/menu_holster_leg")};
    out.writeSkeleton("playerBone/UnitMCMenu", s, menuRegions());
}

} // namespace assetgen
