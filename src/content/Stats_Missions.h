#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/TExtra.h"
#include "content/TMissionExtra.h"
#include "content/TMixIntStr.h"

class UnitInfo;

// One (mode, map) pair of the rotation handed to stages added without a mode.
struct TMissionMap {
    std::string mode;
    std::string map;
};

// The mission table: one row per stage, the 60 campaign stages and the
// stage that arena fights and chat duels use. An object is one row; the
// statics are the table. A row's position is the stage index the player
// state and SD::curStage keep, so rows are only ever appended, in order.
class Stats_Missions {
public:
    using Squad = std::vector<std::unique_ptr<UnitInfo>>;
    using Rewards = std::array<TMixIntStr, 3>;

    static constexpr int arenaStage = 60;

    Stats_Missions();
    ~Stats_Missions();
    Stats_Missions(const Stats_Missions&) = delete;
    Stats_Missions& operator=(const Stats_Missions&) = delete;

    std::string title; // empty for an ordinary stage
    int listIndex = 0; // position in missAr (no title) or chalAr (title)
    int index = 0;     // position in itemAr: the stage index
    std::string mode;
    int score = 0;
    std::string map;
    int allies = 0;  // line-up places of the player
    int enemies = 0; // random bots, or the size of the fixed squad
    Squad squad;     // fixed enemy squad; empty when the stage has none
    std::unique_ptr<TMissionExtra> extra;
    std::unique_ptr<TExtra> heroExtra; // put in force for the player's heroes
    std::string description;
    std::vector<TMixIntStr> rewards; // difficulties 1, 2 and 3

    static std::vector<std::unique_ptr<Stats_Missions>> itemAr; // owns the rows
    static std::vector<Stats_Missions*> missAr;                 // rows without a title
    static std::vector<Stats_Missions*> chalAr;                 // rows with a title
    static std::vector<TMissionMap> maps;
    static int iMap; // next pair of maps to hand out
    // Override records put in force for squad enemies; they may be shared
    // by several enemies and outlive them.
    static std::vector<std::unique_ptr<TExtra>> squadExtras;

    // Builds the table, replacing any earlier build. Draws the squads'
    // random choices, so it runs once at start-up before the login seed.
    static void Init();
    // Completes the row (mode from the rotation, default score and rewards,
    // squad size, challenge level bonus) and files it. A null extra or
    // heroExtra becomes an empty record.
    static void addItem(const std::string& title, const std::string& mode, int score, const std::string& map,
                        int allies, int enemies, Rewards rewards, Squad squad, const std::string& description,
                        std::unique_ptr<TExtra> heroExtra, std::unique_ptr<TMissionExtra> extra);
    // One enemy of a fixed squad for the row about to be added; extra, when
    // given, is a record of the table put in force for the enemy.
    static std::unique_ptr<UnitInfo> u(const std::string& classKey, const std::string& variant, const std::string& name,
                                       TExtra* extra);
    // Keeps the record in the table and answers it for u.
    static TExtra* keepExtra(std::unique_ptr<TExtra> extra);

    // For stage indices from stored settings and server records: an index
    // no row has gives row 0. Never null.
    static Stats_Missions* getItemAt(int stage);

    // Releases every row, pair and kept record; the rotation starts over.
    static void clear();

private:
    static void addTableRows();
    static void takeNextMap(Stats_Missions& row);
    static std::string squadLook();
};
