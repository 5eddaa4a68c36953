/*
 * Turns an atlas XML file into a picture and a set of named sprite frames. Loading reads the whole
 * file into a plain list of rectangles first and asks the texture cache for the picture only once
 * that succeeds, so a rejected atlas loads no texture. Each step shares one error string, which
 * starts empty and means failure as soon as it holds anything.
 */
#include "engine/skeleton/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/XmlAttributes.h"

namespace engine::skeleton {
namespace {

// With no image named, the atlas path itself gets a new extension: "ui/hero.xml" leads to
// "ui/hero.png".
std::string imagePathFor(const std::string& atlasFile, const std::string& image) {
    namespace fs = std::filesystem;
    if (image.empty()) return fs::path(atlasFile).replace_extension(".png").string();
    const std::string beside = (fs::path(atlasFile).parent_path() / image).string();
    return FileUtils::getInstance()->isFileExist(beside) ? beside : image;
}

} // namespace

std::unique_ptr<TextureAtlas> TextureAtlas::load(const std::string& file, std::string& error) {
    error.clear();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        error = "file not found";
        return nullptr;
    }
    const std::string text = files->getStringFromFile(file);
    pugi::xml_document document;
    const pugi::xml_node root = XmlAttributes::loadRoot(document, text, "atlas", error);
    if (!root) return nullptr;
    XmlAttributes in(root, text, error);
    in.allowOnly({"image"});
    std::vector<std::pair<std::string, Rect>> regions;
    // An unknown attribute on the root, recorded just above, also ends here, because the result is
    // whether `error` is still empty.
    if (!readRegions(root, text, error, regions)) return nullptr;

    std::unique_ptr<TextureAtlas> atlas(new TextureAtlas());
    atlas->imagePath_ = imagePathFor(file, in.text("image"));
    Texture2D* texture = TextureCache::getInstance()->addImage(atlas->imagePath_);
    // Gives the frames below a texture to refer to even when the picture is missing.
    atlas->texture_ = texture ? texture : Texture2D::create();
    for (const auto& [name, rect] : regions) atlas->frames_.emplace(name, SpriteFrame::create(atlas->texture_.get(), rect));
    return atlas;
}

bool TextureAtlas::readRegions(const pugi::xml_node& root, const std::string& text, std::string& error,
                               std::vector<std::pair<std::string, Rect>>& regions) {
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        XmlAttributes in(child, text, error);
        if (std::strcmp(child.name(), "region") != 0) {
            in.fail("unexpected element; an atlas holds <region> elements");
            break;
        }
        in.allowOnly({"name", "x", "y", "width", "height"});
        const std::string name = in.requiredText("name");
        // The fallbacks lie outside the accepted ranges, so a missing attribute fails the checks
        // below just as a bad value does. For text that is no number, the message from number()
        // stays, since fail keeps the first one.
        const Rect rect(in.number("x", -1), in.number("y", -1), in.number("width", 0), in.number("height", 0));
        if (rect.origin.x < 0 || rect.origin.y < 0) in.fail("x and y (0 or more) are required");
        if (rect.size.width <= 0 || rect.size.height <= 0) in.fail("width and height must be above 0");
        const bool taken = std::any_of(regions.begin(), regions.end(), [&](const auto& r) { return r.first == name; });
        if (taken) in.fail("a second region of this name");
        if (!in.ok()) break;
        regions.emplace_back(name, rect);
    }
    return error.empty();
}

SpriteFrame* TextureAtlas::getFrame(const std::string& region) const {
    auto it = frames_.find(region);
    return it == frames_.end() ? nullptr : it->second.get();
}

} // namespace engine::skeleton
