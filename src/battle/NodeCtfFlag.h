#pragma once

#include <string>

#include "engine/Node.h"

class Game;

// A team's flag of mode "ctf". Only what the map description needs so far:
// the authored team and the team the battle gives it.
class NodeCtfFlag : public engine::Node {
public:
    // Slot name "<letter>__<team>": the team is the number in the third part.
    static NodeCtfFlag* Create(Game* game, const std::string& slotName, float x, float y);

    void setTeam(int flagTeam) { team = flagTeam; }

    Game* game = nullptr;
    std::string name;
    int team = 0;
};
