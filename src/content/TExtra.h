#pragma once

// A fighter's override record; every field is zero when made. A mission's
// record may be in force for several fighters at once.
class TExtra {
public:
    TExtra();

    float statBonus = 0;       // added to the stat factor when non-zero
    bool eliminated = false;   // out of an elimination match until the next spawn
    bool permaRegen = false;   // health regeneration never runs out
    bool permaMirror = false;  // the killstreak timers these name never run out
    bool permaWallhack = false;
    bool permaAkimbo = false;
    float squadLevelBonus = 0; // added to a campaign squad enemy's level
    float startKills = 0;      // kills the fighter's score starts with
    float slowFall = 0;        // non-zero: slow falling until the first landing or jump
    bool onlyOnce = false;     // the slow fall holds for the first spawn only
    bool fixedAim = false;     // the player aims straight ahead of the walk
    bool hiddenAtStart = false; // the fighter waits out of sight until spawned
    bool noSpawnEffect = false; // the first spawn plays no spawn effect
    bool faceLeftAtSpawn = false; // the fighter starts facing left
    bool noFiring = false;        // the player's fire button does nothing
    float spawnKillstreak = 0;    // the killstreak row used at every spawn, by its number from 1
    bool permaStreak = false;     // the fighter's turrets last until destroyed or their owner dies
    bool startWithSecondary = false; // every spawn puts the secondary gun in hand
    bool noPauses = false;        // a bot neither pauses nor crouches
};
