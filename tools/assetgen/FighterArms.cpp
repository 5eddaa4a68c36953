/*
 * Builds two arm skeletons with the same bones and motion and writes each with its grey pictures.
 * The bones form a chain from shoulder to gun, so turning the upper arm carries everything below
 * it, and the pose and reload tables are expanded into idle, fire and reload animations. The
 * suffix "1" or "2" goes into both the slot displays and the region names, which have to agree.
 * Events come from the first arm alone, so a pair playing the same move signals once.
 */
#include "FighterArms.h"

#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "FighterBody.h"
#include "FighterGuns.h"
#include "FighterLooks.h"

namespace assetgen {
namespace {

// How an arm holds a gun: the upper arm's and the forearm's turn (radians,
// clockwise; their sum keeps the gun level with the aim).
struct ArmPose {
    const char* name;
    double upper;
    double lower;
};

// The two turns cancel out except for the knife, where 0.9 - 0.5 leaves the blade tilted by 0.4.
// The first row doubles as the fallback of poseNamed.
constexpr ArmPose kPoses[] = {
    {"pistol", 0.25, -0.25}, {"magnum", 0.3, -0.3},  {"smg", 0.7, -0.7},       {"top", 0.8, -0.8},
    {"knife", 0.9, -0.5},    {"rifle", 0.9, -0.9},   {"pistol2", 0.25, -0.25}, {"magnum2", 0.3, -0.3},
    {"sniper", 1.0, -1.0},   {"shotgun", 0.9, -0.9}, {"heavy", 1.2, -1.2},     {"cannon", 1.2, -1.2},
    {"rocket", 1.3, -1.3},   {"thrower", 1.1, -1.1},
};

// Reload animations with the pose they start from and their length, which
// is the reload time.
struct Reload {
    // Animation and pose are named apart because reloads can share a pose, as "bullpup" does with
    // "top". At 30 frames per second, the pistol's 27 frames last 0.9 seconds.
    const char* name;
    const char* pose;
    int frames;
};

constexpr Reload kReloads[] = {
    {"pistol", "pistol", 27}, {"magnum", "magnum", 36},   {"smg", "smg", 36},         {"top", "top", 42},
    {"bullpup", "top", 42},   {"rifle", "rifle", 45},     {"pistol2", "pistol2", 36}, {"magnum2", "magnum2", 42},
    {"sniper", "sniper", 54}, {"shotgun", "shotgun", 54}, {"heavy", "heavy", 60},     {"rocket", "rocket", 48},
};

constexpr int kIdleFrames = 30;
constexpr int kFireFrames = 6;
constexpr double kKick = 0.15;
// The first arm's scripts: a shot ends, a reload sounds, the clip comes out
// and goes back, the reload ends.
constexpr const char* kDoneShoot = "frame7";
// The number in these names is plain text, not a position: "frame36" is placed on the last frame
// of every reload, which is 27 for the pistol.
constexpr const char* kReloadSound = "frame100";
constexpr const char* kClipOut = "frame13";
constexpr const char* kClipIn = "frame26";
constexpr const char* kDoneReload = "frame36";

// These are twice the offsets limbDisplay computes from the part heights, 32 / 2 - 2 = 14 and 30 /
// 2 - 2 = 13, so each picture sits midway along its bone. Change them together with kPartSizes.
constexpr double kUpperLength = 28;
constexpr double kLowerLength = 26;

// An unknown name yields the pistol pose without an error, so check the spelling of a new row in
// kReloads.
const ArmPose& poseNamed(const std::string& name) {
    for (const ArmPose& pose : kPoses) {
        if (name == pose.name) return pose;
    }
    return kPoses[0];
}

AnimationDoc idle(const ArmPose& pose) {
    AnimationDoc a = animation(pose.name, kIdleFrames, 0);
    a.boneTimelines = {timeline("armup", {key(0, 0, 0, pose.upper), key(kIdleFrames / 2, 0, 0, pose.upper + 0.03),
                                          key(kIdleFrames, 0, 0, pose.upper)}),
                       timeline("armlow", {key(0, 0, 0, pose.lower)})};
    return a;
}

// The kick is strongest in the first key, with the arm turned back by kKick and the gun pulled 4
// towards the hand. By frame 6 both are at rest again, which is the pose idle starts from.
AnimationDoc fire(const ArmPose& pose, const std::string& suffix, bool withEvents) {
    AnimationDoc a = animation(std::string(pose.name) + suffix, kFireFrames, 1);
    a.boneTimelines = {timeline("armup", {key(0, 0, 0, pose.upper - kKick), key(kFireFrames, 0, 0, pose.upper)}),
                       timeline("armlow", {key(0, 0, 0, pose.lower)}), timeline("gun", {key(0, -4), key(kFireFrames)})};
    if (withEvents) a.events = {{kFireFrames, kDoneShoot, false}};
    return a;
}

AnimationDoc reload(const Reload& reload, bool withEvents) {
    const ArmPose& pose = poseNamed(reload.pose);
    // Multiplying before dividing keeps the integer shares useful: 27 frames give 9 and 17, so the
    // events fall on 2, 9, 17 and 27. Between out and in the keys are equal and the arm holds
    // still.
    const int out = reload.frames * 35 / 100;
    const int in = reload.frames * 65 / 100;
    const int end = reload.frames;
    AnimationDoc a = animation(std::string(reload.name) + "_reload", end, 1);
    a.boneTimelines = {
        timeline("armup", {key(0, 0, 0, pose.upper), key(out, 0, 0, pose.upper + 0.6), key(in, 0, 0, pose.upper + 0.6),
                           key(end, 0, 0, pose.upper)}),
        timeline("armlow", {key(0, 0, 0, pose.lower), key(out, 0, 0, pose.lower + 0.4), key(in, 0, 0, pose.lower + 0.4),
                            key(end, 0, 0, pose.lower)}),
    };
    if (withEvents) {
        a.events = {{2, kReloadSound, false}, {out, kClipOut, false}, {in, kClipIn, false}, {end, kDoneReload, false}};
    }
    return a;
}

ArmatureDoc arm(const std::string& name, const std::string& n, bool withEvents) {
    ArmatureDoc a;
    a.name = name;
    a.bones = {bone("root", "", 0, 0), bone("armup", "root", 0, 0), bone("armlow", "armup", kUpperLength, 0),
               bone("hand", "armlow", kLowerLength, 0), bone("gun", "hand", 2, 0)};
    // The order is back to front, so the hand covers the gun. Part and clip sit on the gun bone
    // and therefore move with its recoil.
    a.slots = {
        slot("armup" + n, "armup", limbDisplay("armup" + n, "armup")),
        slot("armlow" + n, "armlow", limbDisplay("armlow" + n, "armlow")),
        slot("gun" + n, "gun", pictureDisplay("gun" + n)),
        slot("hand" + n, "hand", pictureDisplay("hand" + n)),
        slot("part" + n, "gun", pictureDisplay("part" + n, 20, -10)),
        slot("clip" + n, "gun", pictureDisplay("clip" + n, 6, 12)),
    };
    for (const ArmPose& pose : kPoses) {
        a.animations.push_back(idle(pose));
        a.animations.push_back(fire(pose, "_fire", withEvents));
        a.animations.push_back(fire(pose, "_fire2", withEvents));
    }
    for (const Reload& r : kReloads) a.animations.push_back(reload(r, withEvents));
    return a;
}

// Each name repeats a display of arm() with the same suffix. Part and clip are placeholders, so
// the default gun shows no extras.
std::vector<NamedPicture> armRegions(const std::string& n) {
    const FighterColours grey = mannequinColours();
    return {{"armup" + n, partPicture("armup", grey)},
            {"armlow" + n, partPicture("armlow", grey)},
            {"hand" + n, partPicture("hand", grey)},
            {"gun" + n, gunSilhouette()},
            {"part" + n, placeholder()},
            {"clip" + n, placeholder()}};
}

void writeArm(PackWriter& out, const std::string& dataName, const std::string& armatureName, const std::string& n,
              bool withEvents) {
    SkeletonDoc s;
    s.name = dataName;
    s.frameRate = kFighterFrameRate;
    s.armatures = {arm(armatureName, n, withEvents)};
    out.writeSkeleton("playerBone/" + dataName, s, armRegions(n));
}

} // namespace

void writeFighterArms(PackWriter& out) {
    writeArm(out, "arm1", "Sprite/arm1", "1", true);
    writeArm(out, "arm2", "arm2", "2", false);
}

} // namespace assetgen
