#include "frontends/terminal/ascii_glyphs.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wex {
namespace {

// The letters curses names line-drawing characters by (its ACS_ characters).
constexpr std::string_view kLineDrawingLetters = "`afgjklmnqtuvwxyz{|}~+,-.0";

// What each line-drawing letter of a box stands for in ASCII.
char boxStandIn(char letter) {
    switch (letter) {
        case 'q':
            return '-';
        case 'x':
            return '|';
        default:
            return '+';
    }
}

TEST(AsciiGlyphs, TheFramesOfTheGameAreLinesOfTheTerminalsSet) {
    struct Case {
        std::uint8_t byte;
        char lineDrawing;
        char ascii;
    };
    // The bingo card's frame and the intro's banner, single and double lines.
    const Case cases[] = {
        {0xDA, 'l', '+'}, {0xC4, 'q', '-'}, {0xB7, 'k', '+'}, {0xB3, 'x', '|'}, {0xBA, 'x', '|'},
        {0xD4, 'm', '+'}, {0xCD, 'q', '='}, {0xBC, 'j', '+'}, {0xC9, 'l', '+'}, {0xBB, 'k', '+'},
        {0xC8, 'm', '+'}, {0xCA, 'v', '+'}, {0xCB, 'w', '+'}, {0xCE, 'n', '+'}, {0xB9, 'u', '+'},
        {0xCC, 't', '+'}, {0xD9, 'j', '+'}, {0xC0, 'm', '+'}, {0xBF, 'k', '+'}, {0xC5, 'n', '+'},
    };
    for (const auto& c : cases) {
        const AsciiGlyph glyph = asciiGlyph(c.byte);
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << std::hex << int{c.byte};
        EXPECT_EQ(glyph.ascii, c.ascii) << std::hex << int{c.byte};
    }
}

TEST(AsciiGlyphs, EveryBoxPieceIsALineAndItsStandInMatches) {
    // 0xB3-0xDA are the code page's single and double box-drawing pieces.
    for (int byte = 0xB3; byte <= 0xDA; ++byte) {
        const AsciiGlyph glyph = asciiGlyph(static_cast<std::uint8_t>(byte));
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        ASSERT_NE(std::string_view("jklmnqtuvwx").find(glyph.lineDrawing), std::string_view::npos)
            << glyph.lineDrawing;
        // A double horizontal line is '=' in ASCII.
        const char standIn = glyph.ascii == '=' ? '-' : glyph.ascii;
        EXPECT_EQ(standIn, boxStandIn(glyph.lineDrawing));
    }
}

TEST(AsciiGlyphs, EveryByteBecomesOnePrintableAsciiCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const AsciiGlyph glyph = asciiGlyph(static_cast<std::uint8_t>(byte));
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        EXPECT_GE(glyph.ascii, ' ');
        EXPECT_LE(glyph.ascii, '~');
        if (byte > ' ' && byte < 0x7F) {
            EXPECT_EQ(glyph.ascii, static_cast<char>(byte));
        }
        if (glyph.lineDrawing != '\0') {
            EXPECT_NE(kLineDrawingLetters.find(glyph.lineDrawing), std::string_view::npos)
                << glyph.lineDrawing;
        }
    }
    // The blanks stay blank: NUL, the space and the no-break space.
    for (const std::uint8_t blank : {0x00, 0x20, 0xFF}) EXPECT_EQ(asciiGlyph(blank).ascii, ' ');
}

TEST(AsciiGlyphs, MorePixelsLookDarker) {
    const std::string_view order = " .:+#";
    EXPECT_EQ(coverageGlyph(0), ' ');
    EXPECT_EQ(coverageGlyph(8), '#');
    for (int dots = 1; dots <= 8; ++dots) {
        EXPECT_GE(order.find(coverageGlyph(dots)), order.find(coverageGlyph(dots - 1))) << dots;
        EXPECT_NE(coverageGlyph(dots), ' ') << "a lit dot shows: " << dots;
    }
}

}  // namespace
}  // namespace wex
