#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class Image;

// Shares one texture per image file. The cache holds a reference to every
// texture it returns; anyone who keeps a texture beyond the current call
// retains it, so dropping it from the cache never frees it under them.
// Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Keyed by the resolved path. Null when the file is missing (one warning
    // per name) or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // The texture already cached under `key`, or a new one made from `image`.
    Texture2D* addImage(Image* image, const std::string& key);

    // Looks `key` up as given, then as a resolved file path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nobody but the cache references.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // The keys of the cached textures, in order.
    std::vector<std::string> getTextureKeys() const;

    // Back to an empty cache (tests, restarts).
    void reset();

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>>::const_iterator find(const std::string& key) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
