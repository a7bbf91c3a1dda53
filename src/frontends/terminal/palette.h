#pragma once

#include <cstdint>

#include "core/vga_palette.h"

namespace wex {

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
