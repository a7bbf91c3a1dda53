#pragma once

#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

// The two screen fonts the build cut from the console fonts into the program, ready to draw
// with: nothing is read or parsed.
ScreenFonts loadEmbeddedFonts();

}  // namespace wex
