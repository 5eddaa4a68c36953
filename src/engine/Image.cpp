/*
 * Converts between PNG bytes and a buffer of four bytes per pixel, working in memory both ways.
 * Loading leads from a file or byte block into decodePng, which checks the signature, reads the
 * header, bounds the claimed size, allocates, and only then reads the rows. Saving encodes into a
 * vector and hands the finished bytes to FileUtils. The libpng steps report failure as false and
 * leave the reason in a PngErrorText owned by the calling method. Each init method clears the old
 * picture first and fills the members only on success.
 */
#include "engine/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Keeps a hostile header from asking for gigabytes (8192^2 RGBA is 256 MiB).
constexpr png_uint_32 kMaxDimension = 8192;
// Deflate expands at most about 1032 times and a 1-bit pixel becomes 32
// bits, so a file cannot hold more output bytes than this many per byte of
// its own; a larger claim comes from a lying header.
constexpr std::size_t kMaxExpansion = 1100 * 32;
constexpr std::size_t kSignatureSize = 8;

// libpng leaves its callbacks with longjmp, so everything they touch is
// plain data owned by a frame that outlives the jump.
struct PngErrorText {
    char message[200];
};

// Read cursor over bytes it does not own. The offset never passes size, because readFromMemory
// checks before it advances.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool hasAlpha = false;
};

// libpng requires that an error handler not return. This one keeps up to 199 characters and jumps
// to the setjmp of the step now running, which then returns false.
void onPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(text->message, sizeof text->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks that do not change the pixels.
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // With size 100 and offset 96, a request for 8 bytes finds 4 and ends in png_error, which does
    // not return, so the copy is not reached.
    if (source->size - source->offset < length) png_error(png, "truncated data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The vector needs no flushing, but a null callback would make libpng use its default, which
// treats the io pointer as a FILE.
void flushNothing(png_structp) {}

class PngReadHandle {
public:
    explicit PngReadHandle(PngErrorText* errors)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, errors, onPngError, onPngWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    // Handles a failed creation of either struct. Copying is deleted because two handles would
    // destroy the same structs twice.
    ~PngReadHandle() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadHandle(const PngReadHandle&) = delete;
    PngReadHandle& operator=(const PngReadHandle&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    // Declared before info_, since members initialise in this order and info_ is created from
    // png_.
    png_structp png_;
    png_infop info_;
};

class PngWriteHandle {
public:
    explicit PngWriteHandle(PngErrorText* errors)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, errors, onPngError, onPngWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngWriteHandle() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    PngWriteHandle(const PngWriteHandle&) = delete;
    PngWriteHandle& operator=(const PngWriteHandle&) = delete;

    bool valid() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// The setjmp frames below own nothing with a destructor, so a longjmp out of
// libpng skips no cleanup; buffers are allocated by the caller between them.
bool readPngHeader(png_structp png, png_infop info, PngSource* source, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, readFromMemory);
    // Must precede png_read_info, which checks the dimensions against these limits while parsing
    // the header.
    png_set_user_limits(png, kMaxDimension, kMaxDimension);
    png_read_info(png, info);

    const int colorType = png_get_color_type(png, info);
    // Taken before the conversions below, after which opaque pictures have a fourth channel as
    // well.
    header->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Palette to RGB, low-bit gray to 8 bits and tRNS to an alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Opaque pixels gain a fourth byte, so 10, 20, 30 becomes 10, 20, 30, 255.
    if (!header->hasAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Makes the getters below describe the converted rows instead of the ones stored in the file.
    png_read_update_info(png, info);

    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    // decodePng sizes its buffer as width * 4 bytes per row, so any other layout has to stop here,
    // before libpng writes into it.
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != static_cast<png_size_t>(header->width) * 4) {
        png_error(png, "unsupported pixel layout");
    }
    return true;
}

bool readPngRows(png_structp png, png_bytepp rows) {
    // Each step sets its own jump target, because jumping into a function that has already
    // returned is undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its last pixel still fails.
    png_read_end(png, nullptr);
    return true;
}

bool writePngImage(png_structp png, png_infop info, std::vector<std::uint8_t>* out, png_uint_32 width,
                   png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool Image::initWithImageFile(const std::string& name) {
    clear();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        Log::warnOnce("image:" + name, "image not found: " + name);
        return false;
    }
    // If this comes back empty, decodePng rejects it at its length check as not a PNG file.
    const std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    std::string error;
    if (!decodePng(bytes.data(), bytes.size(), error)) {
        Log::warnOnce("image:" + name, "cannot decode image " + name + ": " + error);
        return false;
    }
    return true;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t len) {
    clear();
    std::string error;
    if (!decodePng(data, len, error)) {
        Log::warning("cannot decode image data: " + error);
        return false;
    }
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height) {
    clear();
    const bool hasPixels = width > 0 && height > 0;
    if (width < 0 || height < 0 || (hasPixels && !rgba)) {
        Log::warning("invalid raw image " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // A zero side is a valid empty image, even with a null pointer: 0x5 succeeds and leaves both
    // dimensions at 0, while -1x5 has failed above.
    if (!hasPixels) return true;
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    // Widened before multiplying, because 30000 x 30000 x 4 is 3,600,000,000, more than a 32-bit
    // int holds.
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
}

Color4B Image::getPixel(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(row) * width_ + column) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Image::saveToPNG(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        Log::warning("cannot save an empty image to " + path);
        return false;
    }
    PngErrorText errors{};
    PngWriteHandle handle(&errors);
    std::vector<std::uint8_t> encoded;
    // libpng's row type is mutable, but writing does not change the rows.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = const_cast<png_bytep>(pixels_.data() + y * static_cast<std::size_t>(width_) * 4);
    }
    if (!handle.valid() || !writePngImage(handle.png(), handle.info(), &encoded, static_cast<png_uint_32>(width_),
                                          static_cast<png_uint_32>(height_), rows.data())) {
        Log::warning("cannot encode PNG for " + path + ": " + errors.message);
        return false;
    }
    // Reached only with a complete encoding, so a libpng failure never touches the file at path.
    return FileUtils::getInstance()->writeDataToFile(encoded, path);
}

bool Image::decodePng(const std::uint8_t* data, std::size_t len, std::string& error) {
    // The order matters: png_sig_cmp reads eight bytes, so the pointer and length have to be
    // checked first.
    if (!data || len < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0) {
        error = "not a PNG file";
        return false;
    }
    PngErrorText errors{};
    PngReadHandle handle(&errors);
    if (!handle.valid()) {
        error = "out of memory";
        return false;
    }
    // Starts at 0 although the signature was already compared, because png_read_info expects to
    // read it itself.
    PngSource source{data, len, 0};
    PngHeader header;
    if (!readPngHeader(handle.png(), handle.info(), &source, &header)) {
        error = errors.message;
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(header.width) * 4;
    // Runs before the allocation. A 100-byte file may claim up to 3,520,000 bytes: 938 x 938
    // pixels need 3,519,376 and pass, 939 x 939 need 3,526,884 and fail.
    if (rowBytes * header.height > len * kMaxExpansion) {
        error = "header claims more pixels than the file can hold";
        return false;
    }
    std::vector<std::uint8_t> pixels(rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * rowBytes;
    if (!readPngRows(handle.png(), rows.data())) {
        error = errors.message;
        return false;
    }
    // Nothing is stored in the image until all rows have decoded, so a failure part way leaves no
    // half picture.
    width_ = static_cast<int>(header.width);
    height_ = static_cast<int>(header.height);
    hasAlpha_ = header.hasAlpha;
    pixels_ = std::move(pixels);
    return true;
}

void Image::clear() {
    width_ = 0;
    height_ = 0;
    hasAlpha_ = false;
    pixels_.clear();
}

} // namespace engine
