/*
 * Builds a table of 256 glyphs, one for each byte of code page 437, from a console font. The
 * constructor checks the cell size, then tries for each byte a glyph drawn in code, the font's own
 * glyph, the listed look-alikes and last the replacement glyph. It records beside each glyph which
 * of these steps supplied it.
 */
#include "frontend_support/pixels/cell_font.h"

#include <string>
#include <string_view>

#include "core/cp437.h"
#include "frontend_support/pixels/block_glyphs.h"
#include "frontend_support/pixels/box_glyphs.h"

namespace wex {

namespace {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct Substitute {
    char32_t wanted;
    std::u32string_view nearest;  // tried in order
};

// Characters of code page 437 that the Debian console fonts lack, and the glyphs that look
// most like them.
constexpr Substitute kSubstitutes[] = {
    {U'☺', U"⊙"}, {U'☻', U"●"}, {U'♥', U"♦"}, {U'♣', U"♦"},  {U'♠', U"♦"}, {U'◘', U"■"},
    {U'○', U"O"}, {U'◙', U"█"}, {U'♂', U"σ"}, {U'♀', U"⊕"},  {U'♪', U"J"}, {U'♫', U"♪J"},
    {U'☼', U"¤"}, {U'►', U"▶"}, {U'◄', U"◀"}, {U'↕', U"↨↑"}, {U'▬', U"■"}, {U'↨', U"↕↑"},
    {U'∟', U"└"}, {U'↔', U"←"}, {U'⌂', U"∆"}, {U'₧', U"P"},  {U'⌐', U"¬"}, {U'∞', U"8"},
    {U'∩', U"n"}, {U'≡', U"Ξ"},
};

// Gives an empty view for a character without an entry, so the constructor's loop over it does not
// run.
std::u32string_view nearestTo(char32_t character) {
    for (const Substitute& substitute : kSubstitutes) {
        if (substitute.wanted == character) return substitute.nearest;
    }
    return {};
}

Glyph copyGlyph(const PsfFont& font, int index, int cellHeight) {
    Glyph glyph;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            // Column 0 sets 0x80 and column 7 sets 0x01, the bit order Glyph::pixelSet reads.
            if (font.pixelSet(index, x, y)) glyph.rows[y] |= 0x80 >> x;
        }
    }
    return glyph;
}

}  // namespace

CellFont::CellFont(const PsfFont& font, int cellHeight) : cellHeight_(cellHeight) {
    // The limit of kTallestCell keeps copyGlyph inside the fixed rows array.
    if (font.width() != kCellWidth || font.height() != cellHeight || cellHeight > kTallestCell) {
        throw FontUnavailable("the console font has " + std::to_string(font.width()) + " x " +
                              std::to_string(font.height()) + " cells, not " +
                              std::to_string(kCellWidth) + " x " + std::to_string(cellHeight));
    }
    const BoxGeometry boxes = boxGeometryOf(font, cellHeight);
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        auto drawn = drawnBlock(b, cellHeight);
        if (!drawn) drawn = drawnBoxCharacter(b, cellHeight, boxes);
        if (drawn) {
            glyphs_[b] = *drawn;
            sources_[b] = GlyphSource::Drawn;
            continue;
        }
        const char32_t character = cp437ToUnicode(b);
        int index = font.glyphFor(character);
        sources_[b] = GlyphSource::Font;
        // The break comes before the source changes, so a glyph of the font's own stays marked
        // Font. For ♫ the loop tries ♪, then J.
        for (const char32_t nearest : nearestTo(character)) {
            if (index >= 0) break;
            index = font.glyphFor(nearest);
            sources_[b] = GlyphSource::Substitute;
        }
        if (index < 0) {
            index = font.glyphFor(kReplacementCharacter);
            sources_[b] = GlyphSource::Missing;
        }
        // If even the replacement glyph is absent, the glyph stays zeroed and the cell is blank.
        if (index >= 0) glyphs_[b] = copyGlyph(font, index, cellHeight);
    }
}

}  // namespace wex
