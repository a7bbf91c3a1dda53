#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

// How the pixels of a graphics mode become characters: braille dots (2 x 4 dots a terminal cell,
// one colour) draw the intro's thin lines finest; half blocks (two pixel rows a cell, two
// colours) are for terminal fonts without braille, such as the Linux console's.
enum class GraphicsStyle : std::uint8_t { Braille, HalfBlock };

// One terminal cell as it should appear, in VGA colours.
struct TerminalCell {
    char32_t glyph = U' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend bool operator==(TerminalCell, TerminalCell) = default;
};

// Mode 1's 40 columns are shown at the width of 80: each of its cells takes two terminal columns.
int terminalColumnsPerCell(ScreenMode mode);
int terminalColumnsFor(ScreenMode mode);

// The terminal cell at row and column (from 0) of the screen's area: the printed character of
// its grid cell, or else the pixels beneath it.
TerminalCell composeCell(const Screen& screen, int row, int column, GraphicsStyle style);

// The pixels of a rectangle as one terminal cell.
TerminalCell brailleCell(const Screen& screen, int left, int top, int width, int height);
TerminalCell halfBlockCell(const Screen& screen, int left, int top, int width, int height);

}  // namespace wex
