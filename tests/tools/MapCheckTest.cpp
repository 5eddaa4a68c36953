/*
 * Tests the map validator with small layouts whose mistakes are known. Most tests append a few
 * lines to kBase, let build() write the layout, generate a pack and load it back, and then search
 * the reported problems for an expected phrase. Faults the generator cannot produce are made by
 * editing the loaded markers in memory, and layouts it refuses are checked through the exception
 * it throws. All files live in a temporary folder of the running test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "MapCheck.h"
#include "MapPack.h"
#include "PackedMap.h"
#include "content/Stats_Maps.h"

namespace {

namespace fs = std::filesystem;

// A small map: walls at both ends, a flat floor at y 100, a three-waypoint
// chain and ten team-0 spawns.
const std::string kBase = R"(map testmap
block 0 0 60 600
block 1140 0 60 600
ground 60 100  1140 100
wp a 200 120 b
wp b 500 120 ac
wp c 900 120 b
spawns 0 a b c a+40 b+40 c+40 a+80 b+80 c-80 b-80
)";

// Holds the folder and the map row that the generator, the loader and the validator all share, so
// the three agree on the map's size and margins.
class MapCheckTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Test name and process id together keep tests apart even when they run in parallel. The
        // folder is cleared first in case an earlier run left it behind.
        root = fs::temp_directory_path() /
               ("mapcheck-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "source/maps");
        // The key and the asset name must match the file name testmap.txt that build() writes.
        row.key = row.assetName = "testmap";
        row.mapWidth = 1200;
        row.mapHeight = 600;
        row.playWidth = 1200;
        row.playHeight = 600;
        row.marginLeft = 100;
        row.marginRight = 50;
        row.marginBottom = 50;
        row.descOriginX = 30;
        row.descOriginY = 580;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(root);
    }

    std::unique_ptr<mapcheck::PackedMap> build(const std::string& layout) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the generator reads it. A second call in the same test overwrites the
        // layout.
        std::ofstream(root / "source/maps/testmap.txt") << layout;
        assetgen::PackWriter out(root / "pack", root / "source");
        assetgen::writeMap(out, row);
        std::string error;
        auto map = mapcheck::PackedMap::load((root / "pack").string(), row, error);
        EXPECT_TRUE(map) << error;
        return map;
    }

    std::vector<std::string> problems(const std::string& layout, std::set<std::string> modes = {"tdm"}) {
        return build(layout)->problems(modes);
    }

    // Applies the edit to a copy of the markers and checks them against the unedited collision
    // picture, so that the edit is the one difference from a sound map.
    std::vector<std::string> problemsWith(const std::function<void(mapcheck::MapMarkers&)>& edit) {
        const auto map = build(kBase);
        mapcheck::MapMarkers markers = map->markers();
        edit(markers);
        const mapcheck::CollisionView collision(map->image());
        return mapcheck::MapCheck(row, collision, markers, {"tdm"}).problems();
    }

    // Looks for a part of a message, so a layout may report further problems and the wording
    // around the phrase may change.
    static bool mentions(const std::vector<std::string>& found, const std::string& text) {
        for (const std::string& problem : found) {
            if (problem.find(text) != std::string::npos) return true;
        }
        return false;
    }

    fs::path root;
    TMap row;
};

TEST_F(MapCheckTest, ASoundMapHasNoProblems) {
    const auto found = problems(kBase);
    EXPECT_TRUE(found.empty()) << found.front();
}

TEST_F(MapCheckTest, LayoutMistakesAreReported) {
    struct Case {
        const char* what;
        std::string layout;
        std::set<std::string> modes;
        const char* expected;
    };
    // Each layout gets past the checks that would hide the one meant: the case for team spawns
    // adds two flags so that ctf has them, and the case with too few spawns writes its own map
    // because kBase already has ten. In the first case waypoint e follows c, which leaves d out.
    const std::vector<Case> cases{
        {"a gap in the letters", kBase + "wp e 1000 120 c\n", {"tdm"}, "without gap or repeat"},
        {"too few spawns", "map testmap\nground 60 100 1140 100\nwp a 200 120 b\nwp b 500 120 a\nspawns 0 a b\n",
         {"tdm"}, "only 2 team-0 spawns"},
        {"ctf without flags or sides", kBase, {"ctf"}, "ctf needs two flags"},
        {"ctf without team spawns", kBase + "flag 1 a\nflag 2 c\n", {"ctf"}, "spawns of team 1"},
        {"dom with one hold point", kBase + "hold 500 120\n", {"dom"}, "dom needs 3 hold points"},
        {"a flag no route reaches", kBase + "wp d 1050 120 c\nflag 1 a\nflag 2 d\n", {"ctf"},
         "flag waypoint d cannot be reached from a"},
        {"a waypoint no spawn's route reaches", kBase + "wp d 1050 120 c\n", {"tdm"},
         "waypoint d cannot be reached from the spawns at a"},
        {"a wall without a jump box", kBase + "block 700 100 40 90\n", {"tdm"}, "a wall 90 px high and no jump box"},
        {"a wall too high even to jump", kBase + "block 700 100 40 200\njump c 600 90 101 90\n", {"tdm"},
         "a wall 121 px high"},
        {"a ceiling too low to walk under", kBase + "block 650 140 100 100\n", {"tdm"}, "the ceiling is too low"},
        {"a hazard floor on the route", kBase + "paint hazard 650 95 100 5\n", {"tdm"}, "steps on a hazard"},
        {"a play outside the camera band", kBase + "wp d 80 120 a\n", {"tdm"}, "outside the camera band"},
        {"a pickup that never returns", kBase + "pickup health 0 500 120\n", {"tdm"}, "not <kind>_<seconds>"},
        {"an unknown marker", kBase + "slot weird Sprite/Nothing 500 300\n", {"tdm"}, "unknown marker"},
        {"a waypoint level with no floor to reach", kBase + "block 560 300 300 20\nwp d 700 340 c\nwp e 1000 120 d\n", {"tdm"},
         "off the target's level"},
    };
    for (const Case& c : cases) {
        const auto found = problems(c.layout, c.modes);
        EXPECT_TRUE(mentions(found, c.expected)) << c.what << ": " << (found.empty() ? "no problem found" : found.front());
    }
}

TEST_F(MapCheckTest, BoxesLetBotsJumpAndDuck) {
    // The wall is the one reported above without a jump box, from x 700 to 740. The left box spans
    // 620 to 701 and the right one 739 to 820, so each reaches one pixel into the wall.
    EXPECT_TRUE(problems(kBase + "block 700 100 40 90\njump c 620 90 81 90\njump b 739 90 81 90\n").empty());
    // The crouch box runs from x 600 to 800 and so covers the low block, 650 to 750, with 50
    // pixels to spare on both sides.
    EXPECT_TRUE(problems(kBase + "block 650 142 100 100\ncrouch bc 600 90 200 40\n").empty());
}

TEST_F(MapCheckTest, MarkerProblemsTheGeneratorCannotWriteAreStillFound) {
    EXPECT_TRUE(mentions(problemsWith([](auto& m) { m.spawns.front().letter = 'z'; }), "is on no waypoint"));
    EXPECT_TRUE(mentions(problemsWith([](auto& m) { m.spawns.front().y += 30; }), "does not stand on a floor"));
    // A copy of the first waypoint repeats its letter, which breaks the same rule as a gap in the
    // letters.
    EXPECT_TRUE(mentions(problemsWith([](auto& m) { m.waypoints.push_back(m.waypoints.front()); }), "without gap or repeat"));
    EXPECT_TRUE(mentions(problemsWith([](auto& m) { m.waypoints.front().links = "q"; }), "which is no other waypoint"));
}

TEST_F(MapCheckTest, GeneratorRefusesLayoutsItCannotPlace) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {kBase + "spawns 1 q\n", "spawn on a missing waypoint"},
        {kBase + "wp a 300 120 b\n", "written twice"},
        {kBase + "pickup health 20 500 50\n", "no floor below it"},
        {kBase + "paint lava 0 0 10 10\n", "unknown ground colour"},
        {kBase + "teleport a b\n", "unknown command"},
        {kBase + "wp A 300 120 b\n", "not a waypoint letter"},
    };
    for (const auto& [layout, expected] : cases) {
        // Written directly and not through build(), because here writeMap() is expected to throw
        // and there is no pack to load.
        std::ofstream(root / "source/maps/testmap.txt") << layout;
        assetgen::PackWriter out(root / "pack", root / "source");
        try {
            assetgen::writeMap(out, row);
            // Reached just when writeMap() returns normally, which means the faulty layout was
            // accepted.
            ADD_FAILURE() << "no error for: " << expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            // The message must also name the layout file, so that whoever wrote the map can find
            // the mistake.
            EXPECT_NE(std::string(error.what()).find("testmap.txt:"), std::string::npos) << error.what();
        }
    }
}

} // namespace
