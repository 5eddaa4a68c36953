#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class AI;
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
    // The gun-game modes, where a fighter's gun follows the match score.
    static bool isGunGame() { return useMode == "gg" || useMode == "tgg"; }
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

    // A held point credits its capturer once every this many rule ticks.
    static constexpr int holdCreditTicks = 90;
    // The score board's bars, from the top down.
    static constexpr int scoreBarStep = 28;
    static constexpr int scoreBarZOrder = 99999;
    // The x of the score board's bars; set by showScores.
    static int barX;

    // Made by the battle layer, which owns it.
    explicit MatchSettings(Game* game) : game_(game) {}
    // Sorts the sides and shows the first scores; once the fighters and the
    // HUD exist.
    void Init();
    // The rules' tick: hold-point credits and the elimination ends.
    void EnterFrame();
    // Sums the sides, ends the match at the score limit and shows the
    // scores; nothing before Init.
    void updateScores();
    // The match clock ran out.
    void checkEndGame();
    // The score board, one bar per header and fighter, from y downwards.
    void showScores(engine::Node* node, int x, int y);
    // A header when fighter is null, else the fighter's row; y moves down.
    void addScoreBar(engine::Node* node, int& y, AI* fighter, const std::string& key, const std::string& text,
                     int value);
    // Tints the sprite by the board's colour key; other keys leave it as is.
    static void setColor(engine::Sprite* sprite, const std::string& key);
    // The board's order: the higher match score first.
    static bool sortpscore(const AI* a, const AI* b);

    // Free-for-all: every fighter; team modes: the fighters of team 0.
    const std::vector<AI*>& fighters() const { return fighters_; }
    const std::vector<AI*>& team1() const { return team1_; }
    const std::vector<AI*>& team2() const { return team2_; }
    int team1Total() const { return team1Total_; }
    int team2Total() const { return team2Total_; }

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

    enum class Family { freeForAll, teams, lastStanding, lastSideStanding, none };
    static Family family();
    void sortSides();
    // Caps every score at the limit, ending the match by the first fighter
    // there, and returns the best fighter the player does not steer.
    AI* capScoresAndFindBest();
    AI* bestOther() const;
    void sumTeams();
    void endByEliminations();
    void creditHoldPoints();
    void showFlagSpeech();
    void showScoreBar(int leftTeam, int left, int rightTeam, int right);
    void addSide(engine::Node* node, int& y, const std::string& key, const std::string& text, int total,
                 const std::vector<AI*>& side);
    void addFighterRows(engine::Node* node, int& y, const std::vector<AI*>& list);
    std::string boardName(const AI& fighter) const;

    Game* game_;
    bool ready_ = false;
    std::vector<AI*> fighters_;
    std::vector<AI*> team1_;
    std::vector<AI*> team2_;
    int team1Total_ = 0;
    int team2Total_ = 0;
    int frameCount_ = 0;
};
