#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A map as written in its layout text (docs/map-layout.md). Coordinates are
// map pixels: origin at the bottom left, y up.
struct MapLayout {
    struct Point {
        double x = 0;
        double y = 0;
    };
    // Terrain is drawn in the order written.
    struct Shape {
        enum class Kind { Ground, Block, Polygon, Clear, Paint };
        Kind kind = Kind::Block;
        std::string colour{};          // Paint only: a ground colour name
        std::vector<Point> points{};   // Ground and Polygon
        double x = 0, y = 0, w = 0, h = 0;  // Block, Clear, Paint: bottom-left corner and size
        int line = 0;
    };
    struct Waypoint {
        char letter = 'a';
        std::string links{};
        Point at{};
        int line = 0;
    };
    struct Spawn {
        int team = 0;
        char letter = 'a';
        double dx = 0;  // offset from the waypoint
        int line = 0;
    };
    // Jump, crouch and the other bot action boxes.
    struct ActionBox {
        std::string action{};
        std::string letters{};
        double x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
        int line = 0;
    };
    struct Pickup {
        std::string kind{};
        int seconds = 0;
        Point at{};
        int line = 0;
    };
    struct Flag {
        int team = 1;
        char letter = 'a';
        int line = 0;
    };
    struct PhysBox {
        Point centre{};
        double w = 0, h = 0, degrees = 0;
        int line = 0;
    };
    // Any other slot: decorations, tutorial triggers and the named slots.
    struct Slot {
        std::string name{};
        std::string display{};
        Point at{};
        bool onFloor = false;
        int line = 0;
    };

    std::string key;
    std::string palette;
    std::vector<Shape> shapes;
    std::vector<Waypoint> waypoints;
    std::vector<Spawn> spawns;
    std::vector<ActionBox> actionBoxes;
    std::vector<Pickup> pickups;
    std::vector<Point> holdPoints;
    std::vector<Flag> flags;
    std::vector<PhysBox> physBoxes;
    std::vector<Slot> slots;

    // Throws std::runtime_error naming `source` and the line.
    static MapLayout parse(const std::string& text, const std::string& source);
    const Waypoint* waypoint(char letter) const;
};

} // namespace assetgen
