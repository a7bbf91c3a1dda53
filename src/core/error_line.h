#pragma once

#include <string_view>

namespace wex {

// Writes the text and a line end to standard error in one piece: a message for whoever ran
// the program.
void writeErrorLine(std::string_view text);

}  // namespace wex
