/*
 * Loads small plist atlases and PNG sheets from a temporary directory into the sprite frame cache,
 * then checks the frames, their textures and the warnings logged. The fixture points the file
 * search path at that directory and empties the process-wide frame and texture caches before and
 * after a test, so that entries do not leak between tests. String builders make the plist text,
 * the write helpers put files on disk, and addSpriteFramesWithFile reads them back. Warnings pass
 * through the log sink into a list whose length shows both that a problem was reported and that it
 * was not repeated.
 */
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pastes its arguments into the plist unescaped, so they must already be valid XML text. The extra
// argument is raw key and value markup placed after the frame rectangle.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
}

// Without a texture name the metadata block is left out entirely, which makes the cache fall back
// on the caller's texture or on the plist's own name.
std::string atlas(const std::string& frames, const std::string& textureFileName = "") {
    const std::string metadata = textureFileName.empty() ? ""
        : "<key>metadata</key><dict><key>textureFileName</key><string>" + textureFileName + "</string></dict>";
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict>" + metadata + "</dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dirTemplate = (fs::temp_directory_path() / "spriteframes-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so the string holds the real
        // directory name afterwards.
        ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
        root_ = dirTemplate;
        savedSearchPaths_ = FileUtils::getInstance()->getSearchPaths();
        // With this as the sole search path, the relative names used in the tests resolve inside
        // the temporary directory.
        FileUtils::getInstance()->setSearchPaths({root_.string()});
        frames()->reset();
        TextureCache::getInstance()->reset();
        // The log remembers which keys it has warned about. Without this, a name already reported
        // by an earlier test would stay silent and the counts would come out short.
        Log::forgetWarnedKeys();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings_.push_back(text);
        });
    }

    void TearDown() override {
        // The sink captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        Log::resetSink();
        frames()->reset();
        TextureCache::getInstance()->reset();
        // Runs after both caches are emptied, so objects that were still waiting in the pool do
        // not carry over into the next test.
        AutoreleasePool::shared().drain();
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        // The error code overload keeps a failed delete from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

    void writeText(const std::string& name, const std::string& text) const {
        // Lets a nested name such as sheets/hero.plist be written without making its folder first.
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }

    // Pixel (x, y) holds (x, y, 0, 255) so lookups can tell where they landed.
    void writeSheet(const std::string& name, int width, int height) const {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A coordinate is stored in one byte, so positions repeat in a sheet more than 256
                // pixels wide or high.
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
            }
        }
        Image image;
        // A failed ASSERT returns from this helper and marks the test as failed, but the test body
        // that called it goes on.
        ASSERT_TRUE(image.initWithRawData(pixels.data(), width, height));
        ASSERT_TRUE(image.saveToPNG((root_ / name).string()));
    }

    std::string fullPath(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
    std::vector<std::string> warnings_;

private:
    std::vector<std::string> savedSearchPaths_;
};

TEST_F(SpriteFrameCacheTest, LoadsFramesOnTheTextureNamedBesideThePlist) {
    writeSheet("sheets/hero-sheet.png", 8, 4);
    writeText("sheets/hero.plist",
              atlas(frameEntry("idle", "{{0,0},{4,4}}") +
                        frameEntry("run", "{ {4, 0}, {2, 4} }",
                                   "<key>rotated</key><true/><key>offset</key><string>{1,-1.5}</string>"
                                   "<key>sourceSize</key><string>{6,6}</string>"),
                    "hero-sheet.png"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/hero.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("sheets/hero.plist"));

    SpriteFrame* idle = frames()->getSpriteFrameByName("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getRect(), Rect(0, 0, 4, 4));
    EXPECT_FALSE(idle->isRotated());
    EXPECT_EQ(idle->getOffset(), Vec2(0, 0));
    // This entry has no sourceSize, so the original size falls back to the size of the rectangle.
    EXPECT_EQ(idle->getOriginalSize(), Size(4, 4));

    SpriteFrame* run = frames()->getSpriteFrameByName("run");
    ASSERT_NE(run, nullptr);
    // The rectangle was written with spaces between its braces and numbers and must parse like the
    // compact form. The rotated flag does not swap its width and height.
    EXPECT_EQ(run->getRect(), Rect(4, 0, 2, 4));
    EXPECT_TRUE(run->isRotated());
    EXPECT_EQ(run->getOffset(), Vec2(1, -1.5f));
    EXPECT_EQ(run->getOriginalSize(), Size(6, 6));

    // The metadata gives a bare file name, which is found in the plist's own folder; the texture
    // cache knows it by its full path.
    Texture2D* texture = TextureCache::getInstance()->getTextureForKey(fullPath("sheets/hero-sheet.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(run->getTexture(), texture);
    EXPECT_EQ(idle->getTexture(), texture);
    EXPECT_EQ(texture->getContentSize(), Size(8, 4));
    EXPECT_EQ(texture->getPixel(5, 3), Color4B(5, 3, 0, 255));

    // Loading the same plist again succeeds and leaves the existing frame object in place, so a
    // pointer handed out earlier still matches the cache.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheets/hero.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("idle"), idle);
    EXPECT_TRUE(warnings_.empty());
}

// The sheets differ in size so that the size tells which one was chosen. With no metadata,
// enemy.plist takes enemy.png (2x2), while by-name and by-texture use what the caller passes (5x1
// and 1x1). The last plist names shared/other.png (3x3), which does not exist under atlases/ and
// is found from the search path instead.
TEST_F(SpriteFrameCacheTest, ChoosesTheTextureFromMetadataCallerOrPlistName) {
    writeSheet("enemy.png", 2, 2);
    writeSheet("shared/other.png", 3, 3);
    writeSheet("plain.png", 5, 1);
    writeText("enemy.plist", atlas(frameEntry("enemy", "{{0,0},{2,2}}")));
    writeText("by-name.plist", atlas(frameEntry("by-name", "{{0,0},{1,1}}")));
    writeText("by-texture.plist", atlas(frameEntry("by-texture", "{{0,0},{1,1}}")));
    writeText("atlases/by-search-path.plist", atlas(frameEntry("by-search-path", "{{0,0},{1,1}}"), "shared/other.png"));

    Image image;
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
    ASSERT_TRUE(image.initWithRawData(pixel.data(), 1, 1));
    Texture2D* own = Texture2D::createWithImage(&image);

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("enemy.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("by-name.plist", "plain.png"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("by-texture.plist", own));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("atlases/by-search-path.plist"));

    struct Case {
        const char* frame;
        Size textureSize;
    };
    for (const Case& c : {Case{"enemy", {2, 2}}, Case{"by-name", {5, 1}}, Case{"by-texture", {1, 1}},
                          Case{"by-search-path", {3, 3}}}) {
        SCOPED_TRACE(c.frame);
        SpriteFrame* frame = frames()->getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture()->getContentSize(), c.textureSize);
    }
    EXPECT_EQ(frames()->getSpriteFrameByName("by-texture")->getTexture(), own);
    EXPECT_TRUE(warnings_.empty());
}

// Both plists define "shared", and the one loaded later takes it over, so its rectangle becomes
// (2,2,2,2). Removing a.plist therefore drops a1 but leaves shared, b1 and the frame added by
// hand.
TEST_F(SpriteFrameCacheTest, RemovingAPlistRemovesOnlyTheFramesItStillOwns) {
    writeSheet("a.png", 4, 4);
    writeSheet("b.png", 4, 4);
    writeText("a.plist", atlas(frameEntry("a1", "{{0,0},{1,1}}") + frameEntry("shared", "{{1,1},{1,1}}")));
    writeText("b.plist", atlas(frameEntry("b1", "{{0,0},{2,2}}") + frameEntry("shared", "{{2,2},{2,2}}")));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("a.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("b.plist"));
    frames()->addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), "manual");
    EXPECT_EQ(frames()->getSpriteFrameByName("shared")->getRect(), Rect(2, 2, 2, 2));

    frames()->removeSpriteFramesFromFile("a.plist");
    // Absence is tested with hasSpriteFrame because getSpriteFrameByName logs a warning on a miss,
    // which would break the check for no warnings at the end.
    EXPECT_FALSE(frames()->hasSpriteFrame("a1"));
    EXPECT_TRUE(frames()->hasSpriteFrame("shared"));
    EXPECT_TRUE(frames()->hasSpriteFrame("b1"));
    EXPECT_TRUE(frames()->hasSpriteFrame("manual"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("a.plist"));

    // Removal also cleared the loaded mark; if it had stayed, this call would be taken as a repeat
    // and a1 would not come back.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("a.plist"));
    EXPECT_TRUE(frames()->hasSpriteFrame("a1"));

    frames()->removeSpriteFrameByName("b1");
    EXPECT_FALSE(frames()->hasSpriteFrame("b1"));
    frames()->removeSpriteFrames();
    for (const char* name : {"a1", "shared", "manual"}) EXPECT_FALSE(frames()->hasSpriteFrame(name)) << name;
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SpriteFrameCacheTest, FrameOutlivesItsRemovalWhileRetained) {
    writeSheet("a.png", 4, 4);
    writeText("a.plist", atlas(frameEntry("a1", "{{1,2},{3,2}}")));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("a.plist"));
    RefPtr<SpriteFrame> held(frames()->getSpriteFrameByName("a1"));

    // The frame holds its own reference to the texture, so the pixels stay readable after both
    // caches have let go.
    frames()->reset();
    TextureCache::getInstance()->reset();
    EXPECT_EQ(held->getRect(), Rect(1, 2, 3, 2));
    // The rectangle (1,2,3,2) covers x 1 to 3 and y 2 to 3, so this is its last pixel.
    EXPECT_EQ(held->getTexture()->getPixel(3, 3), Color4B(3, 3, 0, 255));
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullAndWarnsOncePerName) {
    EXPECT_EQ(frames()->getSpriteFrameByName("ghost"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("ghost"), nullptr);
    EXPECT_EQ(warnings_.size(), 1u);
    // The second request for "ghost" was silent, while a new name brings the count to 2.
    EXPECT_EQ(frames()->getSpriteFrameByName("phantom"), nullptr);
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(SpriteFrameCacheTest, UnusablePlistsFailWithOneWarning) {
    writeText("broken.plist", "<plist><dict><key>frames</key>");
    writeText("no-frames.plist", "<plist><dict><key>texture</key><string>x.png</string></dict></plist>");
    writeText("frames-list.plist", "<plist><dict><key>frames</key><array/></dict></plist>");
    // In order: a file that does not exist, XML cut off in the middle, a plist without the frames
    // key, and one whose frames value is a list and not a dictionary.
    for (const char* name : {"missing.plist", "broken.plist", "no-frames.plist", "frames-list.plist"}) {
        SCOPED_TRACE(name);
        warnings_.clear();
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(name));
        // A failed load is not recorded as loaded, so the second attempt fails as well, but it
        // adds no second warning.
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(name));
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(name));
    }
}

// A lost image does not fail the load. The frames keep their 8x8 rectangles and get a texture that
// is not null but measures 0x0. Both plists name the same absent file, which is why two loads
// leave a single warning.
TEST_F(SpriteFrameCacheTest, MissingTextureLeavesFramesOnAnEmptyTexture) {
    writeText("lost.plist", atlas(frameEntry("lost", "{{0,0},{8,8}}"), "absent.png"));
    writeText("lost-too.plist", atlas(frameEntry("lost-too", "{{0,0},{8,8}}"), "absent.png"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("lost.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("lost-too.plist"));

    for (const char* name : {"lost", "lost-too"}) {
        SpriteFrame* frame = frames()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_NE(frame->getTexture(), nullptr) << name;
        EXPECT_EQ(frame->getTexture()->getContentSize(), Size(0, 0)) << name;
        EXPECT_EQ(frame->getRect(), Rect(0, 0, 8, 8)) << name;
    }
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnreadableBraceStringsGiveZerosAndAWarning) {
    writeSheet("odd.png", 4, 4);
    // The cases include too few and too many numbers, letters, a stray comma and nan. One bad part
    // zeroes the whole rectangle: the readable 1,2 of the first entry is not kept.
    const char* const badRects[] = {"{{1,2},{3}}",    "{{1,2},{3,4,5}}", "{{a,b},{c,d}}",
                                    "",               "{{1,2},{3,4},}",  "{{nan,0},{1,1}}"};
    std::string entries;
    for (std::size_t i = 0; i < std::size(badRects); ++i) entries += frameEntry("bad" + std::to_string(i), badRects[i]);
    entries += frameEntry("bad-offset", "{{1,1},{2,2}}", "<key>offset</key><string>{x}</string>");
    entries += frameEntry("good", "{{1,1},{2,2}}");
    writeText("odd.plist", atlas(entries));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("odd.plist"));
    for (std::size_t i = 0; i < std::size(badRects); ++i) {
        SCOPED_TRACE(badRects[i]);
        EXPECT_EQ(frames()->getSpriteFrameByName("bad" + std::to_string(i))->getRect(), Rect());
    }
    SpriteFrame* badOffset = frames()->getSpriteFrameByName("bad-offset");
    // A bad offset resets just the offset; the rectangle in the same entry is still used.
    EXPECT_EQ(badOffset->getRect(), Rect(1, 1, 2, 2));
    EXPECT_EQ(badOffset->getOffset(), Vec2(0, 0));
    EXPECT_EQ(frames()->getSpriteFrameByName("good")->getRect(), Rect(1, 1, 2, 2));
    // Six bad rectangles and one bad offset make seven warnings, so the problems are reported per
    // value and not once per file.
    EXPECT_EQ(warnings_.size(), std::size(badRects) + 1);
}

// A null texture is replaced by an empty one, and the original size defaults to that of the
// rectangle. A clone carries over the five properties checked here and points at the same texture
// object.
TEST(SpriteFrameTest, CreateFillsDefaultsAndNeverLacksATexture) {
    SpriteFrame* frame = SpriteFrame::create(nullptr, Rect(1, 2, 3, 4));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getContentSize(), Size(0, 0));
    EXPECT_EQ(frame->getOriginalSize(), Size(3, 4));
    EXPECT_FALSE(frame->isRotated());

    Texture2D* texture = Texture2D::create();
    SpriteFrame* full = SpriteFrame::create(texture, Rect(0, 0, 2, 2), true, Vec2(1, 1), Size(4, 4));
    SpriteFrame* copy = full->clone();
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(copy->getRect(), Rect(0, 0, 2, 2));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_EQ(copy->getOffset(), Vec2(1, 1));
    EXPECT_EQ(copy->getOriginalSize(), Size(4, 4));
    // There is no fixture here to drain the pool, so the test does it once the autoreleased
    // objects are no longer used.
    AutoreleasePool::shared().drain();
}

} // namespace
} // namespace engine
