#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    friend bool operator==(Rgba, Rgba) = default;
};

// The colour a screen colour index shows in a mode. Mode 12 and the start screen use the
// 16-colour VGA palette (4 red, 15 bright white); mode 1 has the four colours of the old
// 320 x 200 card's bright palette: black, cyan, magenta and white. Indices wrap at the
// mode's colour count, as the hardware ignored the upper bits.
Rgba paletteColour(ScreenMode mode, std::uint8_t index);

}  // namespace wex
