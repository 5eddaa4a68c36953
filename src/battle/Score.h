#pragma once

class Unit;

// A fighter's score record: kills, deaths, lives and the killstreak points
// that unlock its killstreak. It turns the counts into the fighter's match
// score in the modes that score by kills.
class Score {
public:
    // In the elimination modes the lives start at the score limit; a
    // mission record's start kills are taken at once.
    explicit Score(Unit* owner);

    // The match score from the counts, then the match rules' sums.
    void updateScore();
    void setKills(int count);
    void addKill();
    // Does not recompute the match score.
    void addDeath();
    void addSuicide();
    void addBetrayal();
    // Scaled by the streak skills; nothing piles up past readiness.
    void addStreak(int points);
    // The fighter has a killstreak, none runs, it is alive and its points
    // reach the cost.
    bool streakReady() const;

    // Statistics only: nothing in the battle reads them back.
    int headshots = 0;
    int flagCaptures = 0;
    int holdpointCaptures = 0;
    // Elimination modes only; may go below 0.
    int lives = 0;
    int kills = 0;
    int deaths = 0;
    int suicides = 0;
    int betrayals = 0;
    // Killstreak points collected toward the fighter's killstreak.
    int streakPoints = 0;

private:
    float streakCost() const;

    Unit* owner_;
};
