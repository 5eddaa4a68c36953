/*
 * Forwards the loading and freeing of battle assets to the engine's skeleton factory, sprite frame
 * cache and texture cache. Callers go through current(), so one call to use() redirects every
 * later request made that way.
 */
#include "battle/BattleAssets.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

// Built on the first call and kept until the program ends, so the reference stays valid.
BattleAssets& engineAssets() {
    static BattleAssets assets;
    return assets;
}

// Null selects the engine's own; this pointer owns nothing.
BattleAssets* chosen = nullptr;

} // namespace

BattleAssets& BattleAssets::current() { return chosen ? *chosen : engineAssets(); }

void BattleAssets::use(BattleAssets* assets) { chosen = assets; }

void BattleAssets::loadArmature(const std::string& name, const std::string& skeletonFile,
                                const std::string& atlasFile) {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    factory->loadSkeletonData(skeletonFile, name);
    factory->loadTextureAtlas(atlasFile, name);
}

void BattleAssets::dropArmature(const std::string& name) {
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    factory->removeSkeletonData(name);
    factory->removeTextureAtlas(name);
}

void BattleAssets::addFrames(const std::string& plist, const std::string& textureFile) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, textureFile);
}

void BattleAssets::removeFrames(const std::string& plist) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

void BattleAssets::removeTexture(const std::string& file) {
    engine::TextureCache::getInstance()->removeTextureForKey(file);
}

engine::RefPtr<engine::Image> BattleAssets::readImage(const std::string& file) {
    auto* image = new engine::Image();
    engine::RefPtr<engine::Image> held(image);
    // The new image starts with one reference and held takes a second; giving up the first leaves
    // held as the sole owner.
    image->release();
    image->initWithImageFile(file);
    return held;
}
