/*
 * Turns a mode's colour index into its VGA colour, leaving alpha at 255.
 */
#include "frontend_support/pixels/pixel_colour.h"

#include "core/vga_palette.h"

namespace wex {

Rgba paletteColour(ScreenMode mode, std::uint8_t index) {
    const Rgb colour = vgaRgb(vgaColourOf(mode, index));
    return {colour.red, colour.green, colour.blue};
}

}  // namespace wex
