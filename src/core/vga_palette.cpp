#include "core/vga_palette.h"

#include <array>

namespace wex {

namespace {

// Colour 6 is brown, not dark yellow: the card halved its green.
constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Mode 1's four colours as VGA colours: black, bright cyan, bright magenta, bright white.
constexpr std::array<std::uint8_t, 4> kMode1Colours = {0, 11, 13, 15};

}  // namespace

Rgb vgaRgb(std::uint8_t vgaColour) {
    return kVgaPalette[vgaColour & 0x0F];
}

std::uint8_t vgaColourOf(ScreenMode mode, std::uint8_t colour) {
    if (mode == ScreenMode::Mode1) return kMode1Colours[colour & 0x03];
    return colour & 0x0F;
}

}  // namespace wex
