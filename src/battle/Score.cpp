/*
 * Keeps a fighter's counts and pushes their effects to the owning Unit: match score, elimination,
 * killstreak number and killstreak start. Kills, suicides and betrayals change a count and then
 * call updateScore, which sets the owner's score before the match rules add up theirs. A kill also
 * feeds addStreak, which starts the killstreak once the points reach its cost.
 */
#include "battle/Score.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "battle/Game.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "fighters/Unit.h"

namespace {

// Modes whose match score is kills less suicides and team kills.
constexpr std::array<std::string_view, 6> kKillScoredModes{"dm", "gg", "tgg", "tdm", "one", "zom"};
// Modes that count lives.
constexpr std::array<std::string_view, 2> kLifeModes{"elim", "telim"};
// Applied to a streak gain in this order; each product is truncated.
constexpr std::array<const char*, 5> kStreakFactors{"streak0", "streak1", "streak2", "streak_", "streak__"};

template <std::size_t N>
bool modeIn(const std::array<std::string_view, N>& modes) {
    return std::find(modes.begin(), modes.end(), MatchSettings::useMode) != modes.end();
}

} // namespace

Score::Score(Unit* owner) : owner_(owner) {
    if (modeIn(kLifeModes)) {
        lives = MatchSettings::useScore;
        updateScore();
    }
    if (owner_->info) {
        const float startKills = owner_->info->getExtra().startKills;
        if (startKills != 0) setKills(static_cast<int>(startKills));
    }
}

void Score::updateScore() {
    // 10 kills, 2 suicides and 1 betrayal give 7. Modes in neither branch, "telim" among them,
    // leave matchScore untouched here.
    if (modeIn(kKillScoredModes)) owner_->matchScore = kills - suicides - betrayals;
    else if (MatchSettings::useMode == "elim") owner_->matchScore = lives;
    if (owner_->game && owner_->game->matchRules) owner_->game->matchRules->updateScores();
    if (MatchSettings::isGunGame()) owner_->setGunGameWeapon(false);
}

// Replaces the count without giving streak points, unlike addKill.
void Score::setKills(int count) {
    kills = count;
    updateScore();
}

void Score::addKill() {
    ++kills;
    addStreak(1);
    updateScore();
}

void Score::addDeath() {
    ++deaths;
    --lives;
    const std::string& mode = MatchSettings::useMode;
    // In "elim" the first death eliminates; in "telim" only the one that brings lives to 0 or
    // below.
    if (mode == "elim" || (mode == "telim" && lives <= 0)) owner_->eliminated = true;
    // A nonzero "streak2" skill lets the points survive death.
    if (owner_->status->skill("streak2") == 0) {
        streakPoints = 0;
        owner_->setKillstreakNum(0);
    }
}

void Score::addSuicide() {
    ++suicides;
    updateScore();
}

void Score::addBetrayal() {
    ++betrayals;
    updateScore();
}

void Score::addStreak(int points) {
    if (streakCost() == 0 || streakReady()) return;
    for (const char* factor : kStreakFactors) {
        const float value = owner_->status->skill(factor);
        // Zero means the skill is absent, not a factor of 0. Truncation happens at each step: 3
        // points at 1.5 become 4, and a second 1.5 makes 6.
        if (value != 0) points = static_cast<int>(static_cast<float>(points) * value);
    }
    streakPoints += points;
    owner_->setKillstreakNum(streakPoints);
    if (streakReady()) owner_->startKillstreak();
}

bool Score::streakReady() const {
    const bool hasKillstreak = owner_->info && !owner_->info->killstreak.empty();
    return hasKillstreak && owner_->streakTimer == 0 && !owner_->isDead() &&
           static_cast<float>(streakPoints) >= streakCost();
}

// Without a streak row the cost is 0, which addStreak takes as nothing to collect for.
float Score::streakCost() const { return owner_->streakRow ? owner_->streakRow->value : 0; }
