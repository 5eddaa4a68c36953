#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/XmlAttributes.h"

namespace engine::skeleton {

// Reads the skeleton XML format (docs/skeleton-format.md). Anything that does
// not follow it is refused as a whole, with the reason and its line.
class SkeletonParser {
public:
    // Null, with `error` set, when the text is not a valid skeleton.
    static std::unique_ptr<SkeletonData> parse(const std::string& text, std::string& error);

private:
    SkeletonParser(const std::string& source, std::string& error) : source_(source), error_(error) {}

    XmlAttributes attributes(const pugi::xml_node& element) const { return {element, source_, error_}; }
    void expectChildren(const pugi::xml_node& element, std::initializer_list<const char*> names) const;
    Transform readTransform(const XmlAttributes& attributes) const;

    void readSkeleton(const pugi::xml_node& element, SkeletonData& skeleton) const;
    void readArmature(const pugi::xml_node& element, float frameRate, ArmatureData& armature) const;
    void readBone(const pugi::xml_node& element, ArmatureData& armature) const;
    void readSlot(const pugi::xml_node& element, ArmatureData& armature) const;
    void readDisplay(const pugi::xml_node& element, SlotData& slot) const;
    void readAnimation(const pugi::xml_node& element, ArmatureData& armature) const;
    void readBoneTimeline(const pugi::xml_node& element, const ArmatureData& armature, AnimationData& animation) const;
    void readSlotTimeline(const pugi::xml_node& element, const ArmatureData& armature, AnimationData& animation) const;
    void readEvent(const pugi::xml_node& element, AnimationData& animation) const;
    // Frame of a key or event: inside the animation and after `previous`.
    float readFrame(const XmlAttributes& attributes, const AnimationData& animation, float previous) const;

    const std::string& source_;
    std::string& error_;
};

} // namespace engine::skeleton
