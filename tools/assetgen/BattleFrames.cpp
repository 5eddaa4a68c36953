/*
 * Draws the frames of the battle's sprite sheets and passes them to writeFrameSheet as named
 * pictures. Most come from puff, which derives a frame's size and opacity from its place in the
 * sequence; the rest are glyphs, boxes, discs and pennants. Helpers return whole lists of frames,
 * and writeBattleFrames gives each list its plist and texture names. Frames are found by name, a
 * stem plus a number without padding, and numbering starts at 1 except for the respawn digits.
 */
#include "BattleFrames.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ArmatureKit.h"

namespace assetgen {
namespace {

// An effect or particle lives one tick per frame, so the frame count is its
// life; the picture is a puff that grows and fades.
struct EffectFrames {
    // The number follows directly, so "ice0" yields "ice01.png" and "paper_idle1" yields
    // "paper_idle11.png". A new prefix must not run into these: frame 11 of a "paper_idle" would
    // take that last name.
    const char* prefix;
    // Changing this changes how long the effect lasts and how fast it grows, as puff spreads the
    // same growth over all its frames.
    int count;
    // Side of the square frame in pixels, which the puff fills only on its last frame.
    int size;
    Rgba colour;
};

constexpr Rgba kWhite{240, 240, 240, 255};
constexpr Rgba kSmoke{150, 150, 150, 255};
constexpr Rgba kFire{250, 140, 40, 255};
constexpr Rgba kIce{150, 220, 255, 255};
constexpr Rgba kAcid{140, 230, 60, 255};
constexpr Rgba kGold{250, 220, 80, 255};
constexpr Rgba kRed{230, 50, 50, 255};
constexpr Rgba kBlue{80, 130, 250, 255};
constexpr Rgba kPurple{170, 80, 250, 255};
constexpr Rgba kWater{110, 160, 250, 255};

constexpr EffectFrames kEffects[] = {
    {"FT", 15, 20, kFire},
    {"Ice", 15, 20, kIce},
    {"acid", 15, 20, kAcid},
    {"aimBoost", 14, 40, kRed},
    {"ammoPickup", 7, 32, kGold},
    {"armorPickup", 7, 32, kBlue},
    {"beam", 5, 24, kRed},
    {"bigsmoke", 23, 64, kSmoke},
    {"bloodmist", 25, 32, {180, 20, 20, 255}},
    {"bubble", 17, 12, kWater},
    {"bulletspark", 4, 12, kGold},
    {"bulletsparkAcid", 25, 20, kAcid},
    {"bulletsparkIce", 30, 20, kIce},
    {"critBoost", 14, 40, kGold},
    {"dust", 25, 40, {190, 170, 130, 255}},
    {"ember", 4, 6, kFire},
    {"explosionSmall", 30, 80, kFire},
    {"explosionTiny", 21, 40, kFire},
    {"gas_big", 26, 48, kSmoke},
    {"gas_small", 25, 32, kSmoke},
    {"gas_tiny", 25, 20, kSmoke},
    {"grenade", 26, 64, kFire},
    {"healthPickup", 7, 32, kRed},
    {"healthRegen", 14, 40, {80, 230, 80, 255}},
    {"ice0", 2, 20, kIce},
    {"knifeSpin", 2, 24, kWhite},
    {"laserhit", 25, 20, kRed},
    {"lightningGreen", 6, 48, kAcid},
    {"lightningPurple", 6, 48, kPurple},
    {"lightningRed", 6, 48, kRed},
    {"lightningYellow", 6, 48, kGold},
    {"ninjaFlash", 14, 40, kWhite},
    {"oneManArmy", 14, 40, kGold},
    {"scan", 2, 40, kAcid},
    {"shard", 6, 16, kIce},
    {"shieldHex", 13, 48, kGold},
    {"shieldHexBlue", 13, 48, kBlue},
    {"shine", 16, 24, kWhite},
    {"smoke", 14, 24, kSmoke},
    {"snowFall", 3, 6, kWhite},
    {"snowSplash", 7, 16, kWhite},
    {"surge", 14, 40, kBlue},
    {"surgeGreen", 14, 40, kAcid},
    {"tankFire", 11, 32, kFire},
    {"tankIce", 13, 32, kIce},
    {"useStreak", 15, 48, kGold},
    {"waterdrop", 7, 6, kWater},
    {"wind", 19, 48, kWhite},
    {"paper_idle1", 26, 10, kWhite},
    {"paper_idle2", 26, 10, {230, 230, 200, 255}},
    {"fairy", 6, 10, kGold},
    {"fairy_fish", 2, 16, {250, 150, 60, 255}},
    {"flame", 16, 24, kFire},
    {"fire", 35, 32, kFire},
    {"mud_splash", 2, 16, {120, 90, 50, 255}},
    {"leaf_splash", 2, 16, {60, 160, 50, 255}},
    {"leaves", 4, 10, {60, 160, 50, 255}},
};

// Labelled particles: prefix + "_" + label + frame.
struct LabelledFrames {
    const char* prefix;
    // A vector, since the sets have different numbers of labels; that is why this table is a
    // static inside a function and not constexpr like kEffects.
    std::vector<const char*> labels;
    int count;
    int width;
    int height;
    Rgba colour;
};

const std::vector<LabelledFrames>& labelledFrames() {
    // Built on the first call and kept, so the returned reference stays valid. The sets add 4 x 15
    // shell frames and 11 x 1 text frames, such as "shell_pistol1.png" and "bigText_lucky1.png".
    static const std::vector<LabelledFrames> sets{
        {"shell", {"pistol", "sniper", "shotgun", "rocket"}, 15, 8, 4, {210, 170, 60, 255}},
        {"bigText",
         {"lucky", "dodge", "headshot", "critical", "adren", "focus", "jam", "gunplay", "ammo", "killstreak", "ready"},
         1,
         96,
         24,
         kGold},
    };
    return sets;
}

// Frames run from 1 to count. For 26 frames of size 64 the diameter goes from 22 to 64 and the
// alpha from 255 to 95. The picture keeps its full size throughout, so the puff grows about a
// fixed centre.
Picture puff(int frame, int count, int size, Rgba colour) {
    // Progress from 0 on the first frame to 1 on the last. A single-frame sequence would divide by
    // zero, so it stays at 0.
    const double t = count > 1 ? (frame - 1) / static_cast<double>(count - 1) : 0;
    // The floor of 2 matters only for tiny sizes: size 5 would start at 1 after rounding down,
    // while the smallest in the table, 6, already gives 2.
    const int diameter = std::max(2, static_cast<int>(size * (0.35 + 0.65 * t)));
    Rgba faded = colour;
    // Replaces the colour's own alpha, so a see-through colour in the table would have no effect.
    faded.a = static_cast<std::uint8_t>(255 - 160 * t);
    Picture p(size, size);
    p.fillEllipse((size - diameter) / 2, (size - diameter) / 2, diameter, diameter, faded);
    return p;
}

// The experience text shows digits 0..9 on frames 1..10 and its sign on 11.
Picture expTextFrame(int frame) { return glyph(frame <= 10 ? static_cast<char>('0' + frame - 1) : '+', 3, kGold); }

std::string frameName(const std::string& stem, int frame) { return stem + std::to_string(frame) + ".png"; }

std::vector<NamedPicture> effectSheet() {
    std::vector<NamedPicture> frames;
    for (const EffectFrames& e : kEffects) {
        for (int i = 1; i <= e.count; ++i)
            frames.push_back({frameName(e.prefix, i), puff(i, e.count, e.size, e.colour)});
    }
    // The limit of 11 belongs to expTextFrame, where any frame above 10 is the plus sign.
    for (int i = 1; i <= 11; ++i) frames.push_back({frameName("expText", i), expTextFrame(i)});
    for (const LabelledFrames& set : labelledFrames()) {
        for (const char* label : set.labels) {
            for (int i = 1; i <= set.count; ++i) {
                // Frames of a labelled set are identical boxes; just the name differs, so they
                // neither grow nor fade.
                frames.push_back(
                    {frameName(std::string(set.prefix) + "_" + label, i), box(set.width, set.height, set.colour)});
            }
        }
    }
    return frames;
}

// For puffs that have a sheet of their own and so stay out of kEffects; names and fading follow
// the same rules.
std::vector<NamedPicture> puffSheet(const std::string& prefix, int count, int size, Rgba colour) {
    std::vector<NamedPicture> frames;
    for (int i = 1; i <= count; ++i) frames.push_back({frameName(prefix, i), puff(i, count, size, colour)});
    return frames;
}

// One frame per owner, numbered 1 to 3. With base set it is a flat 48 by 12 plate, otherwise a 36
// by 24 pennant pointing right.
std::vector<NamedPicture> holdPointFrames(const std::string& stem, bool base) {
    // Grey, red and blue, looked up at owner - 1. Red and blue equal those of "flag1" and "flag2"
    // in kRadarMarks.
    constexpr Rgba kOwners[] = {{200, 200, 200, 255}, {230, 60, 60, 255}, {60, 100, 230, 255}};
    std::vector<NamedPicture> frames;
    for (int owner = 1; owner <= 3; ++owner) {
        Picture p = base ? box(48, 12, kOwners[owner - 1]) : Picture(36, 24);
        if (!base) p.fillPolygon({{0, 0}, {36, 12}, {0, 24}}, kOwners[owner - 1]);
        frames.push_back({frameName(stem, owner), p});
    }
    return frames;
}

} // namespace

void writeBattleFrames(PackWriter& out) {
    out.writeFrameSheet("effect.plist", "effect.pvr.ccz", effectSheet());
    out.writeFrameSheet("gas_rocket.plist", "gas_rocket.png", puffSheet("gas_rocket", 30, 32, kSmoke));
    out.writeFrameSheet("bluebloodmist.plist", "bluebloodmist.png", puffSheet("bluebloodmist", 25, 32, kBlue));
    // These frames have fixed names and no sequence. Their colours match the separate
    // joystick_thumb_normal_1 and _2 pictures in BattlePictures.cpp, so a new look has to be set
    // in both places.
    out.writeFrameSheet("fight/joystick_thumb.plist", "fight/joystick_thumb.png",
                        {{"joystick_thumb_normal_1.png", disc(64, 64, {200, 200, 210, 255})},
                         {"joystick_thumb_normal_1_pressed.png", disc(64, 64, {150, 150, 170, 255})}});
    std::vector<NamedPicture> digits;
    // The number in the name is the digit itself, so it starts at 0: "respawn0.png" shows a 0,
    // whereas "expText1.png" does.
    for (int d = 0; d <= 9; ++d)
        digits.push_back({"respawn" + std::to_string(d) + ".png", glyph(static_cast<char>('0' + d), 8, kWhite)});
    out.writeFrameSheet("fight/respawn/respawn.plist", "fight/respawn/respawn.png", digits);
    out.writeFrameSheet("fight/domination/nodeFlag.plist", "fight/domination/nodeFlag.png",
                        holdPointFrames("nodeFlag", false));
    out.writeFrameSheet("fight/domination/nodeFlagteam.plist", "fight/domination/nodeFlagteam.png",
                        holdPointFrames("nodeFlagteam", true));
}

} // namespace assetgen
