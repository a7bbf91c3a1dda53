/*
 * Checks the plain text that closingText makes of a screen's rows, in UTF-8 or ASCII according to
 * the style. Blanks at the end of a row and blank rows at the bottom are dropped, while blank rows
 * above or between text stay as empty lines.
 */
#include "frontends/terminal/closing_text.h"

#include <gtest/gtest.h>

#include "core/screen.h"

namespace wex {
namespace {

void print(Screen& screen, int row, std::string_view text) {
    screen.setCursorRow(row);
    screen.setCursorColumn(1);
    screen.putText(text);
}

TEST(ClosingText, IsTheScreensRowsInUtf8WithoutTheBlanksAtTheEnds) {
    Screen screen;
    screen.setMode(ScreenMode::Mode12);
    print(screen, 2, "OPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT   ");
    print(screen, 3, "THE FINAL END");
    print(screen, 5, "\xC9\xCD\xBB \x01");
    screen.setCell(5, 7, Cell{0, 7});  // a NUL cell is a blank, not the end of the text
    // With 16 pixels to a row, y = 470 falls in row 30; if it counted as text, empty lines would
    // follow row 5.
    screen.setPixel(0, 470, 15);       // pixels are no text
    EXPECT_EQ(closingText(screen, GraphicsStyle::Braille),
              "\nOPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT\nTHE FINAL END\n\n╔═╗ ☺\n");
    // A locale without UTF-8 gets ASCII alone.
    EXPECT_EQ(closingText(screen, GraphicsStyle::Ascii),
              "\nOPEN FILE AS (PLUMTOAST) TO UNLOCK CHEAT\nTHE FINAL END\n\n+=+ o\n");
}

TEST(ClosingText, ABlankScreenLeavesNothing) {
    Screen screen;
    screen.setMode(ScreenMode::Mode1);
    EXPECT_EQ(closingText(screen, GraphicsStyle::Braille), "");
}

TEST(ClosingText, AFullScreenKeepsItsLastRow) {
    Screen screen;
    // Filling the bottom row must not scroll the screen, or "1" would be missing from the start.
    for (int row = 1; row <= screen.rows(); ++row) print(screen, row, std::to_string(row));
    const std::string text = closingText(screen, GraphicsStyle::HalfBlock);
    EXPECT_TRUE(text.starts_with("1\n2\n")) << text;
    EXPECT_TRUE(text.ends_with("\n24\n25\n")) << text;
}

}  // namespace
}  // namespace wex
