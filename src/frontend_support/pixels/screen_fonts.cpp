/*
 * Builds the 16-row and 8-row cell fonts from what readFont returns; exceptions pass through.
 */
#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

ScreenFonts readScreenFonts(const std::function<PsfFont(const std::string& name)>& readFont) {
    return ScreenFonts{CellFont(readFont(kTallFontName), 16),
                       CellFont(readFont(kSmallFontName), 8)};
}

}  // namespace wex
