#pragma once

#include <string>

#include "engine/Node.h"

namespace engine::skeleton {
class Armature;
}

class Game;
class Unit;

// A team's flag of mode "ctf": enemies carry it away and score by bringing
// it to their own flag. The node stays at home; its carrier draws it.
class NodeCtfFlag : public engine::Node {
public:
    // Slot name "<letter>__<team>": the team is the number in the third
    // part. Placed at (x, y) on the arena's back layer.
    static NodeCtfFlag* Create(Game* game, const std::string& slotName, float x, float y);

    void onEnter() override;
    // Stores the team and builds the flag's picture; called once.
    void setTeam(int flagTeam);
    // A fighter touches the flag: an enemy takes it when it is at home, a
    // carrier of this team scores.
    void capture(Unit* unit);
    // The flag comes home and its carrier gets his gun back.
    void reset();

    Game* game = nullptr;
    // The waypoint letter at the flag, where the bots head.
    std::string name;
    int team = 0;
    Unit* carrier = nullptr;
    engine::skeleton::Armature* display = nullptr;
    engine::skeleton::Armature* roll = nullptr;

private:
    void takeBy(Unit& unit);
    void scoreBy(Unit& unit);
    // Shown and turning at home, hidden and still while carried.
    void showAtHome(bool atHome);
};
