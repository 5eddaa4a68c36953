#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Sprite;
}
namespace engine::skeleton {
class Armature;
}

class AI;
class Game;

// The battle's minimap: a window onto the map drawn at a tenth of its size,
// scrolled with the camera, with markers for the player, his allies, the
// hold points and the flags.
class Radar : public engine::Node {
public:
    // Marker kinds, in the order of their lists.
    static constexpr int fighterMarker = 0;
    static constexpr int holdPointMarker = 1;
    static constexpr int flagMarker = 2;
    static constexpr float windowWidth = 154;
    static constexpr float windowHeight = 124;
    // Markers sit this many map pixels above their object.
    static constexpr float markerRise = 50;

    static Radar* Create(Game* game);
    using engine::Node::init;
    bool init(Game* battle);

    // Scrolls the map with the camera and moves every marker.
    void EnterFrame();
    // Shows marker `index` of a kind at map point (x, y), starting `anim`
    // again; builds it from "Sprite/" + name the first time.
    void paint(int kind, int index, float x, float y, bool, const std::string& name, const std::string& anim, int);

    // The markers of a kind by index; an index not painted yet is null.
    const std::vector<engine::skeleton::Armature*>& markers(int kind) const;

    engine::Sprite* mapPicture = nullptr;
    float scale = 0.1f;

private:
    void followCamera();
    void paintFighters();
    void paintHoldPoints();
    void paintFlags();
    // A fighter keeps one marker slot for the battle, wherever the unit
    // list moves him.
    int markerSlotOf(const AI* fighter);
    // Markers of fighters gone from the list, or now enemies, are hidden;
    // a gone fighter's slot is forgotten.
    void hideMarkersOfLostFighters();
    engine::skeleton::Armature* buildMarker(const std::string& name);

    Game* game_ = nullptr;
    std::array<std::vector<engine::skeleton::Armature*>, 3> markers_;
    std::vector<const AI*> markedFighters_;
};
