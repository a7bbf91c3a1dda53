#include "frontend_support/pixels/screen_font_cut.h"

#include <algorithm>

#include "core/cp437.h"
#include "frontend_support/pixels/box_glyphs.h"
#include "frontend_support/pixels/cell_font.h"

namespace wex {

namespace {

// Drawn bytes need no glyph, but for the lines the box characters' geometry is read from.
bool keepsItsGlyph(const CellFont& cells, std::uint8_t byte) {
    const char32_t character = cp437ToUnicode(byte);
    return cells.source(byte) != GlyphSource::Drawn || character == kBoxGeometryVertical ||
           character == kBoxGeometryHorizontal;
}

std::vector<std::uint8_t> bitmapOf(const Glyph& glyph, int height) {
    return {glyph.rows.begin(), glyph.rows.begin() + height};
}

}  // namespace

std::vector<std::uint8_t> screenFontCut(const PsfFont& font) {
    const CellFont cells(font, font.height());
    std::vector<PsfGlyph> glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        // 0x00 shows the space's glyph, which the space's own byte lists.
        if (!keepsItsGlyph(cells, b) || unicodeToCp437(cp437ToUnicode(b)) != b) continue;
        std::vector<std::uint8_t> bitmap = bitmapOf(cells.glyph(b), font.height());
        auto same = std::find_if(glyphs.begin(), glyphs.end(),
                                 [&](const PsfGlyph& glyph) { return glyph.bitmap == bitmap; });
        if (same == glyphs.end()) same = glyphs.insert(glyphs.end(), {std::move(bitmap), {}});
        same->characters.push_back(cp437ToUnicode(b));
    }
    return psf2Bytes(kCellWidth, font.height(), glyphs);
}

}  // namespace wex
