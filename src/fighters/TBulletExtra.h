#pragma once

class Unit;

// The per-shot record a hit carries into the damage code; all zero when made.
struct TBulletExtra {
    bool fromPoint = false;
    bool bigSplash = false;
    // Non-zero for a head hit; the damage code may set it too.
    float headFactor = 0;
    float backFactor = 0;
    Unit* deflectedFrom = nullptr;
    float splashX = 0;
    float splashY = 0;
    float wallPass = 0;
    bool smallSplash = false;
    // The exploding gun's push; 0 for other hits.
    float splashForce = 0;
    bool stuckCorpse = false;
    // Marks the damage code sets: the hit was on a team mate / was critical.
    bool teamHit = false;
    bool critHit = false;
    int bounces = 0;
};
