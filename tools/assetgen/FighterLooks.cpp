/*
 * Draws the body parts of a fighter from a size table and a palette of five colours. A palette
 * comes from lookColours or mannequinColours, and drawPart turns it and a part name into a
 * picture; the lit version is the same drawing with a brightened palette. lookFiles collects the
 * full picture set of one look. Sizes are looked up in one place, so the drawings and the placing
 * of limbs on their bones stay in step.
 */
#include "FighterLooks.h"

#include <array>
#include <stdexcept>

#include "ArmatureKit.h"

namespace assetgen {
namespace {

struct PartSize {
    const char* part;
    int width;
    int height;
};

// limbDisplay derives an arm picture's offset from these heights, so changing an arm size also
// calls for new bone lengths in FighterArms.cpp.
constexpr PartSize kPartSizes[] = {
    {"head", 40, 40},  {"body", 44, 64},   {"legup", 24, 48}, {"leglow", 20, 42}, {"foot", 32, 14},
    {"armup", 18, 32}, {"armlow", 16, 30}, {"hand", 18, 18},  {"waist", 40, 18},  {"body_p", 44, 64},
};

// The plain pictures of a look, then the lit ones.
constexpr const char* kPlainParts[] = {"head", "foot", "leglow", "legup", "armup", "armlow", "hand", "waist", "body"};
constexpr const char* kLitParts[] = {"head", "foot", "leglow", "body", "legup"};

struct LookTones {
    Rgba skin;
    Rgba hair;
    Rgba shirt;
};

constexpr std::array<LookTones, kLookCount> kLooks{{
    {{236, 190, 150}, {60, 40, 30}, {70, 110, 200}},
    {{222, 170, 130}, {200, 160, 60}, {60, 160, 90}},
    {{200, 150, 110}, {30, 30, 30}, {200, 120, 40}},
    {{240, 200, 170}, {160, 60, 40}, {120, 80, 170}},
    {{170, 120, 90}, {20, 20, 20}, {90, 130, 60}},
    {{236, 190, 150}, {230, 220, 180}, {40, 150, 170}},
    {{210, 160, 120}, {90, 50, 20}, {170, 60, 60}},
    {{150, 100, 70}, {40, 30, 20}, {200, 180, 60}},
    {{240, 200, 170}, {250, 120, 160}, {230, 230, 235}},
    {{222, 170, 130}, {60, 60, 70}, {60, 60, 80}},
    {{200, 150, 110}, {120, 90, 60}, {110, 170, 220}},
    {{236, 190, 150}, {200, 60, 30}, {150, 150, 150}},
}};

// A misspelt part name ends in an exception here instead of an empty picture.
const PartSize& sizeOf(const std::string& part) {
    for (const PartSize& size : kPartSizes) {
        if (part == size.part) return size;
    }
    throw std::invalid_argument("no body part '" + part + "'");
}

Picture headPicture(const PartSize& size, const FighterColours& palette) {
    // The order matters, as each fill covers the one before. For the 40 by 40 head the skin starts
    // at row 10 and is 34 wide, which leaves hair on top and at the sides; the eye at x 28 makes
    // the face look right.
    Picture p = disc(size.width, size.height, palette.hair);
    p.fillEllipse(3, size.height / 4, size.width - 6, size.height * 3 / 4 - 2, palette.skin);
    p.fillRect(size.width * 3 / 4 - 2, size.height / 2, 4, 5, shade(palette.hair, 0.5));
    return p;
}

Picture torsoPicture(const PartSize& size, Rgba shirt) {
    Picture p = box(size.width, size.height, shirt);
    // A darker stripe down the middle, 6 wide, stops 2 pixels short of the top and bottom edges.
    p.fillRect(size.width / 2 - 3, 2, 6, size.height - 4, shade(shirt, 0.8));
    return p;
}

Picture drawPart(const std::string& part, const FighterColours& palette) {
    // The lookup comes first, so unknown names throw before anything is drawn, and only "legup"
    // and "leglow" reach the last return.
    const PartSize& size = sizeOf(part);
    if (part == "head") return headPicture(size, palette);
    if (part == "body") return torsoPicture(size, palette.shirt);
    if (part == "body_p") {
        Picture p = torsoPicture(size, shade(palette.shirt, 0.8));
        // On the 44 by 64 torso the dark red patch starts at (11, 21) and measures 22 by 16. It is
        // drawn over the shirt and its stripe.
        p.fillEllipse(size.width / 4, size.height / 3, size.width / 2, size.height / 4, {120, 0, 0, 255});
        return p;
    }
    if (part == "hand") return disc(size.width, size.height, palette.skin);
    if (part == "armup") return box(size.width, size.height, palette.shirt);
    if (part == "armlow") return box(size.width, size.height, palette.skin);
    if (part == "foot") return box(size.width, size.height, palette.boots);
    if (part == "waist") return box(size.width, size.height, shade(palette.trousers, 0.7));
    return box(size.width, size.height, palette.trousers);
}

FighterColours lit(const FighterColours& palette) {
    // Each colour moves halfway to a warm white, so a skin red of 236 ends near 245 and dark boots
    // brighten far more.
    constexpr Rgba kLight{255, 250, 220, 255};
    return {mix(palette.skin, kLight, 0.5), mix(palette.hair, kLight, 0.5), mix(palette.shirt, kLight, 0.5),
            mix(palette.trousers, kLight, 0.5), mix(palette.boots, kLight, 0.5)};
}

} // namespace

// Palettes are filled by position: skin, hair, shirt, trousers, boots.
FighterColours mannequinColours() {
    return {{200, 200, 200, 255}, {150, 150, 150, 255}, {170, 170, 170, 255}, {130, 130, 130, 255}, {90, 90, 90, 255}};
}

FighterColours lookColours(int look, bool enemy) {
    // Looks count from 1, so look 1 reads row 0. Zero wraps to a huge index, and at() throws for
    // it as it does for numbers past the last look.
    const LookTones& c = kLooks.at(static_cast<std::size_t>(look - 1));
    if (enemy) {
        // An enemy keeps the look's skin and hair; the shirt is mixed with red, and trousers and
        // boots take fixed darker tones.
        return {c.skin, c.hair, mix(c.shirt, {150, 20, 20, 255}, 0.6), {60, 50, 50, 255}, {30, 25, 25, 255}};
    }
    return {c.skin, c.hair, c.shirt, {70, 70, 90, 255}, {50, 40, 35, 255}};
}

Picture partPicture(const std::string& part, const FighterColours& palette) { return drawPart(part, palette); }

Picture litPartPicture(const std::string& part, const FighterColours& palette) { return drawPart(part, lit(palette)); }

int partWidth(const std::string& part) { return sizeOf(part).width; }

int partHeight(const std::string& part) { return sizeOf(part).height; }

// Arm pictures are drawn hanging down, while arm bones run to the right, hence the quarter turn
// back. Region and part are separate because "armup1" and "armup2" share the size of "armup".
DisplayDoc limbDisplay(const std::string& region, const std::string& part) {
    return pictureDisplay(region, partHeight(part) / 2.0 - 2, 0, -kPi / 2);
}

// Yields fifteen pictures: nine plain ones, five lit ones with "_b" as in "head_b.png", and
// "body_p.png".
std::vector<NamedPicture> lookFiles(const FighterColours& palette) {
    std::vector<NamedPicture> files;
    for (const char* part : kPlainParts) files.push_back({std::string(part) + ".png", partPicture(part, palette)});
    for (const char* part : kLitParts) files.push_back({std::string(part) + "_b.png", litPartPicture(part, palette)});
    files.push_back({"body_p.png", partPicture("body_p", palette)});
    return files;
}

} // namespace assetgen
