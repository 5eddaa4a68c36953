/*
 * Turns skeleton XML text into a SkeletonData tree, or into an error message and no data at all.
 * Each element reader checks attribute and child names, fills a local struct and appends it to its
 * parent's list. A failed check does not stop the reading: it reports through the shared error
 * string, and the finished tree is dropped at the end if that string is not empty. Reading order
 * matters, because names and indexes are checked against what has already been read: bones, then
 * slots with their displays, then animations.
 */
#include "engine/skeleton/SkeletonParser.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::skeleton {
namespace {

// Compares the characters; == on the two pointers would compare addresses.
bool named(const pugi::xml_node& element, const char* name) { return std::strcmp(element.name(), name) == 0; }

// Linear search over a list whose items have a `name`. The duplicate checks call it before
// appending the new item, so a match there means an earlier item took the name.
template <class Items>
bool hasName(const Items& items, const std::string& name) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
}

// The match is exact and case-sensitive. An unknown name also yields Linear, so only `known` tells
// a real "linear" from the fallback, and the caller has to test it.
Tween tweenNamed(const std::string& name, bool& known) {
    known = true;
    if (name == "linear") return Tween::Linear;
    if (name == "none") return Tween::None;
    if (name == "easeIn") return Tween::EaseIn;
    if (name == "easeOut") return Tween::EaseOut;
    if (name == "easeInOut") return Tween::EaseInOut;
    known = false;
    return Tween::Linear;
}

} // namespace

// Clearing `error` first is what lets a non-empty string after the reading mean failure.
// `document` must stay alive until readSkeleton returns, since pugi nodes are only handles into
// it.
std::unique_ptr<SkeletonData> SkeletonParser::parse(const std::string& text, std::string& error) {
    error.clear();
    pugi::xml_document document;
    const pugi::xml_node root = XmlAttributes::loadRoot(document, text, "skeleton", error);
    if (!root) return nullptr;
    auto skeleton = std::make_unique<SkeletonData>();
    // The parser object holds references to `text` and `error`, so it exists for this one
    // statement and is not kept.
    SkeletonParser(text, error).readSkeleton(root, *skeleton);
    if (!error.empty()) return nullptr;
    return skeleton;
}

// Looks at direct children and skips text and XML comments. The readers fetch children by name, so
// without this check a misspelled element would be dropped silently. The failure is reported on
// the parent element and names the child.
void SkeletonParser::expectChildren(const pugi::xml_node& element, std::initializer_list<const char*> names) const {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const bool known = std::any_of(names.begin(), names.end(), [&](const char* name) { return named(child, name); });
        if (!known) attributes(element).fail(std::string("unexpected element <") + child.name() + ">");
    }
}

// `rotation` is the default for both skews, and an explicit skew replaces it on its own axis:
// rotation 30 with skewX 10 gives skewX 10 and skewY 30. With no attributes the result is the
// identity: zero offsets and skews, scale 1.
Transform SkeletonParser::readTransform(const XmlAttributes& in) const {
    Transform t;
    t.x = in.number("x", 0);
    t.y = in.number("y", 0);
    const float rotation = in.number("rotation", 0);
    t.skewX = in.number("skewX", rotation);
    t.skewY = in.number("skewY", rotation);
    t.scaleX = in.number("scaleX", 1);
    t.scaleY = in.number("scaleY", 1);
    return t;
}

// The rate read here, 24 when absent, is handed to each armature as its default, so an armature
// that states 30 runs at 30 and the others keep the file's rate.
void SkeletonParser::readSkeleton(const pugi::xml_node& element, SkeletonData& skeleton) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"name", "frameRate"});
    skeleton.name = in.text("name");
    const float frameRate = in.number("frameRate", 24);
    if (frameRate <= 0) in.fail("frameRate must be above 0");
    expectChildren(element, {"armature"});
    for (const pugi::xml_node& child : element.children("armature")) {
        ArmatureData armature;
        readArmature(child, frameRate, armature);
        // Checked before the push, otherwise the armature would find itself.
        if (hasName(skeleton.armatures, armature.name)) attributes(child).fail("a second armature of this name");
        skeleton.armatures.push_back(std::move(armature));
    }
}

// Fills `armature` in place. The three passes below must keep their order, because slots look up
// bones, and animations look up both bones and slots.
void SkeletonParser::readArmature(const pugi::xml_node& element, float frameRate, ArmatureData& armature) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"name", "frameRate"});
    armature.name = in.requiredText("name");
    armature.frameRate = in.number("frameRate", frameRate);
    if (armature.frameRate <= 0) in.fail("frameRate must be above 0");
    expectChildren(element, {"bone", "slot", "animation"});
    // Slots refer to bones and animations to both, wherever they appear.
    for (const pugi::xml_node& child : element.children("bone")) readBone(child, armature);
    for (const pugi::xml_node& child : element.children("slot")) readSlot(child, armature);
    for (const pugi::xml_node& child : element.children("animation")) readAnimation(child, armature);
}

// Appends one bone. Parents must come earlier in the file, so the list ends up with each parent
// before its children and can be processed front to back.
void SkeletonParser::readBone(const pugi::xml_node& element, ArmatureData& armature) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"name", "parent", "x", "y", "rotation", "skewX", "skewY", "scaleX", "scaleY"});
    BoneData bone;
    bone.name = in.requiredText("name");
    bone.parent = in.text("parent");
    bone.setup = readTransform(in);
    if (hasName(armature.bones, bone.name)) in.fail("a second bone of this name");
    // The bone itself is not in the list yet, so naming itself as parent fails too, and a cycle
    // cannot be formed. An empty parent is accepted and means no parent.
    if (!bone.parent.empty() && !hasName(armature.bones, bone.parent))
        in.fail("parent '" + bone.parent + "' is not a bone defined before it");
    armature.bones.push_back(std::move(bone));
}

// Reads the displays before the display index, because both the default and the upper limit of the
// index depend on how many there are.
void SkeletonParser::readSlot(const pugi::xml_node& element, ArmatureData& armature) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"name", "bone", "displayIndex"});
    SlotData slot;
    slot.name = in.requiredText("name");
    slot.bone = in.requiredText("bone");
    // Skipped once `in` has failed, so a missing bone attribute does not lead to a lookup of a
    // name that was not given.
    if (in.ok() && !hasName(armature.bones, slot.bone)) in.fail("no bone named '" + slot.bone + "'");
    if (hasName(armature.slots, slot.name)) in.fail("a second slot of this name");
    expectChildren(element, {"display"});
    for (const pugi::xml_node& child : element.children("display")) readDisplay(child, slot);
    const int count = static_cast<int>(slot.displays.size());
    // Defaults to the first display, or to -1 (nothing shown) when the list is empty. With two
    // displays the accepted values are -1, 0 and 1; with none, only -1.
    slot.displayIndex = in.integer("displayIndex", count > 0 ? 0 : -1);
    if (slot.displayIndex < -1 || slot.displayIndex >= count) in.fail("displayIndex outside the display list");
    armature.slots.push_back(std::move(slot));
}

// The type defaults to an image and the pivot to 0.5 on both axes. The name is required for either
// type.
void SkeletonParser::readDisplay(const pugi::xml_node& element, SlotData& slot) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"type", "name", "x", "y", "rotation", "skewX", "skewY", "scaleX", "scaleY", "pivotX", "pivotY"});
    DisplayData display;
    const std::string type = in.text("type", "image");
    if (type == "armature") {
        display.type = DisplayData::Type::Armature;
    } else if (type != "image") {
        in.fail("type must be image or armature, not '" + type + "'");
    }
    display.name = in.requiredText("name");
    display.offset = readTransform(in);
    display.pivot = {in.number("pivotX", 0.5f), in.number("pivotY", 0.5f)};
    slot.displays.push_back(std::move(display));
}

// The duration must be stored before the timelines and events are read, since readFrame checks
// their frames against it.
void SkeletonParser::readAnimation(const pugi::xml_node& element, ArmatureData& armature) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"name", "duration", "playTimes", "fadeInTime"});
    AnimationData animation;
    animation.name = in.requiredText("name");
    // The default of -1 fails the test below, which makes a missing duration an error. A value
    // such as 0.5 is refused as well, while 0 passes as a single pose.
    animation.duration = in.number("duration", -1);
    if (animation.duration != 0 && animation.duration < 1)
        in.fail("duration (frames) is required: 0 for a single pose, else at least 1");
    animation.playTimes = in.integer("playTimes", 1);
    if (animation.playTimes < 0) in.fail("playTimes must be 0 (loop) or more");
    animation.fadeInTime = in.number("fadeInTime", 0);
    if (animation.fadeInTime < 0) in.fail("fadeInTime must be 0 or more");
    if (hasName(armature.animations, animation.name)) in.fail("a second animation of this name");
    expectChildren(element, {"boneTimeline", "slotTimeline", "event"});
    for (const pugi::xml_node& child : element.children("boneTimeline")) readBoneTimeline(child, armature, animation);
    for (const pugi::xml_node& child : element.children("slotTimeline")) readSlotTimeline(child, armature, animation);
    for (const pugi::xml_node& child : element.children("event")) readEvent(child, animation);
    // Events may be written in any order. The stable sort keeps the file order of events that
    // share a frame.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const AnimationData::Event& a, const AnimationData::Event& b) { return a.frame < b.frame; });
    armature.animations.push_back(std::move(animation));
}

// Both ends of the range are allowed, so an animation of duration 10 accepts frames 0 and 10.
// Frames must rise strictly: after a key at 5, another at 5 fails. The value is returned even on
// failure, which does no harm because the whole result is then discarded.
float SkeletonParser::readFrame(const XmlAttributes& in, const AnimationData& animation, float previous) const {
    // A missing frame becomes -1 and so falls into the range error below.
    const float frame = in.number("frame", -1);
    if (frame < 0 || frame > animation.duration) {
        in.fail("frame (0 to the animation's duration) is required");
    } else if (frame <= previous) {
        in.fail("keys must come in rising frame order");
    }
    return frame;
}

// Each bone may have one timeline per animation, with at least one key. Keys are kept in file
// order, which readFrame has proved to be rising.
void SkeletonParser::readBoneTimeline(const pugi::xml_node& element, const ArmatureData& armature,
                                      AnimationData& animation) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"bone"});
    BoneTimeline timeline;
    timeline.bone = in.requiredText("bone");
    if (in.ok() && armature.findBone(timeline.bone) < 0) in.fail("no bone named '" + timeline.bone + "'");
    if (animation.findBoneTimeline(timeline.bone)) in.fail("a second timeline for this bone");
    expectChildren(element, {"key"});
    // Lower than any frame, so the first key may sit at 0.
    float previous = -std::numeric_limits<float>::infinity();
    for (const pugi::xml_node& child : element.children("key")) {
        XmlAttributes key = attributes(child);
        key.allowOnly({"frame", "x", "y", "rotation", "skewX", "skewY", "scaleX", "scaleY", "tween"});
        BoneTimeline::Key frame;
        frame.frame = previous = readFrame(key, animation, previous);
        // Attributes left out take the identity values, not those of the previous key: a key
        // without x has x 0 even if the key before had x 20.
        frame.offset = readTransform(key);
        bool known = false;
        const std::string tween = key.text("tween", "linear");
        frame.tween = tweenNamed(tween, known);
        if (!known) key.fail("unknown tween '" + tween + "'");
        timeline.keys.push_back(frame);
    }
    if (timeline.keys.empty()) in.fail("a timeline needs at least one key");
    animation.boneTimelines.push_back(std::move(timeline));
}

// Works like the bone timeline, except that a key inherits what it leaves out, starting from the
// slot's setup display index and visible.
void SkeletonParser::readSlotTimeline(const pugi::xml_node& element, const ArmatureData& armature,
                                      AnimationData& animation) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"slot"});
    SlotTimeline timeline;
    timeline.slot = in.requiredText("slot");
    const int slotIndex = in.ok() ? armature.findSlot(timeline.slot) : -1;
    if (in.ok() && slotIndex < 0) in.fail("no slot named '" + timeline.slot + "'");
    if (animation.findSlotTimeline(timeline.slot)) in.fail("a second timeline for this slot");
    expectChildren(element, {"key"});
    // Stays null for an unknown slot. The keys are still read then, with a display count of 0 and
    // a starting index of -1, so they pass the range check unless they name an index.
    const SlotData* slot = slotIndex < 0 ? nullptr : &armature.slots[static_cast<std::size_t>(slotIndex)];
    float previous = -std::numeric_limits<float>::infinity();
    for (const pugi::xml_node& child : element.children("key")) {
        XmlAttributes key = attributes(child);
        key.allowOnly({"frame", "displayIndex", "visible"});
        // What a key leaves out carries on from the key before.
        const SlotTimeline::Key before = timeline.keys.empty()
            ? SlotTimeline::Key{0, slot ? slot->displayIndex : -1, true} : timeline.keys.back();
        SlotTimeline::Key frame;
        frame.frame = previous = readFrame(key, animation, previous);
        // For a slot starting at display 0, a key with displayIndex 2 followed by one with only
        // visible false gives (2, visible) and then (2, hidden).
        frame.displayIndex = key.integer("displayIndex", before.displayIndex);
        const int count = slot ? static_cast<int>(slot->displays.size()) : 0;
        if (frame.displayIndex < -1 || frame.displayIndex >= count) key.fail("displayIndex outside the display list");
        frame.visible = key.flag("visible", before.visible);
        timeline.keys.push_back(frame);
    }
    if (timeline.keys.empty()) in.fail("a timeline needs at least one key");
    animation.slotTimelines.push_back(std::move(timeline));
}

// Reads one event; its kind keeps the struct's default unless the type is "sound".
void SkeletonParser::readEvent(const pugi::xml_node& element, AnimationData& animation) const {
    XmlAttributes in = attributes(element);
    in.allowOnly({"frame", "name", "type"});
    AnimationData::Event event;
    // Minus infinity switches off the rising-order check, leaving only the range check, because
    // events are sorted afterwards.
    event.frame = readFrame(in, animation, -std::numeric_limits<float>::infinity());
    event.name = in.requiredText("name");
    const std::string type = in.text("type", "frame");
    if (type == "sound") {
        event.kind = AnimationData::Event::Kind::Sound;
    } else if (type != "frame") {
        in.fail("type must be frame or sound, not '" + type + "'");
    }
    animation.events.push_back(std::move(event));
}

} // namespace engine::skeleton
