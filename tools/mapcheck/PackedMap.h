#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CollisionView.h"
#include "MapMarkers.h"
#include "engine/Image.h"
#include "engine/Ref.h"

struct TMap;

namespace mapcheck {

// One generated map read back through the engine: its collision image and
// the markers of its description armature.
class PackedMap {
public:
    // Reads "<packRoot>/arena/map/<asset>/color.png" and the description
    // beside it. Null, with `error` set, when either cannot be read.
    static std::unique_ptr<PackedMap> load(const std::string& packRoot, const TMap& row, std::string& error);

    const engine::Image& image() const { return *image_; }
    const MapMarkers& markers() const { return markers_; }
    // What MapCheck finds for a map that plays these modes.
    std::vector<std::string> problems(const std::set<std::string>& modes) const;

private:
    PackedMap(const TMap& row, engine::RefPtr<engine::Image> image, MapMarkers markers)
        : row_(row), image_(std::move(image)), markers_(std::move(markers)) {}

    const TMap& row_;
    engine::RefPtr<engine::Image> image_;
    MapMarkers markers_;
};

} // namespace mapcheck
