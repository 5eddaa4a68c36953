#pragma once

#include "battle/PhysActor.h"
#include "fighters/Bullet.h"
#include "fighters/Killstreak.h"

// Grenade that sticks to what it hits and goes off at its fuse.
class Bullet_Proj_Stick : public Bullet {
public:
    static std::unique_ptr<Bullet_Proj_Stick> Create(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);
    void Init(Game* game, Unit* owner, float heading, float fromX, float fromY, int preSteps, const Stats_Guns* gun,
              std::unique_ptr<TBulletExtra> record);
    void EnterFrame() override;
    void corpseFreed(const PhysActor& corpse) override;

private:
    bool holding() const { return !hitType.empty() || anchored; }
    void grab();
    void follow();
    // Lets go of a target that went away: the grenade stays where it is.
    void anchor();

    int ticks = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool anchored = false;
    // Cleared when the corpse is freed; an ended turret stays whole until the
    // battle unloads, so the grenade can keep it while it reads its end.
    PhysActor* heldCorpse = nullptr;
    engine::RefPtr<Killstreak> heldTurret;
};
