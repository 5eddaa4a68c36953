#pragma once

#include <string>
#include <vector>

#include "SkeletonDoc.h"

namespace assetgen {

// The fighter's body armature "UnitMC" and its two holster holders, with the
// pictures of their default displays.
inline constexpr int kFighterFrameRate = 30;

SkeletonDoc fighterBodySkeleton();
// The holders show the holstered gun on the back or the thigh; the game
// hides their "gun" slot unless the gun hangs there.
ArmatureDoc bodyHolsterArmature(const std::string& name);
ArmatureDoc legHolsterArmature(const std::string& name);
std::vector<NamedPicture> fighterBodyRegions();

// The lower body the fighter and the menu figure share: the bones from
// "root" to "torso", and the leg slots of one side ("1" near, "2" far) with
// the thigh showing the holder armature.
std::vector<BoneDoc> lowerBodyBones();
std::vector<SlotDoc> legSlots(const std::string& side, const std::string& holder);
// The legs bending from `from` to `to` over `frames` (0 stands, 1 crouches
// with the feet flat on the ground), the thighs swinging by `swing` once per
// loop. Empty when nothing moves.
std::vector<BoneTimelineDoc> legBend(double from, double to, double swing, int frames);

} // namespace assetgen
