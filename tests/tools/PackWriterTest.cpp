/*
 * Writes small asset packs into a temporary directory and loads them back through the engine's own
 * readers, so writer and loader are checked against each other. The fixture puts that directory on
 * the engine's search path, which is why tests write below a root but load by relative names such
 * as "fx/spark.plist". Messages the engine logs during a test are collected, because a loader may
 * report success and still complain. Refusals of bad paths and repeated names need no engine and
 * run without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PackWriter.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/Slot.h"

namespace {

using assetgen::NamedPicture;
using assetgen::PackWriter;
using assetgen::Picture;
using assetgen::PlistValue;
using assetgen::Rgba;

class PackWriterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Test name and process id together keep parallel runs from deleting each other's files.
        root = std::filesystem::temp_directory_path() /
               ("packwriter-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        // Process ids are reused, so a leftover directory could otherwise supply stale files. A
        // directory that does not exist is no error here.
        std::filesystem::remove_all(root);
        engine::FileUtils::getInstance()->addSearchPath(root.string(), true);
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info) warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The engine goes down first, so the files stay in place for as long as it may use them.
        EngineFixture::TearDown();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::vector<std::string> warnings;
};

TEST_F(PackWriterTest, PngKeepsEveryPixelExactly) {
    Picture picture(5, 3);
    // The rectangle covers columns 1 to 3 and rows 0 to 1, so (3, 1) is its last pixel and (0, 0)
    // lies outside it.
    picture.fillRect(1, 0, 3, 2, {255, 0, 0});
    // A half-transparent colour exposes premultiplied alpha: applied on one side only, it would
    // turn the 50 into 25.
    picture.set(4, 2, {50, 0, 0, 128});
    PackWriter(root, root).writePng("a/b.png", picture);

    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile((root / "a/b.png").string()));
    ASSERT_EQ(image->getWidth(), 5);
    ASSERT_EQ(image->getHeight(), 3);
    EXPECT_EQ(image->getPixel(0, 0), (engine::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(image->getPixel(3, 1), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(image->getPixel(4, 2), (engine::Color4B{50, 0, 0, 128}));
    image->release();
}

TEST_F(PackWriterTest, PlistDictionaryReadsBack) {
    // Both values hold characters that XML must escape, so they survive only if writing and
    // reading agree on the escaping.
    PackWriter(root, root).writePlist("conf/names.xml", PlistValue::textDict({{"hero1", "A & B"}, {"hero2", "<x>"}}));
    const engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile("conf/names.xml");
    EXPECT_EQ(map.at("hero1").asString(), "A & B");
    EXPECT_EQ(map.at("hero2").asString(), "<x>");
}

TEST_F(PackWriterTest, SkeletonLoadsAndFiresItsEvent) {
    assetgen::SkeletonDoc doc{"flash", 24, {}};
    assetgen::ArmatureDoc armature;
    armature.name = "Sprite/flash";
    armature.bones = {{.name = "root"}, {.name = "tip", .parent = "root", .x = 10, .y = -20}};
    armature.slots.push_back({.name = "tip", .bone = "tip", .displays = {{.name = "flash/tip"}}});
    // The event sits on the last frame, 12 of 12, which at 24 frames a second is reached after
    // half a second. Stepping a whole second therefore passes the end, and a count of exactly one
    // shows the event is neither lost there nor repeated.
    armature.animations.push_back({.name = "start", .duration = 12, .events = {{.frame = 12, .name = "disapear"}}});
    doc.armatures.push_back(armature);
    PackWriter(root, root).writeSkeleton("fx/flash", doc, {NamedPicture{"flash/tip", Picture(4, 4, Rgba{255, 255, 255})}});

    auto* factory = engine::skeleton::SkeletonFactory::getInstance();
    ASSERT_TRUE(factory->loadSkeletonData("fx/flash/skeleton.xml", "flash"));
    ASSERT_TRUE(factory->loadTextureAtlas("fx/flash/texture.xml", "flash"));
    engine::skeleton::Armature* flash = factory->buildArmature("Sprite/flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getSlot("tip")->getFirstDisplayName(), "flash/tip");
    int fired = 0;
    flash->addEventListener(engine::skeleton::EventObject::FRAME_EVENT, [&](engine::skeleton::EventObject* event) {
        if (event->getName() == "disapear") ++fired;
    });
    scene->addChild(flash);
    flash->getAnimation()->play("start");
    stepSeconds(1.0f);
    EXPECT_EQ(fired, 1);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PackWriterTest, FrameSheetRegistersEveryFrame) {
    std::vector<NamedPicture> frames;
    // Widths are 8, 16 and 24, so the width of 24 checked below can belong only to the third
    // frame.
    for (int i = 1; i <= 3; ++i) frames.push_back({"spark" + std::to_string(i) + ".png", Picture(8 * i, 6, Rgba{0, 255, 0})});
    PackWriter(root, root).writeFrameSheet("fx/spark.plist", "fx/spark.png", frames);

    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("fx/spark.plist"));
    ASSERT_TRUE(cache->hasSpriteFrame("spark3.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("spark3.png")->getRect().size.width, 24);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(PackWriterPaths, RefusesPathsOutsideThePack) {
    PackWriter out(std::filesystem::temp_directory_path() / "packwriter-paths", ".");
    EXPECT_THROW(out.writeText("../escape.txt", "x"), std::runtime_error);
    // Joining an absolute path with std::filesystem discards the left side, so a plain join would
    // lead to /etc/x itself.
    EXPECT_THROW(out.writeText("/etc/x", "x"), std::runtime_error);
}

TEST(SheetPacking, RepeatedRegionNamesAreRefused) {
    PackWriter out(std::filesystem::temp_directory_path() / "packwriter-repeat", ".");
    const std::vector<NamedPicture> twice{{"a", Picture(1, 1)}, {"a", Picture(1, 1)}};
    EXPECT_THROW(out.writeFrameSheet("x.plist", "x.png", twice), std::runtime_error);
}

} // namespace
