#pragma once

#include <optional>
#include <string_view>

namespace wex {
class Screen;
}

namespace wex::test_support {

// Reading the screen cell by cell, so a bot that looks at every screen allocates nothing.

// Whether the row, from column 1, begins with the text.
bool rowStartsWith(const Screen& screen, int row, std::string_view text);

// The first row that begins with the text; 0 when none does.
int findRow(const Screen& screen, std::string_view text);

// Whether the text left of the cursor on its row is exactly the text: the prompt of a
// line input that has just begun.
bool promptIs(const Screen& screen, std::string_view prompt);

// The whole number printed right after the label at the start of the row ("MONEY:" then
// " 50 "); nothing when the row does not hold one.
std::optional<int> numberAfter(const Screen& screen, int row, std::string_view label);

// Whether the row holds exactly the label followed by the text (and blanks).
bool rowIs(const Screen& screen, int row, std::string_view label, std::string_view text);

}  // namespace wex::test_support
