/*
 * Assembles the fighter's body skeleton, with a table of labels that becomes one animation per
 * row. A label's motion goes through labelAnimation, which asks legBend for the hip and leg
 * timelines and adds torso lean and spawn growth on top. The body shows the two holster armatures
 * by name in its torso and thigh slots, so fighterBodySkeleton puts all three armatures into one
 * skeleton. The leg bones, slots and bending are kept as separate functions because another figure
 * uses them too.
 */
#include "FighterBody.h"

#include "ArmatureKit.h"
#include "FighterGuns.h"
#include "FighterLooks.h"

namespace assetgen {
namespace {

// How a label moves the figure. Bend 0 stands, 1 crouches; swing is the leg
// swing of one stride per loop; lean tips the torso forward; grow is the
// scale the figure starts from (spawning).
struct Motion {
    // The rows below fill these fields by position, so a new field belongs at the end, with a
    // default that changes nothing.
    double bendFrom = 0;
    double bendTo = 0;
    double swing = 0;
    double lean = 0;
    double grow = 1;
};

struct BodyLabel {
    const char* name;
    int frames;
    int playTimes; // 0 loops
    Motion motion;
    std::vector<TimedEvent> events;
};

constexpr Motion kStand{};
constexpr Motion kRun{0, 0, 0.6, 0.15};
constexpr Motion kRunBack{0, 0, 0.45, -0.1};
constexpr Motion kCrouched{1, 1, 0, 0.2};
constexpr Motion kCrouchWalk{1, 1, 0.3, 0.2};
constexpr Motion kLanding{0.6, 0, 0, 0.1};

// Every label the fighter plays, with the events its scripts wait for; most
// end on their last frame.
const std::vector<BodyLabel>& bodyLabels() {
    // The event name is a fixed text and the number beside it is the frame within the label: spawn
    // fires "frame52" at 24. Its three names lie 6 apart, and so do its frames 24, 30 and 36.
    // Changing a label's length means moving its events as well.
    static const std::vector<BodyLabel> labels{
        {"idle", 30, 0, kStand, {{"frame30", 30}}},
        {"spawn", 36, 1, {0, 0, 0, 0, 0.2}, {{"frame52", 24}, {"frame58", 30}, {"frame64", 36}}},
        {"run1", 20, 0, kRun, {{"frame104", 20}}},
        {"runback1", 20, 0, kRunBack, {{"frame144", 20}}},
        {"run2", 20, 0, kRun, {{"frame193", 20}}},
        {"runback2", 20, 0, kRunBack, {{"frame242", 20}}},
        {"duckrun", 20, 0, kCrouchWalk, {{"frame404", 20}}},
        {"duckrunback", 20, 0, kCrouchWalk, {{"frame437", 20}}},
        {"duckloop", 30, 0, kCrouched, {{"frame371", 30}}},
        {"duck", 6, 1, {0, 1, 0, 0.2}, {{"frame351", 6}}},
        {"getup", 6, 1, {1, 0, 0, 0.1}, {{"frame441", 6}}},
        {"slide", 15, 1, {1, 1, 0, -0.3}, {{"frame371", 15}}},
        {"tuck", 10, 1, {0.6, 0.6, 0, 0.3}, {}},
        {"jump", 12, 1, {0.3, 0, 0.3, 0}, {{"frame269", 12}}},
        {"fall", 8, 1, {0, 0.2, 0, 0}, {{"frame325", 8}}},
        {"fallloop", 20, 0, {0.2, 0.2, 0.15, 0}, {}},
        {"land", 6, 1, kLanding, {{"frame340", 6}}},
        {"landrun1", 6, 1, kLanding, {{"frame86", 6}}},
        {"landrunback1", 6, 1, kLanding, {{"frame126", 6}}},
        {"landrun2", 6, 1, kLanding, {{"frame172", 6}}},
        {"landrunback2", 6, 1, kLanding, {{"frame221", 6}}},
        {"landhard", 12, 1, {1, 0, 0, 0.3}, {{"frame499", 12}}},
        {"climbsmall", 11, 1, {0.8, 0, 0, 0.4}, {{"frame446", 11}}},
        {"climbbig", 15, 1, {1, 0, 0, 0.4}, {{"frame458", 15}}},
    };
    return labels;
}

AnimationDoc labelAnimation(const BodyLabel& label) {
    AnimationDoc a = animation(label.name, label.frames, label.playTimes, label.events);
    const Motion& m = label.motion;
    // This assignment replaces the whole list, so it has to come before the lean and growth are
    // appended. For a motion like idle's it leaves the list empty, and the label is a still pose
    // that only lasts its frames.
    a.boneTimelines = legBend(m.bendFrom, m.bendTo, m.swing, label.frames);
    // A single key holds the lean for the whole label.
    if (m.lean != 0) a.boneTimelines.push_back(timeline("torso", {key(0, 0, 0, m.lean)}));
    if (m.grow != 1) {
        // Full size is reached after two thirds of the label: spawn grows from 0.2 to 1 by frame
        // 36 * 2 / 3 = 24, where its first event fires.
        a.boneTimelines.push_back(timeline("root", {key(0, 0, 0, 0, m.grow), key(label.frames * 2 / 3, 0, 0, 0, 1)}));
    }
    return a;
}

} // namespace

ArmatureDoc bodyHolsterArmature(const std::string& name) {
    ArmatureDoc a;
    a.name = name;
    a.bones = {bone("root", "", 0, 0)};
    // The gun comes first and so lies behind the torso. Turned by -2.6 from pointing right, its
    // barrel points backwards and up.
    a.slots = {slot("gun", "root", pictureDisplay("gun", -10, -4, -2.6)), slot("body", "root", pictureDisplay("body"))};
    return a;
}

ArmatureDoc legHolsterArmature(const std::string& name) {
    ArmatureDoc a;
    a.name = name;
    a.bones = {bone("root", "", 0, 0)};
    // Here the gun follows the thigh and lies in front of it; the quarter turn clockwise points
    // the barrel down along the leg.
    a.slots = {slot("legup", "root", pictureDisplay("legup", 0, 22)),
               slot("gun", "root", pictureDisplay("gun", -12, 22, kPi / 2))};
    return a;
}

namespace {

SlotDoc headSlot() {
    DisplayDoc head = pictureDisplay("headhold");
    head.pivotX = 1;
    head.pivotY = 0;
    return slot("headhold", "neck", head);
}

ArmatureDoc body() {
    ArmatureDoc a;
    a.name = "UnitMC";
    // The shared bones go in first, because the neck and both shoulders hang from their "torso".
    a.bones = lowerBodyBones();
    for (const BoneDoc& b :
         {bone("neck", "torso", 20, -26), bone("shoulder1", "torso", 4, -4), bone("shoulder2", "torso", -6, -4)}) {
        a.bones.push_back(b);
    }
    // Back to front: far arm, far leg, waist, torso, near leg, head, near arm.
    a.slots = {slot("armhold2", "shoulder2", pictureDisplay("armhold2"))};
    // Both legs show the same holster armature; the side decides the bones and the shin and foot
    // pictures.
    for (SlotDoc& s : legSlots("2", "Sprite/holster_leg")) a.slots.push_back(std::move(s));
    a.slots.push_back(slot("waist", "hip", pictureDisplay("waist", 0, -2)));
    // The display finds its armature by this name, so it has to equal the one given in
    // fighterBodySkeleton.
    a.slots.push_back(slot("body", "torso", armatureDisplay("Sprite/holster_body")));
    for (SlotDoc& s : legSlots("1", "Sprite/holster_leg")) a.slots.push_back(std::move(s));
    a.slots.push_back(headSlot());
    a.slots.push_back(slot("armhold1", "shoulder1", pictureDisplay("armhold1")));
    for (const BodyLabel& label : bodyLabels()) a.animations.push_back(labelAnimation(label));
    return a;
}

} // namespace

namespace {

// The y axis points down, so the hip is placed at -84. The straight leg measures 44 + 36 = 80,
// which leaves the ankle 4 above the root.
constexpr double kHipHeight = 84;
constexpr double kThighLength = 44;
constexpr double kShinLength = 36;
// A full crouch: knees forward, shins back, feet flat and still on the
// ground.
constexpr double kCrouchDrop = 36;
// At full crouch the thigh leans 1.0 one way and the shin, at -1.0 + 2.0, as far the other way.
// The leg then spans 80 * cos(1), about 43, and is about 37 shorter, close to the 36 the hip
// drops. Changing one of these values alone would lift the feet or sink them into the ground.
constexpr double kCrouchThigh = -1.0;
constexpr double kCrouchShin = 2.0;

} // namespace

std::vector<BoneDoc> lowerBodyBones() {
    return {bone("root", "", 0, 0),
            bone("hip", "root", 0, -kHipHeight),
            bone("thigh1", "hip", 4, 0),
            bone("shin1", "thigh1", 0, kThighLength),
            bone("ankle1", "shin1", 0, kShinLength),
            bone("thigh2", "hip", -4, 0),
            bone("shin2", "thigh2", 0, kThighLength),
            bone("ankle2", "shin2", 0, kShinLength),
            bone("torso", "hip", 0, -24)};
}

std::vector<SlotDoc> legSlots(const std::string& side, const std::string& holder) {
    // The thigh has no picture name of its own here, since the holder armature supplies it; shin
    // and foot pictures carry the side.
    return {slot("legup" + side, "thigh" + side, armatureDisplay(holder)),
            slot("leglow" + side, "shin" + side, pictureDisplay("leglow" + side, 0, 17)),
            slot("foot" + side, "ankle" + side, pictureDisplay("foot" + side, 6, -3))};
}

std::vector<BoneTimelineDoc> legBend(double from, double to, double swing, int frames) {
    // A motionless label would otherwise carry seven timelines full of zeros.
    if (from == 0 && to == 0 && swing == 0) return {};
    const int mid = frames / 2;
    const auto at = [from, to](double share) { return from + (to - from) * share; };
    const auto thigh = [&](int frame, double share, double turn) {
        // The swing is added to the bend and flips sign at the middle frame, with the other thigh
        // doing the opposite. Running takes thigh1 through 0.6, -0.6 and 0.6, so the last key
        // meets the first when the bend is constant.
        return key(frame, 0, 0, kCrouchThigh * at(share) + turn);
    };
    const auto shin = [&](int frame, double share) { return key(frame, 0, 0, kCrouchShin * at(share)); };
    const auto ankle = [&](int frame, double share) {
        // The ankle undoes the turns of thigh and shin: at full crouch -1.0 + 2.0 - 1.0 = 0, so
        // the foot stays level. The swing is not undone, and the foot turns with a swinging leg.
        return key(frame, 0, 0, -(kCrouchThigh + kCrouchShin) * at(share));
    };
    return {timeline("hip", {key(0, 0, kCrouchDrop * from), key(frames, 0, kCrouchDrop * to)}),
            timeline("thigh1", {thigh(0, 0, swing), thigh(mid, 0.5, -swing), thigh(frames, 1, swing)}),
            timeline("thigh2", {thigh(0, 0, -swing), thigh(mid, 0.5, swing), thigh(frames, 1, -swing)}),
            timeline("shin1", {shin(0, 0), shin(frames, 1)}),
            timeline("shin2", {shin(0, 0), shin(frames, 1)}),
            timeline("ankle1", {ankle(0, 0), ankle(frames, 1)}),
            timeline("ankle2", {ankle(0, 0), ankle(frames, 1)})};
}

SkeletonDoc fighterBodySkeleton() {
    SkeletonDoc s;
    s.name = "UnitMC";
    s.frameRate = kFighterFrameRate;
    s.armatures = {body(), bodyHolsterArmature("Sprite/holster_body"), legHolsterArmature("Sprite/holster_leg")};
    return s;
}

// The names cover the picture displays of all three armatures. "legup" and "gun" have no side
// because they belong to the holsters, and the arm holds are placeholders, so the body brings no
// arm drawing of its own.
std::vector<NamedPicture> fighterBodyRegions() {
    const FighterColours grey = mannequinColours();
    return {
        {"armhold1", placeholder()},
        {"armhold2", placeholder()},
        {"headhold", partPicture("head", grey)},
        {"leglow1", partPicture("leglow", grey)},
        {"leglow2", partPicture("leglow", grey)},
        {"foot1", partPicture("foot", grey)},
        {"foot2", partPicture("foot", grey)},
        {"waist", partPicture("waist", grey)},
        {"body", partPicture("body", grey)},
        {"legup", partPicture("legup", grey)},
        {"gun", gunSilhouette()},
    };
}

} // namespace assetgen
