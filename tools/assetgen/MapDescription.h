#pragma once

#include <set>
#include <string>
#include <vector>

#include "CollisionImage.h"
#include "MapLayout.h"
#include "SkeletonDoc.h"

namespace assetgen {

// The map description armature "Sprite/<key>_point": one slot per marker,
// named and shown the way the map reader expects, placed so that the slot's
// position plus the description origin is the marker's map point.
class MapDescription {
public:
    struct Origin {
        int x = 0;
        int y = 0;
    };

    // Throws std::runtime_error for markers that cannot be placed (a
    // missing waypoint, a marker inside a solid, a repeated waypoint).
    MapDescription(const MapLayout& layout, const CollisionImage& collision, Origin origin, const std::string& source);

    const SkeletonDoc& skeleton() const { return skeleton_; }
    // One small picture per display name.
    const std::vector<NamedPicture>& regions() const { return regions_; }

    // Map point -> slot display offset, and the box and physics-box scales
    // whose truncated sizes give back the authored whole pixels.
    static double slotX(double mapX, Origin origin) { return mapX - origin.x; }
    static double slotY(double mapY, Origin origin) { return origin.y - mapY; }
    static double scaleFor(double pixels, double side) { return (pixels + 0.5) / side; }

private:
    void addSlot(std::string name, const std::string& display, double mapX, double mapY, double degrees = 0,
                 double scaleX = 1, double scaleY = 1);
    MapLayout::Point onFloor(MapLayout::Point at, int line) const;
    void addWaypoints();
    void addSpawns();
    void addActionBoxes();
    void addPickups();
    void addObjectives();
    void addPhysBoxes();
    void addOtherSlots();
    std::string uniqueName(std::string name);
    [[noreturn]] void fail(int line, const std::string& message) const;

    const MapLayout& layout_;
    const CollisionImage& collision_;
    Origin origin_;
    std::string source_;
    std::set<std::string> names_;
    std::vector<MapLayout::Point> floorOf_;  // snapped waypoint points by letter
    SkeletonDoc skeleton_;
    std::vector<NamedPicture> regions_;
};

} // namespace assetgen
