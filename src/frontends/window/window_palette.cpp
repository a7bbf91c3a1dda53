#include "frontends/window/window_palette.h"

#include <array>

namespace wex {

namespace {

// The VGA's 6-bit levels 0, 21, 42 and 63, scaled to 8 bits; colour 6 is brown, not dark yellow.
constexpr std::array<Rgba, 16> kVga = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

constexpr std::array<Rgba, 4> kFourColour = {{
    {0, 0, 0},
    {85, 255, 255},
    {255, 85, 255},
    {255, 255, 255},
}};

}  // namespace

Rgba paletteColour(ScreenMode mode, std::uint8_t index) {
    if (mode == ScreenMode::Mode1) return kFourColour[index % kFourColour.size()];
    return kVga[index % kVga.size()];
}

}  // namespace wex
