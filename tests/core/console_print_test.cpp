/*
 * Prints through the console and reads the result back from the screen's rows, cells and cursor,
 * all counted from 1. The tests rely on lines of 40 columns in mode 1, and on 80 columns and 30
 * rows in mode 12. A full line leaves the cursor one past the last column, and the move to the
 * next row happens with the next output; several expected values below depend on that delay.
 */
#include <gtest/gtest.h>

#include "support/console_harness.h"

namespace wex {
namespace {

using test_support::ConsoleHarness;

class ConsolePrint : public testing::Test {
  protected:
    ConsoleHarness h;
    Console& console = h.console;
    const Screen& screen() const { return h.console.screen(); }
    // Gets to the column by printing blanks, so it also overwrites what stands between.
    void at(int column) { console.moveToColumn(column); }
};

TEST_F(ConsolePrint, ATextThatDoesNotFitStartsOnTheNextLine) {
    console.setScreenMode(1);
    // 14 characters from column 30 would end at column 43 of 40, so the whole text moves down
    // instead of being split.
    at(30);
    console.printText("FOURTEEN CHARS");
    EXPECT_EQ(screen().cursorRow(), 2);
    EXPECT_EQ(screen().rowText(2).substr(0, 14), "FOURTEEN CHARS");
    EXPECT_EQ(screen().cursorColumn(), 15);
}

TEST_F(ConsolePrint, AnExactlyFullLineFollowedByALineEndAddsNoEmptyLine) {
    console.setScreenMode(1);
    // Columns 27 to 40 hold the text exactly. The line end then uses up the pending move to row 2
    // instead of adding a second one.
    at(27);
    console.printTextLine("FOURTEEN CHARS");
    console.printText("NEXT");
    EXPECT_EQ(screen().rowText(1).substr(26), "FOURTEEN CHARS");
    EXPECT_EQ(screen().rowText(2).substr(0, 4), "NEXT");

    console.clearScreen();
    console.printTextLine(std::string(40, 'x'));
    console.printTextLine("y");
    EXPECT_EQ(screen().rowText(2).substr(0, 1), "y");
}

TEST_F(ConsolePrint, ANumberCarriesItsBlanksIntoTheLineFit) {
    console.setScreenMode(12);
    // The blank, the digit and the blank fill columns 78 to 80, and the cursor waits at 81 on the
    // same row.
    at(78);
    console.printNumber(7);
    EXPECT_EQ(screen().rowText(1).substr(77), " 7 ");
    EXPECT_EQ(screen().cursorColumn(), 81);
    EXPECT_EQ(screen().cursorRow(), 1);

    console.clearScreen();
    // Two columns are left for three characters, so the number moves down with both its blanks.
    at(79);
    console.printNumber(7);
    EXPECT_EQ(screen().cursorRow(), 2);
    EXPECT_EQ(screen().rowText(2).substr(0, 3), " 7 ");
}

TEST_F(ConsolePrint, NumberLinesAndLabels) {
    console.setScreenMode(12);
    console.printNumberLine(0);
    console.printText("MONEY:");
    console.printNumberLine(50);
    console.printText("X");
    // The minus sign takes the place of the leading blank, so X-3 and the trailing blank end at
    // column 4.
    console.printNumber(-3);
    EXPECT_EQ(screen().rowText(1).substr(0, 4), " 0  ");
    EXPECT_EQ(screen().rowText(2).substr(0, 11), "MONEY: 50  ");
    EXPECT_EQ(screen().rowText(3).substr(0, 5), "X-3  ");
    EXPECT_EQ(screen().cursorColumn(), 5);
}

TEST_F(ConsolePrint, ALongTextWrapsCharacterByCharacter) {
    console.setScreenMode(12);
    console.printText(std::string(100, 'a'));
    EXPECT_EQ(screen().rowText(1), std::string(80, 'a'));
    EXPECT_EQ(screen().rowText(2).substr(0, 21), std::string(20, 'a') + " ");
    EXPECT_EQ(screen().cursorColumn(), 21);
}

TEST_F(ConsolePrint, BelowTheLastRowTheScreenScrolls) {
    console.setScreenMode(12);
    for (int line = 1; line <= 31; ++line) console.printTextLine("LINE " + std::to_string(line));
    EXPECT_EQ(screen().rowText(1).substr(0, 7), "LINE 3 ");
    EXPECT_EQ(screen().rowText(29).substr(0, 7), "LINE 31");
    EXPECT_EQ(screen().cursorRow(), 30);
}

// The cursor starts in column from, is sent to column to, and is expected at the row and column
// after.
struct MoveCase {
    int from;
    int to;
    int rowAfter;
    int columnAfter;
};

TEST_F(ConsolePrint, MoveToColumnPrintsBlanksOrStartsANewLine) {
    const MoveCase cases[] = {
        {1, 12, 1, 12},   // 11 blanks
        {12, 12, 1, 12},  // none
        {20, 12, 2, 12},  // a new line, then 11 blanks
        {5, 0, 2, 1},     // 0 acts as column 1
        {1, 81, 1, 1},    // modulo the width
    };
    console.setScreenMode(12);
    for (const MoveCase& c : cases) {
        console.clearScreen();
        // Reaches the start column with plain text, so the move under test is not also used to set
        // itself up.
        console.printText(std::string(static_cast<std::size_t>(c.from - 1), '-'));
        console.moveToColumn(c.to);
        EXPECT_EQ(screen().cursorRow(), c.rowAfter) << c.from << " -> " << c.to;
        EXPECT_EQ(screen().cursorColumn(), c.columnAfter) << c.from << " -> " << c.to;
    }
    // The blanks are printed: they overwrite what stood there.
    console.clearScreen();
    console.printTextLine("abcdefghij");
    console.setCursorRow(1);
    console.moveToColumn(6);
    EXPECT_EQ(screen().rowText(1).substr(0, 10), "     fghij");
}

TEST_F(ConsolePrint, PrintedTextTakesTheTextColour) {
    console.setScreenMode(12);
    console.setTextColour(4);
    console.printText("R");
    console.setTextColour(15);
    console.printText("W");
    EXPECT_EQ(screen().cell(1, 1), (Cell{'R', 4}));
    EXPECT_EQ(screen().cell(1, 2), (Cell{'W', 15}));
}

TEST_F(ConsolePrint, TheOutputLogKeepsPrintingOrderForATextStream) {
    console.printText("AB");
    console.printTextLine("C");
    console.clearScreen();
    console.printText(std::string(81, 'x'));
    // A line end, a clear and the wrap after 80 characters each leave their mark in the log: a
    // newline, a form feed and a newline.
    EXPECT_EQ(screen().output(), "ABC\n\f" + std::string(80, 'x') + "\nx");
}

}  // namespace
}  // namespace wex
