#pragma once

#include <string>

class Game;

// The map's ambience particles (rain, leaves, drops) for one battle.
class Stats_MapParticles {
public:
    Stats_MapParticles(Game* game, std::string mapKey) : game_(game), mapKey_(std::move(mapKey)) {}

    // The start decor, once when the fighters are made.
    void mapInit();
    // One tick of the ambience.
    void EnterFrame();

    const std::string& getMapKey() const { return mapKey_; }

private:
    Game* game_;
    std::string mapKey_;
};
