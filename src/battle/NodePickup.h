#pragma once

#include <string>

#include "engine/Node.h"

namespace engine::skeleton {
class Armature;
}

class Game;
class Unit;

// An item on the map that restores health, armour or ammunition to the
// fighter who walks over it, then comes back after its respawn time.
class NodePickup : public engine::Node {
public:
    static constexpr int ticksPerSecond = 30;
    static constexpr int bobStep = 5;

    // Slot name "<kind>_<respawn seconds>"; placed at (x, y) on the arena's
    // back layer.
    static NodePickup* Create(Game* game, const std::string& slotName, float x, float y);

    void onEnter() override;
    // One tick: bobs while available, counts down while away.
    void EnterFrame();
    // Shows the item as the animation `animation` of "Sprite/" + prefix.
    void paint(float x, float y, const std::string& prefix, const std::string& animation);
    // Applies the pickup to the fighter standing on it.
    void getPickup(Unit* unit);

    bool available() const { return respawnTicks == 0; }

    Game* game = nullptr;
    std::string kind;
    int respawnSeconds = 0;
    // 0 while available.
    int respawnTicks = 0;
    // Degrees.
    int bobPhase = 0;
    engine::skeleton::Armature* roll = nullptr;
    engine::skeleton::Armature* display = nullptr;

private:
    // The first tick away hides the item and stops the base.
    void takeAway();
};
