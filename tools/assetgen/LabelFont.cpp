/*
 * Builds a complete TrueType font in memory and hands its bytes to the pack writer. Each table
 * function lays out its fields in order through a big-endian byte builder; the assembler then
 * writes one directory entry per table, appends the padded bodies and finally patches a whole-file
 * checksum into the head table. Glyph count, box corners and character range appear in several
 * tables, which must agree.
 */
#include "LabelFont.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace assetgen {
namespace {

constexpr char kFontPath[] = "font/FZZZHONGJW--GB1-0.ttf";
// The range 0x20 to 0x7E holds 95 characters, so with the missing-character box there are 96
// glyphs.
constexpr std::uint16_t kFirstChar = 0x20;
constexpr std::uint16_t kLastChar = 0x7E;
// Glyph 0 is the missing-character box, then one per character.
constexpr std::uint16_t kGlyphs = kLastChar - kFirstChar + 2;
// Metrics are in thousandths of the em. The box spans 50 to 550 within an advance of 600, leaving
// 50 units free on each side.
constexpr std::uint16_t kUnitsPerEm = 1000;
constexpr std::uint16_t kAdvance = 600;
constexpr std::int16_t kBoxLeft = 50;
constexpr std::int16_t kBoxRight = 550;
constexpr std::int16_t kBoxTop = 700;
constexpr std::int16_t kAscender = 800;
constexpr std::int16_t kDescender = -200;

// Big-endian table bytes.
class Bytes {
public:
    // Keeps the low 16 bits and silently drops the rest, so counts and offsets passed in must fit.
    Bytes& u16(std::uint32_t value) {
        data_.push_back(static_cast<unsigned char>(value >> 8 & 0xFF));
        data_.push_back(static_cast<unsigned char>(value & 0xFF));
        return *this;
    }
    // Negative values are stored as two's complement: -200 becomes 0xFF38.
    Bytes& s16(int value) { return u16(static_cast<std::uint32_t>(value) & 0xFFFF); }
    Bytes& u32(std::uint32_t value) { return u16(value >> 16).u16(value & 0xFFFF); }
    Bytes& text(const std::string& tag) {
        data_.insert(data_.end(), tag.begin(), tag.end());
        return *this;
    }
    Bytes& zeros(std::size_t count) {
        data_.insert(data_.end(), count, 0);
        return *this;
    }
    Bytes& append(const std::vector<unsigned char>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<unsigned char> take() { return std::move(data_); }

private:
    std::vector<unsigned char> data_;
};

// Adds the table up as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zeros, matching the padding that labelFontBytes writes after the table.
std::uint32_t checksum(const std::vector<unsigned char>& table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b) word = word << 8 | (i + b < table.size() ? table[i + b] : 0u);
        sum += word;
    }
    return sum;
}

// One contour, four on-curve corners, coordinates as 16-bit deltas.
std::vector<unsigned char> boxGlyph() {
    Bytes g;
    g.s16(1).s16(kBoxLeft).s16(0).s16(kBoxRight).s16(kBoxTop).u16(3).u16(0);
    for (int point = 0; point < 4; ++point) g.append({0x01}); // on the curve, 16-bit x and y
    // The deltas add up to the corners (50,0), (50,700), (550,700) and (550,0). Even a zero delta
    // takes two bytes with the flags used here.
    g.s16(kBoxLeft).s16(0).s16(kBoxRight - kBoxLeft).s16(0);
    g.s16(0).s16(kBoxTop).s16(0).s16(-kBoxTop);
    return g.take();
}

std::vector<unsigned char> glyfTable() {
    Bytes glyf;
    for (int glyph = 0; glyph < kGlyphs; ++glyph) glyf.append(boxGlyph());
    return glyf.take();
}

// Short offsets (halved); every glyph has the same length.
std::vector<unsigned char> locaTable() {
    const auto length = static_cast<std::uint32_t>(boxGlyph().size());
    Bytes loca;
    // A glyph is 34 bytes, so entries step by 17 and end at 1632. The extra last entry is needed
    // because a glyph's length is the difference between neighbouring entries. Halving is exact
    // only while the glyph length is even.
    for (std::uint32_t glyph = 0; glyph <= kGlyphs; ++glyph) loca.u16(glyph * length / 2);
    return loca.take();
}

std::vector<unsigned char> headTable() {
    Bytes head;
    // The third field, at byte 8, is the whole-file adjustment; it stays zero until labelFontBytes
    // has put everything else in place.
    head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(kUnitsPerEm);
    head.zeros(16); // created and modified
    head.s16(kBoxLeft).s16(0).s16(kBoxRight).s16(kBoxTop).u16(0).u16(8).s16(2).s16(0).s16(0);
    return head.take();
}

std::vector<unsigned char> hheaTable() {
    Bytes hhea;
    hhea.u32(0x00010000).s16(kAscender).s16(kDescender).s16(0).u16(kAdvance).s16(kBoxLeft).s16(kAdvance - kBoxRight);
    // The last field promises a full advance and bearing pair for every glyph, which hmtxTable
    // supplies.
    hhea.s16(kBoxRight).s16(1).s16(0).s16(0).zeros(8).s16(0).u16(kGlyphs);
    return hhea.take();
}

std::vector<unsigned char> hmtxTable() {
    Bytes hmtx;
    for (int glyph = 0; glyph < kGlyphs; ++glyph) hmtx.u16(kAdvance).s16(kBoxLeft);
    return hmtx.take();
}

std::vector<unsigned char> maxpTable() {
    Bytes maxp;
    maxp.u32(0x00010000).u16(kGlyphs).u16(4).u16(1).u16(0).u16(0).u16(2).zeros(16);
    return maxp.take();
}

// Format 4, Windows Unicode: one segment for the printable range, then the
// closing 0xFFFF segment.
std::vector<unsigned char> cmapTable() {
    Bytes cmap;
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12);
    cmap.u16(4).u16(32).u16(0).u16(4).u16(4).u16(1).u16(0);
    cmap.u16(kLastChar).u16(0xFFFF).u16(0).u16(kFirstChar).u16(0xFFFF);
    // Character plus delta gives the glyph: with -31, space maps to glyph 1 and 0x7E to glyph 95.
    // The closing segment's delta of 1 wraps 0xFFFF to glyph 0.
    cmap.s16(1 - kFirstChar).u16(1).u16(0).u16(0);
    return cmap.take();
}

std::vector<unsigned char> os2Table() {
    Bytes os2;
    os2.u16(1).s16(kAdvance).u16(400).u16(5).u16(0);
    os2.s16(650).s16(600).s16(0).s16(75).s16(650).s16(600).s16(0).s16(350).s16(50).s16(300).s16(0);
    os2.zeros(10).u32(1).u32(0).u32(0).u32(0).text("NONE").u16(0x0040).u16(kFirstChar).u16(kLastChar);
    os2.s16(kAscender).s16(kDescender).s16(0).u16(static_cast<std::uint32_t>(kAscender)).u16(static_cast<std::uint32_t>(-kDescender));
    os2.u32(1).u32(0);
    return os2.take();
}

std::vector<unsigned char> nameTable() {
    const std::pair<std::uint16_t, std::string> names[] = {
        {1, "QV Brawn Labels"}, {2, "Regular"}, {4, "QV Brawn Labels"}, {6, "QVBrawnLabels-Regular"}};
    constexpr std::uint16_t kCount = std::size(names);
    Bytes table;
    // The strings start after the 6-byte header and four 12-byte records, at byte 54.
    table.u16(0).u16(kCount).u16(6 + 12 * kCount);
    Bytes strings;
    std::uint32_t offset = 0;
    for (const auto& [id, text] : names) {
        const auto length = static_cast<std::uint32_t>(text.size() * 2);
        table.u16(3).u16(1).u16(0x0409).u16(id).u16(length).u16(offset);
        // Stored as UTF-16, each ASCII character is a zero byte and its code, hence the doubled
        // length: "Regular" takes 14 bytes.
        for (const char c : text) strings.u16(static_cast<unsigned char>(c));
        offset += length;
    }
    return table.append(strings.take()).take();
}

std::vector<unsigned char> postTable() {
    Bytes post;
    post.u32(0x00030000).u32(0).s16(-100).s16(50).u32(1).zeros(16);
    return post.take();
}

} // namespace

std::vector<unsigned char> labelFontBytes() {
    // In tag order, as the table directory must list them.
    const std::pair<const char*, std::vector<unsigned char>> tables[] = {
        {"OS/2", os2Table()}, {"cmap", cmapTable()}, {"glyf", glyfTable()}, {"head", headTable()},
        {"hhea", hheaTable()}, {"hmtx", hmtxTable()}, {"loca", locaTable()}, {"maxp", maxpTable()},
        {"name", nameTable()}, {"post", postTable()},
    };
    constexpr std::uint16_t kTables = std::size(tables);
    constexpr std::uint16_t kSearchRange = 8 * 16; // the largest power of two not above 10, times 16
    Bytes directory;
    directory.u32(0x00010000).u16(kTables).u16(kSearchRange).u16(3).u16(kTables * 16 - kSearchRange);
    Bytes body;
    auto offset = static_cast<std::uint32_t>(12 + 16 * kTables);
    std::size_t headOffset = 0;
    for (const auto& [tag, table] : tables) {
        if (std::string(tag) == "head") headOffset = offset;
        // The entry records the length without padding, while the next offset includes it: the
        // 194-byte loca table occupies 196 bytes.
        directory.text(tag).u32(checksum(table)).u32(offset).u32(static_cast<std::uint32_t>(table.size()));
        const std::size_t padding = (4 - table.size() % 4) % 4;
        body.append(table).zeros(padding);
        offset += static_cast<std::uint32_t>(table.size() + padding);
    }
    std::vector<unsigned char> font = directory.append(body.take()).take();
    // The whole file then sums to the magic number the format asks for.
    const std::uint32_t adjustment = 0xB1B0AFBAu - checksum(font);
    // Written high byte first. The sum was taken with this field still zero, and head's own
    // directory checksum keeps that zero-field value too.
    for (std::size_t b = 0; b < 4; ++b) font[headOffset + 8 + b] = static_cast<unsigned char>(adjustment >> (24 - 8 * b) & 0xFF);
    return font;
}

void writeLabelFont(PackWriter& out) { out.writeBytes(kFontPath, labelFontBytes()); }

} // namespace assetgen
