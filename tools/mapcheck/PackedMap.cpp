/*
 * Loads one map's collision image and description from the pack folder, keeping the image and the
 * markers read from the armature. A later problems() call wraps that image in a CollisionView and
 * passes it to MapCheck with the markers and modes. The map row is held by reference, so it must
 * outlive the PackedMap.
 */
#include "PackedMap.h"

#include "MapCheck.h"
#include "content/Stats_Maps.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace mapcheck {

std::unique_ptr<PackedMap> PackedMap::load(const std::string& packRoot, const TMap& row, std::string& error) {
    const std::string folder = packRoot + "/arena/map/" + row.assetName;
    auto* image = new engine::Image();
    engine::RefPtr<engine::Image> held(image);
    // Drops the reference from new, leaving `held` as the owner, so the early returns below free
    // the image too.
    image->release();
    if (!image->initWithImageFile(folder + "/color.png")) {
        error = "cannot read " + folder + "/color.png";
        return nullptr;
    }
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    const std::string data = row.assetName + "_point";
    if (!factory->loadSkeletonData(folder + "/skeleton.xml", data) || !factory->loadTextureAtlas(folder + "/texture.xml", data)) {
        factory->removeSkeletonData(data);
        error = "cannot read the description in " + folder;
        return nullptr;
    }
    engine::RefPtr<engine::skeleton::Armature> description(factory->buildArmature("Sprite/" + data, data));
    MapMarkers markers = MapMarkers::read(*description, row.descOriginX, row.descOriginY);
    // The markers are already copied into plain strings and numbers, so the factory's data can go;
    // removing it before read() would be too early.
    factory->removeSkeletonData(data);
    factory->removeTextureAtlas(data);
    return std::unique_ptr<PackedMap>(new PackedMap(row, std::move(held), std::move(markers)));
}

std::vector<std::string> PackedMap::problems(const std::set<std::string>& modes) const {
    const CollisionView collision(*image_);
    return MapCheck(row_, collision, markers_, modes).problems();
}

} // namespace mapcheck
