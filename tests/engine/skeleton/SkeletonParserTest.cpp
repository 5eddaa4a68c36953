/*
 * Feeds skeleton XML held in strings to the parser and checks both outcomes. One test reads a full
 * document and compares the resulting data, including values the XML leaves out. The others pass
 * broken documents and expect a null result with a message that names the problem. No engine is
 * started and no file is read, so a failure here points at parsing alone.
 */
#include "engine/skeleton/SkeletonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::skeleton::AnimationData;
using engine::skeleton::DisplayData;
using engine::skeleton::SkeletonParser;
using engine::skeleton::Tween;

// Wraps `body` in a valid armature that already has the bone "root" and the slot "slot" with a
// single display. A case therefore adds just its own mistake, and can lean on these names: another
// "root" is a duplicate, and displayIndex 2 on "slot" is out of range.
std::string armature(const std::string& body) {
    return "<skeleton name=\"s\"><armature name=\"a\"><bone name=\"root\"/>"
           "<slot name=\"slot\" bone=\"root\"><display name=\"pic\"/></slot>" +
           body + "</armature></skeleton>";
}

TEST(SkeletonParserTest, ReadsEveryPartWithItsDefaults) {
    const std::string text = R"(<skeleton name="fighters" frameRate="30">
      <armature name="Sprite/body">
        <bone name="root"/>
        <bone name="arm" parent="root" x="1.5" y="-2" skewX="0.25" skewY="0.5" scaleX="2" scaleY="3"/>
        <bone name="turned" parent="arm" rotation="0.75"/>
        <slot name="hold" bone="arm" displayIndex="1">
          <display name="pic" pivotX="0" pivotY="1" x="4"/>
          <display type="armature" name="Sprite/gun" scaleX="-1"/>
        </slot>
        <slot name="none" bone="root"/>
        <animation name="shoot" duration="12" playTimes="0" fadeInTime="0.1">
          <boneTimeline bone="arm">
            <key frame="0" tween="easeOut"/>
            <key frame="6" x="3"/>
          </boneTimeline>
          <slotTimeline slot="hold">
            <key frame="2" visible="false"/>
            <key frame="3" displayIndex="0"/>
            <key frame="4" visible="true"/>
          </slotTimeline>
          <event frame="12" name="late"/>
          <event frame="4" name="bang" type="sound"/>
        </animation>
      </armature>
      <armature name="Sprite/gun" frameRate="12"/>
    </skeleton>)";
    std::string error;
    auto skeleton = SkeletonParser::parse(text, error);
    ASSERT_NE(skeleton, nullptr) << error;
    EXPECT_EQ(skeleton->name, "fighters");
    ASSERT_EQ(skeleton->armatures.size(), 2u);
    // An armature's own frameRate wins over the skeleton's: 12 here, while the body, which gives
    // none, takes the 30 from the root element.
    EXPECT_FLOAT_EQ(skeleton->findArmature("Sprite/gun")->frameRate, 12);

    const auto& body = *skeleton->findArmature("Sprite/body");
    EXPECT_FLOAT_EQ(body.frameRate, 30);
    ASSERT_EQ(body.bones.size(), 3u);
    EXPECT_EQ(body.bones[1].parent, "root");
    // The values stand in the order x, y, skewX, skewY, scaleX, scaleY.
    EXPECT_EQ(body.bones[1].setup, (engine::skeleton::Transform{1.5f, -2, 0.25f, 0.5f, 2, 3}));
    // A single rotation attribute fills both skews, which is a plain turn without shear.
    EXPECT_FLOAT_EQ(body.bones[2].setup.skewX, 0.75f);
    EXPECT_FLOAT_EQ(body.bones[2].setup.skewY, 0.75f);

    const auto& hold = body.slots[0];
    EXPECT_EQ(hold.displayIndex, 1);
    EXPECT_EQ(hold.displays[0].type, DisplayData::Type::Image);
    EXPECT_EQ(hold.displays[0].pivot, engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(hold.displays[0].offset.x, 4);
    EXPECT_EQ(hold.displays[1].type, DisplayData::Type::Armature);
    EXPECT_FLOAT_EQ(hold.displays[1].offset.scaleX, -1);
    // A slot without displays, and without an index of its own, starts at -1, meaning that nothing
    // is shown.
    EXPECT_EQ(body.slots[1].displayIndex, -1);

    const AnimationData& shoot = *body.findAnimation("shoot");
    EXPECT_FLOAT_EQ(shoot.duration, 12);
    EXPECT_EQ(shoot.playTimes, 0);
    EXPECT_FLOAT_EQ(shoot.fadeInTime, 0.1f);
    EXPECT_EQ(shoot.boneTimelines[0].keys[0].tween, Tween::EaseOut);
    // Frame 3 is halfway between the keys at 0 and 6, where x goes from 0 to 3. Easing out gives 1
    // - (1 - 0.5)^2 = 0.75 of the way, so x is 2.25 and not the linear 1.5.
    EXPECT_FLOAT_EQ(shoot.boneTimelines[0].sample(3).x, 3 * 0.75f);
    // Keys carry on what they leave out.
    const auto& keys = shoot.slotTimelines[0].keys;
    // The first key has no earlier key to carry on from, so its index comes from the slot's own
    // displayIndex, 1. The second key sets 0 and stays hidden, and the third keeps that 0 while
    // showing the slot again.
    EXPECT_EQ(keys[0].displayIndex, 1);
    EXPECT_FALSE(keys[0].visible);
    EXPECT_EQ(keys[1].displayIndex, 0);
    EXPECT_FALSE(keys[1].visible);
    EXPECT_EQ(keys[2].displayIndex, 0);
    EXPECT_TRUE(keys[2].visible);
    ASSERT_EQ(shoot.events.size(), 2u);
    // Events come out by frame, not in file order: "bang" at 4 precedes "late" at 12, though the
    // XML lists it second. An event on the last frame is accepted, and one without a type counts
    // as a frame event.
    EXPECT_EQ(shoot.events[0].name, "bang");
    EXPECT_EQ(shoot.events[0].kind, AnimationData::Event::Kind::Sound);
    EXPECT_EQ(shoot.events[1].kind, AnimationData::Event::Kind::Frame);
}

// Runs a table of documents through the parser, each with a piece of the message its refusal has
// to contain.
TEST(SkeletonParserTest, RefusesWhatDoesNotFollowTheFormatAndSaysWhere) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Some limits the rows pin down: a bone's parent has to be declared before it, so "leg" cannot
    // hang on a later "hip"; attribute names are case-sensitive, so scalex is unknown; an event at
    // frame 5 lies outside a duration of 4; and key frames may not go backwards.
    const Case cases[] = {
        {"<skeleton", "not well-formed"},
        {"<atlas/>", "not <skeleton>"},
        {"<skeleton frameRate=\"0\"/>", "frameRate"},
        {"<skeleton><armature/></skeleton>", "missing attribute 'name'"},
        {"<skeleton><armature name=\"a\"/><armature name=\"a\"/></skeleton>", "second armature"},
        {armature("<bone name=\"root\"/>"), "second bone"},
        {armature("<bone name=\"leg\" parent=\"hip\"/><bone name=\"hip\"/>"), "parent 'hip'"},
        {armature("<bone name=\"leg\" x=\"1,5\"/>"), "not a number: '1,5'"},
        {armature("<bone name=\"leg\" scalex=\"2\"/>"), "unknown attribute 'scalex'"},
        {armature("<slot name=\"s\" bone=\"nowhere\"/>"), "no bone named 'nowhere'"},
        {armature("<slot name=\"s\" bone=\"root\" displayIndex=\"1\"><display name=\"p\"/></slot>"), "displayIndex"},
        {armature("<slot name=\"s\" bone=\"root\"><display type=\"mesh\" name=\"p\"/></slot>"), "type must be"},
        {armature("<joint name=\"j\"/>"), "unexpected element <joint>"},
        {armature("<animation name=\"x\"/>"), "duration"},
        {armature("<animation name=\"x\" duration=\"0.5\"/>"), "duration"},
        {armature("<animation name=\"x\" duration=\"4\" playTimes=\"-1\"/>"), "playTimes"},
        {armature("<animation name=\"x\" duration=\"4\" playTimes=\"two\"/>"), "whole number"},
        {armature("<animation name=\"x\" duration=\"4\"><event frame=\"5\" name=\"e\"/></animation>"), "frame"},
        {armature("<animation name=\"x\" duration=\"4\"><event frame=\"1\" name=\"e\" type=\"loud\"/></animation>"),
         "type must be frame or sound"},
        {armature("<animation name=\"x\" duration=\"4\"><boneTimeline bone=\"root\"/></animation>"), "at least one key"},
        {armature("<animation name=\"x\" duration=\"4\"><boneTimeline bone=\"root\"><key frame=\"2\"/>"
                  "<key frame=\"1\"/></boneTimeline></animation>"),
         "rising frame order"},
        {armature("<animation name=\"x\" duration=\"4\"><boneTimeline bone=\"root\"><key frame=\"0\" "
                  "tween=\"bounce\"/></boneTimeline></animation>"),
         "unknown tween 'bounce'"},
        {armature("<animation name=\"x\" duration=\"4\"><slotTimeline slot=\"slot\"><key frame=\"0\" "
                  "displayIndex=\"2\"/></slotTimeline></animation>"),
         "displayIndex"},
        {armature("<animation name=\"x\" duration=\"4\"><slotTimeline slot=\"slot\"><key frame=\"0\" "
                  "visible=\"yes\"/></slotTimeline></animation>"),
         "not true or false"},
        {armature("<animation name=\"x\" duration=\"4\"><slotTimeline slot=\"ghost\"><key frame=\"0\"/>"
                  "</slotTimeline></animation>"),
         "no slot named 'ghost'"},
    };
    for (const Case& c : cases) {
        // Prints the XML with any failure, since all rows share the same two checks.
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(SkeletonParser::parse(c.text, error), nullptr);
        // Only a fragment is searched for, so the wording around it can change without touching
        // the table.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Compares the whole message here, unlike the table above, because its layout is what is being
// checked.
TEST(SkeletonParserTest, ProblemsNameTheElementAndItsLine) {
    std::string error;
    EXPECT_EQ(SkeletonParser::parse("<skeleton>\n<armature name=\"a\">\n<bone name=\"b\" y=\"x\"/>\n</armature>\n"
                                    "</skeleton>",
                                    error),
              nullptr);
    EXPECT_EQ(error, "line 3, <bone name=\"b\">: attribute 'y' is not a number: 'x'");
}

} // namespace
