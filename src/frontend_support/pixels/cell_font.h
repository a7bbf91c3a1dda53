#pragma once

#include <array>
#include <cstdint>

#include "frontend_support/pixels/psf_font.h"

namespace wex {

// The cells of every screen mode are 8 pixels wide.
inline constexpr int kCellWidth = 8;
inline constexpr int kTallestCell = 16;

// One character's pixels, one byte a row, the leftmost pixel in the high bit.
struct Glyph {
    std::array<std::uint8_t, kTallestCell> rows{};

    bool pixelSet(int x, int y) const { return (rows[y] >> (kCellWidth - 1 - x)) & 1; }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Where a byte's glyph came from.
enum class GlyphSource : std::uint8_t {
    Font,        // the font's glyph for the byte's own character
    Substitute,  // the font lacks it: the glyph of the nearest character it has
    Drawn,       // a block, shade or box-drawing character, drawn in code
    Missing,     // nothing fits: the font's replacement glyph, or an empty cell
};

// The 256 glyphs of code page 437 at one cell height, taken from a console font.
class CellFont {
  public:
    // Throws FontUnavailable when the font's cells are not 8 pixels wide and this high.
    CellFont(const PsfFont& font, int cellHeight);
    // A font's table as it was taken from a console font, carried by a program as constants.
    constexpr CellFont(int cellHeight, const std::array<Glyph, 256>& glyphs,
                       const std::array<GlyphSource, 256>& sources)
        : cellHeight_(cellHeight), glyphs_(glyphs), sources_(sources) {}

    int cellHeight() const { return cellHeight_; }
    const Glyph& glyph(std::uint8_t byte) const { return glyphs_[byte]; }
    GlyphSource source(std::uint8_t byte) const { return sources_[byte]; }
    friend bool operator==(const CellFont&, const CellFont&) = default;

  private:
    int cellHeight_;
    std::array<Glyph, 256> glyphs_{};
    std::array<GlyphSource, 256> sources_{};
};

}  // namespace wex
