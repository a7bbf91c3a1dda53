#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

// One pixel of an RGBA image.
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    friend bool operator==(Rgba, Rgba) = default;
};

// The colour a screen colour index shows in a mode, opaque: the machine's VGA palette.
Rgba paletteColour(ScreenMode mode, std::uint8_t index);

}  // namespace wex
