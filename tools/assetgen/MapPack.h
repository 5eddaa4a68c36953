#pragma once

#include <set>
#include <string>

#include "MapLayout.h"
#include "PackWriter.h"

struct TMap;

namespace assetgen {

// The layout text of a map, read from the source folder's "maps/<key>.txt".
MapLayout readMapLayout(const PackWriter& out, const std::string& key);
// Every file of one map under "arena/map/<key>/".
void writeMap(PackWriter& out, const TMap& row);
// The row's backgrounds and backdrop under "arena/bg/" and "arena/sky/",
// each name once: `written` keeps the names already written.
void writeBackgrounds(PackWriter& out, const TMap& row, std::set<std::string>& written);

} // namespace assetgen
