/*
 * Answers match-rule questions from two small constant tables and one level formula. Mode and
 * modifier lookups scan their table for the key and fall back to a fixed value when it is missing.
 * The stage level is computed from the stage number and the difficulty, with no state kept between
 * calls.
 */
#include "content/Stats_Misc.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

struct ModeRule {
    std::string_view key;
    int targetScore;
    bool teams;
};

constexpr std::array<ModeRule, 10> kModes{{
    {"dm", 10, false},
    {"tdm", 25, true},
    {"elim", 5, false},
    {"telim", 5, true},
    {"ctf", 3, true},
    {"dom", 80, true},
    {"one", 10, false},
    {"zom", 10, false},
    {"gg", 15, false},
    {"tgg", 25, true},
}};

struct ModifierFactor {
    std::string_view key;
    float factor;
};

constexpr float kDefaultModifierFactor = 1.0f;

constexpr std::array<ModifierFactor, 6> kModifiers{{
    {"none", 1.0f},
    {"kelm", 1.0f},
    {"clips", 0.4f},
    {"ammo", 0.2f},
    {"party", 0.7f},
    {"bodypop", 1.0f},
}};

constexpr int kLevelReqDifficultyBonus = 10;
constexpr double kLevelReqPerStage = 0.3;

const ModeRule* findMode(const std::string& mode) {
    for (const ModeRule& rule : kModes) {
        if (rule.key == mode) return &rule;
    }
    return nullptr;
}

// A stage adds 0.3 of a level, rounded up: stage 0 gives ceil(0.3) = 1, stage 9 gives 3 and stage
// 59 gives 18.
int baseLevelReq(int stage) {
    // Double precision: the products 3.0, 6.0 ... 18.0 must stay exact.
    return static_cast<int>(std::ceil((static_cast<double>(stage) + 1) * kLevelReqPerStage));
}

} // namespace

void Stats_Misc::Init() {}

int Stats_Misc::getGameModeStartscore(const std::string& mode) {
    const ModeRule* rule = findMode(mode);
    return rule ? rule->targetScore : 0;
}

int Stats_Misc::getGameModeTeams(const std::string& mode) {
    const ModeRule* rule = findMode(mode);
    return rule && rule->teams ? 1 : 0;
}

float Stats_Misc::getModexpmod(const std::string& modifier) {
    for (const ModifierFactor& row : kModifiers) {
        if (row.key == modifier) return row.factor;
    }
    return kDefaultModifierFactor;
}

// Stage 59 asks for level 18, 28 and 30 at difficulties 1, 2 and 3; difficulty 3 asks for the cap
// whatever the stage.
int Stats_Misc::getLevelReq(int stage, int difficulty) {
    switch (difficulty) {
    case 1: return baseLevelReq(stage);
    case 2: return baseLevelReq(stage) + kLevelReqDifficultyBonus;
    case 3: return maxLvl;
    default: return 0;
    }
}
