/*
 * Turns the bytes of a PSF file into a PsfFont that finds glyphs by character. parsePsf tells the
 * version by its magic bytes, lets the matching layout function check the header, and makes sure
 * the bitmaps fit before it cuts the data into bitmaps and Unicode table. A bad header or short
 * bitmaps end in FontUnavailable, while a table that ends early just maps fewer characters.
 */
#include "frontend_support/pixels/psf_font.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/utf8.h"

namespace wex {

namespace {

// The font's bytes seen as text, for the UTF-8 decoder.
std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint16_t kPsf1Sequence = 0xFFFE;
constexpr std::uint16_t kPsf1EndOfGlyph = 0xFFFF;
constexpr std::uint8_t kPsf2Sequence = 0xFE;
constexpr std::uint8_t kPsf2EndOfGlyph = 0xFF;
// Far beyond any console font; a header claiming more is damaged.
constexpr std::uint32_t kMostGlyphs = 65536;
// With both limits the bitmaps take at most 65536 x 64 x 8 = 33,554,432 bytes, so the index sums
// in PsfFont::pixelSet fit an int.
constexpr std::uint32_t kLargestSide = 64;

// Both header versions are reduced to this form, so parsePsf can check and cut the bitmaps the
// same way for either.
struct Layout {
    int width = 0;
    int height = 0;
    int glyphs = 0;
    std::size_t bitmapOffset = 0;
    std::size_t glyphBytes = 0;
};

[[noreturn]] void damaged(const std::string& name, const std::string& what) {
    throw FontUnavailable(name + ": not a usable console font (" + what + ")");
}

// The caller must make sure that four bytes exist from at onwards. The casts come before the
// shifts because a byte would otherwise be promoted to a signed int, too small for 0x80 shifted by
// 24.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Single characters only: a sequence (a base and combining marks) names no glyph of its own.
std::unordered_map<char32_t, int> psf1Table(std::span<const std::uint8_t> table, int glyphs) {
    std::unordered_map<char32_t, int> map;
    int glyph = 0;
    bool inSequence = false;
    // The table lists the characters of glyph 0, then an end mark, then those of glyph 1, and so
    // on. An odd byte at the end is ignored.
    for (std::size_t at = 0; at + 1 < table.size() && glyph < glyphs; at += 2) {
        const auto value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
        if (value == kPsf1EndOfGlyph) {
            ++glyph;
            inSequence = false;
        } else if (value == kPsf1Sequence) {
            inSequence = true;
        } else if (!inSequence) {
            // try_emplace keeps the first glyph when a character is listed twice.
            map.try_emplace(value, glyph);
        }
    }
    return map;
}

std::unordered_map<char32_t, int> psf2Table(std::span<const std::uint8_t> table, int glyphs) {
    std::unordered_map<char32_t, int> map;
    int glyph = 0;
    bool inSequence = false;
    // The loop header has no step: a marker moves on by one byte, and for a character the loop
    // relies on decodeUtf8 to advance at. Characters inside a sequence are decoded too, to get
    // past them, and then dropped.
    for (std::size_t at = 0; at < table.size() && glyph < glyphs;) {
        // The bytes 0xFE and 0xFF never occur in UTF-8, so testing for the markers first cannot
        // split a character.
        if (table[at] == kPsf2EndOfGlyph) {
            ++glyph;
            inSequence = false;
            ++at;
        } else if (table[at] == kPsf2Sequence) {
            inSequence = true;
            ++at;
        } else if (const auto character = decodeUtf8(asText(table), at); character && !inSequence) {
            map.try_emplace(*character, glyph);
        }
    }
    return map;
}

Layout psf1Layout(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 4) damaged(name, "header cut short");
    if (!(bytes[2] & kPsf1HasTable)) damaged(name, "no Unicode table");
    if (bytes[3] == 0 || bytes[3] > kLargestSide) damaged(name, "impossible header");
    Layout layout;
    layout.width = 8;
    layout.height = bytes[3];
    layout.glyphs = (bytes[2] & kPsf1Has512) ? 512 : 256;
    layout.bitmapOffset = 4;
    // A row of 8 pixels is one byte, so a glyph has as many bytes as rows.
    layout.glyphBytes = bytes[3];
    return layout;
}

Layout psf2Layout(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The last field read, the width, occupies bytes 28 to 31.
    if (bytes.size() < 32) damaged(name, "header cut short");
    const std::uint32_t headerSize = littleEndian32(bytes, 8);
    const std::uint32_t flags = littleEndian32(bytes, 12);
    const std::uint32_t glyphs = littleEndian32(bytes, 16);
    const std::uint32_t glyphBytes = littleEndian32(bytes, 20);
    const std::uint32_t height = littleEndian32(bytes, 24);
    const std::uint32_t width = littleEndian32(bytes, 28);
    if (!(flags & kPsf2HasTable)) damaged(name, "no Unicode table");
    // Rows are padded to whole bytes: a 9 x 16 glyph needs (9 + 7) / 8 * 16 = 32 bytes. The header
    // must state exactly that size.
    if (glyphs == 0 || glyphs > kMostGlyphs || width == 0 || width > kLargestSide || height == 0 ||
        height > kLargestSide || glyphBytes != (width + 7) / 8 * height) {
        damaged(name, "impossible header");
    }
    // headerSize is passed on as the file gives it; parsePsf compares it with the file's length
    // before using it as an offset.
    return Layout{static_cast<int>(width), static_cast<int>(height), static_cast<int>(glyphs),
                  headerSize, glyphBytes};
}

}  // namespace

// Width and height must be positive, since their product divides the bitmap size. Members are
// initialised in the order they are declared, so glyphCount_ is worked out before bitmaps is moved
// from.
PsfFont::PsfFont(int width, int height, std::vector<std::uint8_t> bitmaps,
                 std::unordered_map<char32_t, int> glyphOfCharacter)
    : width_(width),
      height_(height),
      bytesPerRow_((width + 7) / 8),
      glyphCount_(
          static_cast<int>(bitmaps.size() / static_cast<std::size_t>(bytesPerRow_ * height))),
      bitmaps_(std::move(bitmaps)),
      glyphOfCharacter_(std::move(glyphOfCharacter)) {}

int PsfFont::glyphFor(char32_t character) const {
    const auto found = glyphOfCharacter_.find(character);
    return found == glyphOfCharacter_.end() ? -1 : found->second;
}

bool PsfFont::pixelSet(int glyph, int x, int y) const {
    if (glyph < 0 || glyph >= glyphCount_ || x < 0 || x >= width_ || y < 0 || y >= height_) {
        return false;
    }
    // For glyph 2 of an 8 x 16 font, row 3 is byte (2 * 16 + 3) * 1 = 35. In a wider font, x = 9
    // is bit 6 of the row's second byte.
    const auto row = static_cast<std::size_t>((glyph * height_ + y) * bytesPerRow_ + x / 8);
    return (bitmaps_[row] >> (7 - x % 8)) & 1;
}

PsfFont parsePsf(std::span<const std::uint8_t> bytes, const std::string& name) {
    Layout layout;
    if (startsWith(bytes, kPsf2Magic)) {
        layout = psf2Layout(bytes, name);
    } else if (startsWith(bytes, kPsf1Magic)) {
        layout = psf1Layout(bytes, name);
    } else {
        damaged(name, "unknown format");
    }
    const std::size_t bitmapBytes = layout.glyphBytes * static_cast<std::size_t>(layout.glyphs);
    // The offset is compared first because the unsigned subtraction would wrap round if it were
    // larger than the file.
    if (layout.bitmapOffset > bytes.size() || bytes.size() - layout.bitmapOffset < bitmapBytes) {
        damaged(name, "glyphs cut short");
    }
    const auto bitmaps = bytes.subspan(layout.bitmapOffset, bitmapBytes);
    // Everything after the bitmaps counts as the table. If nothing is left, the map is empty and
    // glyphFor returns -1 throughout.
    const auto table = bytes.subspan(layout.bitmapOffset + bitmapBytes);
    auto map = startsWith(bytes, kPsf2Magic) ? psf2Table(table, layout.glyphs)
                                             : psf1Table(table, layout.glyphs);
    return PsfFont(layout.width, layout.height, {bitmaps.begin(), bitmaps.end()}, std::move(map));
}

}  // namespace wex
