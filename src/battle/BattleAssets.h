#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"

// The battle's way to the engine's caches and the skeletal-animation
// factory while it loads and unloads. Tests put a recording one in place.
class BattleAssets {
public:
    virtual ~BattleAssets() = default;

    // The one in use; the engine's own unless a test set another.
    static BattleAssets& current();
    // Null goes back to the engine's own; the caller keeps ownership.
    static void use(BattleAssets* assets);

    // Skeleton data and texture atlas, both under `name`.
    virtual void loadArmature(const std::string& name, const std::string& skeletonFile, const std::string& atlasFile);
    virtual void dropArmature(const std::string& name);
    virtual void addFrames(const std::string& plist, const std::string& textureFile);
    virtual void removeFrames(const std::string& plist);
    virtual void removeTexture(const std::string& file);
    // Straight RGBA bytes; an empty image (and one warning) when the file
    // is missing or unreadable.
    virtual engine::RefPtr<engine::Image> readImage(const std::string& file);
};
