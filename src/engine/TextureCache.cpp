/*
 * Loads image files into textures and keeps them in one map, so later requests get the same
 * object. Files are keyed by resolved path and in-memory images by the caller's key. Returned
 * pointers are borrowed from the map, and the removal methods give up only the cache's own
 * reference.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Adopts the creator's reference so the cache ends up the only owner.
RefPtr<Texture2D> adopt(Texture2D* texture) {
    // RefPtr takes its reference before the creator's is released; the other order would destroy
    // the texture. The count ends at 1, which removeUnusedTextures depends on.
    RefPtr<Texture2D> owned(texture);
    texture->release();
    return owned;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        Log::warnOnce("texture:" + path, "texture not found: " + path);
        return nullptr;
    }
    // Two names that resolve to the same file share one texture.
    if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second.get();

    Image image;
    // Nothing is stored on a failed decode, so the next request reads the file again.
    if (!image.initWithImageFile(fullPath)) return nullptr;
    auto texture = adopt(new Texture2D());
    texture->initWithImage(&image);
    return textures_.emplace(fullPath, std::move(texture)).first->second.get();
}

std::vector<std::string> TextureCache::getTextureKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& entry : textures_) keys.push_back(entry.first);
    return keys;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    // The lookup precedes the null check, so a null image is accepted when the key is already
    // cached.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (!image) {
        Log::warning("texture '" + key + "' made from a null image");
        return nullptr;
    }
    auto texture = adopt(new Texture2D());
    texture->initWithImage(image);
    return textures_.emplace(key, std::move(texture)).first->second.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto it = find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const auto it = find(key);
    if (it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Scans the values because one texture's key is not known here.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the reference held by the map itself. An autoreleased object or frame still
    // holding the texture keeps it cached.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::reset() { removeAllTextures(); }

std::map<std::string, RefPtr<Texture2D>>::const_iterator TextureCache::find(const std::string& key) const {
    // The exact key goes first because textures made from an Image may have keys that are not file
    // names.
    if (auto it = textures_.find(key); it != textures_.end()) return it;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(key);
    return fullPath.empty() ? textures_.end() : textures_.find(fullPath);
}

} // namespace engine
