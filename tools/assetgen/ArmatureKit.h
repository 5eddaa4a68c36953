#pragma once

// Small builders for skeleton documents and flat pictures shared by the
// fighter and battle packs.

#include <string>
#include <utility>
#include <vector>

#include "Picture.h"
#include "SkeletonDoc.h"

namespace assetgen {

inline constexpr double kPi = 3.14159265358979;

// An event at a frame, as tables list them.
struct TimedEvent {
    const char* name;
    int frame;
};

BoneDoc bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0);
DisplayDoc pictureDisplay(const std::string& region, double x = 0, double y = 0, double rotation = 0);
DisplayDoc armatureDisplay(const std::string& armature, double x = 0, double y = 0);
SlotDoc slot(const std::string& name, const std::string& boneName, DisplayDoc display);
// A slot listing several pictures, showing none until an animation picks one.
SlotDoc pictureChoice(const std::string& name, const std::string& boneName, const std::vector<std::string>& regions);
// Skeleton data of the given armatures at 30 frames a second.
SkeletonDoc skeleton(const std::string& dataName, std::vector<ArmatureDoc> armatures);

AnimationDoc animation(const std::string& name, int duration, int playTimes,
                       const std::vector<TimedEvent>& events = {});
// Keys of one bone; each key moves the bone from its setup pose.
BoneTimelineDoc timeline(const std::string& boneName, std::vector<BoneKeyDoc> keys);
BoneKeyDoc key(int frame, double x = 0, double y = 0, double rotation = 0, double scale = 1);
// Turns a slot's display on or off at each given frame.
SlotTimelineDoc visibility(const std::string& slotName, const std::vector<std::pair<int, bool>>& switches);
SlotTimelineDoc showDisplay(const std::string& slotName, int displayIndex);

// Colour helpers: shade < 1 darkens, mix moves towards another colour.
Rgba shade(Rgba colour, double factor);
Rgba mix(Rgba colour, Rgba other, double share);

// A filled rectangle with a darker border.
Picture box(int width, int height, Rgba fill);
// A filled ellipse with a darker rim.
Picture disc(int width, int height, Rgba fill);
// The rim of an ellipse, `rim` pixels thick, clear inside.
Picture ring(int width, int height, int rim, Rgba colour);
// A flag on a pole at the left edge.
Picture flagPicture(int width, int height, Rgba colour);
// A digit, '-', '+' or 'x' drawn on a 3 x 5 grid of square cells.
Picture glyph(char symbol, int cell, Rgba colour);
// A tiny clear picture for displays the game always replaces.
Picture placeholder();

} // namespace assetgen
