#include "battle/MatchSettings.h"

int MatchSettings::matchType = 0;
TMap* MatchSettings::useMap = nullptr;
std::string MatchSettings::useMode;
int MatchSettings::useScore = 0;
std::string MatchSettings::useMod;
bool MatchSettings::useTeams = false;
std::vector<UnitInfo*> MatchSettings::useBots;
TMissionExtra* MatchSettings::useExtra = nullptr;
