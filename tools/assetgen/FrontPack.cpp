/*
 * Runs the four front writers in turn, passing each the same PackWriter to write to.
 */
#include "FrontArmatures.h"
#include "FrontFrames.h"
#include "FrontPictures.h"
#include "LabelFont.h"
#include "Packs.h"

namespace assetgen {

void writeFrontPack(PackWriter& out) {
    writeFrontPictures(out);
    writeFrontFrames(out);
    writeFrontArmatures(out);
    writeLabelFont(out);
}

} // namespace assetgen
