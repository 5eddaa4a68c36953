#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine::skeleton {

// One picture cut into named regions (docs/skeleton-format.md). Every region
// is kept as a sprite frame on the shared texture.
class TextureAtlas {
public:
    // Null, with `error` set, when the file is missing or not a valid atlas.
    // A missing picture still gives the regions, on an empty texture (the
    // texture cache reports the name).
    static std::unique_ptr<TextureAtlas> load(const std::string& file, std::string& error);

    // Where the picture was looked for: beside the atlas file when it is
    // there, else through the search paths.
    const std::string& getImagePath() const { return imagePath_; }
    // Never null.
    Texture2D* getTexture() const { return texture_.get(); }
    // Null when there is no such region.
    SpriteFrame* getFrame(const std::string& region) const;
    std::size_t getRegionCount() const { return frames_.size(); }

private:
    TextureAtlas() = default;

    // Name and rectangle of every region, or false with `error` set.
    static bool readRegions(const pugi::xml_node& root, const std::string& text, std::string& error,
                            std::vector<std::pair<std::string, Rect>>& regions);

    std::string imagePath_;
    RefPtr<Texture2D> texture_;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace engine::skeleton
