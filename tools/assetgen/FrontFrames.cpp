/*
 * Draws the flat pictures of seven frame sheets and gives each set to the PackWriter with its
 * .plist and .png paths. The helpers only return named pictures and write nothing themselves. Some
 * frame names are fixed, others carry a kind, frame or state number, and the rest come from class
 * keys or gun names.
 */
#include "FrontFrames.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ArmatureKit.h"
#include "BattlePictures.h"
#include "FlatPicture.h"
#include "content/Stats_Guns.h"

namespace assetgen {
namespace {

constexpr int kMarkerFrames = 52;
constexpr int kMarkerSize = 48;

// Stat compare arrows by kind: 1 better, 2 worse, 3 equal.
std::vector<NamedPicture> arrowFrames() {
    constexpr int kSize = 16;
    Picture better(kSize, kSize);
    better.fillPolygon({{8, 0}, {16, 16}, {0, 16}}, {80, 220, 90, 255});
    Picture worse(kSize, kSize);
    worse.fillPolygon({{0, 0}, {16, 0}, {8, 16}}, {220, 70, 60, 255});
    Picture equal(kSize, kSize);
    // Five rows stay free above and below the bar, which centres it in the 16.
    equal.fillRect(0, 5, kSize, 6, {200, 200, 200, 255});
    return {{"arrow0001.png", better}, {"arrow0002.png", worse}, {"arrow0003.png", equal}};
}

std::vector<NamedPicture> rewardFrames() {
    return {{"none.png", ring(60, 60, 3, {120, 120, 130, 255})},
            {"random.png", disc(60, 60, {200, 170, 60, 255})},
            {"random2.png", disc(60, 60, {200, 90, 200, 255})},
            {"bluepoint.png", disc(60, 60, {70, 130, 230, 255})}};
}

// A ring that swells and shrinks over the marker's loop.
std::vector<NamedPicture> markerFrames(const char* stem, Rgba colour) {
    std::vector<NamedPicture> frames;
    for (int n = 1; n <= kMarkerFrames; ++n) {
        // Swing climbs from 1 to 26, stays at 26 for frame 27 and falls back to 1 at frame 52, so
        // the loop closes on the size it began with.
        const int swing = n <= kMarkerFrames / 2 ? n : kMarkerFrames + 1 - n;
        // Multiplying before dividing keeps the integer steps: swing 1 gives 24 + 48 / 52 = 24,
        // and swing 26 gives 24 + 24 = 48, which just fills the frame.
        const int size = kMarkerSize / 2 + swing * kMarkerSize / kMarkerFrames;
        Picture frame(kMarkerSize, kMarkerSize);
        frame.blit(ring(size, size, 3, colour), (kMarkerSize - size) / 2, (kMarkerSize - size) / 2);
        char name[32];
        // The number is padded to four digits in all, as in "seleDot0007.png". The longest name,
        // "seleDotRed0052.png", fits the buffer.
        std::snprintf(name, sizeof name, "%s00%02d.png", stem, n);
        frames.push_back({name, frame});
    }
    return frames;
}

// The line-up card by state: locked, free, in the line-up, captain.
std::vector<NamedPicture> heroCardFrames() {
    constexpr Rgba kStates[] = {{110, 110, 110, 255}, kButton, {80, 160, 90, 255}, {200, 160, 60, 255}};
    std::vector<NamedPicture> frames;
    // States count from 1 and the colours from 0, so a fifth state needs both a colour and a
    // higher limit.
    for (int state = 1; state <= 4; ++state)
        frames.push_back({"herobg" + std::to_string(state) + ".png", box(136, 160, kStates[state - 1])});
    return frames;
}

std::vector<NamedPicture> classCaptionFrames() {
    std::vector<NamedPicture> frames;
    for (const char* key : classKeys())
        frames.push_back({std::string("battle_") + key + ".png", box(200, 60, kPanel)});
    return frames;
}

// A drop card's item picture for every gun a stage can drop.
std::vector<NamedPicture> dropItemFrames() {
    std::vector<NamedPicture> frames;
    // The frame is named after the gun's name, not its index, so renaming a gun renames its frame.
    for (const auto& gun : Stats_Guns::itemAr) frames.push_back({gun->name + ".png", box(80, 40, kButton)});
    return frames;
}

} // namespace

void writeFrontFrames(PackWriter& out) {
    out.writeFrameSheet("ui/bag/arrow.plist", "ui/bag/arrow.png", arrowFrames());
    out.writeFrameSheet("ui/main/reward/reward.plist", "ui/main/reward/reward.png", rewardFrames());
    out.writeFrameSheet("ui/main/node/seleDot.plist", "ui/main/node/seleDot.png",
                        markerFrames("seleDot", {250, 220, 80, 255}));
    out.writeFrameSheet("ui/main/node/seleDotRed.plist", "ui/main/node/seleDotRed.png",
                        markerFrames("seleDotRed", {230, 60, 50, 255}));
    out.writeFrameSheet("ui/battle/herobg.plist", "ui/battle/herobg.png", heroCardFrames());
    out.writeFrameSheet("ui/battle/class/class_desc.plist", "ui/battle/class/class_desc.png", classCaptionFrames());
    out.writeFrameSheet("ui/result/pai/dropitem.plist", "ui/result/pai/dropitem.png", dropItemFrames());
}

} // namespace assetgen
