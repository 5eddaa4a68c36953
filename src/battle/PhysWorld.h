#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "battle/FightLoading.h"
#include "engine/Layer.h"

class b2World;
class Game;
class PhysActor;
class Stats_Guns;
class Unit;
struct TBulletExtra;

// The corpse layer: a Box2D world that only knows the map's static boxes and
// the ragdolls lying on them. Its children are the corpses.
class PhysWorld : public engine::Layer {
public:
    static constexpr int kSlots = 20;
    static constexpr float kPixelsPerMetre = 30;
    static constexpr int velocityIterations = 10;
    static constexpr int positionIterations = 10;
    static constexpr float timeStep = 1.0f / 30;

    // Gravity, or none on a map whose corpse environment is "space".
    explicit PhysWorld(Game* game);
    // The corpses go before the world that owns their bodies.
    ~PhysWorld() override;

    // One static body per box.
    void generateWorld(const FightLoading::Registry<NodePhysBox>& boxes);
    // One physics step, the sprites put on their bodies, then every corpse's tick.
    void EnterFrame();
    // The dead fighter's ragdoll pushed by its killing shot; null when all slots are taken.
    PhysActor* createCorpse(Unit* victim, Unit* killer, const Stats_Guns* gun, const TBulletExtra* shot);
    // A shot hits a lying corpse.
    void hitCorpse(PhysActor* actor, Unit* shooter, const Stats_Guns* gun, const TBulletExtra* shot);
    // Frees the corpse in that slot, clearing every pointer to it first.
    void freeCorpse(int slot);
    // At unload: frees every corpse.
    void destroy();

    // Called with a corpse about to be freed, for holders other than its fighter.
    std::vector<std::function<void(PhysActor&)>> corpseFreedListeners;

    Game* game = nullptr;
    std::unique_ptr<b2World> world;
    std::array<PhysActor*, kSlots> corpses{};

private:
    void placeSprites();
    void removeCorpse(int slot);
};
