/*
 * Checks HostScript from both ends: text given to parse and files given to load, compared with the
 * steps or the exact error text that come back. The tests that parse good scripts stop at once if
 * ok() is false or the step count is off, because they then index the steps by position. Bad input
 * is a table of one-line cases run through a single parameterized test. The file tests work in a
 * temporary folder that their fixture makes and removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostScript.h"

namespace {

TEST(HostScript, ParsesEveryStepAndSkipsCommentsAndBlankLines) {
    const HostScript script = HostScript::parse(
        "# start up\n"
        "\n"
        "wait 1.5\n"
        "  tap 100 -20.5\r\n"
        "\ttap-node\tplayButton\n"
        "back\n"
        "   # indented comment\n"
        "type nameField  Big   Joe  \n"
        "wait-scene MenuScene\n"
        "wait-scene engine::Scene 2\n"
        "expect-node title\n");

    ASSERT_TRUE(script.ok()) << script.error();
    const auto& steps = script.steps();
    // An assertion, not an expectation: the checks below index up to steps[7], which would read
    // past the end of a shorter list.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, HostStepKind::Wait);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[1].kind, HostStepKind::Tap);
    EXPECT_EQ(steps[1].point, engine::Vec2(100, -20.5f));
    // The source is kept trimmed: both the two leading spaces and the trailing carriage return are
    // gone.
    EXPECT_EQ(steps[1].source, "tap 100 -20.5");
    EXPECT_EQ(steps[2].kind, HostStepKind::TapNode);
    EXPECT_EQ(steps[2].name, "playButton");
    EXPECT_EQ(steps[3].kind, HostStepKind::Back);
    EXPECT_EQ(steps[3].line, 6);
    EXPECT_EQ(steps[4].kind, HostStepKind::Type);
    EXPECT_EQ(steps[4].name, "nameField");
    // Spaces around the typed text are dropped, but the run of three inside it must survive.
    EXPECT_EQ(steps[4].text, "Big   Joe");
    EXPECT_EQ(steps[5].kind, HostStepKind::WaitScene);
    EXPECT_EQ(steps[5].name, "MenuScene");
    // No time-out was written on this line, so the default applies; the next step overrides it
    // with 2.
    EXPECT_DOUBLE_EQ(steps[5].seconds, HostScript::kDefaultSceneTimeout);
    EXPECT_EQ(steps[6].name, "engine::Scene");
    EXPECT_DOUBLE_EQ(steps[6].seconds, 2);
    EXPECT_EQ(steps[7].kind, HostStepKind::ExpectNode);
    EXPECT_EQ(steps[7].name, "title");
    EXPECT_EQ(steps[7].line, 11);
}

TEST(HostScript, ParsesTheTouchStepsAndExpectLabel) {
    const HostScript script = HostScript::parse(
        "hold 100 120 1.5\n"
        "drag 10 20 30 40 0.5\n"
        "hold2 1 2 3 4 0\n"
        "drag2 1 2 3 4 5 6 7 8 2\n"
        "expect-label clock  04:59 left \n");

    ASSERT_TRUE(script.ok()) << script.error();
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 5u);
    // Flattens each finger to {from.x, from.y, to.x, to.y}, so a whole step compares with one
    // literal and a mismatch prints its numbers.
    const auto fingers = [](const HostStep& step) {
        std::vector<std::vector<float>> out;
        for (const HostFinger& f : step.fingers) out.push_back({f.from.x, f.from.y, f.to.x, f.to.y});
        return out;
    };
    using Fingers = std::vector<std::vector<float>>;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(steps[i].kind, HostStepKind::Touch) << i;
    // A hold is a touch that ends where it began, so its one point appears twice.
    EXPECT_EQ(fingers(steps[0]), (Fingers{{100, 120, 100, 120}}));
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(fingers(steps[1]), (Fingers{{10, 20, 30, 40}}));
    // Each coordinate pair is a finger of its own: 1 2 3 4 gives one finger resting at (1, 2) and
    // another at (3, 4).
    EXPECT_EQ(fingers(steps[2]), (Fingers{{1, 2, 1, 2}, {3, 4, 3, 4}}));
    // Zero seconds is valid for a touch, while wait-scene refuses a time-out of 0.
    EXPECT_DOUBLE_EQ(steps[2].seconds, 0);
    // Coordinates are grouped by finger: the first four are one finger's start and end, the last
    // four the other's.
    EXPECT_EQ(fingers(steps[3]), (Fingers{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_EQ(steps[4].kind, HostStepKind::ExpectLabel);
    EXPECT_EQ(steps[4].name, "clock");
    EXPECT_EQ(steps[4].text, "04:59 left");
}

// A script of comments and blank lines is valid, not an error.
TEST(HostScript, AnEmptyScriptHasNoSteps) {
    const HostScript script = HostScript::parse("# nothing to do\n\n");
    EXPECT_TRUE(script.ok());
    EXPECT_TRUE(script.steps().empty());
}

struct BadLine {
    std::string text;
    std::string error;
};

class HostScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(HostScriptBadLine, NamesTheLineAndTheProblem) {
    const HostScript script = HostScript::parse(GetParam().text);
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.steps().empty());
    EXPECT_EQ(script.error(), GetParam().error);
}

// Each message is the line number, the trimmed line and the problem. A wrong count of values is
// reported as such: "hold2 1 2 3 1" has four numbers where five are needed.
INSTANTIATE_TEST_SUITE_P(
    Table, HostScriptBadLine,
    ::testing::Values(
        BadLine{"jump 3\n", "line 1: jump 3: unknown step 'jump'"},
        BadLine{"wait 1\n# fine so far\n\nwait\n", "line 4: wait: needs one number of seconds"},
        BadLine{"wait -1", "line 1: wait -1: '-1' is not a usable number of seconds"},
        BadLine{"wait soon", "line 1: wait soon: 'soon' is not a usable number of seconds"},
        BadLine{"wait 2000000", "line 1: wait 2000000: '2000000' is not a usable number of seconds"},
        BadLine{"tap 1", "line 1: tap 1: needs X and Y"},
        BadLine{"tap 1 y", "line 1: tap 1 y: 'y' is not a coordinate"},
        BadLine{"tap 1 2 3", "line 1: tap 1 2 3: needs X and Y"},
        BadLine{"tap nan 2", "line 1: tap nan 2: 'nan' is not a coordinate"},
        BadLine{"tap-node", "line 1: tap-node: needs one node name"},
        BadLine{"tap-node a b", "line 1: tap-node a b: needs one node name"},
        BadLine{"back now", "line 1: back now: takes nothing after it"},
        BadLine{"type field", "line 1: type field: needs a node name and the text to type"},
        BadLine{"type", "line 1: type: needs a node name and the text to type"},
        BadLine{"wait-scene", "line 1: wait-scene: needs a class name and an optional time-out in seconds"},
        BadLine{"wait-scene X 0", "line 1: wait-scene X 0: '0' is not a usable number of seconds"},
        BadLine{"wait-scene X 1 2", "line 1: wait-scene X 1 2: needs a class name and an optional time-out in seconds"},
        BadLine{"hold 1 2", "line 1: hold 1 2: needs 2 coordinates and a number of seconds"},
        BadLine{"hold 1 2 -1", "line 1: hold 1 2 -1: '-1' is not a usable number of seconds"},
        BadLine{"drag 1 2 3 4", "line 1: drag 1 2 3 4: needs 4 coordinates and a number of seconds"},
        BadLine{"drag 1 2 x 4 1", "line 1: drag 1 2 x 4 1: 'x' is not a coordinate"},
        BadLine{"hold2 1 2 3 1", "line 1: hold2 1 2 3 1: needs 4 coordinates and a number of seconds"},
        BadLine{"drag2 1 2 3 4 5 6 7 1", "line 1: drag2 1 2 3 4 5 6 7 1: needs 8 coordinates and a number of seconds"},
        BadLine{"expect-label clock", "line 1: expect-label clock: needs a label name and the text it shows"},
        BadLine{"back\r\nexpect-node\r\n", "line 2: expect-node: needs one node name"}));

class HostScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder's name, so the tests of this fixture don't
        // share files.
        dir = std::filesystem::temp_directory_path() /
              ("host-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(HostScriptFile, LoadsAFile) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(dir / "steps.txt") << "wait 1\nback\n";
    const HostScript script = HostScript::load((dir / "steps.txt").string());
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(script.steps().size(), 2u);
}

TEST_F(HostScriptFile, AMissingFileOrAFolderIsAnError) {
    // SetUp has made the folder itself, so the second path exists but is no readable file; both
    // must give the same message.
    for (const auto& path : {dir / "missing.txt", dir}) {
        const HostScript script = HostScript::load(path.string());
        EXPECT_EQ(script.error(), "cannot read the script " + path.string());
    }
}

} // namespace
