#pragma once

#include <string>
#include <vector>

struct TMap;
class TMissionExtra;
class UnitInfo;

// The coming battle's set-up, kept in process-wide statics that every
// battle object reads. The set-up keeps its last values until the next one.
class MatchSettings {
public:
    // 0 campaign stage, 1 arena fight, 2 chat duel; set by the front end.
    static int matchType;
    // The battle's map row; points into Stats_Maps::itemAr.
    static TMap* useMap;
    static std::string useMode;
    // Score limit: kills or team points, lives in the elimination modes.
    static int useScore;
    // Match modifier key; empty after every set-up.
    static std::string useMod;
    static bool useTeams;
    // Fighters in creation order, the player's fighter first. Not owned.
    static std::vector<UnitInfo*> useBots;
    // The mission's special rules; owned by the mission row.
    static TMissionExtra* useExtra;

    // Bot surnames; the hero generator draws among the first three.
    static const std::vector<std::string> heroNames;
    // A villain's display name from the "evilNames" dictionary.
    static std::string getRandEvilName();
};
