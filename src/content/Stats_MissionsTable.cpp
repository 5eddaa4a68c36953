/*
 * Holds the mission table as typed data and turns it into finished rows. Init empties the old
 * table, loads the map rotation and then walks the typed rows in stage order. For a row it
 * converts the rewards, builds the fixed squad, makes the rule record and hands all of it to
 * addItem, which fills in what was left open. The order matters twice: rotation pairs are used up
 * row by row, and the squads draw random numbers as they are built.
 */
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/UT.h"
#include "core/gVar.h"

namespace {

// A reward as typed: a key, or an amount when the key is null. An amount of
// -1 is completed from the stage's level requirement.
struct RewardIn {
    const char* key;
    int amount;
};

// The -1 is only a filler here: makeReward looks at the key first and doesn't read the amount of a
// keyed reward.
constexpr RewardIn k(const char* key) {
    return {key, -1};
}

constexpr RewardIn n(int amount) {
    return {nullptr, amount};
}

// The override record every enemy of a group gets, one record per enemy.
struct ExtraIn {
    // The rows below name these members with designated initialisers, which must follow the
    // declaration order. Reordering the members breaks rows that name two of them, such as
    // .statBonus with .squadLevelBonus.
    float statBonus = 0;
    bool permaRegen = false;
    float squadLevelBonus = 0;
    bool drawStartKills = false; // 2 or 3 starting kills, drawn per enemy
};

struct EnemyGroup {
    // Passed to Stats_Missions::u for the `count` enemies of the group.
    const char* variant;
    int count;
    ExtraIn extra;
};

struct RowIn {
    // The strings of a row must not be null: addItem receives them as std::string, and makeExtra
    // reads the first character of the ladder.
    const char* title;
    const char* mode;
    int score;
    const char* map;
    int allies;
    int enemies;
    std::array<RewardIn, 3> rewards;
    // 0 leaves the choice to addItem, which gives a titled row 2. The first stage has -1, and
    // three late titled rows set 3, 3 and 5.
    int levelBonus;
    const char* ladder;
    const char* description;
    // When groups are listed, the sum of their counts replaces `enemies` in addItem; with no
    // group, the typed number stands.
    std::vector<EnemyGroup> squad;
};

constexpr int kStartKillsLow = 2;
constexpr int kStartKillsHigh = 3;
constexpr int kArenaScore = 15;
constexpr int kDeveloperArenaScore = 1;

TMixIntStr makeReward(const RewardIn& reward) {
    return reward.key ? TMixIntStr(reward.key) : TMixIntStr(reward.amount);
}

// Null means the row has no rules of its own, and addItem then puts an empty record in place. A
// row with only a ladder, such as "Rocket Race 4.0", gets a record with bonus 0, which addItem
// raises to 2 because the row has a title.
std::unique_ptr<TMissionExtra> makeExtra(const RowIn& row) {
    if (row.levelBonus == 0 && *row.ladder == '\0') return nullptr;
    auto extra = std::make_unique<TMissionExtra>();
    extra->levelBonus = row.levelBonus;
    extra->ladder = row.ladder;
    return extra;
}

// All override records first, then the enemies, as the squad is listed.
Stats_Missions::Squad makeSquad(const std::vector<EnemyGroup>& groups) {
    // Raw pointers are enough here, because keepExtra gives the records to the table, where they
    // stay until clear.
    std::vector<TExtra*> extras;
    for (const EnemyGroup& group : groups) {
        for (int i = 0; i < group.count; ++i) {
            auto extra = std::make_unique<TExtra>();
            extra->statBonus = group.extra.statBonus;
            extra->permaRegen = group.extra.permaRegen;
            extra->squadLevelBonus = group.extra.squadLevelBonus;
            if (group.extra.drawStartKills) {
                // Drawn inside the loop, so two enemies of one group can start with different
                // kills. These draws come before the squad's look draws in u; merging the two
                // loops would change the random sequence.
                extra->startKills = static_cast<float>(UT::irand(kStartKillsLow, kStartKillsHigh));
            }
            extras.push_back(Stats_Missions::keepExtra(std::move(extra)));
        }
    }
    Stats_Missions::Squad squad;
    // Runs on across the groups, so an enemy meets the record made for it in the first pass. For
    // "The Hitman", indices 0 to 3 go to the four "enemy" units with bonus 0.2, and index 4 to the
    // "hitman" with bonus 2.0 and squad level bonus 5.
    std::size_t next = 0;
    for (const EnemyGroup& group : groups) {
        for (int i = 0; i < group.count; ++i) squad.push_back(Stats_Missions::u("", group.variant, "", extras[next++]));
    }
    return squad;
}

// Builds the typed rows anew on each call, since a RowIn owns a vector. The position in the list
// becomes the stage index: titled rows stand at 4, 9, 14 and so on up to 59, and the last row must
// stay at 60 to match arenaStage.
std::vector<RowIn> tableRows() {
    const std::array<RewardIn, 3> zero{n(0), n(0), n(0)};
    // Completed in addItem from the stage and difficulty. At stage 11 the level requirements are
    // 4, 14 and 30, which give 200, 450 and 850.
    const std::array<RewardIn, 3> level{n(-1), n(-1), n(-1)};
    const std::array<RewardIn, 3> loot{k("random2"), k("random2"), k("random2")};
    const std::array<RewardIn, 3> lootMiddle{k(""), k("random2"), k("")};
    // Read while the table is built, so gVar::release must be set before Init; a later change
    // doesn't reach the row. Both scores are above 0, which keeps addItem from putting the mode's
    // default of 25 in their place.
    const int arenaScore = gVar::release != 0 ? kArenaScore : kDeveloperArenaScore;
    // clang-format off
    return {
        {"", "", 7, "", 2, 2, {k("Five Seven"), n(0), n(0)}, -1, "", "", {}},
        {"", "", 15, "", 2, 2, {n(0), n(-1), n(-1)}, 0, "", "", {}},
        {"", "", 0, "", 2, 2, {k("features"), n(0), n(0)}, 0, "", "", {}},
        {"", "", 0, "", 3, 3, loot, 0, "", "", {}},
        {"Doctors of Doom", "tdm", 15, "street", 5, 5, {k(""), k("random2"), k("$med")}, 0, "", "Enemies have Super Healing", {{"eMed", 5, {.statBonus = 0.2f, .permaRegen = true}}}},
        {"", "", 0, "", 3, 3, {n(-1), n(0), n(0)}, 0, "", "", {}},
        {"", "", 0, "", 4, 4, {k(""), n(-1), n(-1)}, 0, "", "", {}},
        {"", "", 0, "", 4, 4, {n(-1), n(0), n(0)}, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Doctors of Doom", "tdm", 15, "street", 5, 5, lootMiddle, 0, "", "Enemies have Super Healing", {{"", 5, {.statBonus = 0.4f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Ninja Nights", "tdm", 10, "street", 4, 4, lootMiddle, 0, "", "Enemies are Invisible", {{"eNin", 4, {.statBonus = 0.2f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Raze Protocol", "tdm", 10, "street", 4, 4, loot, 0, "", "Everyone has ALL possible traits", {{"enemy", 4, {}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Rocket Race 4.0", "gg", 20, "street", 1, 5, lootMiddle, 0, "rocket", "Like Gun Game, but more Boom!", {{"eMer", 5, {.statBonus = 0.4f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Going Streaking!", "tdm", 10, "street", 4, 4, {k("random2"), k("random2"), k("$eng")}, 0, "", "All Killstreaks are earned 2x quicker", {{"enemy", 4, {.statBonus = 0.2f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Watch Your Back", "tdm", 15, "street", 1, 5, lootMiddle, 0, "", "You are Invisible", {{"eMer", 5, {.statBonus = 0.2f, .drawStartKills = true}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"The Hitman", "tdm", 10, "street", 5, 5, {k("random2"), k("random2"), k("")}, 0, "", "Beware the Hitman", {{"enemy", 4, {.statBonus = 0.2f}}, {"hitman", 1, {.statBonus = 2.0f, .squadLevelBonus = 5}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Elemental Fury", "tdm", 10, "street", 5, 5, lootMiddle, 0, "", "Face a team of Powerful Elites", {{"eEli0", 1, {.statBonus = 0.25f}}, {"eEli1", 1, {.statBonus = 0.25f}}, {"eEli2", 1, {.statBonus = 0.25f}}, {"eEli3", 1, {.statBonus = 0.25f}}, {"eEli4", 1, {.statBonus = 0.25f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Next Generation", "tdm", 10, "street", 5, 4, loot, 3, "", "The Best of the Best", {{"$nin", 1, {.statBonus = 0.3f}}, {"$med", 1, {.statBonus = 0.3f}}, {"$gun", 1, {.statBonus = 0.3f}}, {"$eli", 1, {.statBonus = 0.3f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Veteran Heroes", "tdm", 10, "street", 5, 4, loot, 3, "", "Defeat the OG Heroes", {{"$eng", 1, {.statBonus = 0.5f}}, {"$sni", 1, {.statBonus = 0.5f}}, {"$jug", 1, {.statBonus = 0.5f}}, {"$mer", 1, {.statBonus = 0.5f}}}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, level, 0, "", "", {}},
        {"", "", 0, "", 5, 5, zero, 0, "", "", {}},
        {"", "", 0, "", 5, 5, loot, 0, "", "", {}},
        {"Devs de la muerte", "tdm", 25, "street", 2, 2, loot, 5, "", "Defeat the Developers", {{"corvel", 1, {.statBonus = 1.0f}}, {"vosk", 1, {.statBonus = 1.0f}}}},
        {"", "tdm", arenaScore, "construction", 5, 5, loot, 0, "", "", {}},
    };
    // clang-format on
}

// Pairs go in order to the rows typed without a mode, not to stage numbers. Pairs 0 to 3 go to
// stages 0 to 3; stage 4 brings its own mode and map, so pair 4, "tdm" on "canyon", goes to stage
// 5. The table has 48 such rows, so the list needs at least 48 pairs. Inserting or removing a pair
// moves the maps of the stages after it.
void addRotation() {
    // clang-format off
    Stats_Missions::maps = {
        {"tdm", "junkyard"}, {"tdm", "temple"}, {"dom", "frigate"}, {"tgg", "forest"},
        {"tdm", "canyon"}, {"ctf", "frigate"}, {"one", "gorge"}, {"tdm", "forest"},
        {"gg", "temple"}, {"tgg", "caves"}, {"tdm", "street"}, {"ctf", "forest"},
        {"tdm", "caves"}, {"tgg", "junkyard"}, {"one", "construction"}, {"tdm", "cqc"},
        {"dom", "factory"}, {"tgg", "forest"}, {"ctf", "volcano"}, {"gg", "forest"},
        {"tdm", "temple"}, {"ctf", "factory"}, {"tdm", "volcano"}, {"ctf", "caves"},
        {"dom", "junkyard"}, {"ctf", "cavesb"}, {"ctf", "construction"}, {"dom", "cavesb"},
        {"ctf", "temple"}, {"one", "factory"}, {"tgg", "volcano"}, {"dom", "forest"},
        {"tdm", "frigate"}, {"ctf", "gorge"}, {"dom", "caves"}, {"dm", "volcano"},
        {"ctf", "canyon"}, {"dom", "volcano"}, {"tgg", "cavesb"}, {"dom", "canyon"},
        {"tgg", "gorge"}, {"ctf", "junkyard"}, {"dom", "temple"}, {"tgg", "street"},
        {"tdm", "construction"}, {"tgg", "canyon"}, {"tdm", "cavesb"}, {"dom", "gorge"},
        {"tgg", "frigate"}, {"tgg", "cqc"}, {"dm", "canyon"}, {"dom", "construction"},
    };
    // clang-format on
}

} // namespace

void Stats_Missions::Init() {
    // Must come first: it also sets iMap back to 0, so the rotation starts with the first pair.
    // The rotation is loaded before the rows because addItem takes pairs from it as it files them.
    clear();
    addRotation();
    addTableRows();
}

// Row positions are stage indices kept in the player state: rows are only
// ever appended. Each row's rewards, squad and rules are made in that order,
// so the squads' random draws follow the stage order.
void Stats_Missions::addTableRows() {
    for (const RowIn& row : tableRows()) {
        Rewards rewards{makeReward(row.rewards[0]), makeReward(row.rewards[1]), makeReward(row.rewards[2])};
        // Kept as a separate statement before addItem. The look drawn for an enemy depends on
        // itemAr.size(), which equals this row's stage only until the row is filed.
        Squad squad = makeSquad(row.squad);
        // No row here has overrides for the player's heroes, so heroExtra is null and addItem
        // creates an empty record for it.
        addItem(row.title, row.mode, row.score, row.map, row.allies, row.enemies, std::move(rewards), std::move(squad),
                row.description, nullptr, makeExtra(row));
    }
}
