/*
 * Checks how the sixteen VGA colours are expressed at each colour depth a terminal may have. A
 * depth is chosen from the terminal's colour count, and the foreground, background and black
 * functions then turn a VGA index into a number for that depth, with a bold flag where eight
 * colours are too few. The expected numbers are written out by hand or computed from the
 * 256-colour layout.
 */
#include "frontends/terminal/palette.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(TerminalColours, EachDepthNamesTheRightColour) {
    struct Case {
        ColourDepth depth;
        std::uint8_t vga;
        TerminalColour expected;
    };
    // With eight colours, bold stands in for the bright bit: VGA 12 is 8 + 4, so it becomes red 1
    // with bold. VGA 8 is the exception: without its bright bit it would be number 0, so it is
    // expected as plain 7.
    const Case cases[] = {
        // ANSI numbers put red first: VGA blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is yellow 3.
        {ColourDepth::Sixteen, 1, {4}},
        {ColourDepth::Sixteen, 4, {1}},
        {ColourDepth::Sixteen, 6, {3}},
        {ColourDepth::Sixteen, 7, {7}},
        {ColourDepth::Sixteen, 8, {8}},
        {ColourDepth::Sixteen, 9, {12}},
        {ColourDepth::Sixteen, 12, {9}},
        {ColourDepth::Sixteen, 15, {15}},
        {ColourDepth::Eight, 4, {1, false}},
        {ColourDepth::Eight, 12, {1, true}},
        {ColourDepth::Eight, 15, {7, true}},
        {ColourDepth::Eight, 8, {7, false}},
        // The cube's (175, 0, 0) and (255, 255, 255), the grey ramp's 168.
        {ColourDepth::Indexed256, 4, {124}},
        {ColourDepth::Indexed256, 15, {231}},
        {ColourDepth::Indexed256, 7, {248}},
        {ColourDepth::Direct, 4, {0xAA0000}},
        {ColourDepth::Direct, 6, {0xAA5500}},
        {ColourDepth::Direct, 15, {0xFFFFFF}},
    };
    for (const auto& c : cases) {
        const TerminalColour got = terminalForeground(c.depth, c.vga);
        EXPECT_EQ(got.number, c.expected.number)
            << "depth " << int(c.depth) << " vga " << int(c.vga);
        EXPECT_EQ(got.bold, c.expected.bold) << "depth " << int(c.depth) << " vga " << int(c.vga);
    }
}

TEST(TerminalColours, NoVisibleColourTurnsIntoTheBackground) {
    for (const ColourDepth depth :
         {ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Indexed256, ColourDepth::Direct}) {
        // Starts at 1 because VGA 0 is black itself and is meant to equal the background.
        for (std::uint8_t vga = 1; vga < 16; ++vga) {
            EXPECT_NE(terminalForeground(depth, vga).number, terminalBlack(depth))
                << "depth " << int(depth) << " vga " << int(vga);
        }
    }
}

TEST(TerminalColours, BlackIsOneNoThemeRedefines) {
    EXPECT_EQ(terminalBlack(ColourDepth::Indexed256), 16) << "the cube's black, not the theme's 0";
    EXPECT_GE(terminalBlack(ColourDepth::Direct), 8) << "direct types read 0-7 as theme colours";
    EXPECT_EQ(terminalForeground(ColourDepth::Direct, 0).number,
              terminalBlack(ColourDepth::Direct));
    EXPECT_EQ(terminalBackground(ColourDepth::Indexed256, 0), 16);
    EXPECT_EQ(terminalBackground(ColourDepth::Sixteen, 4), 1);
    // VGA 12 loses its bright bit here and gives the same background as VGA 4.
    EXPECT_EQ(terminalBackground(ColourDepth::Eight, 12), 1) << "no bright backgrounds in 8";
}

TEST(Nearest256, EveryCubeAndGreyColourFindsItself) {
    const int levels[] = {0, 95, 135, 175, 215, 255};
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                const Rgb colour{static_cast<std::uint8_t>(levels[r]),
                                 static_cast<std::uint8_t>(levels[g]),
                                 static_cast<std::uint8_t>(levels[b])};
                // Red weighs 36, green 6 and blue 1, after the 16 theme colours: (175, 0, 0) has r
                // = 3, so its number is 16 + 108 = 124.
                EXPECT_EQ(nearest256(colour), 16 + 36 * r + 6 * g + b);
            }
        }
    }
    // The greys run from 8 to 238 in steps of 10. None of them equals a cube level, so each has
    // exactly one perfect match: 168 is step 16, number 248.
    for (int step = 0; step < 24; ++step) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * step);
        EXPECT_EQ(nearest256(Rgb{level, level, level}), 232 + step);
    }
}

TEST(ColourDepth, FollowsTheTerminalsColourCount) {
    EXPECT_EQ(colourDepthFor(0), ColourDepth::None);
    EXPECT_EQ(colourDepthFor(8), ColourDepth::Eight);
    EXPECT_EQ(colourDepthFor(16), ColourDepth::Sixteen);
    // A count between two known depths falls back to the lower one, so that no colour number
    // exceeds what the terminal has.
    EXPECT_EQ(colourDepthFor(88), ColourDepth::Sixteen);
    EXPECT_EQ(colourDepthFor(256), ColourDepth::Indexed256);
    EXPECT_EQ(colourDepthFor(0x1000000), ColourDepth::Direct);
}

}  // namespace
}  // namespace wex
