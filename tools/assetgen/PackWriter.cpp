/*
 * Encodes pictures, property lists and skeletons in memory and stores them as files under the
 * root. The public writers all end in writeBytes, which resolves the path, creates folders and
 * counts the file. Skeletons and frame sheets first run their pictures through a SheetPacker,
 * whose placements give the coordinates in the text and whose sheet gives the matching picture.
 * The XML is built by plain string appending, with helpers that leave out attributes holding their
 * default value.
 */
#include "PackWriter.h"

#include <png.h>

#include <csetjmp>
#include <fstream>
#include <stdexcept>

#include "SheetPacker.h"
#include "XmlText.h"

namespace assetgen {
namespace {

// Called by libpng for each chunk of output; the io pointer is the vector that encodeRows handed
// to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// An empty flush has to be supplied: given null, libpng may use its default one, which treats the
// io pointer as a FILE.
void flushNothing(png_structp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool encodeRows(png_structp png, png_infop info, std::vector<unsigned char>* out, png_uint_32 width,
                png_uint_32 height, png_bytepp rows) {
    // Must come before the libpng calls below. An error in any of them jumps back here with a
    // nonzero value, so the function then returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A fixed level keeps the output independent of the compression library's default setting.
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Collects attributes in call order, each with a leading space, so text() can be placed directly
// after a tag name. Values are escaped here; names are written as given.
class Attributes {
public:
    void add(const char* name, const std::string& value) { text_ += std::string(" ") + name + "=\"" + xmlEscaped(value) + "\""; }
    void number(const char* name, double value, double skipWhen) {
        // The comparison is exact: with skipWhen 1, a scale of 1 is dropped, while 0 or 0.999 is
        // written.
        if (value != skipWhen) add(name, numberText(value));
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

void appendBone(std::string& out, const BoneDoc& bone) {
    Attributes a;
    a.add("name", bone.name);
    // A root bone has an empty parent and gets no parent attribute at all.
    if (!bone.parent.empty()) a.add("parent", bone.parent);
    a.number("x", bone.x, 0);
    a.number("y", bone.y, 0);
    a.number("rotation", bone.rotation, 0);
    a.number("scaleX", bone.scaleX, 1);
    a.number("scaleY", bone.scaleY, 1);
    out += "    <bone" + a.text() + "/>\n";
}

void appendSlot(std::string& out, const SlotDoc& slot) {
    Attributes a;
    a.add("name", slot.name);
    a.add("bone", slot.bone);
    // Index 0 is the omitted default, and a slot without displays has nothing to index, so its
    // value is dropped. A negative index on a slot with displays is written.
    if (!slot.displays.empty() && slot.displayIndex != 0) a.add("displayIndex", std::to_string(slot.displayIndex));
    if (slot.displays.empty()) {
        out += "    <slot" + a.text() + "/>\n";
        return;
    }
    out += "    <slot" + a.text() + ">\n";
    for (const DisplayDoc& d : slot.displays) {
        Attributes da;
        if (d.armature) da.add("type", "armature");
        da.add("name", d.name);
        da.number("x", d.x, 0);
        da.number("y", d.y, 0);
        da.number("rotation", d.rotation, 0);
        da.number("scaleX", d.scaleX, 1);
        da.number("scaleY", d.scaleY, 1);
        // Pivots are written only for picture displays, and only when off centre: a pivot of 0.5,
        // 0.5 leaves no attribute. A nested armature's pivot values are ignored.
        if (!d.armature) {
            da.number("pivotX", d.pivotX, 0.5);
            da.number("pivotY", d.pivotY, 0.5);
        }
        out += "      <display" + da.text() + "/>\n";
    }
    out += "    </slot>\n";
}

// Writes bone timelines, then slot timelines, then events, each in document order. Nothing is
// sorted here, so keys must already be in the frame order wanted in the file.
void appendAnimation(std::string& out, const AnimationDoc& animation) {
    Attributes a;
    a.add("name", animation.name);
    a.add("duration", std::to_string(animation.duration));
    // One play is the omitted default; 0 differs from it and is therefore written.
    if (animation.playTimes != 1) a.add("playTimes", std::to_string(animation.playTimes));
    a.number("fadeInTime", animation.fadeInTime, 0);
    out += "    <animation" + a.text() + ">\n";
    for (const BoneTimelineDoc& timeline : animation.boneTimelines) {
        out += "      <boneTimeline bone=\"" + xmlEscaped(timeline.bone) + "\">\n";
        for (const BoneKeyDoc& key : timeline.keys) {
            Attributes k;
            k.add("frame", std::to_string(key.frame));
            k.number("x", key.x, 0);
            k.number("y", key.y, 0);
            k.number("rotation", key.rotation, 0);
            k.number("scaleX", key.scaleX, 1);
            k.number("scaleY", key.scaleY, 1);
            if (!key.tween.empty()) k.add("tween", key.tween);
            out += "        <key" + k.text() + "/>\n";
        }
        out += "      </boneTimeline>\n";
    }
    for (const SlotTimelineDoc& timeline : animation.slotTimelines) {
        out += "      <slotTimeline slot=\"" + xmlEscaped(timeline.slot) + "\">\n";
        for (const SlotKeyDoc& key : timeline.keys) {
            Attributes k;
            k.add("frame", std::to_string(key.frame));
            // Here -2 means that the key does not set a display, which keeps -1 free to be written
            // as a real index. In the same way a negative `visible` means unset, while 0 writes
            // "false" and a positive value "true".
            if (key.displayIndex != -2) k.add("displayIndex", std::to_string(key.displayIndex));
            if (key.visible >= 0) k.add("visible", key.visible ? "true" : "false");
            out += "        <key" + k.text() + "/>\n";
        }
        out += "      </slotTimeline>\n";
    }
    for (const EventDoc& event : animation.events) {
        Attributes e;
        e.add("frame", std::to_string(event.frame));
        e.add("name", event.name);
        if (event.sound) e.add("type", "sound");
        out += "      <event" + e.text() + "/>\n";
    }
    out += "    </animation>\n";
}

// The image name is fixed, so the sheet of this same packer has to be saved as texture.png beside
// the XML, as writeSkeleton does.
std::string atlasXml(const SheetPacker& packer) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atlas image=\"texture.png\">\n";
    for (const auto& p : packer.placements()) {
        out += "  <region name=\"" + xmlEscaped(p.name) + "\" x=\"" + std::to_string(p.x) + "\" y=\"" +
               std::to_string(p.y) + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
               std::to_string(p.height) + "\"/>\n";
    }
    out += "</atlas>\n";
    return out;
}

// Formats a pair for the frame list: braces(3, 4) gives "{3,4}".
std::string braces(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

} // namespace

PackWriter::PackWriter(std::filesystem::path root, std::filesystem::path sourceRoot)
    : root_(std::move(root)), sourceRoot_(std::move(sourceRoot)) {}

// Resolves a pack path and creates its parent folders as a side effect, so call it only when about
// to write. Two dots are refused anywhere in the path, which also rules out a name such as
// "a..b.png".
std::filesystem::path PackWriter::fullPath(const std::string& path) const {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) {
        throw std::runtime_error("pack path must be relative and inside the pack: '" + path + "'");
    }
    const std::filesystem::path full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

void PackWriter::writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path full = fullPath(path);
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this one test covers both
    // cases. The counter below rises only for files that get past it.
    if (!file) throw std::runtime_error("cannot write " + full.string());
    ++filesWritten_;
}

void PackWriter::writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

void PackWriter::writePng(const std::string& path, const Picture& picture) {
    // PNG does not allow a zero width or height, so an empty picture is refused here, where the
    // message can still name the path.
    if (picture.width() <= 0 || picture.height() <= 0) throw std::runtime_error("empty picture for " + path);
    writeBytes(path, encodePng(picture));
}

void PackWriter::writePlist(const std::string& path, const PlistValue& value) { writeText(path, value.toXml()); }

void PackWriter::writeSkeleton(const std::string& folder, const SkeletonDoc& skeleton,
                               const std::vector<NamedPicture>& regions) {
    // One packer serves both the atlas text and the sheet, so the coordinates in texture.xml match
    // the pixels in texture.png.
    const SheetPacker packer(regions);
    writeText(folder + "/skeleton.xml", skeletonXml(skeleton));
    writeText(folder + "/texture.xml", atlasXml(packer));
    writePng(folder + "/texture.png", packer.sheet());
}

void PackWriter::writeFrameSheet(const std::string& plistPath, const std::string& texturePath,
                                 const std::vector<NamedPicture>& frames) {
    const SheetPacker packer(frames);
    PlistValue root = PlistValue::dict();
    // `list` refers to the dictionary stored inside root, so frames added through it land in the
    // document. It is last used before the metadata entry is added to root.
    PlistValue& list = root.set("frames", PlistValue::dict());
    for (const auto& p : packer.placements()) {
        PlistValue frame = PlistValue::dict();
        // A picture of 30 x 40 placed at (10, 20) becomes "{{10,20},{30,40}}". Its source size is
        // the same 30 x 40, as frames are not trimmed here.
        frame.set("frame", PlistValue::text("{" + braces(p.x, p.y) + "," + braces(p.width, p.height) + "}"));
        frame.set("sourceSize", PlistValue::text(braces(p.width, p.height)));
        list.set(p.name, std::move(frame));
    }
    const std::filesystem::path texture(texturePath);
    // Only the file name goes into the list: "ui/effect.png" is stored as "effect.png", so the
    // folder part of texturePath is lost to readers of the plist.
    root.set("metadata", PlistValue::dict()).set("textureFileName", PlistValue::text(texture.filename().string()));
    writePlist(plistPath, root);
    writePng(texturePath, packer.sheet());
}

// Produces 8-bit RGBA. The vectors are owned here and not in encodeRows, so a libpng error jump
// never skips their destructors and they are released normally when this function throws.
std::vector<unsigned char> PackWriter::encodePng(const Picture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> out;
    // libpng's row type is mutable, but writing does not change the rows.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height()));
    // Four bytes per pixel with no padding between rows, so row y starts at y * stride; a picture
    // 64 wide has a stride of 256.
    const std::size_t stride = static_cast<std::size_t>(picture.width()) * 4;
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(picture.bytes().data() + y * stride);
    // If either libpng structure could not be created, info is null and encoding is skipped, which
    // ends in the same exception as an encoding error.
    const bool ok = info && encodeRows(png, info, &out, static_cast<png_uint_32>(picture.width()),
                                       static_cast<png_uint_32>(picture.height()), rows.data());
    // Runs before the check so that libpng's memory is freed on failure too; it accepts null
    // structures.
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("PNG encoding failed");
    return out;
}

std::string PackWriter::skeletonXml(const SkeletonDoc& skeleton) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<skeleton name=\"" + xmlEscaped(skeleton.name) + "\" frameRate=\"" + std::to_string(skeleton.frameRate) + "\">\n";
    for (const ArmatureDoc& armature : skeleton.armatures) {
        out += "  <armature name=\"" + xmlEscaped(armature.name) + "\"";
        // An armature states its own rate only when it is positive; zero or less leaves just the
        // skeleton's rate in the file.
        if (armature.frameRate > 0) out += " frameRate=\"" + std::to_string(armature.frameRate) + "\"";
        out += ">\n";
        // Slots name their bones and timelines name bones or slots, so this order puts each
        // definition ahead of its uses. The names are not checked for a match.
        for (const BoneDoc& bone : armature.bones) appendBone(out, bone);
        for (const SlotDoc& slot : armature.slots) appendSlot(out, slot);
        for (const AnimationDoc& animation : armature.animations) appendAnimation(out, animation);
        out += "  </armature>\n";
    }
    out += "</skeleton>\n";
    return out;
}

} // namespace assetgen
