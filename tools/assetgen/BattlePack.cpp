/*
 * Runs the five battle writers in turn on the same pack, each adding its own files to it.
 */
#include "BattleArmatures.h"
#include "BattleFrames.h"
#include "BattlePictures.h"
#include "CampaignMap.h"
#include "MapDecorations.h"
#include "Packs.h"

namespace assetgen {

void writeBattlePack(PackWriter& out) {
    writeBattleArmatures(out);
    writeBattleFrames(out);
    writeBattlePictures(out);
    writeMapDecorations(out);
    writeCampaignMap(out);
}

} // namespace assetgen
