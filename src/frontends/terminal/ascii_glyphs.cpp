#include "frontends/terminal/ascii_glyphs.h"

#include <array>

namespace wex {

namespace {

// Printable ASCII is itself; the table holds the rest. The line-drawing set has single lines
// only, so double lines become single ones there and '=' or '|' in ASCII.
// clang-format off
constexpr std::array<AsciiGlyph, 32> kControlGlyphs = {{
    // 0x00-0x0F: blank, faces, card suits, bullets, gender signs, notes, sun
    {' ', 0}, {'o', 0}, {'o', 0}, {'v', 0}, {'+', '`'}, {'*', 0}, {'*', 0}, {'o', '~'},
    {'#', 0}, {'o', 0}, {'#', 0}, {'m', 0}, {'f', 0}, {'d', 0}, {'d', 0}, {'*', 0},
    // 0x10-0x1F: triangles, arrows, marks
    {'>', '+'}, {'<', ','}, {'|', 0}, {'!', 0}, {'P', 0}, {'S', 0}, {'_', 0}, {'|', 0},
    {'^', '-'}, {'v', '.'}, {'>', '+'}, {'<', ','}, {'L', 0}, {'-', 0}, {'^', '-'}, {'v', '.'},
}};

constexpr std::array<AsciiGlyph, 128> kHighGlyphs = {{
    // 0x80-0x8F: accented letters
    {'C', 0}, {'u', 0}, {'e', 0}, {'a', 0}, {'a', 0}, {'a', 0}, {'a', 0}, {'c', 0},
    {'e', 0}, {'e', 0}, {'e', 0}, {'i', 0}, {'i', 0}, {'i', 0}, {'A', 0}, {'A', 0},
    // 0x90-0x9F: accented letters and currency
    {'E', 0}, {'a', 0}, {'A', 0}, {'o', 0}, {'o', 0}, {'o', 0}, {'u', 0}, {'u', 0},
    {'y', 0}, {'O', 0}, {'U', 0}, {'c', 0}, {'L', '}'}, {'Y', 0}, {'P', 0}, {'f', 0},
    // 0xA0-0xAF: accented letters, ordinals, signs, fractions, guillemets
    {'a', 0}, {'i', 0}, {'o', 0}, {'u', 0}, {'n', 0}, {'N', 0}, {'a', 0}, {'o', 0},
    {'?', 0}, {'-', 0}, {'-', 0}, {'/', 0}, {'/', 0}, {'!', 0}, {'<', 0}, {'>', 0},
    // 0xB0-0xBF: shades; ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐ after │
    {'.', 0}, {':', 'a'}, {'#', 0}, {'|', 'x'}, {'+', 'u'}, {'+', 'u'}, {'+', 'u'}, {'+', 'k'},
    {'+', 'k'}, {'+', 'u'}, {'|', 'x'}, {'+', 'k'}, {'+', 'j'}, {'+', 'j'}, {'+', 'j'}, {'+', 'k'},
    // 0xC0-0xCF: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    {'+', 'm'}, {'+', 'v'}, {'+', 'w'}, {'+', 't'}, {'-', 'q'}, {'+', 'n'}, {'+', 't'}, {'+', 't'},
    {'+', 'm'}, {'+', 'l'}, {'+', 'v'}, {'+', 'w'}, {'+', 't'}, {'=', 'q'}, {'+', 'n'}, {'+', 'v'},
    // 0xD0-0xDF: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌, then the full, lower, left, right and upper blocks
    {'+', 'v'}, {'+', 'w'}, {'+', 'w'}, {'+', 'm'}, {'+', 'm'}, {'+', 'l'}, {'+', 'l'}, {'+', 'n'},
    {'+', 'n'}, {'+', 'j'}, {'+', 'l'}, {'#', '0'}, {'_', 0}, {'[', 0}, {']', 0}, {'"', 0},
    // 0xE0-0xEF: Greek letters, infinity, intersection
    {'a', 0}, {'B', 0}, {'G', 0}, {'n', '{'}, {'S', 0}, {'s', 0}, {'u', 0}, {'t', 0},
    {'F', 0}, {'O', 0}, {'O', 0}, {'d', 0}, {'8', 0}, {'f', 0}, {'e', 0}, {'n', 0},
    // 0xF0-0xFF: mathematics, degree, dots, root, square, the no-break space
    {'=', 0}, {'+', 'g'}, {'>', 'z'}, {'<', 'y'}, {'(', 0}, {')', 0}, {'/', 0}, {'~', 0},
    {'o', 'f'}, {'.', '~'}, {'.', 0}, {'v', 0}, {'n', 0}, {'2', 0}, {'#', 0}, {' ', 0},
}};
// clang-format on

// From blank through dots to '#', so a thin line stays light and a crossing of lines dark.
constexpr std::array<char, 9> kCoverageGlyphs = {' ', '.', '.', ':', ':', '+', '+', '#', '#'};

constexpr std::uint8_t kHouse = 0x7F;

}  // namespace

AsciiGlyph asciiGlyph(std::uint8_t byte) {
    if (byte < kControlGlyphs.size()) return kControlGlyphs[byte];
    if (byte == kHouse) return {'^', 0};
    if (byte < kHouse) return {static_cast<char>(byte), 0};
    return kHighGlyphs[byte - 0x80];
}

char coverageGlyph(int litDots) {
    if (litDots <= 0) return kCoverageGlyphs.front();
    if (litDots >= static_cast<int>(kCoverageGlyphs.size())) return kCoverageGlyphs.back();
    return kCoverageGlyphs[static_cast<std::size_t>(litDots)];
}

}  // namespace wex
