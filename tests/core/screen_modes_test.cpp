/*
 * Drives a Console through the test harness and reads the outcome from its Screen: the grid,
 * pixels, colours and cursor in modes 12 and 1 and on the text screen the program starts with.
 * Text goes in through printText and graphics through drawPath strings. Setting a mode resets the
 * screen, and the loops over kModes rely on that to start each round afresh. Fatal errors are
 * caught by h.run, which reports how the program ended, so keys the report waits for must be
 * scripted before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/console_harness.h"

namespace wex {
namespace {

using test_support::ConsoleHarness;

struct ModeCase {
    int mode;
    int columns, rows;
    int pixelWidth, pixelHeight;
    int cellWidth, cellHeight;
    int defaultColour;
    float aspect;
};

// The grid times the cell gives the pixels: 80 * 8 by 30 * 16 is 640 by 480, and 40 * 8 by 25 * 8
// is 320 by 200. 213/256 has an exact float form, so the aspect can be compared with EXPECT_EQ.
const ModeCase kModes[] = {
    {12, 80, 30, 640, 480, 8, 16, 15, 1.0f},
    {1, 40, 25, 320, 200, 8, 8, 3, 213.0f / 256.0f},
};

// Counts the pixels that are not 0, whatever their colour; on the start screen, which has no
// pixels, it gives 0.
int litPixels(const Screen& screen) {
    return static_cast<int>(
        std::count_if(screen.pixels().begin(), screen.pixels().end(), [](auto p) { return p; }));
}

class ScreenModes : public testing::Test {
  protected:
    // h is declared before console because the reference is bound to a member of h.
    ConsoleHarness h;
    Console& console = h.console;
    const Screen& screen() const { return console.screen(); }
};

TEST_F(ScreenModes, TheProgramStartsOnTheTextScreen) {
    EXPECT_EQ(screen().mode(), ScreenMode::Start);
    EXPECT_EQ(screen().columns(), 80);
    EXPECT_EQ(screen().rows(), 25);
    EXPECT_TRUE(screen().pixels().empty());
}

TEST_F(ScreenModes, EachModeSetsItsGridPixelsColourAndAspect) {
    for (const ModeCase& m : kModes) {
        // A colour and a text are set first, so that the checks below show a reset and not just an
        // untouched screen.
        console.setTextColour(4);
        console.printText("SOMETHING");
        console.setScreenMode(m.mode);
        EXPECT_EQ(screen().columns(), m.columns) << m.mode;
        EXPECT_EQ(screen().rows(), m.rows) << m.mode;
        EXPECT_EQ(screen().pixelWidth(), m.pixelWidth) << m.mode;
        EXPECT_EQ(screen().pixelHeight(), m.pixelHeight) << m.mode;
        EXPECT_EQ(screen().pixels().size(), std::size_t(m.pixelWidth) * m.pixelHeight) << m.mode;
        EXPECT_EQ(screen().info().cellWidth(), m.cellWidth) << m.mode;
        EXPECT_EQ(screen().info().cellHeight(), m.cellHeight) << m.mode;
        EXPECT_EQ(screen().info().pixelAspect, m.aspect) << m.mode;
        EXPECT_EQ(screen().textColour(), m.defaultColour) << m.mode << ": whatever it was";
        EXPECT_EQ(screen().cursorRow(), 1) << m.mode;
        EXPECT_EQ(screen().cursorColumn(), 1) << m.mode;
        EXPECT_EQ(screen().text().find("SOMETHING"), std::string::npos) << m.mode;
        // Printing shows that the default colour is really used for new text, beyond being
        // reported by textColour().
        console.printText("X");
        EXPECT_EQ(screen().cell(1, 1).colour, m.defaultColour) << m.mode;
    }
}

TEST_F(ScreenModes, TheLineFitUsesTheWidthOfTheCurrentMode) {
    // Fourteen characters from column 30 end in column 43. That is past the 40 columns of mode 1,
    // so the whole text moves to column 1 of the next row; in the 80 columns of mode 12 it stays.
    struct {
        int mode;
        int rowAfter;
    } const cases[] = {{1, 2}, {12, 1}};
    for (const auto& c : cases) {
        console.setScreenMode(c.mode);
        console.moveToColumn(30);
        console.printText("FOURTEEN CHARS");
        EXPECT_EQ(screen().cursorRow(), c.rowAfter) << c.mode;
        const int column = c.rowAfter == 1 ? 30 : 1;
        EXPECT_EQ(screen().rowText(c.rowAfter).substr(column - 1, 14), "FOURTEEN CHARS") << c.mode;
    }
}

TEST_F(ScreenModes, TextColourFourPrintsInRed) {
    console.setScreenMode(12);
    console.setTextColour(4);
    console.printText("RED");
    console.setTextColour(15);
    console.printText("W");
    // These cells were printed before the colour changed to 15 and must keep 4: a colour belongs
    // to the cell, not to the screen.
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(screen().cell(1, column).colour, 4);
    EXPECT_EQ(screen().cell(1, 4).colour, 15);
}

TEST_F(ScreenModes, TheCursorRowMovesAndTheColumnStays) {
    console.setScreenMode(1);
    console.moveToColumn(7);
    console.setCursorRow(10);
    console.printText("T");
    // Column 7 is index 6 in the row's text, which counts from 0.
    EXPECT_EQ(screen().rowText(10).substr(6, 1), "T");
}

// A character cell covers its pixels, blank or not; its neighbours keep theirs.
TEST_F(ScreenModes, PrintingACharacterHidesTheGraphicsOfItsCell) {
    for (const ModeCase& m : kModes) {
        for (char byte : {' ', 'A'}) {
            // Also brings the cursor back to the first cell, so that the second character is
            // printed where the first one was.
            console.setScreenMode(m.mode);
            // Fill the first two cells of the top row.
            for (int y = 0; y < m.cellHeight; ++y) {
                console.drawPath("C1;BM0," + std::to_string(y) + ";R" +
                                 std::to_string(2 * m.cellWidth - 1));
            }
            ASSERT_EQ(litPixels(screen()), 2 * m.cellWidth * m.cellHeight) << m.mode;
            console.printText(std::string(1, byte));
            for (int y = 0; y < m.cellHeight; ++y) {
                for (int x = 0; x < m.cellWidth; ++x) {
                    // 0 is expected for 'A' as well: its shape is kept as text in the cell and
                    // does not appear among the graphics pixels.
                    EXPECT_EQ(screen().pixel(x, y), 0) << m.mode << " '" << byte << "' " << x;
                    EXPECT_EQ(screen().pixel(m.cellWidth + x, y), 1) << m.mode << " " << x;
                }
            }
        }
    }
}

TEST_F(ScreenModes, ClearingClearsTextAndGraphics) {
    for (const ModeCase& m : kModes) {
        console.setScreenMode(m.mode);
        // E draws up and to the right, so in mode 12 the line runs from the bottom left (0,479) to
        // (479,0) and crosses every row.
        console.drawPath("C2;BM0," + std::to_string(m.pixelHeight - 1) + ";E" +
                         std::to_string(m.pixelHeight - 1));
        console.printTextLine("TEXT");
        console.printText("MORE");
        ASSERT_GT(litPixels(screen()), 0);
        console.clearScreen();
        EXPECT_EQ(litPixels(screen()), 0) << m.mode;
        // Blank cells and line ends may remain in the text, so the search is for anything else.
        EXPECT_EQ(screen().text().find_first_not_of(" \n"), std::string::npos) << m.mode;
        EXPECT_EQ(screen().cursorRow(), 1);
        EXPECT_EQ(screen().cursorColumn(), 1);
    }
}

TEST_F(ScreenModes, DrawingOnTheStartScreenIsAFatalIllegalFunctionCall) {
    // The key is scripted before the run because the fatal report waits for one; the last check
    // shows that it was taken.
    h.keys.press("k");
    const auto end = h.run([&] { console.drawPath("C4;BM310,200;F30"); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    const std::string text = h.text();
    EXPECT_NE(text.find("Illegal function call in module "), std::string::npos) << text;
    EXPECT_NE(text.find(" at address "), std::string::npos) << text;
    EXPECT_NE(text.find("Hit any key to return to system"), std::string::npos) << text;
    EXPECT_EQ(h.keys.scriptedKeysLeft(), 0u) << "the report waits for the key";
}

TEST_F(ScreenModes, AMalformedDrawingIsFatalInAGraphicsMode) {
    // With the input redirected the report ends without a key, so none is scripted here.
    h.keys.setRedirected(true);
    console.setScreenMode(1);
    const auto end = h.run([&] { console.drawPath("C4"); });  // mode 1 has colours 0 to 3
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    EXPECT_NE(h.text().find("Illegal function call in module "), std::string::npos) << h.text();
}

}  // namespace
}  // namespace wex
