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

} // namespace assetgen
