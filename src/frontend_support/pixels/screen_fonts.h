#pragma once

#include <functional>
#include <string>

#include "frontend_support/pixels/cell_font.h"
#include "frontend_support/pixels/psf_font.h"

namespace wex {

// The console fonts the screens are drawn with, by their uncompressed file names.
inline constexpr const char* kTallFontName = "Uni2-VGA16.psf";
inline constexpr const char* kSmallFontName = "Uni2-VGA8.psf";

// The two cell fonts the screens need: 8 x 16 for the 640-pixel-wide screens, 8 x 8 for the
// 320 x 200 one.
struct ScreenFonts {
    CellFont tall;
    CellFont small;

    const CellFont& forCellHeight(int height) const {
        return height == small.cellHeight() ? small : tall;
    }
};

// Both cell fonts, each read by readFont from its file name; a font that is missing,
// unreadable or of the wrong cell size throws FontUnavailable.
ScreenFonts readScreenFonts(const std::function<PsfFont(const std::string& name)>& readFont);

}  // namespace wex
