/*
 * Draws short looping animations in code and packs each one as a frame sheet. A row of the table
 * gives the output paths, the frame names, the count and size, and the function that draws a
 * frame; writeMapExtras runs that function once per frame on a fresh picture and hands the frames
 * over in order. The drawing functions keep no state, so a frame depends only on its index, the
 * count and the picture size.
 */
#include "MapExtras.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Frame `index` (from 0) of `count`, drawn on a clear picture.
using FrameArt = std::function<void(Picture&, int index, int count)>;

struct FrameSheet {
    const char* plist;
    const char* texture;
    const char* nameFormat;  // printf format of a frame name with its number
    int count;
    int width;
    int height;
    FrameArt art;
};

// Runs from 0 to just below 1, so the last frame does not repeat the first when the loop restarts:
// index 24 of 25 gives 0.96.
double phase(int index, int count) { return index / double(count); }

void bouncePad(Picture& p, int index, int count) {
    // The pad squashes and springs back once.
    const double t = std::sin(phase(index, count) * 3.14159265);
    // Half a sine wave lifts the plate from 0 to 10 px and down again; with 25 frames the peak is
    // at index 12 and the last frame is at 1 px.
    const int lift = static_cast<int>(std::lround(t * 10));
    p.fillRect(4, p.height() - 8, p.width() - 8, 8, {60, 70, 90, 255});
    p.fillRect(8, p.height() - 14 - lift, p.width() - 16, 6, {120, 200, 255, 255});
}

void seaWave(Picture& p, int index, int count) {
    p.fillRect(0, 12, p.width(), p.height() - 12, {30, 80, 150, 255});
    for (int x = 0; x < p.width(); ++x) {
        const double wave = std::sin((x / double(p.width()) + phase(index, count)) * 2 * 3.14159265);
        const int crest = 8 + static_cast<int>(std::lround(wave * 5));
        // The crest lies between y 3 and 13, and each strip ends at y 20. That overlaps the body
        // starting at y 12, so no gap opens under a low crest.
        p.fillRect(x, crest, 1, 14 - crest + 6, {70, 130, 200, 255});
    }
}

void lavaGlow(Picture& p, int index, int count) {
    // The radius swings between 6 and 18 while the glow stays seated on the bottom edge; at its
    // largest it is 36 px high.
    const int r = 12 + static_cast<int>(std::lround(std::sin(phase(index, count) * 2 * 3.14159265) * 6));
    p.fillEllipse(p.width() / 2 - r, p.height() - 2 * r, 2 * r, 2 * r, {255, 120, 30, 200});
}

void lavaFlow(Picture& p, int index, int count) {
    const int head = static_cast<int>(phase(index, count) * p.height());
    p.fillRect(p.width() / 2 - 6, 0, 12, head + 1, {240, 90, 20, 220});
    p.fillEllipse(p.width() / 2 - 9, head - 9, 18, 18, {255, 160, 40, 230});
}

void waterDrop(Picture& p, int index, int count) {
    // Holding back the drop's 8 px keeps it inside the picture: in a 48 px frame, index 23 of 24
    // puts it at y 38 to 46.
    const int y = static_cast<int>(phase(index, count) * (p.height() - 8));
    p.fillEllipse(p.width() / 2 - 3, y, 6, 8, {150, 200, 255, 220});
}

const std::vector<FrameSheet>& sheets() {
    static const std::vector<FrameSheet> table{
        {"arena/map/street/bounce/bounce00.plist", "arena/map/street/bounce/bounce00.png", "bounce00%02d.png", 25, 64, 32, bouncePad},
        {"arena/map/frigate/sea.plist", "arena/map/frigate/sea.png", "sea%d.png", 8, 305, 60, seaWave},
        {"arena/map/volcano/hilltop00.plist", "arena/map/volcano/hilltop00.png", "hilltop00%d.png", 21, 48, 48, lavaGlow},
        {"arena/map/volcano/volflaw.plist", "arena/map/volcano/volflaw.pvr.ccz", "volflaw%d.png", 68, 32, 96, lavaFlow},
        {"arena/map/node/drop_water/drop_water00.plist", "arena/map/node/drop_water/drop_water00.png", "drop_water00%02d.png",
         24, 12, 48, waterDrop},
    };
    return table;
}

} // namespace

void writeMapExtras(PackWriter& out) {
    for (const FrameSheet& sheet : sheets()) {
        std::vector<NamedPicture> frames;
        for (int i = 0; i < sheet.count; ++i) {
            char name[64];
            // Names count from 1 while the drawing index counts from 0, so index 0 of the first
            // sheet is "bounce0001.png". The format must take exactly one int.
            std::snprintf(name, sizeof name, sheet.nameFormat, i + 1);
            Picture picture(sheet.width, sheet.height);
            sheet.art(picture, i, sheet.count);
            frames.push_back({name, picture});
        }
        out.writeFrameSheet(sheet.plist, sheet.texture, frames);
    }
}

} // namespace assetgen
