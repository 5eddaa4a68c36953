#pragma once

#include <string>
#include <vector>

namespace engine::skeleton {
class Armature;
}

namespace mapcheck {

// The markers of a map description, read slot by slot the way the battle
// reads them, at their map points (origin bottom left, y up).
struct MapMarkers {
    struct Waypoint {
        char letter = 'a';
        std::string links;
        int x = 0, y = 0;
    };
    struct Spawn {
        std::string name;
        char letter = 'a';
        int team = 0;
        int x = 0, y = 0;
    };
    struct ActionBox {
        std::string action;
        std::string letters;
        int left = 0, top = 0, width = 0, height = 0;
    };
    struct Point {
        std::string name;
        int x = 0, y = 0;
    };
    struct Flag {
        char letter = 'a';
        int team = 1;
        int x = 0, y = 0;
    };

    std::vector<Waypoint> waypoints;
    std::vector<Spawn> spawns;
    std::vector<ActionBox> actionBoxes;
    std::vector<Point> pickups;
    std::vector<Point> holdPoints;
    std::vector<Flag> flags;
    std::vector<Point> triggers;
    // Slots that do not parse as the marker their display says.
    std::vector<std::string> problems;

    static MapMarkers read(const engine::skeleton::Armature& description, int originX, int originY);
    const Waypoint* waypoint(char letter) const;
};

} // namespace mapcheck
