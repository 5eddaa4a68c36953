/*
 * Builds one armature whose slots are the markers of a parsed map layout. The constructor runs it
 * all: each add step walks one part of the layout, drops markers that must stand on ground onto
 * the collision image, chooses a unique name and passes the result to addSlot, which converts it
 * to slot space and records a picture for its display. Waypoints come first because spawns and
 * flags start from the snapped points they leave in floorOf_. The layout's own slots come last, so
 * a named one that clashes with a generated name is reported instead of silently renamed.
 */
#include "MapDescription.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

// Marker sizes at scale 1, as the map reader measures them.
constexpr double kActionBoxWidth = 73;
constexpr double kActionBoxHeight = 69;
constexpr double kPhysBoxSide = 83;
// Automatic corpse floors under the ground and on top of blocks.
constexpr double kFloorBoxThickness = 30;

constexpr Rgba kMarkerColours[] = {
    {255, 200, 0}, {0, 200, 255}, {120, 255, 120}, {255, 120, 200}, {200, 120, 255}, {255, 255, 255},
};

// Whole degrees survive the trip through radians and back by truncation.
double radiansFor(double degrees) {
    if (degrees == 0) return 0;
    // The extra hundredth points away from zero, so truncation cannot lose a degree: 45 is stored
    // as 45.01 degrees and reads back as 45, not 44, and -30 is stored as -30.01 and reads back as
    // -30.
    return (degrees + (degrees > 0 ? 0.01 : -0.01)) * std::numbers::pi / 180.0;
}

// Slots the battle leaves visible get a picture that looks like something;
// hidden markers get a small square.
Picture pictureFor(const std::string& display, std::size_t index) {
    if (display == "Sprite/stick") {
        Picture pole(12, 140, {70, 70, 80, 255});
        pole.fillRect(0, 0, 12, 10, {240, 220, 140, 255});
        return pole;
    }
    if (display == "Shape/light_bg") {
        Picture glow(160, 100);
        glow.fillEllipse(0, 0, 160, 100, {255, 240, 180, 60});
        return glow;
    }
    // The index is the number of displays already recorded, so each new one takes the next colour;
    // the table has six and wraps round for the seventh.
    return Picture(16, 16, kMarkerColours[index % std::size(kMarkerColours)]);
}

} // namespace

// The layout and the collision image are held by reference but read only while the constructor
// runs; skeleton() and regions() return the object's own data.
MapDescription::MapDescription(const MapLayout& layout, const CollisionImage& collision, Origin origin,
                               const std::string& source)
    : layout_(layout), collision_(collision), origin_(origin), source_(source), floorOf_(26) {
    skeleton_.name = layout.key + "_point";
    ArmatureDoc armature;
    armature.name = "Sprite/" + layout.key + "_point";
    armature.bones.push_back({.name = "root"});
    // addSlot writes to the first armature and hangs its slots on "root", so both have to be in
    // place before the first add step.
    skeleton_.armatures.push_back(armature);
    addWaypoints();
    addSpawns();
    addActionBoxes();
    addPickups();
    addObjectives();
    addPhysBoxes();
    addOtherSlots();
}

void MapDescription::fail(int line, const std::string& message) const {
    throw std::runtime_error(source_ + ":" + std::to_string(line) + ": " + message);
}

// A first use keeps the name as it is. Spawns "c", "c", "c" become "c", "c_0_2" and "c_0_3", while
// a second "c_1" becomes "c_1_2".
std::string MapDescription::uniqueName(std::string name) {
    if (names_.insert(name).second) return name;
    // Extra parts after the ones the reader uses keep repeated markers apart;
    // a bare spawn letter first gets its team part so the suffix is not read
    // as a team.
    if (name.find('_') == std::string::npos) name += "_0";
    for (int n = 2;; ++n) {
        const std::string candidate = name + "_" + std::to_string(n);
        if (names_.insert(candidate).second) return candidate;
    }
}

void MapDescription::addSlot(std::string name, const std::string& display, double mapX, double mapY, double degrees,
                             double scaleX, double scaleY) {
    const bool known = std::any_of(regions_.begin(), regions_.end(), [&](const NamedPicture& r) { return r.name == display; });
    // One picture serves all slots with the same display, so it is made only on first use.
    if (!known) regions_.push_back({display, pictureFor(display, regions_.size())});
    SlotDoc slot;
    slot.name = std::move(name);
    slot.bone = "root";
    // Map y grows upwards and slot y downwards. With the origin at (100, 400), map point (150,
    // 120) becomes slot offset (50, 280).
    slot.displays.push_back({.name = display,
                             .x = slotX(mapX, origin_),
                             .y = slotY(mapY, origin_),
                             .rotation = radiansFor(degrees),
                             .scaleX = scaleX,
                             .scaleY = scaleY});
    skeleton_.armatures.front().slots.push_back(slot);
}

// The search uses whole pixels, so the returned x is cut to the same column: (120.7, 300) looks
// down column 120 and comes back with x 120 and the floor found there.
MapLayout::Point MapDescription::onFloor(MapLayout::Point at, int line) const {
    const auto feet = collision_.floorBelow(static_cast<int>(at.x), static_cast<int>(at.y));
    if (!feet) fail(line, "marker at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") has no floor below it");
    return {std::trunc(at.x), static_cast<double>(*feet)};
}

void MapDescription::addWaypoints() {
    std::set<char> letters;
    for (const MapLayout::Waypoint& w : layout_.waypoints) {
        const MapLayout::Point at = onFloor(w.at, w.line);
        // floorOf_ has 26 entries, so the letter must be 'a' to 'z'; the layout parser refuses
        // others.
        floorOf_[static_cast<std::size_t>(w.letter - 'a')] = at;
        // Repeats need this set of their own: uniqueName would rename a second waypoint instead of
        // refusing it, and "a_b" and "a_c" differ as names although both are waypoint a.
        if (!letters.insert(w.letter).second) fail(w.line, std::string("waypoint '") + w.letter + "' written twice");
        addSlot(uniqueName(std::string(1, w.letter) + "_" + w.links), "Sprite/NodeWaypoint", at.x, at.y);
    }
}

void MapDescription::addSpawns() {
    for (const MapLayout::Spawn& s : layout_.spawns) {
        const MapLayout::Waypoint* w = layout_.waypoint(s.letter);
        // Without this check a letter with no waypoint would read an entry of floorOf_ that was
        // never filled in.
        if (!w) fail(s.line, std::string("spawn on a missing waypoint '") + s.letter + "'");
        const MapLayout::Point base = floorOf_[static_cast<std::size_t>(s.letter - 'a')];
        // The search starts 40 px above the waypoint's floor, so ground that rises to the side is
        // still met from above. With the floor at 200 and an offset of -40 it starts 40 px to the
        // left at height 240.
        const MapLayout::Point at = onFloor({base.x + s.dx, base.y + 40}, s.line);
        std::string name(1, s.letter);
        if (s.team != 0) name += "_" + std::to_string(s.team);
        addSlot(uniqueName(name), "Sprite/NodeSpawn", at.x, at.y);
    }
}

void MapDescription::addActionBoxes() {
    // The top edge is y + h since map y grows upwards. A box at y 100 that is 69 high is placed at
    // 169 with scale 69.5 / 69, which truncates back to 69 px.
    for (const MapLayout::ActionBox& box : layout_.actionBoxes) {
        // The reader places a box by its top-left corner.
        addSlot(uniqueName(box.action + "_" + box.letters), "Sprite/NodeAiAction", box.x, box.y + box.h, 0,
                scaleFor(box.w, kActionBoxWidth), scaleFor(box.h, kActionBoxHeight));
    }
}

void MapDescription::addPickups() {
    for (const MapLayout::Pickup& p : layout_.pickups) {
        const MapLayout::Point at = onFloor(p.at, p.line);
        addSlot(uniqueName(p.kind + "_" + std::to_string(p.seconds)), "Sprite/NodePickup", at.x, at.y);
    }
}

void MapDescription::addObjectives() {
    int count = 0;
    for (const MapLayout::Point& p : layout_.holdPoints) {
        const MapLayout::Point at = onFloor(p, 0);
        addSlot(uniqueName("hold" + std::to_string(++count)), "Sprite/NodeHoldpoint", at.x, at.y);
    }
    for (const MapLayout::Flag& f : layout_.flags) {
        if (!layout_.waypoint(f.letter)) fail(f.line, std::string("flag on a missing waypoint '") + f.letter + "'");
        const MapLayout::Point at = floorOf_[static_cast<std::size_t>(f.letter - 'a')];
        // The double underscore leaves the middle part of the name empty: team 2's flag on c is
        // "c__2".
        addSlot(uniqueName(std::string(1, f.letter) + "__" + std::to_string(f.team)), "Sprite/NodeCtfFlag", at.x, at.y);
    }
}

void MapDescription::addPhysBoxes() {
    // One count runs through both the authored and the automatic boxes, so their names continue
    // from phys1 without a break.
    int count = 0;
    const auto add = [&](MapLayout::Point centre, double w, double h, double degrees) {
        addSlot(uniqueName("phys" + std::to_string(++count)), "Sprite/NodePhysBox", centre.x, centre.y, degrees,
                scaleFor(w, kPhysBoxSide), scaleFor(h, kPhysBoxSide));
    };
    for (const MapLayout::PhysBox& box : layout_.physBoxes) add(box.centre, box.w, box.h, box.degrees);
    for (const MapLayout::Shape& shape : layout_.shapes) {
        // Walls that reach the top of the map get no box on their top.
        const bool belowTop = shape.y + shape.h < collision_.picture().height();
        if (shape.kind == MapLayout::Shape::Kind::Block && belowTop) {
            // A block thinner than the floor box gets a box of its own height, so nothing sticks
            // out underneath. A block at y 100 with height 80 gets a box over 150 to 180; with
            // height 20 it gets 100 to 120.
            const double h = std::min(shape.h, kFloorBoxThickness);
            add({shape.x + shape.w / 2, shape.y + shape.h - h / 2}, shape.w, h, 0);
        }
        if (shape.kind != MapLayout::Shape::Kind::Ground) continue;
        for (std::size_t i = 1; i < shape.points.size(); ++i) {
            const MapLayout::Point a = shape.points[i - 1];
            const MapLayout::Point b = shape.points[i];
            const double angle = std::atan2(b.y - a.y, b.x - a.x);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const double half = kFloorBoxThickness / 2;
            // The centre moves half a thickness at right angles to the segment, which puts the
            // box's top edge on the ground line. Flat ground from (0, 100) to (200, 100) gives
            // centre (100, 85). This points down only because ground points run from left to
            // right.
            const MapLayout::Point centre{(a.x + b.x) / 2 + std::sin(angle) * half, (a.y + b.y) / 2 - std::cos(angle) * half};
            // Sizes and angles are passed on as whole numbers, which scaleFor and radiansFor
            // preserve. A segment from (0, 0) to (100, 50) is 111.8 long at 26.57 degrees and
            // becomes 111 at 27.
            add(centre, std::floor(length), kFloorBoxThickness, std::round(angle * 180 / std::numbers::pi));
        }
    }
}

void MapDescription::addOtherSlots() {
    int count = 0;
    for (const MapLayout::Slot& s : layout_.slots) {
        const MapLayout::Point at = s.onFloor ? onFloor(s.at, s.line) : s.at;
        const std::string name = s.name.empty() ? "deco" + std::to_string(++count) : s.name;
        // This catches a clash with any earlier marker's name as well as with another slot.
        // Unnamed slots are exempt, and uniqueName moves them aside if their number is taken.
        if (!s.name.empty() && names_.count(name)) fail(s.line, "slot '" + name + "' written twice");
        addSlot(uniqueName(name), s.display, at.x, at.y);
    }
}

} // namespace assetgen
