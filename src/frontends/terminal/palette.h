#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(Rgb, Rgb) = default;
};

// The 16 colours of the VGA palette, in their BIOS order (1 blue, 4 red, 6 brown, 15 bright white).
Rgb vgaRgb(std::uint8_t vgaColour);

// The VGA colour a screen colour stands for. Mode 1 has four colours: black and the bright
// cyan, magenta and white of the old four-colour graphics card, so its default text (3) is white.
std::uint8_t vgaColourOf(ScreenMode mode, std::uint8_t colour);

// How many colours the terminal can show, which decides how a VGA colour reaches it.
enum class ColourDepth : std::uint8_t { None, Eight, Sixteen, Indexed256, Direct };

// A terminal colour: an index (or a 0xRRGGBB value in Direct depth) and whether it needs bold
// to look bright (eight-colour terminals show bright colours as bold).
struct TerminalColour {
    int number;
    bool bold = false;
    friend bool operator==(TerminalColour, TerminalColour) = default;
};

// A VGA colour as the terminal's own colour number. Never a colour that changes the user's
// palette: 256-colour terminals get the nearest entry of the fixed cube or grey ramp (16-255).
TerminalColour terminalForeground(ColourDepth depth, std::uint8_t vgaColour);
// The background is always black; 256-colour and direct terminals get a black that no theme
// redefines.
int terminalBlack(ColourDepth depth);
// A background for half-block graphics, which paints pixels as cell backgrounds.
int terminalBackground(ColourDepth depth, std::uint8_t vgaColour);

// The nearest colour of the xterm 256-colour cube and grey ramp, by squared RGB distance.
int nearest256(Rgb colour);

// The colour depth for a terminal with this many colours; COLORTERM of "truecolor" or "24bit"
// is read by the caller, which picks a direct-colour terminal type.
ColourDepth colourDepthFor(int colours);

}  // namespace wex
