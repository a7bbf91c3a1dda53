#pragma once

// Small console fonts built in memory, for tests of the font reader.
#include <cstdint>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/utf8.h"

namespace wex::test_support {

using Bytes = std::vector<std::uint8_t>;
using RowPattern = std::uint8_t (*)(int glyph, int row);

// A glyph of a test font: each row a byte that depends on the glyph and the row.
inline std::uint8_t testRow(int glyph, int row) {
    return static_cast<std::uint8_t>((glyph * 37 + row * 11) | 1);
}

inline bool testPixel(int glyph, int x, int y) {
    return (testRow(glyph, y) >> (7 - x)) & 1;
}

inline void put32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PSF1 font of 256 glyphs 8 wide; glyph g lists the characters in table[g] (0xFFFE starts a
// sequence).
inline Bytes psf1Font(int height, const std::vector<std::vector<char32_t>>& table,
                      RowPattern rows = testRow, bool withTable = true) {
    Bytes bytes = {0x36, 0x04, static_cast<std::uint8_t>(withTable ? 0x02 : 0x00),
                   static_cast<std::uint8_t>(height)};
    for (int glyph = 0; glyph < 256; ++glyph) {
        for (int row = 0; row < height; ++row) bytes.push_back(rows(glyph, row));
    }
    for (int glyph = 0; glyph < 256 && withTable; ++glyph) {
        if (glyph < static_cast<int>(table.size())) {
            for (const char32_t c : table[glyph]) {
                bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(c >> 8));
            }
        }
        bytes.insert(bytes.end(), {0xFF, 0xFF});
    }
    return bytes;
}

// A PSF2 font of 8-wide glyphs with a UTF-8 table, written from the same kind of table.
inline Bytes psf2Font(int height, int glyphs, const std::vector<std::vector<char32_t>>& table) {
    Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
    put32(bytes, 0);   // version
    put32(bytes, 32);  // header size
    put32(bytes, 1);   // has a Unicode table
    put32(bytes, static_cast<std::uint32_t>(glyphs));
    put32(bytes, static_cast<std::uint32_t>(height));  // bytes a glyph, one a row
    put32(bytes, static_cast<std::uint32_t>(height));
    put32(bytes, 8);
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        for (int row = 0; row < height; ++row) bytes.push_back(testRow(glyph, row));
    }
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        if (glyph < static_cast<int>(table.size())) {
            for (const char32_t c : table[glyph]) {
                if (c == 0xFFFE) {  // a sequence follows
                    bytes.push_back(0xFE);
                    continue;
                }
                std::string utf8;
                appendUtf8(utf8, c);
                bytes.insert(bytes.end(), utf8.begin(), utf8.end());
            }
        }
        bytes.push_back(0xFF);
    }
    return bytes;
}

}  // namespace wex::test_support
