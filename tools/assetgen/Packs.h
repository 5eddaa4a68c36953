#pragma once

#include "PackWriter.h"

namespace assetgen {

// The parts of the pack; each writes its own files through the writer.
// The map layouts are read from the folder given to the generator.
void writeMapPack(PackWriter& out);
void writeFighterPack(PackWriter& out);
void writeBattlePack(PackWriter& out);
// Reads the gun and perk tables: built after Stats_Guns::Init and Stats_Perks::Init.
void writeFrontPack(PackWriter& out);

} // namespace assetgen
