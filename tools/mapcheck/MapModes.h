#pragma once

#include <map>
#include <set>
#include <string>

namespace mapcheck {

// The modes each map is played in, from the mission table (built here with
// the tables it needs when it is not built yet).
std::map<std::string, std::set<std::string>> modesByMap();

} // namespace mapcheck
