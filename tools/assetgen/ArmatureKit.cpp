/*
 * Turns short argument lists into skeleton document values and small RGBA pictures, so asset
 * tables can be written as nested calls. The document builders set the fields their arguments
 * stand for and leave others at the defaults of the document types; displays go into slots, keys
 * into timelines, and finished armatures into a skeleton. The picture builders paint from back to
 * front, so the order of their fills decides what stays visible. Nothing is shared between calls:
 * each result is a new value owned by the caller.
 */
#include "ArmatureKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {
namespace {

// Rounds and clamps before narrowing, since narrowing 300 directly would wrap to 44. lround
// returns long, and std::clamp needs limits of the same type, hence 0L and 255L.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

struct Glyph {
    char symbol;
    const char* rows[5];
};

// Each row must have exactly three characters, because glyph() reads three columns without
// checking the length. A '1' is a painted cell.
constexpr Glyph kGlyphs[] = {
    {'0', {"111", "101", "101", "101", "111"}}, {'1', {"010", "110", "010", "010", "111"}},
    {'2', {"111", "001", "111", "100", "111"}}, {'3', {"111", "001", "111", "001", "111"}},
    {'4', {"101", "101", "111", "001", "001"}}, {'5', {"111", "100", "111", "001", "111"}},
    {'6', {"111", "100", "111", "101", "111"}}, {'7', {"111", "001", "001", "001", "001"}},
    {'8', {"111", "101", "111", "101", "111"}}, {'9', {"111", "101", "111", "001", "111"}},
    {'-', {"000", "000", "111", "000", "000"}}, {'+', {"000", "010", "111", "010", "000"}},
    {'x', {"000", "101", "010", "101", "000"}},
};

} // namespace

BoneDoc bone(const std::string& name, const std::string& parent, double x, double y, double rotation) {
    BoneDoc b;
    b.name = name;
    b.parent = parent;
    b.x = x;
    b.y = y;
    b.rotation = rotation;
    return b;
}

DisplayDoc pictureDisplay(const std::string& region, double x, double y, double rotation) {
    DisplayDoc d;
    d.name = region;
    d.x = x;
    d.y = y;
    d.rotation = rotation;
    return d;
}

// The name field holds an armature's name here and a picture region's in pictureDisplay; the flag
// tells the two apart.
DisplayDoc armatureDisplay(const std::string& armature, double x, double y) {
    DisplayDoc d;
    d.name = armature;
    d.armature = true;
    d.x = x;
    d.y = y;
    return d;
}

SlotDoc slot(const std::string& name, const std::string& boneName, DisplayDoc display) {
    SlotDoc s;
    s.name = name;
    s.bone = boneName;
    s.displays.push_back(std::move(display));
    return s;
}

// Displays keep the order of the regions, so showDisplay with index 1 picks the second one.
SlotDoc pictureChoice(const std::string& name, const std::string& boneName, const std::vector<std::string>& regions) {
    SlotDoc s;
    s.name = name;
    s.bone = boneName;
    for (const std::string& region : regions) s.displays.push_back(pictureDisplay(region));
    s.displayIndex = -1;
    return s;
}

SkeletonDoc skeleton(const std::string& dataName, std::vector<ArmatureDoc> armatures) {
    SkeletonDoc s;
    s.name = dataName;
    s.frameRate = 30;
    s.armatures = std::move(armatures);
    return s;
}

AnimationDoc animation(const std::string& name, int duration, int playTimes, const std::vector<TimedEvent>& events) {
    AnimationDoc a;
    a.name = name;
    a.duration = duration;
    a.playTimes = playTimes;
    // A TimedEvent lists the name first and the event document the frame first, so the fields are
    // passed one by one.
    for (const TimedEvent& event : events) a.events.push_back({event.frame, event.name, false});
    return a;
}

BoneTimelineDoc timeline(const std::string& boneName, std::vector<BoneKeyDoc> keys) {
    return {boneName, std::move(keys)};
}

BoneKeyDoc key(int frame, double x, double y, double rotation, double scale) {
    BoneKeyDoc k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.rotation = rotation;
    k.scaleX = scale;
    k.scaleY = scale;
    return k;
}

// Sets only the visibility of each key and leaves the display index at its default, while
// showDisplay does the reverse. With {{0, true}, {12, false}} the slot shows from frame 0 and is
// hidden at frame 12.
SlotTimelineDoc visibility(const std::string& slotName, const std::vector<std::pair<int, bool>>& switches) {
    SlotTimelineDoc t;
    t.slot = slotName;
    for (const auto& [frame, shown] : switches) {
        SlotKeyDoc k;
        k.frame = frame;
        k.visible = shown ? 1 : 0;
        t.keys.push_back(k);
    }
    return t;
}

SlotTimelineDoc showDisplay(const std::string& slotName, int displayIndex) {
    SlotKeyDoc k;
    // The single key sits at frame 0, so the choice holds from the start of the animation.
    k.frame = 0;
    k.displayIndex = displayIndex;
    return {slotName, {k}};
}

// Alpha is kept. A factor of 0.6 turns 200 into 120, and a factor above 1 brightens up to the
// limit of 255.
Rgba shade(Rgba colour, double factor) {
    return {channel(colour.r * factor), channel(colour.g * factor), channel(colour.b * factor), colour.a};
}

Rgba mix(Rgba colour, Rgba other, double share) {
    // The bytes are promoted to int, so the difference may be negative: from 200 towards 100 with
    // a share of 0.25 gives 175. Alpha comes from the first colour.
    const auto blend = [share](std::uint8_t a, std::uint8_t b) { return channel(a + (b - a) * share); };
    return {blend(colour.r, other.r), blend(colour.g, other.g), blend(colour.b, other.b), colour.a};
}

Picture box(int width, int height, Rgba fill) {
    Picture p(width, height, fill);
    p.strokeRect(0, 0, width, height, 2, shade(fill, 0.6));
    return p;
}

Picture disc(int width, int height, Rgba fill) {
    Picture p(width, height);
    p.fillEllipse(0, 0, width, height, shade(fill, 0.6));
    // The inset of 2 on each side leaves the darker ellipse visible as a rim, so a 20 x 10 disc
    // gets a 16 x 6 centre. Sizes of 4 or less leave no room for one.
    p.fillEllipse(2, 2, width - 4, height - 4, fill);
    return p;
}

Picture ring(int width, int height, int rim, Rgba colour) {
    Picture p(width, height);
    p.fillEllipse(0, 0, width, height, colour);
    // This relies on the clear colour replacing what is there; if it were blended, the ellipse
    // would stay solid. With width 20 and rim 3 the hole is 14 wide.
    p.fillEllipse(rim, rim, width - 2 * rim, height - 2 * rim, kClear);
    return p;
}

Picture flagPicture(int width, int height, Rgba colour) {
    Picture p(width, height);
    p.fillRect(0, 0, 4, height, {90, 70, 50, 255});
    // The pole fills columns 0 to 3, so the cloth starts at x = 4. For 40 x 30 its corners are (4,
    // 2), (38, 6) and (4, 12); dividing by 5.0 keeps fractions for other heights.
    p.fillPolygon({{4, 2}, {width - 2.0, height / 5.0}, {4, height * 2 / 5.0}}, colour);
    return p;
}

// A symbol that is not in the table gives a clear picture of the usual size, not an error.
Picture glyph(char symbol, int cell, Rgba colour) {
    Picture p(3 * cell, 5 * cell);
    for (const Glyph& g : kGlyphs) {
        if (g.symbol != symbol) continue;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // With a cell of 4, row 1 and column 2 fill the square from (8, 4) to (11, 7).
                if (g.rows[row][column] == '1') p.fillRect(column * cell, row * cell, cell, cell, colour);
            }
        }
    }
    return p;
}

Picture placeholder() { return Picture(2, 2); }

} // namespace assetgen
