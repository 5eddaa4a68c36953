#pragma once

#include <string>

#include "CollisionView.h"
#include "MapMarkers.h"

namespace mapcheck {

// Follows a bot from one waypoint toward a linked one over the collision
// image: it walks, steps up ledges it can climb, jumps higher ones only
// inside a jump box for the target, ducks only inside a crouch box, and
// drops off edges. It must arrive level with the target.
class LinkWalk {
public:
    static constexpr int kArrival = 30;      // |dx| that counts as arrived
    static constexpr int kLevel = 50;        // |dy| a bot may be off its waypoint
    static constexpr int kClimb = 55;        // a ledge the bot climbs while walking
    static constexpr int kJumpClimb = 120;   // a ledge it climbs from a jump
    static constexpr int kHeadroom = 50;     // open pixels over a standing bot
    static constexpr int kCrouchRoom = 36;   // and over a crouching one

    LinkWalk(const CollisionView& collision, const MapMarkers& markers) : collision_(collision), markers_(markers) {}

    // Empty when the bot gets there, else what stops it.
    std::string walk(const MapMarkers::Waypoint& from, const MapMarkers::Waypoint& to) const;

private:
    bool inBox(const std::string& action, char target, int x, int y) const;
    bool hasRoom(int x, int y, int room) const;

    const CollisionView& collision_;
    const MapMarkers& markers_;
};

} // namespace mapcheck
