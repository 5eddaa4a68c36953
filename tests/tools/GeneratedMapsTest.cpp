/*
 * Tests the generated map pack against what the battle expects of it: validator rules, file names,
 * picture sizes, backgrounds and animation frames. The map rows in Stats_Maps drive most loops,
 * and files are opened by full path under kPack, except where a test turns on the generated assets
 * to try the battle's own relative names. Messages logged meanwhile gather in the fixture's
 * warnings, which several tests require to be empty. The last test runs the generator twice into a
 * temporary folder and compares the output byte for byte.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "MapModes.h"
#include "MapPack.h"
#include "PackedMap.h"
#include "content/Stats_Maps.h"
#include "engine/Image.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Slot.h"

namespace {

namespace fs = std::filesystem;

// Set by the build as a string literal. It is joined to paths with an explicit "/".
const std::string kPack = GAME_GENERATED_ASSETS_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty, so
// a missing twin differs from any file with content.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class GeneratedMapsTest : public testsupport::EngineFixture {
protected:
    // Leaves the generated assets off on purpose of the tests that use kPack; the one that loads
    // by relative name turns them on itself.
    void SetUp() override {
        EngineFixture::SetUp();
        useGameAssets();
        Stats_Maps::Init();
        modes = mapcheck::modesByMap();
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info) warnings.push_back(text);
        });
    }

    // The RefPtr takes its own reference before release() gives up the creator's, so the image
    // never drops to zero owners in between. A picture that fails to load is reported, and the
    // caller still gets an image object back.
    engine::RefPtr<engine::Image> picture(const std::string& path) {
        auto* image = new engine::Image();
        engine::RefPtr<engine::Image> held(image);
        image->release();
        EXPECT_TRUE(image->initWithImageFile(kPack + "/" + path)) << path;
        return held;
    }

    // Read with operator[], so a map without an entry yields an empty set of modes instead of an
    // error.
    std::map<std::string, std::set<std::string>> modes;
    std::vector<std::string> warnings;
};

TEST_F(GeneratedMapsTest, EveryMapPassesTheValidatorAndLoadsWithoutWarnings) {
    // Guards the loop: an empty or shortened table would otherwise pass with fewer maps looked at.
    ASSERT_EQ(Stats_Maps::itemAr.size(), 14u);
    for (const auto& row : Stats_Maps::itemAr) {
        std::string error;
        const auto map = mapcheck::PackedMap::load(kPack, *row, error);
        ASSERT_TRUE(map) << error;
        for (const std::string& problem : map->problems(modes[row->key])) ADD_FAILURE() << problem;
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GeneratedMapsTest, MapFilesLoadByTheNamesTheBattleAsksFor) {
    useGeneratedAssets();
    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    ASSERT_TRUE(factory->loadSkeletonData("arena/map/construction/skeleton.xml", "construction_point"));
    ASSERT_TRUE(factory->loadTextureAtlas("arena/map/construction/texture.xml", "construction_point"));
    engine::skeleton::Armature* description = factory->buildArmature("Sprite/construction_point");
    ASSERT_NE(description, nullptr);
    EXPECT_NE(description->getSlot("a_b"), nullptr);
    EXPECT_EQ(description->getSlot("a_b")->getFirstDisplayName(), "Sprite/NodeWaypoint");
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithImageFile("arena/map/construction/color.png"));
    image->release();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GeneratedMapsTest, ObjectiveModesAreTakenFromTheMissionTable) {
    // The first battle and the arena both play these maps.
    EXPECT_TRUE(modes["junkyard"].count("tdm"));
    EXPECT_TRUE(modes["construction"].count("ctf"));
    EXPECT_TRUE(modes["frigate"].count("dom"));
}

TEST_F(GeneratedMapsTest, PicturesHaveTheSizesTheBattleAssumes) {
    for (const auto& row : Stats_Maps::itemAr) {
        const std::string folder = "arena/map/" + row->assetName + "/";
        for (const char* layer : {"color.png", "back.png", "front.png"}) {
            const auto image = picture(folder + layer);
            EXPECT_EQ(image->getWidth(), row->mapWidth) << folder << layer;
            EXPECT_EQ(image->getHeight(), row->mapHeight) << folder << layer;
        }
        EXPECT_TRUE(picture(folder + "color.png")->hasAlpha());
        const auto radar = picture(folder + "radar.png");
        // The radar is drawn at a tenth of the map: a map 2000 wide needs a radar picture 200
        // wide.
        EXPECT_EQ(radar->getWidth(), row->mapWidth / 10) << folder;
        EXPECT_EQ(radar->getHeight(), row->mapHeight / 10) << folder;
    }
}

TEST_F(GeneratedMapsTest, TutorialOverlaysExistOnlyForTheFiveTutorialStages) {
    const std::set<std::string> tutorial{"junkyard", "temple", "frigate", "forest", "gorge"};
    for (const auto& row : Stats_Maps::itemAr) {
        // Comparing the two truth values tests both directions: a missing overlay on a tutorial
        // map fails, and so does an extra one elsewhere.
        EXPECT_EQ(fs::exists(kPack + "/arena/map/" + row->assetName + "/guide.png"), tutorial.count(row->key) == 1)
            << row->key;
    }
}

TEST_F(GeneratedMapsTest, EveryBackgroundAndBackdropHasItsPictureAndFrameList) {
    for (const auto& row : Stats_Maps::itemAr) {
        for (const std::string& bg : {row->nearBg, row->farBg}) {
            // An empty name means the map has no such background, so there is no file to look for.
            if (bg.empty()) continue;
            EXPECT_TRUE(fs::exists(kPack + "/arena/bg/" + bg + ".png")) << bg;
            EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPack + "/arena/bg/" + bg + ".plist"))
                << bg;
        }
        if (!row->backdrop.empty()) {
            const auto sky = picture("arena/sky/" + row->backdrop + ".png");
            // A lower bound, unlike the exact sizes of the map layers: a larger sky picture is
            // accepted.
            EXPECT_GE(sky->getWidth(), 854);
            EXPECT_GE(sky->getHeight(), 480);
        }
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GeneratedMapsTest, MapAnimationFramesAreInTheirSheets) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> sheets{
        {"arena/map/street/bounce/bounce00.plist", {"bounce0001.png", "bounce0025.png"}},
        {"arena/map/frigate/sea.plist", {"sea1.png", "sea8.png"}},
        {"arena/map/volcano/hilltop00.plist", {"hilltop001.png", "hilltop0021.png"}},
        {"arena/map/volcano/volflaw.plist", {"volflaw1.png", "volflaw68.png"}},
        {"arena/map/node/drop_water/drop_water00.plist", {"drop_water0001.png", "drop_water0024.png"}},
    };
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& [plist, frames] : sheets) {
        ASSERT_TRUE(cache->addSpriteFramesWithFile(kPack + "/" + plist)) << plist;
        for (const std::string& frame : frames) EXPECT_TRUE(cache->hasSpriteFrame(frame)) << frame;
    }
    EXPECT_EQ(cache->getSpriteFrameByName("sea1.png")->getRect().size.width, 305);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GeneratedMapsTest, TwoRunsWriteTheSameBytes) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("generated-maps-twice-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* run : {"one", "two"}) {
        assetgen::PackWriter out(base / run, ASSETGEN_SOURCE_DIR);
        assetgen::writeMap(out, *Stats_Maps::getMap("junkyard"));
    }
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "one")) {
        if (!entry.is_regular_file()) continue;
        // Swaps the run folder and keeps the rest of the path: "one/a/b.png" is compared with
        // "two/a/b.png".
        const fs::path twin = base / "two" / fs::relative(entry.path(), base / "one");
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(twin)) << twin;
        ++compared;
    }
    // Without a minimum, a generator that wrote nothing would pass with zero comparisons.
    EXPECT_GE(compared, 8);
    fs::remove_all(base);
}

} // namespace
