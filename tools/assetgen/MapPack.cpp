/*
 * Turns one row of the map table into picture, plist and skeleton files. The layout text is parsed
 * first and gives the palette name; the collision image is built from the layout, and both feed
 * the description and the drawn pictures. Backgrounds are handled apart from the map folder
 * because several rows may name the same one, so the caller passes a set of written names that
 * must live across all rows. A layout that cannot be read, or that names another map, stops the
 * run with an exception.
 */
#include "MapPack.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "CollisionImage.h"
#include "MapArt.h"
#include "MapDescription.h"
#include "Palette.h"
#include "content/Stats_Maps.h"

namespace assetgen {
namespace {

// The maps whose tutorial stage shows an overlay.
constexpr std::array<std::string_view, 5> kTutorialOverlayMaps{"junkyard", "temple", "frigate", "forest", "gorge"};

// A layout without a palette uses its own key as the name; if no palette has that name either,
// Palette::byName falls back to its first entry.
std::string paletteName(const MapLayout& layout) { return layout.palette.empty() ? layout.key : layout.palette; }

// The frame list that battle loading adds and removes next to each
// background; nothing reads a frame of it.
void writeBackgroundFrameList(PackWriter& out, const std::string& name) {
    PlistValue root = PlistValue::dict();
    root.set("frames", PlistValue::dict());
    root.set("metadata", PlistValue::dict()).set("textureFileName", PlistValue::text(name + ".pvr.ccz"));
    out.writePlist("arena/bg/" + name + ".plist", root);
    out.writeBytes("arena/bg/" + name + ".pvr.ccz", PackWriter::encodePng(Picture(4, 4, {0, 0, 0, 0})));
}

} // namespace

void writeBackgrounds(PackWriter& out, const TMap& row, std::set<std::string>& written) {
    const Palette& palette = Palette::byName(paletteName(readMapLayout(out, row.key)));
    // True only the first time a path is seen, so the first row naming a shared background decides
    // its colours. The "bg/" and "sky/" prefixes let a backdrop share a name with a background
    // without either being skipped.
    const auto once = [&](const std::string& path) { return written.insert(path).second; };
    if (!row.nearBg.empty() && once("bg/" + row.nearBg)) {
        out.writePng("arena/bg/" + row.nearBg + ".png", MapArt::nearBackground(palette));
        writeBackgroundFrameList(out, row.nearBg);
    }
    if (!row.farBg.empty() && once("bg/" + row.farBg)) {
        out.writePng("arena/bg/" + row.farBg + ".png", MapArt::farBackground(palette));
        writeBackgroundFrameList(out, row.farBg);
    }
    if (!row.backdrop.empty() && once("sky/" + row.backdrop)) {
        out.writePng("arena/sky/" + row.backdrop + ".png", MapArt::backdrop(palette));
    }
}

MapLayout readMapLayout(const PackWriter& out, const std::string& key) {
    const std::filesystem::path path = out.sourceRoot() / "maps" / (key + ".txt");
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read map layout " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    MapLayout layout = MapLayout::parse(text.str(), path.string());
    // Catches a layout copied to a new file name with its old key left in, which would otherwise
    // pick up the wrong palette.
    if (layout.key != key) throw std::runtime_error(path.string() + ": the map line names '" + layout.key + "'");
    return layout;
}

void writeMap(PackWriter& out, const TMap& row) {
    const MapLayout layout = readMapLayout(out, row.key);
    const std::string source = "maps/" + row.key + ".txt";
    // The collision image must exist before the description and the three MapArt pictures below,
    // which are all made from it.
    const CollisionImage collision(layout, row.mapWidth, row.mapHeight, source);
    const Palette& palette = Palette::byName(paletteName(layout));
    const MapDescription description(layout, collision, {row.descOriginX, row.descOriginY}, source);
    const std::string folder = "arena/map/" + row.assetName;

    out.writePng(folder + "/color.png", collision.picture());
    out.writePng(folder + "/back.png", MapArt::back(collision, palette));
    out.writePng(folder + "/front.png", MapArt::front(collision, palette));
    out.writePng(folder + "/radar.png", MapArt::radar(collision));
    out.writeSkeleton(folder, description.skeleton(), description.regions());
    for (std::string_view overlay : kTutorialOverlayMaps) {
        if (overlay == row.key) out.writePng(folder + "/guide.png", MapArt::guideOverlay(layout, row.mapWidth, row.mapHeight));
    }
}

} // namespace assetgen
