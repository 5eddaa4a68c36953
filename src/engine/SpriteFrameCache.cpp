/*
 * Turns atlas plists into named sprite frames and hands them out by name. The three file overloads
 * differ only in the texture chooser they pass to load, which resolves the path, parses the plist,
 * asks the chooser for a texture and has addFrames register the entries. Frames carry the resolved
 * path of their plist, and loadedPlists_ holds the same paths, so a repeated load can be skipped
 * and an unload can find what it added. Both containers have to stay in step when whole plists are
 * dropped.
 */
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// A missing key yields one shared default Value, so lookups can be chained without a test at each
// step. The reference otherwise points into `map` and lasts only as long as that entry.
const Value& valueFor(const ValueMap& map, const std::string& key) {
    static const Value none;
    const auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// Reads the numbers of "{{x,y},{w,h}}" or "{x,y}", ignoring braces and
// spaces; empty unless there are exactly `count` finite numbers.
std::vector<float> braceNumbers(const std::string& text, std::size_t count) {
    std::string bare;
    for (char c : text) {
        if (c != '{' && c != '}' && c != ' ' && c != '\t') bare.push_back(c);
    }
    std::vector<float> numbers;
    // The <= lets the loop visit an empty last field: "1,2," has a third, empty field that fails
    // to parse, and so does empty text. After the real last field, start becomes size + 1 and the
    // loop ends.
    for (std::size_t start = 0; start <= bare.size();) {
        const std::size_t comma = std::min(bare.find(',', start), bare.size());
        const char* const first = bare.data() + start;
        const char* const last = bare.data() + comma;
        float number = 0;
        auto [end, error] = std::from_chars(first, last, number);
        // The end check refuses trailing characters such as "12px"; from_chars also accepts "inf"
        // and "nan", which isfinite turns away.
        if (error != std::errc() || end != last || !std::isfinite(number)) return {};
        numbers.push_back(number);
        start = comma + 1;
    }
    return numbers.size() == count ? numbers : std::vector<float>();
}

std::vector<float> readBraces(const ValueMap& info, const std::string& key, std::size_t count,
                              const std::string& where) {
    const std::string text = valueFor(info, key).asString();
    std::vector<float> numbers = braceNumbers(text, count);
    // Empty can stand for failure because callers ask for 2 or 4 numbers, never 0. Filling up to
    // `count` lets them index the result unchecked.
    if (numbers.empty()) {
        Log::warning(where + ": cannot read " + key + " '" + text + "', using zeros");
        numbers.assign(count, 0.0f);
    }
    return numbers;
}

Texture2D* textureNamedBy(const std::string& plistPath, const ValueMap& atlas) {
    namespace fs = std::filesystem;
    const std::string name = valueFor(valueFor(atlas, "metadata").asValueMap(), "textureFileName").asString();
    TextureCache* textures = TextureCache::getInstance();
    // With no name in the metadata, "ui/hero.plist" leads to "ui/hero.png".
    if (name.empty()) return textures->addImage(fs::path(plistPath).replace_extension(".png").string());
    const std::string beside = (fs::path(plistPath).parent_path() / name).string();
    return textures->addImage(FileUtils::getInstance()->isFileExist(beside) ? beside : name);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return load(plist, textureNamedBy); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Capturing by reference is enough, since load calls the chooser before it returns and does
    // not keep it.
    return load(plist, [&textureFile](const std::string&, const ValueMap&) {
        return TextureCache::getInstance()->addImage(textureFile);
    });
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    return load(plist, [texture](const std::string&, const ValueMap&) { return texture; });
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        Log::warning("null sprite frame added as '" + name + "'");
        return;
    }
    // The empty sourcePlist marks a frame that came from no plist, so unloading a named plist
    // leaves it in place.
    frames_.insert_or_assign(name, Entry{frame, {}});
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.frame.get();
    Log::warnOnce("spriteframe:" + name, "sprite frame not found: " + name);
    return nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedPlists_.count(plistKey(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = plistKey(plist);
    // Ownership goes by the last writer: if two plists define the same name, unloading the first
    // keeps the second's frame. Unloading the second removes it and does not bring the first's
    // back.
    std::erase_if(frames_, [&key](const auto& entry) { return entry.second.sourcePlist == key; });
    loadedPlists_.erase(key);
}

// The plist stays marked as loaded, so adding it again will not restore this frame until
// removeSpriteFramesFromFile has cleared the mark.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedPlists_.clear();
}

void SpriteFrameCache::reset() { removeSpriteFrames(); }

bool SpriteFrameCache::load(const std::string& plist, const TextureChooser& chooseTexture) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (path.empty()) {
        Log::warnOnce("atlas:" + plist, "sprite sheet not found: " + plist);
        return false;
    }
    if (loadedPlists_.count(path)) return true;

    const Value root = Plist::parseFile(path);
    const Value& frames = valueFor(root.asValueMap(), "frames");
    if (frames.getType() != Value::Type::Map) {
        // Plist already reported text it could not parse.
        if (!root.isNull()) Log::warnOnce("atlas:" + plist, plist + " has no frames dictionary");
        return false;
    }
    // Chosen only after the frames dictionary is known to exist, so a rejected plist loads no
    // texture.
    Texture2D* texture = chooseTexture(path, root.asValueMap());
    addFrames(path, frames.asValueMap(), texture ? texture : Texture2D::create());
    // Recorded last, so a plist that failed above is tried again on the next call.
    loadedPlists_.insert(path);
    return true;
}

void SpriteFrameCache::addFrames(const std::string& plistPath, const ValueMap& frames, Texture2D* texture) {
    for (const auto& [name, value] : frames) {
        const std::string where = plistPath + " frame " + name;
        if (value.getType() != Value::Type::Map) {
            Log::warning(where + ": not a dictionary, skipped");
            continue;
        }
        const ValueMap& info = value.asValueMap();
        const std::vector<float> r = readBraces(info, "frame", 4, where);
        const Rect rect(r[0], r[1], r[2], r[3]);
        Vec2 offset;
        // Testing for the key first separates absent from unreadable: an absent offset or
        // sourceSize takes its default silently, while a malformed one warns and becomes zeros, so
        // a bad sourceSize gives 0x0 and not the rect's size.
        if (info.count("offset")) {
            const std::vector<float> o = readBraces(info, "offset", 2, where);
            offset = {o[0], o[1]};
        }
        Size originalSize = rect.size;
        if (info.count("sourceSize")) {
            const std::vector<float> s = readBraces(info, "sourceSize", 2, where);
            originalSize = {s[0], s[1]};
        }
        const bool rotated = valueFor(info, "rotated").asBool();
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, originalSize);
        frames_.insert_or_assign(name, Entry{frame, plistPath});
    }
}

// Falls back to the name as given, so a caller passing the full recorded path can still unload a
// plist whose file no longer resolves.
std::string SpriteFrameCache::plistKey(const std::string& plist) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return path.empty() ? plist : path;
}

} // namespace engine
