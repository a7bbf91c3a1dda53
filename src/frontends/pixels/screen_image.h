#pragma once

#include "core/screen.h"
#include "frontends/pixels/rgba_image.h"
#include "frontends/pixels/screen_fonts.h"

namespace wex {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// The pixels a mode shows: its graphics screen, or 640 x 400 (80 x 25 cells of 8 x 16) for
// the text-only start screen.
PixelSize imageSizeOf(ScreenMode mode);

// Paints the screen as the old machine did: the graphics pixels, then every character's
// glyph in its cell's colour, then the underline cursor while a line input waits.
// The image takes the mode's size.
void renderScreen(const Screen& screen, const ScreenFonts& fonts, RgbaImage& image);

}  // namespace wex
