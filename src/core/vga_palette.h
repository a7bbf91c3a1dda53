#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

// A colour as the VGA card's digital-to-analogue converter put it out, 8 bits a channel.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(Rgb, Rgb) = default;
};

// The 16 colours of the VGA palette, in their BIOS order (1 blue, 4 red, 6 brown, 15 bright
// white): the 6-bit levels 0, 21, 42 and 63 scaled to 8 bits. Only the low four bits count.
Rgb vgaRgb(std::uint8_t vgaColour);

// The VGA colour a screen colour stands for. Mode 1 has four colours: black and the bright
// cyan, magenta and white of the old four-colour graphics card, so its default text (3) is
// white. Indices wrap at the mode's colour count, as the hardware ignored the upper bits.
std::uint8_t vgaColourOf(ScreenMode mode, std::uint8_t colour);

}  // namespace wex
