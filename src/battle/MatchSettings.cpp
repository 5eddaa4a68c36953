#include "battle/MatchSettings.h"

#include "core/UT.h"

int MatchSettings::matchType = 0;
TMap* MatchSettings::useMap = nullptr;
std::string MatchSettings::useMode;
int MatchSettings::useScore = 0;
std::string MatchSettings::useMod;
bool MatchSettings::useTeams = false;
std::vector<UnitInfo*> MatchSettings::useBots;
TMissionExtra* MatchSettings::useExtra = nullptr;
const std::vector<std::string> MatchSettings::heroNames{"Rodriguez", "Volkov", "Kafka"};

namespace {

constexpr int kEvilNameCount = 12;

} // namespace

std::string MatchSettings::getRandEvilName() {
    return UT::getConfStr("evilNames", "evil" + std::to_string(UT::irand(1, kEvilNameCount)));
}
