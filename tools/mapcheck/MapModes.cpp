/*
 * Groups the mission table's rows into a set of modes per map, running the content tables' Init
 * calls first if the mission table is empty.
 */
#include "MapModes.h"

#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"

namespace mapcheck {

std::map<std::string, std::set<std::string>> modesByMap() {
    if (Stats_Missions::itemAr.empty()) {
        SD::Init();
        Stats_Misc::Init();
        Stats_Guns::Init();
        Stats_Maps::Init();
        Stats_Perks::Init();
        Stats_Info::Init();
        Stats_Classes::Init();
        Stats_Missions::Init();
    }
    std::map<std::string, std::set<std::string>> modes;
    // Several missions may share a map and mode; the set keeps one entry.
    for (const auto& row : Stats_Missions::itemAr) modes[row->map].insert(row->mode);
    return modes;
}

} // namespace mapcheck
