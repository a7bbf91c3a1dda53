#pragma once

#include <cstdint>
#include <optional>

#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/psf_font.h"

namespace wex {

// Where the lines of the box-drawing characters run in a cell: the columns of a single
// vertical line and the row of a single horizontal one. A double line is two lines beside the
// single one's place: one column left and one right of it, one row above and one below.
struct BoxGeometry {
    int singleLeft = 3;
    int singleRight = 4;
    int singleRow = 7;
    friend bool operator==(BoxGeometry, BoxGeometry) = default;
};

// The characters whose glyphs in the font give the geometry.
inline constexpr char32_t kBoxGeometryVertical = U'│';
inline constexpr char32_t kBoxGeometryHorizontal = U'─';

// The geometry of the font's own single lines, from its glyphs for the two characters above,
// so that drawn characters join the font's; the usual VGA geometry when it has none.
BoxGeometry boxGeometryOf(const PsfFont& font, int cellHeight);

// The 40 single- and double-line box-drawing characters of code page 437 (0xB3 to 0xDA but
// the shades), drawn in code: the Debian console fonts show every double line as a single one.
// Nothing for any other byte.
std::optional<Glyph> drawnBoxCharacter(std::uint8_t byte, int cellHeight, BoxGeometry geometry);

}  // namespace wex
