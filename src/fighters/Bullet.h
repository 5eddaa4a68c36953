#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "fighters/TBulletExtra.h"
#include "fighters/TlinePath.h"

namespace engine {
class Sprite;
}

class BulletDraw;
class Game;
class Killstreak;
class PhysActor;
class Stats_Guns;
class Unit;

// Base of the shot kinds. Not a node: the battle layer owns its bullets and
// only their drawing nodes (drawer, armature, sprite) sit in its effect layer.
class Bullet {
public:
    // Passes of the battle's removal pass a removed bullet waits.
    static constexpr int removalDelay = 2;

    // What the last hit test found.
    struct HitRecord {
        Unit* unit = nullptr;
        Killstreak* turret = nullptr;
        PhysActor* corpse = nullptr;
    };

    Bullet();
    // A bare shot of that battle, not set up.
    explicit Bullet(Game* battle);
    virtual ~Bullet();
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    // A new shot of kind 1..13 (the gun row's bulletKind), already set up;
    // null for any other kind.
    static std::unique_ptr<Bullet> create(int kind, Game* game, Unit* owner, float heading, float x, float y,
                                          int preSteps, const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra);

    // The shared set-up: owner, gun, range, muzzle offset and pre-steps. A
    // null extra gets a fresh zero record.
    virtual void init(Game* game, Unit* owner, float heading, float x, float y, int preSteps, const Stats_Guns* gun,
                      bool movesBack, std::unique_ptr<TBulletExtra> extra);
    // The shot's tick.
    virtual void EnterFrame() {}
    // A corpse is being freed: a shot that holds it lets go.
    virtual void corpseFreed(const PhysActor&) {}

    // A wall colour of the collision image at (x + dx, y - dy).
    bool hitTestWall(float dx, float dy) const;
    // The collision colours that stop shots; turrets land on them too.
    static bool isWallColour(engine::Color4B c);
    // Tests (x + dx, y + dy); null when nothing is there.
    const HitRecord* hitTestAll(float dx, float dy, bool ignoreWalls);
    // Applies the last hit test's find.
    void doHitEffect(bool forceWall, bool removeOnHit);
    // Explosion damage around the shot.
    void checkSplash();
    // Fires the shot back from the hit point, owned by the fighter hit.
    void gameAddBullet(float heading);
    // Clears the owner's shot in flight and marks the shot removed; once.
    void removeMe();
    // A fresh zero record for the next damage.
    void cleanExtra();
    // The tracer drawer, armature and sprite, each null when never made.
    std::array<engine::Node*, 3> drawingNodes() const;
    // Places or advances the projectile picture.
    void paint(float x, float y, bool unused, const std::string& name, const std::string& label, int frame);

    Game* game = nullptr;
    Unit* unit = nullptr;
    const Stats_Guns* gun = nullptr;
    bool removed = false;
    float heading = 0;
    float x = 0;
    float y = 0;
    float startX = 0;
    float startY = 0;
    float vx = 0;
    float vy = 0;
    float length = 0;
    float rangePx = 0;
    float damageFactor = 1;
    std::unique_ptr<TBulletExtra> extra;
    engine::Color4B hitColour;
    std::string hitType;
    HitRecord hit;
    bool movesBack = true;
    engine::RefPtr<BulletDraw> drawer;
    engine::RefPtr<engine::Node> armature;
    engine::RefPtr<engine::Sprite> sprite;
    int removalCountdown = removalDelay;

protected:
    // Line shots (BulletLine.cpp).
    // Steps of 10 px up to the range, each followed by onStep and the hit
    // test; stops at the first hit, which it answers.
    bool march(const std::function<void()>& onStep = {});
    // The march's two jittered beams: one point per step in each list.
    bool marchBeams(std::vector<engine::Vec2>& beam1, std::vector<engine::Vec2>& beam2);
    // The march, its hit applied and the tracer's length measured, then a
    // drawer; false, with the shot removed and nothing drawn, when the range
    // allows no step.
    bool resolveLine(bool removeOnHit);
    // The range allows at least one step; a shot that makes none draws nothing.
    bool marches() const;
    // A fresh drawer in the effect layer, replacing the old one.
    BulletDraw& newDrawer();
    // The distance from the start to the point, rounded.
    float measureLength() const;
    // A point on the shot's line, that far from its start.
    engine::Vec2 alongLine(float distance) const;
    // The start, one point every 30 px of the length, the end; each with its
    // drift, by which a drifting trail is moved ten times at once.
    std::vector<TlinePath> buildTrail(bool drifting) const;
    // Pen at the first point, a segment to every further one.
    void drawTrail(const std::vector<TlinePath>& trail);
    // Like drawTrail, every further point first jittered by up to 1 px.
    void drawBeam(std::vector<engine::Vec2>& beam);

    // Projectile shots (BulletProj.cpp).
    // The tick's sub-steps: two moves each with the trail at both ends, then
    // afterMoves and the hit test; stops at the first hit, which it answers.
    bool flySubSteps(const std::string& trail, const std::function<void()>& afterMoves = {},
                     const std::function<void()>& onMiss = {});
    // Outside 0..width, 0..height of the map's play area (collision size)
    // or, for outer, its full size.
    bool outsideMap(bool outer) const;
    float shotParam(int index) const;
    // A rocket's set-up: the pre-steps' hit applied, 5 px steps, the
    // pre-steps counted as travel.
    void startRocket(int preSteps, engine::Vec2& travelled);
    // A rocket's tick after steering: sub-steps counting travel, the hit
    // applied, then the range and map ends.
    void flyRocket(const std::string& trail, engine::Vec2& travelled);

    // Builds a shot of one kind through its Init.
    template <class Kind>
    static std::unique_ptr<Kind> make(Game* game, Unit* owner, float heading, float x, float y, int preSteps,
                                      const Stats_Guns* gun, std::unique_ptr<TBulletExtra> extra) {
        auto shot = std::make_unique<Kind>();
        shot->Init(game, owner, heading, x, y, preSteps, gun, std::move(extra));
        return shot;
    }

private:
    Unit* fighterAt(float px, float py);
    void markHeadHit(const Unit& fighter);
    PhysActor* corpseNear() const;
    Killstreak* turretAt() const;
    // Each answers false only when the hit is dropped whole.
    bool hitFighter(bool removeOnHit);
    void hitCorpse(bool removeOnHit);
    void hitWall(bool removeOnHit);
    void hitTurret(bool removeOnHit);
    bool deflectedBy(const Unit& fighter) const;
    bool pierces() const;
    void removeUnlessPiercing(bool removeOnHit);
    void showHitEffect() const;
    void storeSplashPoint();
    void splashGround() const;
    // The shooter's hero star applied to a hit's damage.
    float starScaled(float amount) const;
};
