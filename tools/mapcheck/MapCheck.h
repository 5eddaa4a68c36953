#pragma once

#include <set>
#include <string>
#include <vector>

#include "CollisionView.h"
#include "MapMarkers.h"

struct TMap;

namespace mapcheck {

// Checks one map's description and collision image against what the battle
// code relies on: marker syntax, spawn and waypoint rules, the objectives of
// the modes the map plays, reachability of the flags, bots' walks along
// every link, and that all play lies inside the camera band and play area.
class MapCheck {
public:
    static constexpr int kMinSpawns = 10;
    static constexpr int kMinTeamSpawns = 5;
    static constexpr int kHoldPoints = 3;

    MapCheck(const TMap& row, const CollisionView& collision, const MapMarkers& markers, std::set<std::string> modes);

    // Every problem found, each naming the map.
    std::vector<std::string> problems() const;

private:
    void checkSize(std::vector<std::string>& out) const;
    void checkWaypoints(std::vector<std::string>& out) const;
    void checkSpawns(std::vector<std::string>& out) const;
    void checkObjectives(std::vector<std::string>& out) const;
    void checkFlagsReachable(std::vector<std::string>& out) const;
    void checkWaypointsReachable(std::vector<std::string>& out) const;
    std::set<char> reachableFrom(char letter) const;
    void checkBand(std::vector<std::string>& out) const;
    void checkWalks(std::vector<std::string>& out) const;
    void checkStanding(const std::string& what, int x, int y, std::vector<std::string>& out) const;
    bool insideBand(int x, int y) const;

    const TMap& row_;
    const CollisionView& collision_;
    const MapMarkers& markers_;
    std::set<std::string> modes_;
};

} // namespace mapcheck
