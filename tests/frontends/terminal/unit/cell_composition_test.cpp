/*
 * Checks how one terminal cell is composed from a Screen's text and pixels in the Braille,
 * HalfBlock and Ascii styles. Each case sets a mode, puts characters or pixels on the screen, and
 * compares composeCell's result with an expected character, text colour and background. Screen
 * text positions count from 1, while the row and column given to composeCell count from 0 in
 * terminal columns, so the two differ even where they name the same place.
 */
#include "frontends/terminal/cell_composition.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

// The Unicode braille block starts here, and the low eight bits each light a dot: 0x01, 0x02,
// 0x04, 0x40 down the left column and 0x08, 0x10, 0x20, 0x80 down the right.
constexpr char32_t kBraille = 0x2800;

Screen screenIn(ScreenMode mode) {
    Screen screen;
    screen.setMode(mode);
    return screen;
}

struct Pixel {
    int x;
    int y;
    std::uint8_t colour;
};

// The row and column are those of the terminal cell to compose, which need not be the one holding
// the pixels: one case lights the neighbour and expects a blank.
struct BrailleCase {
    const char* what;
    ScreenMode mode;
    std::vector<Pixel> pixels;
    int row;
    int column;
    TerminalCell expected;
};

TEST(BrailleComposition, LitPixelsBecomeTheirDots) {
    // A mode 12 cell is 8 x 16 pixels, so a dot covers 4 x 4; in mode 1 a terminal column is
    // half of an 8 x 8 cell, so a dot covers 2 x 2.
    const BrailleCase cases[] = {
        {"top left dot", ScreenMode::Mode12, {{0, 0, 4}}, 0, 0, {kBraille + 0x01, 4, 0}},
        {"bottom right dot", ScreenMode::Mode12, {{7, 15, 4}}, 0, 0, {kBraille + 0x80, 4, 0}},
        {"second row, right", ScreenMode::Mode12, {{4, 4, 2}}, 0, 0, {kBraille + 0x10, 2, 0}},
        {"third row, left", ScreenMode::Mode12, {{3, 11, 2}}, 0, 0, {kBraille + 0x04, 2, 0}},
        {"next cell across", ScreenMode::Mode12, {{8, 0, 4}}, 0, 1, {kBraille + 0x01, 4, 0}},
        {"next cell down", ScreenMode::Mode12, {{0, 16, 4}}, 1, 0, {kBraille + 0x01, 4, 0}},
        {"the pixel belongs elsewhere", ScreenMode::Mode12, {{8, 0, 4}}, 0, 0, {U' ', 15, 0}},
        {"a diagonal lights four dots",
         ScreenMode::Mode12,
         {{0, 0, 4}, {2, 4, 4}, {5, 8, 4}, {7, 12, 4}},
         0,
         0,
         {kBraille + 0x01 + 0x02 + 0x20 + 0x80, 4, 0}},
        {"the commonest colour wins",
         ScreenMode::Mode12,
         {{0, 0, 2}, {1, 0, 4}, {2, 0, 4}},
         0,
         0,
         {kBraille + 0x01, 4, 0}},
        {"mode 1 left half", ScreenMode::Mode1, {{0, 0, 1}}, 0, 0, {kBraille + 0x01, 11, 0}},
        {"mode 1 right half", ScreenMode::Mode1, {{4, 0, 1}}, 0, 1, {kBraille + 0x01, 11, 0}},
        {"mode 1 dot column", ScreenMode::Mode1, {{2, 0, 2}}, 0, 0, {kBraille + 0x08, 13, 0}},
        {"mode 1 dot row", ScreenMode::Mode1, {{0, 2, 3}}, 0, 0, {kBraille + 0x02, 15, 0}},
    };
    for (const auto& c : cases) {
        Screen screen = screenIn(c.mode);
        for (const Pixel& p : c.pixels) screen.setPixel(p.x, p.y, p.colour);
        EXPECT_EQ(composeCell(screen, c.row, c.column, GraphicsStyle::Braille), c.expected)
            << c.what;
    }
}

TEST(HalfBlockComposition, EachHalfTakesItsPixelsColour) {
    struct Case {
        const char* what;
        std::vector<Pixel> pixels;
        TerminalCell expected;
    };
    // The 16 pixel rows split between y = 7 and y = 8. A cell has just two colours, so with
    // different halves the upper block's foreground shows the top and the background shows the
    // bottom.
    const Case cases[] = {
        {"nothing lit: the blank keeps the text colour", {}, {U' ', 15, 0}},
        {"upper half", {{3, 7, 4}}, {U'▀', 4, 0}},
        {"lower half", {{3, 8, 4}}, {U'▄', 4, 0}},
        {"both halves alike", {{0, 0, 4}, {7, 15, 4}}, {U'█', 4, 0}},
        {"two colours", {{0, 0, 4}, {7, 15, 2}}, {U'▀', 4, 2}},
    };
    for (const auto& c : cases) {
        Screen screen = screenIn(ScreenMode::Mode12);
        for (const Pixel& p : c.pixels) screen.setPixel(p.x, p.y, p.colour);
        EXPECT_EQ(composeCell(screen, 0, 0, GraphicsStyle::HalfBlock), c.expected) << c.what;
    }
}

TEST(CellComposition, PrintedTextShowsOverGraphics) {
    for (const GraphicsStyle style : {GraphicsStyle::Braille, GraphicsStyle::HalfBlock}) {
        Screen screen = screenIn(ScreenMode::Mode12);
        screen.setCell(1, 1, Cell{0xC9, 15});
        screen.setPixel(1, 1, 4);  // drawn after the text: the text still shows
        EXPECT_EQ(composeCell(screen, 0, 0, style), (TerminalCell{U'╔', 15, 0}));
        // Column 2 here is column 1 for composeCell, and no pixel lies in that cell, so this is
        // the plain text case beside the covered one.
        screen.setCell(1, 2, Cell{'A', 4});
        EXPECT_EQ(composeCell(screen, 0, 1, style), (TerminalCell{U'A', 4, 0}));
    }
}

// Without UTF-8: boxes in the terminal's line-drawing set, other glyphs as ASCII, and pixels
// by how many of the cell's eight braille dots they light.
TEST(AsciiComposition, GlyphsBecomeLinesOrAsciiAndPixelsTheirCoverage) {
    struct Case {
        const char* what;
        std::vector<Pixel> pixels;
        std::uint8_t byte;
        TerminalCell expected;
    };
    // The fourth value marks a letter of the line-drawing set, which tells the corner 'l' from a
    // printed l. Single and double lines share that set, so 0xCD becomes 'q'. The diagonal lights
    // 4 of the 8 dots and gives ':', and one pixel in each 4 x 4 block is enough to light all
    // eight and give '#'.
    const Case cases[] = {
        {"a corner", {}, 0xC9, {U'l', 15, 0, true}},
        {"a double line", {}, 0xCD, {U'q', 15, 0, true}},
        {"a letter", {}, 'A', {U'A', 15, 0}},
        {"an accented letter", {}, 0x82, {U'e', 15, 0}},
        {"a face", {}, 0x01, {U'o', 15, 0}},
        {"text over pixels", {{1, 1, 4}}, 'A', {U'A', 15, 0}},
        {"no pixel: the blank keeps the text colour", {}, ' ', {U' ', 15, 0}},
        {"one dot", {{0, 0, 4}}, ' ', {U'.', 4, 0}},
        {"a thin diagonal", {{0, 0, 4}, {2, 4, 4}, {5, 8, 4}, {7, 12, 4}}, ' ', {U':', 4, 0}},
        {"every dot",
         {{0, 0, 2}, {4, 0, 2}, {0, 4, 2}, {4, 4, 2}, {0, 8, 2}, {4, 8, 2}, {0, 12, 2}, {4, 12, 2}},
         ' ',
         {U'#', 2, 0}},
    };
    for (const auto& c : cases) {
        Screen screen = screenIn(ScreenMode::Mode12);
        // A blank byte lets the pixels through; any other byte in the table hides them.
        screen.setCell(1, 1, Cell{c.byte, 15});
        for (const Pixel& p : c.pixels) screen.setPixel(p.x, p.y, p.colour);
        EXPECT_EQ(composeCell(screen, 0, 0, GraphicsStyle::Ascii), c.expected) << c.what;
    }
}

TEST(CellComposition, ModeOneCellsAreTwoColumnsWide) {
    Screen screen = screenIn(ScreenMode::Mode1);
    // Text column 12 starts at terminal column (12 - 1) * 2 = 22. The character goes in that left
    // half, and the right half, 23, must stay blank rather than repeat it.
    screen.setCell(10, 12, Cell{'!', 3});
    EXPECT_EQ(terminalColumnsFor(ScreenMode::Mode1), 80);
    EXPECT_EQ(composeCell(screen, 9, 22, GraphicsStyle::Braille), (TerminalCell{U'!', 15, 0}));
    EXPECT_EQ(composeCell(screen, 9, 23, GraphicsStyle::Braille), (TerminalCell{U' ', 15, 0}));
    EXPECT_EQ(composeCell(screen, 9, 21, GraphicsStyle::Braille), (TerminalCell{U' ', 15, 0}));
}

TEST(CellComposition, StartScreenIsTextAndGlyphsComeFromTheCodePage) {
    Screen screen;
    screen.setCell(1, 1, Cell{0x01, 7});
    screen.setCell(1, 2, Cell{0xDA, 14});
    EXPECT_EQ(composeCell(screen, 0, 0, GraphicsStyle::Braille), (TerminalCell{U'☺', 7, 0}));
    EXPECT_EQ(composeCell(screen, 0, 1, GraphicsStyle::Braille), (TerminalCell{U'┌', 14, 0}));
    // The bottom right cell was never written, so it shows the start screen's blank in colour 7.
    EXPECT_EQ(composeCell(screen, 24, 79, GraphicsStyle::Braille), (TerminalCell{U' ', 7, 0}));
    EXPECT_EQ(terminalColumnsFor(ScreenMode::Start), 80);
    EXPECT_EQ(terminalColumnsFor(ScreenMode::Mode12), 80);
}

}  // namespace
}  // namespace wex
