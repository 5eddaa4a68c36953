/*
 * Simulates a bot's walk one pixel column at a time toward the target's x, settling its height in
 * each new column before the next step. walk asks inBox whether a jump or crouch box for the
 * target letter covers the bot, and hasRoom whether it fits. Heights grow upward and y is the open
 * pixel at the feet, so the ground is read at y - 1.
 */
#include "LinkWalk.h"

#include <cstdlib>

namespace mapcheck {

bool LinkWalk::inBox(const std::string& action, char target, int x, int y) const {
    for (const auto& box : markers_.actionBoxes) {
        if (box.action != action || box.letters.find(target) == std::string::npos) continue;
        // A box reaches right from left and down from top, edges excluded: left 100 and width 73
        // cover x 101 to 172.
        if (x > box.left && x < box.left + box.width && y > box.top - box.height && y < box.top) return true;
    }
    return false;
}

bool LinkWalk::hasRoom(int x, int y, int room) const {
    // Both ends count, so a room of 50 tests 51 pixels, the one at the feet included.
    for (int dy = 0; dy <= room; ++dy) {
        if (collision_.solid(x, y + dy)) return false;
    }
    return true;
}

std::string LinkWalk::walk(const MapMarkers::Waypoint& from, const MapMarkers::Waypoint& to) const {
    const std::string link = std::string(1, from.letter) + "->" + to.letter + ": ";
    const int dir = to.x > from.x ? 1 : -1;
    int x = from.x;
    int y = from.y;
    const auto at = [&](int px, int py) { return " at (" + std::to_string(px) + ", " + std::to_string(py) + ")"; };
    for (int steps = std::abs(to.x - from.x) + 1; steps > 0; --steps) {
        if (std::abs(x - to.x) < kArrival) {
            if (std::abs(y - to.y) <= kLevel) return "";
            return link + "arrives " + std::to_string(y - to.y) + " px off the target's level" + at(x, y);
        }
        const int nx = x + dir;
        int ny = y;
        if (collision_.solid(nx, y)) {
            // Finds the first open pixel above the ledge. The search gives up at kJumpClimb + 1,
            // which is already too high for a jump.
            int rise = 1;
            while (rise <= kJumpClimb && collision_.solid(nx, y + rise)) ++rise;
            const bool jumps = inBox("j", to.letter, x, y);
            if (rise > kClimb && !(jumps && rise <= kJumpClimb)) {
                return link + "a wall " + std::to_string(rise) + " px high" + (jumps ? "" : " and no jump box") + at(x, y);
            }
            ny = y + rise;
        } else if (!collision_.solid(nx, y - 1)) {
            while (ny > 0 && !collision_.solid(nx, ny - 1) && !collision_.hazard(nx, ny - 1)) --ny;
            if (ny <= 0) return link + "falls out of the map" + at(nx, y);
        }
        // The drop above also stops over a hazard, since hazard colours are not solid and the bot
        // would otherwise fall through them unnoticed.
        if (collision_.hazard(nx, ny - 1)) return link + "steps on a hazard" + at(nx, ny);
        const int room = inBox("c", to.letter, nx, ny) ? kCrouchRoom : kHeadroom;
        if (!hasRoom(nx, ny, room)) return link + "the ceiling is too low" + at(nx, ny);
        x = nx;
        y = ny;
    }
    return link + "never arrives";
}

} // namespace mapcheck
