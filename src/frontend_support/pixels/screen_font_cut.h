#pragma once

#include <cstdint>
#include <vector>

#include "frontend_support/pixels/psf_font.h"

namespace wex {

// The font cut to what the screen shows of it, as the bytes of a PSF2 file at the font's own
// cell height: each glyph a CellFont takes from the font (its substitutes already chosen),
// listed for its code page 437 character, and those the drawn box characters take their lines
// from; identical glyphs once. A CellFont of the cut font draws every byte as one of the whole
// font does. Throws FontUnavailable for a font no CellFont takes.
std::vector<std::uint8_t> screenFontCut(const PsfFont& font);

}  // namespace wex
