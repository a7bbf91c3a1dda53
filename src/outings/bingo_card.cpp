/*
 * Deals, marks, tests and draws a bingo card. The numbers are kept in dealing order, and a table
 * built at compile time translates a column and row into a place in that order. A called number is
 * overwritten with 0, which dealing cannot produce, so testing a win line only means looking for
 * zeros.
 */
#include "outings/bingo_card.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/console.h"

namespace wex {

namespace {

constexpr int kRows = 5;

// Each cell's place in the dealing order, by column and row, worked out once: every call of a
// game looks up the twelve win lines. -1 where there is no cell (the free space).
constexpr auto kCellIndices = [] {
    std::array<std::array<int, kRows>, kCardColumns.size()> indices{};
    for (auto& column : indices) column.fill(-1);
    for (std::size_t i = 0; i < kDealingOrder.size(); ++i) {
        const CellName name = kDealingOrder[i];
        // Rows count from 1 and the array from 0. O1 is dealt first and gets 0; B1 follows five O,
        // five G and four N cells and gets 14.
        indices[kCardColumns.find(name.column)][name.row - 1] = static_cast<int>(i);
    }
    return indices;
}();

std::size_t cellIndex(CellName name) {
    const std::size_t column = kCardColumns.find(name.column);
    // The column and row are tested before they index the table. N3 passes those tests but holds
    // -1, so it throws as well.
    if (column == std::string_view::npos || name.row < 1 || name.row > kRows ||
        kCellIndices[column][name.row - 1] < 0) {
        throw std::invalid_argument(std::string("no such bingo cell: ") + name.column +
                                    std::to_string(name.row));
    }
    return static_cast<std::size_t>(kCellIndices[column][name.row - 1]);
}

// Where each column's cell starts on a card row, after the left edge in column 1.
constexpr std::array<int, 4> kColumnStops{6, 11, 15, 19};
// Matches the 24 characters of the top and bottom edges, so the frame lines up.
constexpr int kRightEdgeColumn = 24;
constexpr std::string_view kFreeSpace = " F  ";

void showCardRow(Console& console, const BingoCard& card, int row) {
    console.printText("\xB3");
    for (std::size_t i = 0; i < kCardColumns.size(); ++i) {
        if (i > 0) console.moveToColumn(kColumnStops[i - 1]);
        const CellName name{kCardColumns[i], row};
        // The free space must be caught here, since asking the card for N3 throws.
        if (name == CellName{'N', 3}) {
            console.printText(kFreeSpace);
        } else {
            console.printNumber(card.cell(name));
        }
    }
    console.moveToColumn(kRightEdgeColumn);
    console.printTextLine("\xBA");
}

}  // namespace

float draw(Console& console, float n) {
    return std::floor(console.randomFraction() * n);
}

float columnBase(char column) {
    const auto position = kCardColumns.find(column);
    if (position == std::string_view::npos) {
        throw std::invalid_argument(std::string("no such bingo column: ") + column);
    }
    // The letter's position in BINGO sets the range: G is at 3, so 1 + 15 * 3 = 46. With draws of
    // 0 to 13 added, that column deals 46 to 59.
    return static_cast<float>(1 + 15 * position);
}

BingoCard BingoCard::deal(Console& console) {
    Cells cells{};
    for (std::size_t i = 0; i < kDealingOrder.size(); ++i) {
        cells[i] = draw(console, kNumbersPerColumn) + columnBase(kDealingOrder[i].column);
    }
    return BingoCard(cells);
}

float BingoCard::cell(CellName name) const {
    return cells_[cellIndex(name)];
}

int BingoCard::mark(float number) {
    int marked = 0;
    // Goes through all the cells without stopping at a hit, because a column can hold the same
    // number twice. A number not on the card returns 0.
    for (float& cell : cells_) {
        if (cell == number) {
            cell = 0;
            ++marked;
        }
    }
    return marked;
}

bool BingoCard::isComplete(const WinLine& line) const {
    // The span covers only the line's real cells. A diagonal has four, and its unused fifth entry
    // would make cell throw.
    const auto cells = line.cells();
    return std::all_of(cells.begin(), cells.end(),
                       [this](CellName name) { return cell(name) == 0; });
}

// With row 5 and column O both complete, this gives 2, the place of row 5. A default-constructed
// card is all zeros and so gives 0.
std::optional<std::size_t> BingoCard::firstCompleteLine() const {
    for (std::size_t i = 0; i < kWinLines.size(); ++i) {
        if (isComplete(kWinLines[i])) return i;
    }
    return std::nullopt;
}

namespace {

// A card edge: a corner, 22 lines and a corner. Made once, so a call draws without allocating.
constexpr std::array<char, 24> cardEdge(char left, char line, char right) {
    std::array<char, 24> edge{};
    edge.fill(line);
    edge.front() = left;
    edge.back() = right;
    return edge;
}
constexpr auto kTopEdge = cardEdge('\xDA', '\xC4', '\xB7');
constexpr auto kBottomEdge = cardEdge('\xD4', '\xCD', '\xBC');

}  // namespace

void showCardScreen(Console& console, const BingoCard& card) {
    console.clearScreen();
    console.printTextLine("   B   I   N   G   O  ");
    // The edge array has no terminating zero, so its length is passed along.
    console.printTextLine(std::string_view(kTopEdge.data(), kTopEdge.size()));
    for (int row = 1; row <= 5; ++row) showCardRow(console, card, row);
    console.printTextLine(std::string_view(kBottomEdge.data(), kBottomEdge.size()));
}

}  // namespace wex
