#pragma once

#include <cstdint>

namespace wex {

// A code page 437 glyph for a terminal whose locale is not UTF-8: a letter of the terminal's
// line-drawing set (the VT100's, which curses' ACS characters name: 'q' is a horizontal line,
// 'l' an upper left corner) where that set has the glyph or one close to it, and always a plain
// ASCII stand-in, for a terminal without the set and for text written outside curses.
struct AsciiGlyph {
    char ascii;
    char lineDrawing;  // '\0' where the set has nothing like it
};

AsciiGlyph asciiGlyph(std::uint8_t byte);

// Pixels as ASCII by how much of a terminal cell they cover: the lit dots of the cell's
// 2 x 4 braille dots (0 to 8) pick a character from blank to '#'.
char coverageGlyph(int litDots);

}  // namespace wex
