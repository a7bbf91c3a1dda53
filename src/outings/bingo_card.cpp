#include "outings/bingo_card.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/console.h"

namespace wex {

namespace {

std::size_t cellIndex(CellName name) {
    const auto* found = std::find(kDealingOrder.begin(), kDealingOrder.end(), name);
    if (found == kDealingOrder.end()) {
        throw std::invalid_argument(std::string("no such bingo cell: ") + name.column +
                                    std::to_string(name.row));
    }
    return static_cast<std::size_t>(found - kDealingOrder.begin());
}

// Where each column's cell starts on a card row, after the left edge in column 1.
constexpr std::array<int, 4> kColumnStops{6, 11, 15, 19};
constexpr int kRightEdgeColumn = 24;
constexpr std::string_view kFreeSpace = " F  ";

void showCardRow(Console& console, const BingoCard& card, int row) {
    console.printText("\xB3");
    for (std::size_t i = 0; i < kCardColumns.size(); ++i) {
        if (i > 0) console.moveToColumn(kColumnStops[i - 1]);
        const CellName name{kCardColumns[i], row};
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
    for (float& cell : cells_) {
        if (cell == number) {
            cell = 0;
            ++marked;
        }
    }
    return marked;
}

bool BingoCard::isComplete(const WinLine& line) const {
    const auto cells = line.cells();
    return std::all_of(cells.begin(), cells.end(),
                       [this](CellName name) { return cell(name) == 0; });
}

std::optional<std::size_t> BingoCard::firstCompleteLine() const {
    for (std::size_t i = 0; i < kWinLines.size(); ++i) {
        if (isComplete(kWinLines[i])) return i;
    }
    return std::nullopt;
}

void showCardScreen(Console& console, const BingoCard& card) {
    console.clearScreen();
    console.printTextLine("   B   I   N   G   O  ");
    console.printTextLine("\xDA" + std::string(22, '\xC4') + "\xB7");
    for (int row = 1; row <= 5; ++row) showCardRow(console, card, row);
    console.printTextLine("\xD4" + std::string(22, '\xCD') + "\xBC");
}

}  // namespace wex
