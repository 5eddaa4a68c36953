#pragma once

#include <memory>
#include <string>
#include <vector>

class Game;
struct TMap;
class Stats_Missions;
class TMissionExtra;
class UnitInfo;

// The coming battle's set-up, kept in process-wide statics that every
// battle object reads. The set-up keeps its last values until the next one.
class MatchSettings {
public:
    using Squad = std::vector<std::unique_ptr<UnitInfo>>;

    static constexpr int campaignMatch = 0;
    static constexpr int arenaMatch = 1;
    static constexpr int chatDuel = 2;
    // Teams of UnitInfo::team.
    static constexpr int noTeam = 0;
    static constexpr int playerTeam = 1;
    static constexpr int enemyTeam = 2;

    // ---- the static set-up ----

    // campaignMatch, arenaMatch or chatDuel; set by the front end.
    static int matchType;
    // The story campaign is played: its map replaces the mission's.
    static bool campaign;
    // The battle's map row; points into Stats_Maps::itemAr.
    static TMap* useMap;
    static std::string useMode;
    // Score limit: kills or team points, lives in the elimination modes.
    static int useScore;
    // Match modifier key; empty after every set-up.
    static std::string useMod;
    static bool useTeams;
    // Fighters in creation order: the player's squad (the fighter the player
    // controls first), then the opponents. Not owned: the records belong to
    // the player state, the mission table, the opposing squad or the set-up.
    static std::vector<UnitInfo*> useBots;
    // The mission's special rules; owned by the mission row.
    static TMissionExtra* useExtra;

    // Bot surnames; the hero generator draws among the first three.
    static const std::vector<std::string> heroNames;

    // Fills the whole set-up from the current stage's mission row and, in
    // arena fights and chat duels, the opposing squad. Frees the random bots
    // of the set-up before.
    static void setupMatchNew();
    // SD::squad from the current stage's line-up: the leader first, then the
    // members in row order, padded with -1 up to the stage's allies.
    static void initSquad();
    // Rebuilds the twelve hero records from the player state, copies the
    // stage's map, mode, score and rules, and puts the squad's heroes into
    // useBots.
    static void initSelfHero();
    // A villain's display name from the "evilNames" dictionary.
    static std::string getRandEvilName();

    // The opposing squad of an arena fight or chat duel, in order.
    static const Squad& qmSquadCodeBots();
    // Replaces the opposing squad (records built from the server's squad
    // records); the old records leave useBots before they are freed, and
    // empty entries are dropped.
    static void setQmSquadCodeBots(Squad squad);

    // ---- the match rules of one battle ----

    // Made by the battle layer, which owns it.
    explicit MatchSettings(Game* game) : game_(game) {}
    // Sorts the sides and shows the first scores; once the fighters and the
    // HUD exist.
    void Init();
    // The rules' tick.
    void EnterFrame();

private:
    static void addRandomBots(const Stats_Missions& row);
    static void addSquadOpponents(const Stats_Missions& row);
    static void addOpponent(UnitInfo& opponent);
    static void dropFromUseBots(const Squad& records);
    static int opponentLevel(const Stats_Missions& row);
    static const Stats_Missions& currentRow();

    static Squad opponents_;
    // The random bots of the last set-up.
    static Squad randomBots_;

    Game* game_;
    bool ready_ = false;
    int frameCount_ = 0;
};
