#pragma once

// A fighter's score record: kills, deaths and the killstreak points.
class Score {
public:
    // Killstreak points collected toward the fighter's killstreak.
    int streakPoints = 0;
};
