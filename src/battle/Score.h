#pragma once

// A fighter's score record: kills, deaths and the killstreak points.
class Score {
public:
    // The counts only; lives, streak rules and the match score are not
    // built yet.
    void addKill() { ++kills; }
    void addDeath() { ++deaths; }
    void addSuicide() { ++suicides; }
    void addBetrayal() { ++betrayals; }
    void setKills(int count) { kills = count; }

    // Killstreak points collected toward the fighter's killstreak.
    int streakPoints = 0;
    int kills = 0;
    int deaths = 0;
    int suicides = 0;
    int betrayals = 0;
    int headshots = 0;
    // Objectives the player's fighter took: flags scored and hold points.
    int flagCaptures = 0;
    int holdpointCaptures = 0;
};
