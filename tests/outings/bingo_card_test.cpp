/*
 * Checks the bingo card on its own, outside a visit: drawing numbers, dealing, marking calls,
 * finding complete lines and painting the card screen. Cards come either from BingoCard::deal, fed
 * by a harness console's random numbers, or from cardOf, which builds one from chosen numbers.
 * Tests name cells by short strings such as "G2", and cellsNamed turns a list of those into the
 * keys a card is read by. Harnesses and cards are local to each test, so no state passes from one
 * to the next.
 */
#include "outings/bingo_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/console_harness.h"

namespace wex {
namespace {

using test_support::ConsoleHarness;

// The lowest number of each column's range.
const std::map<char, float> kColumnFirst{{'B', 1}, {'I', 16}, {'N', 31}, {'G', 46}, {'O', 61}};

// "B5" -> {'B', 5}
CellName cellNamed(const std::string& name) {
    // Expects one letter and one digit: for "G4" the row is '4' - '0' = 4.
    return {name[0], name[1] - '0'};
}

// Splits on white space, so an empty string gives no cells; the marking test uses that for calls
// that hit nothing.
std::vector<CellName> cellsNamed(const std::string& names) {
    std::vector<CellName> cells;
    std::istringstream words(names);
    for (std::string word; words >> word;) cells.push_back(cellNamed(word));
    return cells;
}

BingoCard cardOf(const std::function<float(CellName)>& value) {
    BingoCard::Cells cells{};
    // The card takes its numbers in dealing order, so cells[i] has to be the number for
    // kDealingOrder[i]. N3 is not in that order, so value is not asked for it.
    for (std::size_t i = 0; i < kDealingOrder.size(); ++i) cells[i] = value(kDealingOrder[i]);
    return BingoCard(cells);
}

// Every cell a different number: the column's base plus the row, less one.
BingoCard distinctCard() {
    // With no number repeated, a test can mark one chosen cell by calling the number it holds. G2
    // gets 46 + 2 - 1 = 47.
    return cardOf([](CellName name) { return columnBase(name.column) + name.row - 1; });
}

TEST(OutingsDraw, GivesEveryWholeNumberBelowNAndNoOther) {
    ConsoleHarness h;
    // 100 / 3 rivals is the one fractional n the hall uses.
    struct {
        float n;
        int highest;
    } const cases[] = {{14, 13}, {75, 74}, {5, 4}, {100.0f / 3, 33}, {50, 49}};
    for (const auto& c : cases) {
        std::set<float> seen;
        // Enough draws for the rarest value to turn up: with n = 100 / 3 an even spread leaves 33
        // only a third of a unit, about one draw in 100, or some 50 hits in 5000.
        for (int i = 0; i < 5000; ++i) seen.insert(draw(h.console, c.n));
        std::set<float> expected;
        // Comparing whole sets fails both on a value that never came and on one that should not
        // exist, such as n itself.
        for (int v = 0; v <= c.highest; ++v) expected.insert(static_cast<float>(v));
        EXPECT_EQ(seen, expected) << c.n;
    }
}

TEST(OutingsBingoCard, DealsOneDrawPerCellInTheHallsOrder) {
    const auto order =
        cellsNamed("O1 O2 O3 O4 O5 G1 G2 G3 G4 G5 N1 N2 N4 N5 B1 B2 B3 B4 B5 I1 I2 I3 I4 I5");
    // Several seeds, so that two cells swapped in the order cannot agree by chance.
    for (std::uint32_t seed : {4242u, 1u, 77u, 31337u, 900000u, 16777215u}) {
        ConsoleHarness h;
        // A second generator with the same seed replays the numbers the deal consumed, so the
        // expected card is worked out without calling the dealing code.
        ConsoleHarness twin;
        h.console.seedRandom(seed);
        twin.console.seedRandom(seed);

        const BingoCard card = BingoCard::deal(h.console);

        // The loop must follow the dealing order, because each step takes the next number from the
        // twin; reading the cells in another order would pair them with the wrong draws.
        for (CellName name : order) {
            const float expected =
                std::floor(twin.console.randomFraction() * 14) + kColumnFirst.at(name.column);
            EXPECT_EQ(card.cell(name), expected) << seed << " " << name.column << name.row;
        }
        // Exactly 24 draws: both generators stand at the same place afterwards.
        EXPECT_EQ(h.console.randomFraction(), twin.console.randomFraction()) << seed;
    }
}

TEST(OutingsBingoCard, EachColumnDealsItsFourteenNumbersAndNeverTheFifteenth) {
    ConsoleHarness h;
    std::map<char, std::set<float>> seen;
    // 400 deals give 2000 numbers for each column, and 1600 for N with its four cells, to cover 14
    // possible values.
    for (int deal = 0; deal < 400; ++deal) {
        const BingoCard card = BingoCard::deal(h.console);
        for (CellName name : kDealingOrder) seen[name.column].insert(card.cell(name));
    }
    for (const auto& [column, first] : kColumnFirst) {
        std::set<float> expected;
        // Column B should show 1 to 14 and column O 61 to 74; a single 15 or 75 makes the sets
        // differ.
        for (int i = 0; i < 14; ++i) expected.insert(first + static_cast<float>(i));
        EXPECT_EQ(seen[column], expected) << column;
    }
}

TEST(OutingsBingoCard, TheFreeSpaceIsNoCell) {
    const BingoCard card = distinctCard();
    // The centre has no stored number, so asking for it is an error, not a 0 that would look like
    // a marked cell.
    EXPECT_THROW(card.cell({'N', 3}), std::invalid_argument);
}

TEST(OutingsBingoCard, MarkingZeroesEveryCellHoldingTheCallAndNothingElse) {
    // Distinct numbers, except that B4 repeats B1's 1 and G5 repeats G2's 47.
    const BingoCard start = cardOf([](CellName name) {
        if (name == CellName{'B', 4}) return 1.0f;
        if (name == CellName{'G', 5}) return 47.0f;
        return columnBase(name.column) + static_cast<float>(name.row) - 1;
    });
    struct {
        std::vector<float> calls;
        // What mark returned for the final call alone: 17 then 31 zeroes I2 and N1, yet the count
        // is 1.
        int markedByLast;
        std::string zeroCells;
    } const cases[] = {
        {{1}, 2, "B1 B4"},      {{47}, 2, "G2 G5"},  {{15}, 0, ""},
        {{30}, 0, ""},          {{45}, 0, ""},       {{60}, 0, ""},
        {{75}, 0, ""},          {{64, 64}, 0, "O4"},  // a repeated call marks nothing more
        {{17, 31}, 1, "I2 N1"},
    };
    for (const auto& c : cases) {
        BingoCard card = start;
        // Starts at a value no case expects, so the result has to come from mark.
        int marked = -1;
        for (float call : c.calls) marked = card.mark(call);
        EXPECT_EQ(marked, c.markedByLast) << c.zeroCells;
        const auto zero = cellsNamed(c.zeroCells);
        for (CellName name : kDealingOrder) {
            const bool shouldBeZero = std::find(zero.begin(), zero.end(), name) != zero.end();
            // Unmarked cells are compared with the untouched start card, which shows that a call
            // changes nothing beyond its own matches.
            const float expected = shouldBeZero ? 0.0f : start.cell(name);
            EXPECT_EQ(card.cell(name), expected) << c.zeroCells << " " << name.column << name.row;
        }
    }
}

// The twelve lines in the order the hall tests them.
const std::vector<std::string> kLinesInOrder = {
    "B5 I4 G2 O1",    "B1 I2 G4 O5",    "B5 I5 N5 G5 O5", "B4 I4 N4 G4 O4",
    "B3 I3 G3 O3",    "B2 I2 N2 G2 O2", "B1 I1 N1 G1 O1", "O1 O2 O3 O4 O5",
    "G1 G2 G3 G4 G5", "N1 N2 N4 N5",    "I1 I2 I3 I4 I5", "B1 B2 B3 B4 B5",
};

TEST(OutingsBingoCard, EachLineWinsWhenAllItsCellsAreMarkedAndNotBefore) {
    for (std::size_t order = 0; order < kLinesInOrder.size(); ++order) {
        BingoCard card = distinctCard();
        const auto cells = cellsNamed(kLinesInOrder[order]);
        // Marks all but the last cell of the line, each by calling the number it holds.
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) card.mark(card.cell(cells[i]));
        EXPECT_EQ(card.firstCompleteLine(), std::nullopt) << kLinesInOrder[order];
        card.mark(card.cell(cells.back()));
        // The result is the line's index in kLinesInOrder, so reordering that list changes what is
        // expected here.
        EXPECT_EQ(card.firstCompleteLine(), order) << kLinesInOrder[order];
    }
}

TEST(OutingsBingoCard, OfTwoCompleteLinesTheEarlierInOrderCounts) {
    struct {
        std::string marked;
        std::size_t expected;
    } const cases[] = {
        {"B1 B2 B3 B4 B5 B1 I1 N1 G1 O1", 6},  // column B and row 1: row 1
        {"O1 O2 O3 O4 O5 B5 I4 G2", 0},        // column O and the rising diagonal
        {"B3 I3 G3 O3 B4 I4 N4 G4 O4", 3},     // rows 3 and 4: row 4 first
        {"N1 N2 N4 N5 I1 I2 I3 I4 I5", 9},     // columns N and I: N first
    };
    for (const auto& c : cases) {
        BingoCard card = distinctCard();
        for (CellName name : cellsNamed(c.marked)) {
            // B1 stands twice in the first case; the second time its cell already reads 0 and
            // there is no number left to call.
            if (card.cell(name) != 0) card.mark(card.cell(name));
        }
        EXPECT_EQ(card.firstCompleteLine(), c.expected) << c.marked;
    }
}

TEST(OutingsBingoCard, AFullyMarkedCardWinsOnTheFirstLine) {
    BingoCard card = distinctCard();
    for (CellName name : kDealingOrder) card.mark(card.cell(name));
    EXPECT_EQ(card.firstCompleteLine(), 0u);
}

std::string padded(std::string row) {
    // Screen rows come back at their full width of 80, blanks included, so expected text is filled
    // up before comparing.
    row.resize(80, ' ');
    return row;
}

TEST(OutingsBingoCard, TheCardScreenLaysOutTheFrameAndCellsByColumn) {
    ConsoleHarness h;
    // Old text on the screen makes the exact row checks below depend on the card starting from a
    // cleared screen.
    h.console.printTextLine("LEFT OVER FROM BEFORE");
    // Cells by row, B I N G O; 0 is a marked cell.
    const std::map<int, std::vector<float>> rows{
        {1, {1, 16, 31, 46, 61}}, {2, {14, 29, 0, 59, 74}}, {3, {0, 0, -1, 0, 0}},
        {4, {7, 0, 44, 52, 0}},   {5, {10, 23, 38, 0, 66}},
    };
    // The -1 at N3 in the table is a placeholder that is not read, since cardOf skips that cell.
    const BingoCard card =
        cardOf([&](CellName name) { return rows.at(name.row)[kCardColumns.find(name.column)]; });

    showCardScreen(h.console, card);

    // The cells are 4, 5, 4, 4 and 5 characters wide, 22 together, and the two edges bring a row
    // to 24.
    const std::string expected[] = {
        "   B   I   N   G   O  ",
        "\xDA" + std::string(22, '\xC4') + "\xB7",
        "\xB3"
        " 1  "
        " 16  "
        " 31 "
        " 46 "
        " 61  "
        "\xBA",
        "\xB3"
        " 14 "
        " 29  "
        " 0  "
        " 59 "
        " 74  "
        "\xBA",
        "\xB3"
        " 0  "
        " 0   "
        " F  "
        " 0  "
        " 0   "
        "\xBA",
        "\xB3"
        " 7  "
        " 0   "
        " 44 "
        " 52 "
        " 0   "
        "\xBA",
        "\xB3"
        " 10 "
        " 23  "
        " 38 "
        " 0  "
        " 66  "
        "\xBA",
        "\xD4" + std::string(22, '\xCD') + "\xBC",
    };
    for (int r = 1; r <= 8; ++r) {
        // Checks the expected text itself, so a miscounted blank is reported as such; only the
        // heading has no edges.
        EXPECT_EQ(expected[r - 1].size(), r == 1 ? 22u : 24u) << r;
        EXPECT_EQ(h.row(r), padded(expected[r - 1])) << "row " << r;
    }
    for (int r = 9; r <= h.console.screen().rows(); ++r) EXPECT_EQ(h.row(r), padded("")) << r;
    // The cursor rests at the start of the row below the frame, where the prompt for the next
    // number goes.
    EXPECT_EQ(h.console.screen().cursorRow(), 9);
    EXPECT_EQ(h.console.screen().cursorColumn(), 1);
}

TEST(OutingsBingoCard, TheRightEdgeStandsInColumn24WhateverTheCellWidths) {
    // One- and two-digit numbers in every column, marked or not.
    for (float b : {0.0f, 5.0f, 14.0f}) {
        for (float o : {0.0f, 61.0f}) {
            ConsoleHarness h;
            const BingoCard card = cardOf([&](CellName name) {
                if (name.column == 'B') return b;
                if (name.column == 'O') return o;
                // I, N and G show 25, 40 and 55, or 0 in row 2, so one- and two-digit cells meet
                // in the middle columns too.
                return name.row == 2 ? 0.0f : columnBase(name.column) + 9;
            });
            showCardScreen(h.console, card);
            for (int r = 3; r <= 7; ++r) {
                EXPECT_EQ(h.row(r)[0], '\xB3') << b << " " << o << " row " << r;
                // Index 23 is screen column 24, and the search from index 24 makes sure nothing
                // was pushed past the edge.
                EXPECT_EQ(h.row(r)[23], '\xBA') << b << " " << o << " row " << r;
                EXPECT_EQ(h.row(r).find_first_not_of(' ', 24), std::string::npos) << r;
            }
        }
    }
}

}  // namespace
}  // namespace wex
