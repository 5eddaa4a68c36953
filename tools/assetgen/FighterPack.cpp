/*
 * Writes the whole fighter pack: the body skeleton first, then arms, guns and menu figure through
 * their own writers, and last the look folders.
 */
#include <string>

#include "FighterArms.h"
#include "FighterBody.h"
#include "FighterGuns.h"
#include "FighterLooks.h"
#include "FighterMenu.h"
#include "Packs.h"

namespace assetgen {
namespace {

// Every look folder: the player's heroes, and the same looks as enemies.
void writeLooks(PackWriter& out) {
    // Twelve looks for two sides make 24 folders, for example "playerBone/hero3/" and
    // "playerBone/enemy/hero3/", and only the colours differ between such a pair.
    for (const bool enemy : {false, true}) {
        for (int look = 1; look <= kLookCount; ++look) {
            const std::string folder =
                std::string("playerBone/") + (enemy ? "enemy/" : "") + "hero" + std::to_string(look) + "/";
            for (const NamedPicture& file : lookFiles(lookColours(look, enemy))) {
                out.writePng(folder + file.name, file.picture);
            }
        }
    }
}

} // namespace

void writeFighterPack(PackWriter& out) {
    out.writeSkeleton("playerBone/UnitMC", fighterBodySkeleton(), fighterBodyRegions());
    writeFighterArms(out);
    writeFighterGuns(out);
    writeFighterMenu(out);
    writeLooks(out);
}

} // namespace assetgen
