// Damaged and random skeleton and atlas files: each is refused with a reason,
// or, when it still follows the format, builds and plays without fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Noise.h"
#include "engine/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/SkeletonParser.h"
#include "engine/skeleton/TextureAtlas.h"

namespace {

using engine::skeleton::SkeletonData;
using engine::skeleton::SkeletonFactory;
using engine::skeleton::SkeletonParser;
using engine::skeleton::TextureAtlas;

// The three noise-driven tests each run this many rounds, so raising it lengthens all three.
constexpr int kCases = 300;

using testsupport::Noise;

// Attribute values a reader of skeleton files must survive.
const std::vector<std::string> kOddAttributeValues = {"\"-1\"", "\"0\"", "\"1e38\"", "\"1e39\"", "\"nan\"", "\"\"",
                                                      "\"2147483648\"", "\"-0\"", "\"0.0001\"", "\"x\"", "\"99999\""};

// A file that cannot be opened yields an empty string rather than an error, so a caller has to
// notice that for itself.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_FIXTURES) + "/skeleton/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes all opening tags and then all closing tags, so the result is balanced: "<x>" and "</x>"
// at depth 2 give <x><x></x></x>.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Parsed, or refused with a reason; never both, never neither.
std::unique_ptr<SkeletonData> parseChecked(const std::string& text) {
    // Starts out non-empty so that a successful parse has to clear it. If "stale" were left
    // behind, data and error text would both be present and the comparison below would fail.
    std::string error = "stale";
    std::unique_ptr<SkeletonData> data = SkeletonParser::parse(text, error);
    EXPECT_NE(data == nullptr, error.empty());
    return data;
}

// Gives each text a file of its own in a scratch directory, because the factory and the atlas
// loader take paths while the parser takes text.
class SkeletonRobustnessTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "skeleton-robust-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Drops log output, as hundreds of damaged files would otherwise flood the test report.
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }

    std::string writeFile(const std::string& text) {
        // The counter makes every path new, so a later case cannot pick up an earlier one's file.
        const std::string path = (dir_ / ("file-" + std::to_string(files_++) + ".xml")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Loads a skeleton file that parses, then builds every armature and runs
    // every animation for a few frames.
    void loadBuildAndPlay(const std::string& text) {
        // The text is parsed twice: directly here, to learn the expected verdict and which
        // armatures and animations exist, and again by the factory from a file. Both have to agree
        // on whether it is acceptable.
        const std::unique_ptr<SkeletonData> data = parseChecked(text);
        // Read before writeFile raises the counter, so "s0" goes with file-0.xml and each load
        // gets a fresh name in the factory.
        const std::string name = "s" + std::to_string(files_);
        EXPECT_EQ(factory()->loadSkeletonData(writeFile(text), name), data != nullptr);
        if (!data) return;
        for (const auto& armatureData : data->armatures) {
            engine::skeleton::Armature* armature = factory()->buildArmature(armatureData.name, name);
            scene->addChild(armature);
            for (const auto& animation : armatureData.animations) {
                armature->getAnimation()->play(animation.name);
                step(3);
                // Jumping to the middle exercises seeking as well as steady play. With a duration
                // of 1 this is frame 0.5, so fractional frames are covered too.
                armature->getAnimation()->gotoAndStopByFrame(animation.name, animation.duration / 2);
                step();
            }
        }
        // The armatures leave the stage before the data they were built from is removed, and the
        // next case starts with an empty scene.
        scene->removeAllChildren();
        factory()->removeSkeletonData(name);
    }

    static SkeletonFactory* factory() { return SkeletonFactory::getInstance(); }

    std::filesystem::path dir_;
    int files_ = 0;
};

TEST_F(SkeletonRobustnessTest, RandomBytesAreRefused) {
    Noise noise(201);
    for (int i = 0; i < kCases; ++i) {
        // Bare noise has to be refused. Noise wrapped in a root element might happen to be
        // acceptable, so for that one only the check inside parseChecked applies.
        EXPECT_EQ(parseChecked(noise.bytes(300)), nullptr);
        (void)parseChecked("<skeleton>" + noise.bytes(100) + "</skeleton>");
    }
}

TEST_F(SkeletonRobustnessTest, DamagedSkeletonsAreRefusedOrPlay) {
    const std::string good = readFixture("hero.xml");
    // Guards against a missing fixture, which would otherwise leave nothing to damage.
    ASSERT_FALSE(good.empty());
    ASSERT_NE(parseChecked(good), nullptr);
    Noise noise(202);
    // A damaged copy may still be valid, so no verdict is expected here; loadBuildAndPlay plays
    // whatever parses.
    for (int i = 0; i < kCases; ++i) loadBuildAndPlay(noise.mutate(good, kOddAttributeValues));
}

TEST_F(SkeletonRobustnessTest, EveryTruncationIsRefused) {
    const std::string good = readFixture("start_game.xml");
    ASSERT_NE(parseChecked(good), nullptr);
    // Cuts stop short of the closing root tag, so the root element is still open in every prefix
    // and none can be well-formed.
    const std::size_t end = good.rfind("</skeleton>");
    // Steps of 7 characters keep the number of parses down while cutting inside names, values and
    // tags alike. The first length is 0, the empty text.
    for (std::size_t length = 0; length < end; length += 7) EXPECT_EQ(parseChecked(good.substr(0, length)), nullptr);
}

// One hand-written document; `name` becomes part of the test's name.
struct SkeletonCase {
    const char* name;
    std::string xml;
};

// Combines the fixture with a parameter, so each document gets its own engine and scratch
// directory and is reported separately.
class SkeletonNastyTest : public SkeletonRobustnessTest, public ::testing::WithParamInterface<SkeletonCase> {};

TEST_P(SkeletonNastyTest, IsRefusedOrPlays) {
    loadBuildAndPlay(GetParam().xml);
}

// Builds a skeleton with one armature "a", bone "b", slot "s" and animation "go". `body` lands
// inside the animation and can refer to those names, and the attribute strings are pasted in as
// they are.
std::string oneAnimation(const std::string& skeletonAttributes, const std::string& animationAttributes,
                         const std::string& body = "") {
    return "<skeleton " + skeletonAttributes + "><armature name=\"a\"><bone name=\"b\"/>"
           "<slot name=\"s\" bone=\"b\"><display name=\"p\"/></slot>"
           "<animation name=\"go\" " + animationAttributes + ">" + body + "</animation></armature></skeleton>";
}

// Each row strains one thing. The 50000 nested tags would exhaust the stack of a careless
// recursion. The extreme rates and durations overflow when combined: 1e38 frames at 1e-38 frames
// per second last 1e76 seconds, beyond a float. Armatures that show themselves, directly or
// through each other, would be built without end if nothing stopped it. Row names may hold only
// letters, digits and underscores and may not repeat, because googletest uses them in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonNastyTest,
    ::testing::Values(
        SkeletonCase{"empty", ""}, SkeletonCase{"onlyHeader", "<?xml version=\"1.0\"?>"},
        SkeletonCase{"bareRoot", "<skeleton/>"},
        SkeletonCase{"deep", "<skeleton>" + nested("<armature name=\"a\">", "</armature>", 50000) + "</skeleton>"},
        SkeletonCase{"deepUnknown", "<skeleton>" + nested("<x>", "</x>", 50000) + "</skeleton>"},
        SkeletonCase{"hugeFrameRate", oneAnimation("frameRate=\"1e38\"", "duration=\"1\" playTimes=\"0\"")},
        SkeletonCase{"hugeFrameRateWithEvents",
                     oneAnimation("frameRate=\"1e30\"", "duration=\"2\" playTimes=\"0\"", "<event frame=\"1\" name=\"e\"/>")},
        SkeletonCase{"tinyFrameRate", oneAnimation("frameRate=\"1e-38\"", "duration=\"1e38\"")},
        SkeletonCase{"hugeDuration", oneAnimation("", "duration=\"3e38\" playTimes=\"2147483647\"",
                                                  "<boneTimeline bone=\"b\"><key frame=\"0\"/><key frame=\"3e38\" x=\"3e38\"/>"
                                                  "</boneTimeline>")},
        SkeletonCase{"closeKeys", oneAnimation("", "duration=\"1\"",
                                               "<boneTimeline bone=\"b\"><key frame=\"0\" tween=\"easeInOut\"/>"
                                               "<key frame=\"1e-38\" scaleX=\"-1e38\"/></boneTimeline>")},
        SkeletonCase{"intOutOfRange", oneAnimation("", "duration=\"1\" playTimes=\"99999999999\"")},
        SkeletonCase{"negativeDisplayIndex",
                     "<skeleton><armature name=\"a\"><bone name=\"b\"/><slot name=\"s\" bone=\"b\" displayIndex=\"-2\"/>"
                     "</armature></skeleton>"},
        SkeletonCase{"noDisplayHidden",
                     "<skeleton><armature name=\"a\"><bone name=\"b\"/><slot name=\"s\" bone=\"b\" displayIndex=\"-1\"/>"
                     "<animation name=\"go\" duration=\"2\"><slotTimeline slot=\"s\"><key frame=\"0\" displayIndex=\"0\"/>"
                     "</slotTimeline></animation></armature></skeleton>"},
        SkeletonCase{"armatureShowsItself",
                     "<skeleton><armature name=\"a\"><bone name=\"b\"/><slot name=\"s\" bone=\"b\">"
                     "<display type=\"armature\" name=\"a\"/></slot></armature></skeleton>"},
        SkeletonCase{"armaturesShowEachOther",
                     "<skeleton><armature name=\"a\"><bone name=\"b\"/><slot name=\"s\" bone=\"b\">"
                     "<display type=\"armature\" name=\"c\"/></slot></armature><armature name=\"c\"><bone name=\"b\"/>"
                     "<slot name=\"s\" bone=\"b\"><display type=\"armature\" name=\"a\"/></slot></armature></skeleton>"},
        SkeletonCase{"longName", "<skeleton><armature name=\"" + std::string(1 << 20, 'n') + "\"/></skeleton>"}),
    [](const ::testing::TestParamInfo<SkeletonCase>& info) { return std::string(info.param.name); });

// At 1e20 frames per second a loop of one frame fits about 1.7e18 times into a step of 1/60 s.
// Playing every loop would never finish, so the player has to cut each step short.
TEST_F(SkeletonRobustnessTest, AHugeFrameRateEndsEveryStepAfterABoundedNumberOfLoops) {
    using engine::skeleton::EventObject;
    const std::string file = writeFile(oneAnimation("frameRate=\"1e20\"", "duration=\"1\" playTimes=\"0\""));
    ASSERT_TRUE(factory()->loadSkeletonData(file, "fast"));
    engine::skeleton::Armature* armature = factory()->buildArmature("a", "fast");
    scene->addChild(armature);
    int loops = 0;
    armature->addEventListener(EventObject::LOOP_COMPLETE, [&loops](EventObject*) { ++loops; });
    armature->getAnimation()->play("go");
    step(3);
    EXPECT_GT(loops, 0);
    // Three steps with at most 101 loops each, 303 in all. The check above makes sure the
    // animation really looped, since zero would satisfy this bound as well.
    EXPECT_LE(loops, 3 * 101);
}

// ---- atlases ----

TEST_F(SkeletonRobustnessTest, RandomAndDamagedAtlasesAreRefusedOrLoad) {
    const std::string good = readFixture("hero-atlas.xml");
    Noise noise(203);
    for (int i = 0; i < kCases; ++i) {
        // Every third round uses raw noise, 100 of the 300, and the rest use damaged copies of a
        // good atlas.
        const std::string text = i % 3 == 0 ? noise.bytes(200) : noise.mutate(good, kOddAttributeValues);
        std::string error = "stale";
        const std::unique_ptr<TextureAtlas> atlas = TextureAtlas::load(writeFile(text), error);
        EXPECT_NE(atlas == nullptr, error.empty());
        if (atlas) {
            // An atlas that loads has to bring a texture. The lookup result is ignored because the
            // damage may have renamed or removed that region.
            EXPECT_NE(atlas->getTexture(), nullptr);
            (void)atlas->getFrame("hero/body");
        }
    }
}

// Covers numbers too large for a float (1e39), sums that overflow (3e38 + 3e38), a negative width,
// a region without a name, and image paths that lead nowhere or are longer than file systems
// usually allow.
TEST_F(SkeletonRobustnessTest, NastyAtlases) {
    const std::vector<std::string> texts = {
        "", "<atlas/>", "<atlas image=\"\"/>", "<atlas>" + nested("<region>", "</region>", 50000) + "</atlas>",
        "<atlas><region name=\"a\" x=\"1e39\" y=\"0\" width=\"1\" height=\"1\"/></atlas>",
        "<atlas><region name=\"a\" x=\"3e38\" y=\"3e38\" width=\"3e38\" height=\"3e38\"/></atlas>",
        "<atlas><region name=\"a\" x=\"0\" y=\"0\" width=\"-1\" height=\"1\"/></atlas>",
        "<atlas><region x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></atlas>",
        "<atlas image=\"../../../../nowhere.png\"><region name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></atlas>",
        "<atlas image=\"" + std::string(5000, 'x') + "\"/>"};
    for (const std::string& text : texts) {
        std::string error = "stale";
        const std::unique_ptr<TextureAtlas> atlas = TextureAtlas::load(writeFile(text), error);
        // Prints only the first 80 characters, as one of the texts holds 50000 nested tags.
        EXPECT_NE(atlas == nullptr, error.empty()) << text.substr(0, 80);
        // The factory reads its own copy of the text and has to reach the same verdict as the
        // direct load.
        EXPECT_TRUE(factory()->loadTextureAtlas(writeFile(text)) == (atlas != nullptr));
    }
    // A path where no file was written has to fail with a reason too, just like bad content.
    std::string error;
    EXPECT_EQ(TextureAtlas::load((dir_ / "missing.xml").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
