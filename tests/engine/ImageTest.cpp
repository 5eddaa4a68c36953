/*
 * Checks PNG decoding and saving, and the textures and texture cache built on top, with pictures
 * generated by libpng while the tests run. A PngPicture describes the stored samples, encode turns
 * it into file bytes, and a test passes these to Image directly or writes them into a temporary
 * folder that serves as the only search path. The fixture gathers warnings through the log sink,
 * since how often a failure is reported is part of the checked behaviour. Search paths, cache, log
 * state and autorelease pool are shared by the process, so the fixture sets them up and restores
 * or clears them around each test.
 */
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What to store in a generated PNG: rows exactly as the file holds them
// (packed samples, 16-bit ones big-endian).
struct PngPicture {
    // The cases fill this aggregate by position, so reordering the fields would silently change
    // what they mean.
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    std::vector<std::uint8_t> rows;
    std::vector<png_color> palette;
    // May be shorter than the palette; PNG treats the entries without a value as opaque.
    std::vector<std::uint8_t> paletteAlpha;
    bool interlaced = false;
    // Written as a gAMA chunk when set; decoding must ignore it.
    double gamma = 0;
};

// libpng calls this repeatedly with pieces of the file, and the io pointer carries the vector that
// collects them.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Kept apart from encode because libpng reports errors by longjmp. The vectors belong to the
// caller, so a jump back into this function skips no destructors.
bool writePicture(png_structp png, png_infop info, const PngPicture* picture, std::vector<std::uint8_t>* out,
               png_bytepp rows) {
    // Has to be armed before the calls below, since an error in any of them returns here with a
    // non-zero value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width), static_cast<png_uint_32>(picture->height),
                 picture->bitDepth, picture->colorType, picture->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The optional chunks must be set before png_write_info, which writes them out.
    if (!picture->palette.empty()) {
        png_set_PLTE(png, info, picture->palette.data(), static_cast<int>(picture->palette.size()));
    }
    if (!picture->paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture->paletteAlpha.data(), static_cast<int>(picture->paletteAlpha.size()), nullptr);
    }
    if (picture->gamma > 0) png_set_gAMA(png, info, picture->gamma);
    png_write_info(png, info);
    // Takes complete rows even for an interlaced picture, as libpng splits them into passes
    // itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::vector<std::uint8_t> encode(const PngPicture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Derives the stride from the data, so it fits packed samples too: the 3x2 RGBA picture has 24
    // bytes, 12 per row. The height must not be zero.
    const std::size_t rowBytes = picture.rows.size() / static_cast<std::size_t>(picture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) {
        // libpng's row type is not const, although writing leaves the rows unchanged.
        rows.push_back(const_cast<png_bytep>(picture.rows.data()) + static_cast<std::size_t>(y) * rowBytes);
    }
    std::vector<std::uint8_t> out;
    const bool ok = writePicture(png, info, &picture, &out, rows.data());
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok);
    return out;
}

std::vector<std::uint8_t> flatten(const std::vector<Color4B>& pixels) {
    std::vector<std::uint8_t> bytes;
    for (const Color4B& p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return bytes;
}

// Every pixel differs, so a swapped row, column or channel shows up. Pixel (1, 0) is 10, 20, 30,
// 40 and pixel (2, 1) is 0, 255, 0, 128, which later tests look up.
PngPicture rgba3x2() {
    return {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8,
            {255, 0, 0, 255, 10, 20, 30, 40, 0, 0, 255, 0,
             1, 2, 3, 4, 200, 201, 202, 203, 0, 255, 0, 128},
            {}, {}, false};
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dirTemplate = (fs::temp_directory_path() / "image-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string, which afterwards
        // holds the real path.
        ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
        root_ = dirTemplate;
        savedSearchPaths_ = FileUtils::getInstance()->getSearchPaths();
        // With a single search path, bare names such as "hero.png" can resolve only inside the
        // temporary folder.
        FileUtils::getInstance()->setSearchPaths({root_.string()});
        TextureCache::getInstance()->reset();
        // Warnings given once per name are remembered across tests. "missing.png" appears in two
        // of them, and without this the later one would count no warning.
        Log::forgetWarnedKeys();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings_.push_back(text);
        });
    }

    void TearDown() override {
        // The sink captures the fixture, so it is removed before the fixture's members go away.
        Log::resetSink();
        TextureCache::getInstance()->reset();
        // Drained after the cache has let go, so textures made by the create functions are
        // released before the next test.
        AutoreleasePool::shared().drain();
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup cannot fail the
        // test.
        fs::remove_all(root_, ec);
    }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path path = root_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path root_;
    std::vector<std::string> warnings_;

private:
    std::vector<std::string> savedSearchPaths_;
};

TEST_F(ImageTest, DecodesEveryColourTypeToExactStraightRgba) {
    struct Case {
        const char* label;
        PngPicture picture;
        std::vector<Color4B> expected;
        bool hasAlpha;
    };
    // Expected values are straight RGBA. The 1-bit row 101 gives 255, 0, 255. The 4-bit palette
    // bytes 0x02 and 0x10 hold indexes 0, 2, 1, and index 2 has no tRNS entry, so its alpha is
    // 255. For 16-bit samples the high byte is kept: 0x00FF becomes 0x00, where rounding would
    // give 1.
    const Case cases[] = {
        {"rgba 8-bit", rgba3x2(),
         {{255, 0, 0, 255}, {10, 20, 30, 40}, {0, 0, 255, 0}, {1, 2, 3, 4}, {200, 201, 202, 203}, {0, 255, 0, 128}},
         true},
        {"rgb 8-bit with a linear gAMA chunk",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252}, {}, {}, false, 1.0},
         {{1, 2, 3, 255}, {250, 251, 252, 255}}, false},
        {"gray 8-bit", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}, {}, {}, false},
         {{0, 0, 0, 255}, {200, 200, 200, 255}}, false},
        {"gray 1-bit", {3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}, {}, {}, false},
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, false},
        {"gray+alpha 8-bit", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 128}, {}, {}, false},
         {{77, 77, 77, 128}}, true},
        {"palette 4-bit with short tRNS", {3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x02, 0x10},
          {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {0, 128}, false},
         {{10, 20, 30, 0}, {70, 80, 90, 255}, {40, 50, 60, 128}}, true},
        {"rgba 16-bit keeps high bytes", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16,
          {0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF, 0x80, 0x01}, {}, {}, false},
         {{0x12, 0xAB, 0x00, 0x80}}, true},
        {"gray 16-bit", {1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x7F, 0x80}, {}, {}, false},
         {{0x7F, 0x7F, 0x7F, 255}}, false},
        {"interlaced rgba", {3, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8,
          {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9},
          {}, {}, true},
         {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}, {6, 6, 6, 6}, {7, 7, 7, 7},
          {8, 8, 8, 8}, {9, 9, 9, 9}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::uint8_t> png = encode(c.picture);
        Image image;
        ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(image.getWidth(), c.picture.width);
        EXPECT_EQ(image.getHeight(), c.picture.height);
        EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
        const std::vector<std::uint8_t> expected = flatten(c.expected);
        // The length is asserted first, so the byte comparison runs only on buffers of equal size.
        ASSERT_EQ(image.getDataLen(), expected.size());
        EXPECT_EQ(std::vector<std::uint8_t>(image.getData(), image.getData() + image.getDataLen()), expected);
    }
    // None of the formats may cause a warning, not even the one with the gAMA chunk.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ImageTest, PixelsAreAddressedFromTheTopLeft) {
    write("sprite.png", encode(rgba3x2()));
    Image image;
    ASSERT_TRUE(image.initWithImageFile("sprite.png"));
    EXPECT_EQ(image.getPixel(1, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(image.getPixel(2, 1), Color4B(0, 255, 0, 128));
    // One step beyond each edge of the 3x2 picture; such lookups give transparent black instead of
    // reading outside the buffer.
    const std::pair<int, int> outside[] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}};
    for (auto [column, row] : outside) {
        EXPECT_EQ(image.getPixel(column, row), Color4B(0, 0, 0, 0)) << column << "," << row;
    }
}

TEST_F(ImageTest, BadFilesFailWithOneWarningPerName) {
    const std::vector<std::uint8_t> valid = encode(rgba3x2());
    // The first 8 bytes are the PNG signature, so this file looks genuine but has no chunks.
    const std::vector<std::uint8_t> signature(valid.begin(), valid.begin() + 8);
    const std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
    write("garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'});
    write("empty.png", {});
    write("signature-only.png", signature);
    write("truncated.png", truncated);
    // This file is well formed and complete; it is refused for its width of 9000 alone.
    write("too-wide.png", encode({9000, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<std::uint8_t>(9000, 7), {}, {}, false}));

    for (const char* name :
         {"missing.png", "garbage.png", "empty.png", "signature-only.png", "truncated.png", "too-wide.png"}) {
        SCOPED_TRACE(name);
        warnings_.clear();
        Image image;
        // Loads a good picture first, so the size checks below prove that a failed load also
        // discards the earlier pixels.
        ASSERT_TRUE(image.initWithImageData(valid.data(), valid.size()));
        EXPECT_FALSE(image.initWithImageFile(name));
        // The repeat with the same name must fail again but stay silent, leaving one warning for
        // the pair.
        EXPECT_FALSE(image.initWithImageFile(name));
        EXPECT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(image.getDataLen(), 0u);
    }
}

TEST_F(ImageTest, BadBytesFailWithAWarning) {
    const std::vector<std::uint8_t> valid = encode(rgba3x2());
    Image image;
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    // The closing IEND chunk takes 12 bytes, so cutting 20 also damages the end of the image data
    // before it.
    EXPECT_FALSE(image.initWithImageData(valid.data(), valid.size() - 20));
    // Raw bytes have no name to remember, so both failures are reported.
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(ImageTest, SavedPngReadsBackIdentical) {
    // Low alphas reveal any premultiplying on the way: red 10 at alpha 40 would be stored as about
    // 2 and come back as 13.
    const std::vector<std::uint8_t> pixels =
        flatten({{10, 20, 30, 40}, {0, 0, 0, 0}, {255, 255, 255, 1}, {9, 8, 7, 6}});
    Image original;
    ASSERT_TRUE(original.initWithRawData(pixels.data(), 2, 2));
    // The folder "saved" does not exist yet, so saving has to create it.
    ASSERT_TRUE(original.saveToPNG((root_ / "saved/copy.png").string()));

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile("saved/copy.png"));
    EXPECT_EQ(loaded.getWidth(), 2);
    EXPECT_EQ(loaded.getHeight(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(loaded.getData(), loaded.getData() + loaded.getDataLen()), pixels);

    // An image without pixels cannot be saved, and this accounts for the single warning.
    EXPECT_FALSE(Image().saveToPNG((root_ / "empty.png").string()));
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(ImageTest, TexturesKeepReadablePixels) {
    // A texture without data is valid: it reports zero size, answers pixel lookups with
    // transparent black and gives no warning.
    Texture2D* empty = Texture2D::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getDataLen(), 0u);
    EXPECT_EQ(empty->getPixel(0, 0), Color4B(0, 0, 0, 0));

    const std::vector<std::uint8_t> png = encode(rgba3x2());
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    Texture2D* texture = Texture2D::createWithImage(&image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
    EXPECT_EQ(texture->getPixel(1, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(std::vector<std::uint8_t>(texture->getData(), texture->getData() + texture->getDataLen()),
              std::vector<std::uint8_t>(image.getData(), image.getData() + image.getDataLen()));

    // A missing image and a negative width are both rejected with a null result and one warning
    // each, which makes the two counted below.
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
    EXPECT_EQ(Texture2D::createWithData(png.data(), -1, 2), nullptr);
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(ImageTest, TextureCacheSharesOneTexturePerFile) {
    const std::string path = write("hero.png", encode(rgba3x2()));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("hero.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixel(1, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(cache->addImage("hero.png"), texture);
    // The short name and the full path must lead to the same entry, because the cache uses the
    // resolved path as its key.
    EXPECT_EQ(cache->addImage(path), texture);
    EXPECT_EQ(cache->getTextureForKey("hero.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(path), texture);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureKeys(), std::vector<std::string>{path});
    // The cache is the sole owner; repeated lookups return the pointer without adding references.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ImageTest, TextureCacheWarnsOncePerMissingOrBrokenFile) {
    write("broken.png", {'x', 'y', 'z'});
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        warnings_.clear();
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
        // The failure is not cached as a texture, so the second call returns null again, but the
        // name has already been reported.
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
        EXPECT_EQ(warnings_.size(), 1u);
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(ImageTest, TextureCacheRemovalNeverFreesATextureInUse) {
    write("a.png", encode(rgba3x2()));
    write("b.png", encode(rgba3x2()));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* kept = cache->addImage("a.png");
    Texture2D* unused = cache->addImage("b.png");
    ASSERT_NE(unused, nullptr);
    // Adds a reference beside the cache's own, which is what marks this texture as in use.
    RefPtr<Texture2D> user(kept);

    // Only the texture held by the cache alone goes, so the pointer to "b.png" must not be
    // dereferenced after this.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);

    // Removal by key applies to textures in use as well, but drops just the cache's reference; the
    // remaining count of 1 belongs to the user.
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(user->getPixel(1, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(user->getReferenceCount(), 1u);
}

TEST_F(ImageTest, TextureCacheTakesImagesUnderAnyKey) {
    const std::vector<std::uint8_t> png = encode(rgba3x2());
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(&image, "generated:portrait");
    ASSERT_NE(texture, nullptr);
    // A known key is answered from the cache, so the image is not needed and may be null.
    EXPECT_EQ(cache->addImage(nullptr, "generated:portrait"), texture);
    EXPECT_EQ(cache->getTextureForKey("generated:portrait"), texture);
    // With neither an entry nor an image there is nothing to return, and this gives the one
    // warning expected at the end.
    EXPECT_EQ(cache->addImage(nullptr, "generated:other"), nullptr);

    Texture2D* second = cache->addImage(&image, "generated:second");
    // Removing by pointer drops that entry alone; the second texture, made from the same image,
    // stays.
    cache->removeTexture(texture);
    EXPECT_EQ(cache->getTextureForKey("generated:portrait"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("generated:second"), second);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(warnings_.size(), 1u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(ImageSizeClaimTest, AHighlyCompressedLowBitImageStillDecodes) {
    // 2048 x 2048 one-bit gray, all white: a few kilobytes for 16 MiB of RGBA.
    const int side = 2048;
    // Eight pixels share a byte, so a row takes 2048 / 8 = 256 bytes and the picture 524288 before
    // compression. A limit on how far a file may expand has to let this ratio through.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(side / 8) * side, 0xFF);
    const std::vector<std::uint8_t> file = encode({side, side, PNG_COLOR_TYPE_GRAY, 1, rows, {}, {}, false});
    engine::RefPtr<engine::Image> image(new engine::Image());
    // Gives up the reference from creation, leaving the RefPtr as sole owner.
    image->release();
    ASSERT_TRUE(image->initWithImageData(file.data(), file.size())) << file.size() << " bytes";
    EXPECT_EQ(image->getWidth(), side);
    // The last pixel of the last row shows that decoding reached the end.
    EXPECT_EQ(image->getPixel(side - 1, side - 1), engine::Color4B(255, 255, 255, 255));
}

} // namespace
} // namespace engine
