/*
 * Compares the characters in the screen's cells with expected text, counting rows and columns from
 * 1. The public functions build on matchesAt, which guards the right edge but not the row, so they
 * check the row themselves or take it from the screen. A miss comes back as false, 0 or an empty
 * optional.
 */
#include "support/year_bot_screen.h"

#include "core/screen.h"

namespace wex::test_support {

namespace {

char byteAt(const Screen& screen, int row, int column) {
    return static_cast<char>(screen.cell(row, column).byte);
}

bool matchesAt(const Screen& screen, int row, int column, std::string_view text) {
    // On 80 columns a text of 5 still fits at column 76 (75 + 5 = 80) but not at 77.
    if (column - 1 + static_cast<int>(text.size()) > screen.columns()) return false;
    for (char c : text) {
        if (byteAt(screen, row, column++) != c) return false;
    }
    return true;
}

bool blankFrom(const Screen& screen, int row, int column) {
    for (; column <= screen.columns(); ++column) {
        if (byteAt(screen, row, column) != ' ') return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool rowStartsWith(const Screen& screen, int row, std::string_view text) {
    // The range test comes first, so the 0 that findRow returns for a miss can be passed on and
    // simply gives false.
    return row >= 1 && row <= screen.rows() && matchesAt(screen, row, 1, text);
}

int findRow(const Screen& screen, std::string_view text) {
    for (int row = 1; row <= screen.rows(); ++row) {
        if (matchesAt(screen, row, 1, text)) return row;
    }
    return 0;
}

bool promptIs(const Screen& screen, std::string_view prompt) {
    const int row = screen.cursorRow();
    const int typed = screen.cursorColumn() - 1;
    // Once a character is typed the cursor moves on and the prompt no longer matches.
    return typed == static_cast<int>(prompt.size()) && matchesAt(screen, row, 1, prompt);
}

std::optional<int> numberAfter(const Screen& screen, int row, std::string_view label) {
    if (!rowStartsWith(screen, row, label)) return std::nullopt;
    // "MONEY:" has 6 characters, so the search for digits starts in column 7.
    int column = static_cast<int>(label.size()) + 1;
    const int width = screen.columns();
    while (column <= width && byteAt(screen, row, column) == ' ') ++column;
    const bool negative = column <= width && byteAt(screen, row, column) == '-';
    if (negative) ++column;
    // A minus sign must touch its digits: "- 5" yields nothing.
    if (column > width || !isDigit(byteAt(screen, row, column))) return std::nullopt;
    long value = 0;
    for (; column <= width && isDigit(byteAt(screen, row, column)); ++column) {
        value = value * 10 + (byteAt(screen, row, column) - '0');
        if (value > 1'000'000'000) return std::nullopt;
    }
    // A point or an exponent means a number the bot does not deal in.
    if (column <= width && byteAt(screen, row, column) != ' ') return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

bool rowIs(const Screen& screen, int row, std::string_view label, std::string_view text) {
    const int after = static_cast<int>(label.size() + text.size()) + 1;
    // The text must follow the label directly, since no blanks are skipped between them as
    // numberAfter does; blanks are accepted only after it.
    return rowStartsWith(screen, row, label) &&
           matchesAt(screen, row, static_cast<int>(label.size()) + 1, text) &&
           (after > screen.columns() || blankFrom(screen, row, after));
}

}  // namespace wex::test_support
