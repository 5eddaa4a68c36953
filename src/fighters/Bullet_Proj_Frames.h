/*
 * Ages a flying picture frame by frame, from 1 up to frameLimit, where the puff ends.
 */
#pragma once

#include "fighters/Bullet.h"

// Frame-animated puff (flame, ice, acid) that hurts only in its early frames.
class Bullet_Proj_Frames : public Bullet {
public:
    static std::unique_ptr<Bullet_Proj_Frames> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;

    // The puff is removed at this frame, and the harmless last frames are counted back from it.
    static constexpr int frameLimit = 15;

private:
    void puff();

    int frame = 1;
    std::string picture;
};
