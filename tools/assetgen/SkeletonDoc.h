#pragma once

#include <string>
#include <vector>

#include "Picture.h"

namespace assetgen {

// In-memory form of a skeleton file (docs/skeleton-format.md). Fields left at
// their defaults are not written. Angles are radians, y points down.

struct BoneDoc {
    std::string name{};
    std::string parent{};
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
};

struct DisplayDoc {
    std::string name{};
    bool armature = false;  // a child armature instead of an atlas picture
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double pivotX = 0.5;
    double pivotY = 0.5;
};

struct SlotDoc {
    std::string name{};
    std::string bone{};
    std::vector<DisplayDoc> displays{};
    int displayIndex = 0;  // written only when it differs from the file's default
};

struct BoneKeyDoc {
    int frame = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    std::string tween{};  // empty: linear
};

struct BoneTimelineDoc {
    std::string bone{};
    std::vector<BoneKeyDoc> keys{};
};

struct SlotKeyDoc {
    int frame = 0;
    int displayIndex = -2;  // -2: not written (keeps the previous index)
    int visible = -1;       // -1: not written, 0 hidden, 1 shown
};

struct SlotTimelineDoc {
    std::string slot{};
    std::vector<SlotKeyDoc> keys{};
};

struct EventDoc {
    int frame = 0;
    std::string name{};
    bool sound = false;
};

struct AnimationDoc {
    std::string name{};
    int duration = 0;
    int playTimes = 1;
    double fadeInTime = 0;
    std::vector<BoneTimelineDoc> boneTimelines{};
    std::vector<SlotTimelineDoc> slotTimelines{};
    std::vector<EventDoc> events{};
};

struct ArmatureDoc {
    std::string name{};
    int frameRate = 0;  // 0: the skeleton's
    std::vector<BoneDoc> bones{};
    std::vector<SlotDoc> slots{};
    std::vector<AnimationDoc> animations{};
};

struct SkeletonDoc {
    std::string name{};
    int frameRate = 24;
    std::vector<ArmatureDoc> armatures{};
};

// A picture under the region or frame name it is looked up by.
struct NamedPicture {
    std::string name{};
    Picture picture{};
};

} // namespace assetgen
