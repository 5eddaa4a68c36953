/*
 * Runs a series of independent checks over one map and gathers their findings as text. problems is
 * the entry: it starts from what the marker reader already reported, lets each check append to the
 * same list, and puts the map's key before every line at the end. The checks share only the
 * constructor's inputs and change none of them. A finding does not stop the later checks, so one
 * mistake on a map can show up in several lines.
 */
#include "MapCheck.h"

#include <algorithm>
#include <deque>

#include "LinkWalk.h"
#include "content/Stats_Maps.h"

namespace mapcheck {

// Only the modes are kept by value; the row, the collision view and the markers are held by
// reference and must outlive this object.
MapCheck::MapCheck(const TMap& row, const CollisionView& collision, const MapMarkers& markers, std::set<std::string> modes)
    : row_(row), collision_(collision), markers_(markers), modes_(std::move(modes)) {}

std::vector<std::string> MapCheck::problems() const {
    std::vector<std::string> out = markers_.problems;
    checkSize(out);
    checkWaypoints(out);
    checkSpawns(out);
    checkObjectives(out);
    checkFlagsReachable(out);
    checkWaypointsReachable(out);
    checkBand(out);
    checkWalks(out);
    // Done last, so that the marker reader's own problems get the map's key as well.
    for (std::string& problem : out) problem = row_.key + ": " + problem;
    return out;
}

void MapCheck::checkSize(std::vector<std::string>& out) const {
    // Markers are looked up in the image pixel for pixel, without scaling. With a wrong size the
    // floor tests read the wrong places, so more problems are likely to follow this one.
    if (collision_.width() != row_.mapWidth || collision_.height() != row_.mapHeight) {
        out.push_back("collision image is " + std::to_string(collision_.width()) + " x " +
                      std::to_string(collision_.height()) + ", the map " + std::to_string(row_.mapWidth) + " x " +
                      std::to_string(row_.mapHeight));
    }
}

void MapCheck::checkWaypoints(std::vector<std::string>& out) const {
    std::string letters;
    for (const auto& w : markers_.waypoints) letters += w.letter;
    std::sort(letters.begin(), letters.end());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // In sorted order the letter at index i must be 'a' + i. "abd" fails at index 2 for the
        // gap and "aab" at index 1 for the repeat; one report is enough, as the whole string is in
        // it.
        if (letters[i] != static_cast<char>('a' + i)) {
            out.push_back("waypoint letters are '" + letters + "', not 'a', 'b', ... without gap or repeat");
            break;
        }
    }
    for (const auto& w : markers_.waypoints) {
        checkStanding(std::string("waypoint ") + w.letter, w.x, w.y, out);
        for (char link : w.links) {
            const auto* to = markers_.waypoint(link);
            // This comes first because the distance test below needs an existing target.
            if (!to || link == w.letter) {
                out.push_back(std::string("waypoint ") + w.letter + " links to '" + link + "', which is no other waypoint");
            } else if (std::abs(to->x - w.x) <= LinkWalk::kArrival) {
                out.push_back(std::string("waypoints ") + w.letter + " and " + link + " are 30 px or less apart in x");
            }
        }
    }
}

void MapCheck::checkSpawns(std::vector<std::string>& out) const {
    // Counts the spawns of one team; a spawn whose name has no team part belongs to team 0.
    const auto count = [&](int team) {
        return std::count_if(markers_.spawns.begin(), markers_.spawns.end(), [&](const auto& s) { return s.team == team; });
    };
    // Team-0 spawns are required whatever modes the map plays, while those of teams 1 and 2 matter
    // only for ctf.
    if (count(0) < kMinSpawns) out.push_back("only " + std::to_string(count(0)) + " team-0 spawns");
    for (const auto& s : markers_.spawns) {
        if (!markers_.waypoint(s.letter)) out.push_back("spawn '" + s.name + "' is on no waypoint");
        checkStanding("spawn '" + s.name + "'", s.x, s.y, out);
    }
    for (const auto& p : markers_.pickups) checkStanding("pickup '" + p.name + "'", p.x, p.y, out);
    if (modes_.count("ctf")) {
        for (int team : {1, 2}) {
            if (count(team) < kMinTeamSpawns) {
                out.push_back("ctf needs " + std::to_string(kMinTeamSpawns) + " spawns of team " + std::to_string(team) +
                              ", found " + std::to_string(count(team)));
            }
        }
    }
}

void MapCheck::checkObjectives(std::vector<std::string>& out) const {
    if (modes_.count("dom")) {
        // Three is a minimum: further hold points are accepted and must stand on a floor too.
        if (markers_.holdPoints.size() < static_cast<std::size_t>(kHoldPoints)) {
            out.push_back("dom needs " + std::to_string(kHoldPoints) + " hold points, found " +
                          std::to_string(markers_.holdPoints.size()));
        }
        for (const auto& h : markers_.holdPoints) checkStanding("hold point", h.x, h.y, out);
    }
    if (!modes_.count("ctf")) return;
    const auto& flags = markers_.flags;
    // The size is tested first, so the two elements exist when they are compared. The reader
    // stores only team 1 or 2, so two different teams mean one of each.
    const bool oneEach = flags.size() == 2 && flags[0].team != flags[1].team;
    if (!oneEach) out.push_back("ctf needs two flags, one of team 1 and one of team 2");
    for (const auto& f : flags) {
        if (!markers_.waypoint(f.letter)) out.push_back(std::string("flag ") + f.letter + " is on no waypoint");
        checkStanding(std::string("flag ") + f.letter, f.x, f.y, out);
    }
}

// A breadth-first search along the links in their own direction. With a linking to b and b to c, a
// reaches {a, b, c} but c reaches only itself. The start letter is always part of the result.
std::set<char> MapCheck::reachableFrom(char letter) const {
    std::set<char> seen{letter};
    std::deque<char> open{letter};
    while (!open.empty()) {
        const auto* w = markers_.waypoint(open.front());
        open.pop_front();
        // A link to a letter without a waypoint is counted as seen but leads no further.
        if (!w) continue;
        for (char link : w->links) {
            // Only a letter seen for the first time is queued, which ends the search when links
            // form a circle.
            if (seen.insert(link).second) open.push_back(link);
        }
    }
    return seen;
}

void MapCheck::checkFlagsReachable(std::vector<std::string>& out) const {
    if (!modes_.count("ctf")) return;
    // Every waypoint is tried as a start, so a one-way link into a part without a way back to a
    // flag is found.
    for (const auto& start : markers_.waypoints) {
        const std::set<char> reached = reachableFrom(start.letter);
        for (const auto& flag : markers_.flags) {
            if (!reached.count(flag.letter)) {
                out.push_back(std::string("flag waypoint ") + flag.letter + " cannot be reached from " + start.letter);
            }
        }
    }
}

// Bots start at their spawn's waypoint and follow links from there.
void MapCheck::checkWaypointsReachable(std::vector<std::string>& out) const {
    // A set, so that several spawns at one waypoint are searched and reported once.
    std::set<char> starts;
    for (const auto& s : markers_.spawns) starts.insert(s.letter);
    for (char start : starts) {
        const std::set<char> reached = reachableFrom(start);
        for (const auto& w : markers_.waypoints) {
            if (!reached.count(w.letter)) {
                out.push_back(std::string("waypoint ") + w.letter + " cannot be reached from the spawns at " + start);
            }
        }
    }
}

bool MapCheck::insideBand(int x, int y) const {
    // The tighter of the two limits wins: a map 2000 wide with a right margin of 100 and a play
    // width of 1800 ends at 1800, not 1900. Points exactly on an edge are inside.
    const int right = std::min(row_.mapWidth - row_.marginRight, row_.playWidth);
    const int top = std::min(row_.mapHeight, row_.playHeight);
    return x >= std::max(row_.marginLeft, 0) && x <= right && y >= std::max(row_.marginBottom, 0) && y <= top;
}

void MapCheck::checkBand(std::vector<std::string>& out) const {
    const auto check = [&](const std::string& what, int x, int y) {
        if (!insideBand(x, y)) {
            out.push_back(what + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") lies outside the camera band or the play area");
        }
    };
    for (const auto& w : markers_.waypoints) check(std::string("waypoint ") + w.letter, w.x, w.y);
    for (const auto& s : markers_.spawns) check("spawn '" + s.name + "'", s.x, s.y);
    for (const auto& p : markers_.pickups) check("pickup '" + p.name + "'", p.x, p.y);
    for (const auto& h : markers_.holdPoints) check("hold point", h.x, h.y);
    for (const auto& f : markers_.flags) check(std::string("flag ") + f.letter, f.x, f.y);
    for (const auto& t : markers_.triggers) check("trigger '" + t.name + "'", t.x, t.y);
    for (const auto& b : markers_.actionBoxes) {
        // The top left and bottom right corners are enough: when both lie inside the band, so does
        // the whole box.
        check("action box '" + b.action + "_" + b.letters + "'", b.left, b.top);
        check("action box '" + b.action + "_" + b.letters + "'", b.left + b.width, b.top - b.height);
    }
}

void MapCheck::checkWalks(std::vector<std::string>& out) const {
    const LinkWalk walker(collision_, markers_);
    for (const auto& from : markers_.waypoints) {
        for (char link : from.links) {
            const auto* to = markers_.waypoint(link);
            // checkWaypoints has already reported these links, and there is no walk to try.
            if (!to || link == from.letter) continue;
            const std::string why = walker.walk(from, *to);
            // The text from walk begins with the link, such as "a->b: ". Each link is walked in
            // its own direction only, so the way back is tried only if the other waypoint lists
            // it.
            if (!why.empty()) out.push_back("bots cannot walk " + why);
        }
    }
}

void MapCheck::checkStanding(const std::string& what, int x, int y, std::vector<std::string>& out) const {
    // The height must be exact: with the topmost solid pixel at y 99 a marker has to be at 100, as
    // 101 hangs in the air and 99 is inside the floor.
    if (!collision_.standsOnFloor(x, y)) {
        out.push_back(what + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") does not stand on a floor");
    }
}

} // namespace mapcheck
