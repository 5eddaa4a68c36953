#pragma once

// The flat look of a fighter: colours per look and the body-part pictures.
// Sizes are armature units, twice the on-screen size (fighter armatures are
// shown at half scale).

#include <string>
#include <vector>

#include "Picture.h"
#include "SkeletonDoc.h"

namespace assetgen {

struct FighterColours {
    Rgba skin;
    Rgba hair;
    Rgba shirt;
    Rgba trousers;
    Rgba boots;
};

inline constexpr int kLookCount = 12;

// The grey figure the armatures show until the game dresses them.
FighterColours mannequinColours();
// Looks "hero1".."hero12"; enemies wear darker, redder clothes.
FighterColours lookColours(int look, bool enemy);

// One of "head", "body", "legup", "leglow", "foot", "armup", "armlow",
// "hand", "waist" (vertical pictures; limbs hang down), or "body_p", the
// corpse torso. Throws std::invalid_argument for any other name.
Picture partPicture(const std::string& part, const FighterColours& palette);
// The same part under the muzzle light.
Picture litPartPicture(const std::string& part, const FighterColours& palette);
int partWidth(const std::string& part);
int partHeight(const std::string& part);
// Limb pictures hang down; this display turns one a quarter so it runs along
// its bone from the joint.
DisplayDoc limbDisplay(const std::string& region, const std::string& part);

// The fifteen files of one look folder ("head.png", ..., "legup_b.png",
// "body_p.png").
std::vector<NamedPicture> lookFiles(const FighterColours& palette);

} // namespace assetgen
