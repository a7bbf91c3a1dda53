/*
 * Turns two cell fonts into the text of a C++ header by string building alone. Each glyph becomes
 * a braced list of hex rows and each source a number, and the pieces are nested into one constant.
 */
#include "frontend_support/pixels/screen_font_cut.h"

#include <array>

namespace wex {

namespace {

std::string hexByte(std::uint8_t value) {
    constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {'0', 'x', kDigits[value >> 4], kDigits[value & 0xF]};
}

// The rows past the cell's height are zero in every glyph, and left to the initializer.
std::string glyphSource(const Glyph& glyph, int cellHeight) {
    // The outer brace opens the Glyph and the inner one its rows array.
    std::string text = "Glyph{{";
    for (int y = 0; y < cellHeight; ++y) text += (y ? "," : "") + hexByte(glyph.rows[y]);
    return text + "}}";
}

std::string cellFontSource(const CellFont& font) {
    std::string glyphs;
    std::string sources;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        glyphs += "        " + glyphSource(font.glyph(b), font.cellHeight()) + ",\n";
        sources += "GlyphSource{" + std::to_string(static_cast<int>(font.source(b))) + "},";
        // Eight sources go on a line: the break follows bytes 7, 15 and so on.
        sources += byte % 8 == 7 ? "\n        " : " ";
    }
    return "    CellFont(" + std::to_string(font.cellHeight()) +
           ",\n    std::array<Glyph, 256>{\n" + glyphs +
           "    },\n    std::array<GlyphSource, 256>{\n        " + sources + "}),\n";
}

}  // namespace

// The tall font is written before the small one because the braces fill the members of ScreenFonts
// in order.
std::string screenFontsSource(const ScreenFonts& fonts) {
    return "// Written by the build's cut_console_font from the console fonts: what the screen\n"
           "// takes of them, as the renderer reads it.\n"
           "#pragma once\n\n"
           "#include \"frontend_support/pixels/screen_fonts.h\"\n\n"
           "namespace wex {\n\n"
           "// clang-format off\n"
           "inline constexpr ScreenFonts kCutScreenFonts{\n" +
           cellFontSource(fonts.tall) + cellFontSource(fonts.small) +
           "};\n"
           "// clang-format on\n\n"
           "}  // namespace wex\n";
}

}  // namespace wex
