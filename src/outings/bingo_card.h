#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace wex {

class Console;

// draw(n): the floor of r * n for a fresh random fraction r, so draw(14) gives 0 to 13.
float draw(Console& console, float n);

// A cell of the card by its column letter (B, I, N, G, O) and row (1 at the top).
struct CellName {
    char column;
    int row;
    friend constexpr bool operator==(CellName, CellName) = default;
};

inline constexpr std::string_view kCardColumns = "BINGO";

// The 24 cells in the order the hall deals them; N3 is the free space and has no cell.
inline constexpr std::array<CellName, 24> kDealingOrder{{
    {'O', 1}, {'O', 2}, {'O', 3}, {'O', 4}, {'O', 5},  //
    {'G', 1}, {'G', 2}, {'G', 3}, {'G', 4}, {'G', 5},  //
    {'N', 1}, {'N', 2}, {'N', 4}, {'N', 5},            //
    {'B', 1}, {'B', 2}, {'B', 3}, {'B', 4}, {'B', 5},  //
    {'I', 1}, {'I', 2}, {'I', 3}, {'I', 4}, {'I', 5},
}};

// The first number of a column's range (B 1, I 16, N 31, G 46, O 61); it deals 14 from there.
float columnBase(char column);
inline constexpr float kNumbersPerColumn = 14;

// A line that wins when every one of its cells is marked; through N3 it has four.
struct WinLine {
    std::string_view name;
    std::array<CellName, 5> cellStore;
    std::size_t size;
    std::span<const CellName> cells() const { return {cellStore.data(), size}; }
};

// Tested in this order; the first complete one pays.
inline constexpr std::array<WinLine, 12> kWinLines{{
    {"diagonal from bottom left", {{{'B', 5}, {'I', 4}, {'G', 2}, {'O', 1}}}, 4},
    {"diagonal from top left", {{{'B', 1}, {'I', 2}, {'G', 4}, {'O', 5}}}, 4},
    {"row 5", {{{'B', 5}, {'I', 5}, {'N', 5}, {'G', 5}, {'O', 5}}}, 5},
    {"row 4", {{{'B', 4}, {'I', 4}, {'N', 4}, {'G', 4}, {'O', 4}}}, 5},
    {"row 3", {{{'B', 3}, {'I', 3}, {'G', 3}, {'O', 3}}}, 4},
    {"row 2", {{{'B', 2}, {'I', 2}, {'N', 2}, {'G', 2}, {'O', 2}}}, 5},
    {"row 1", {{{'B', 1}, {'I', 1}, {'N', 1}, {'G', 1}, {'O', 1}}}, 5},
    {"column O", {{{'O', 1}, {'O', 2}, {'O', 3}, {'O', 4}, {'O', 5}}}, 5},
    {"column G", {{{'G', 1}, {'G', 2}, {'G', 3}, {'G', 4}, {'G', 5}}}, 5},
    {"column N", {{{'N', 1}, {'N', 2}, {'N', 4}, {'N', 5}}}, 4},
    {"column I", {{{'I', 1}, {'I', 2}, {'I', 3}, {'I', 4}, {'I', 5}}}, 5},
    {"column B", {{{'B', 1}, {'B', 2}, {'B', 3}, {'B', 4}, {'B', 5}}}, 5},
}};

// One game's card: each cell holds its dealt number, or 0 once that number was called.
class BingoCard {
  public:
    using Cells = std::array<float, kDealingOrder.size()>;

    BingoCard() = default;
    // The cells given in dealing order.
    explicit BingoCard(const Cells& cellsInDealingOrder) : cells_(cellsInDealingOrder) {}

    // A fresh card: one independent draw per cell, in dealing order; duplicates stand.
    static BingoCard deal(Console& console);

    float cell(CellName name) const;
    // Zeroes every cell holding the number; returns how many it zeroed.
    int mark(float number);
    bool isComplete(const WinLine& line) const;
    // The position in kWinLines of the first complete line, if any.
    std::optional<std::size_t> firstCompleteLine() const;

  private:
    Cells cells_{};
};

// Clears the screen and draws the framed card with its B I N G O header.
void showCardScreen(Console& console, const BingoCard& card);

}  // namespace wex
