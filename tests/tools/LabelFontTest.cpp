/*
 * Reads the generated label font back as raw TrueType bytes and checks its structure without a
 * font library. directory() finds the tables, sumOf() recomputes their checksums, and glyphOf()
 * follows the character map from a code to a glyph number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LabelFont.h"

namespace {

using Bytes = std::vector<unsigned char>;

// TrueType numbers are big-endian: the bytes 0x12 0x34 read as 0x1234. at() throws on a read past
// the end instead of returning stray memory.
std::uint32_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint32_t>(b.at(at) << 8 | b.at(at + 1)); }
std::uint32_t u32(const Bytes& b, std::size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }

// Adds big-endian 32-bit words, wrapping on overflow as the format requires. A short last word is
// filled with zeros: with length 5, the second word is the fifth byte followed by three zero
// bytes.
std::uint32_t sumOf(const Bytes& b, std::size_t from, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? b.at(from + i + k) : 0u);
        sum += word;
    }
    return sum;
}

struct Table {
    std::uint32_t checksum;
    std::uint32_t offset;
    std::uint32_t length;
};

std::map<std::string, Table> directory(const Bytes& font) {
    std::map<std::string, Table> tables;
    for (std::uint32_t i = 0; i < u16(font, 4); ++i) {
        // The directory starts after the 12-byte header with 16 bytes per table, so entry 1 begins
        // at byte 28.
        const std::size_t at = 12 + 16 * i;
        tables[std::string(font.begin() + static_cast<long>(at), font.begin() + static_cast<long>(at) + 4)] = {
            u32(font, at + 4), u32(font, at + 8), u32(font, at + 12)};
    }
    return tables;
}

// The glyph the format-4 character map gives a code, following its segments.
std::uint32_t glyphOf(const Bytes& font, const Table& cmap, std::uint32_t code) {
    const std::size_t sub = cmap.offset + u32(font, cmap.offset + 8);
    // The font stores twice the segment count, so a stored 8 means 4 segments.
    const std::uint32_t segments = u16(font, sub + 6) / 2;
    for (std::uint32_t s = 0; s < segments; ++s) {
        const std::uint32_t end = u16(font, sub + 14 + 2 * s);
        // Two padding bytes follow the end codes, hence 16 and not 14. With 2 segments the start
        // codes begin at sub + 20 and the deltas at sub + 24.
        const std::uint32_t start = u16(font, sub + 16 + 2 * segments + 2 * s);
        const std::uint32_t delta = u16(font, sub + 16 + 4 * segments + 2 * s);
        // The delta works modulo 65536, which lets it act as a negative number: code 0x20 with
        // delta 0xFFE1 gives glyph 1.
        if (code >= start && code <= end) return (code + delta) & 0xFFFF;
    }
    return 0;
}

TEST(LabelFontTest, TheFileSumsToTheMagicNumberAndEveryTableToItsChecksum) {
    const Bytes font = assetgen::labelFontBytes();
    ASSERT_GE(font.size(), 12u);
    EXPECT_EQ(u32(font, 0), 0x00010000u);
    EXPECT_EQ(sumOf(font, 0, font.size()), 0xB1B0AFBAu);
    const auto tables = directory(font);
    for (const char* tag : {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"})
        EXPECT_EQ(tables.count(tag), 1u) << tag;
    for (const auto& [tag, table] : tables) {
        ASSERT_LE(table.offset + table.length, font.size()) << tag;
        // The head table is summed with its adjustment field taken as 0.
        const std::uint32_t adjustment = tag == "head" ? u32(font, table.offset + 8) : 0;
        EXPECT_EQ(sumOf(font, table.offset, table.length) - adjustment, table.checksum) << tag;
    }
}

TEST(LabelFontTest, EveryPrintableCharacterHasItsOwnGlyphAndOthersTheMissingBox) {
    const Bytes font = assetgen::labelFontBytes();
    const auto tables = directory(font);
    const Table& cmap = tables.at("cmap");
    const std::uint32_t glyphs = u16(font, tables.at("maxp").offset + 4);
    for (std::uint32_t code = 0x20; code <= 0x7E; ++code) {
        const std::uint32_t glyph = glyphOf(font, cmap, code);
        EXPECT_GT(glyph, 0u) << code;
        EXPECT_LT(glyph, glyphs) << code;
    }
    EXPECT_EQ(glyphOf(font, cmap, 'A') + 1, glyphOf(font, cmap, 'B'));
    EXPECT_EQ(glyphOf(font, cmap, 0x4E2D), 0u);
    // 0x1F lies just below the first printable code, so this catches a segment that starts too
    // early.
    EXPECT_EQ(glyphOf(font, cmap, 0x1F), 0u);
}

} // namespace
