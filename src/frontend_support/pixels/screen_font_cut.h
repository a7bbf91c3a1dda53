#pragma once

#include <string>

#include "frontend_support/pixels/screen_fonts.h"

namespace wex {

// The source of a C++ header that holds FONTS as the constant kCutScreenFonts: each cell
// font's glyph table, in the form the renderer reads, so that a program can carry what the
// screen takes from the console fonts and read, parse and look up nothing at start. The
// constant equals FONTS, sources and all.
std::string screenFontsSource(const ScreenFonts& fonts);

}  // namespace wex
