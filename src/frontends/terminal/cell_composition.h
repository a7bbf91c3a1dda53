#pragma once

#include <cstdint>

#include "core/screen.h"

namespace wex {

// How the pixels of a graphics mode become characters: braille dots (2 x 4 dots a terminal cell,
// one colour) draw the intro's thin lines finest; half blocks (two pixel rows a cell, two
// colours) are for terminal fonts without braille, such as the Linux console's. Where the
// locale is not UTF-8 the terminal gets ASCII alone: pixels by how much of a cell they cover,
// printed glyphs as ASCII stand-ins or the terminal's line-drawing set.
enum class GraphicsStyle : std::uint8_t { Braille, HalfBlock, Ascii };

// One terminal cell as it should appear, in VGA colours. A line-drawing glyph is the letter
// that names it in the terminal's line-drawing set.
struct TerminalCell {
    char32_t glyph = U' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool lineDrawing = false;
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
TerminalCell coverageCell(const Screen& screen, int left, int top, int width, int height);

}  // namespace wex
