#pragma once

#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

// Where the build puts the unpacked console fonts inside the program's own files.
inline constexpr const char* kEmbeddedFontDirectory = "/fonts";

// The two screen fonts from the program's own files; FontUnavailable when the build left
// them out.
ScreenFonts loadEmbeddedFonts();

}  // namespace wex
