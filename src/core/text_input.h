#pragma once

#include <string>
#include <string_view>

namespace wex {

// The text answer: a quoted text up to its closing quote, or the line up to the
// end with trailing blanks removed. A comma, or anything after a closing quote,
// makes the answer invalid (false).
bool parseTextAnswer(std::string_view line, std::string& answer);

// The letters a to z turned into A to Z; every other byte unchanged.
std::string upperCase(std::string_view text);

// The first n characters; all of them when n is at least the length; none for n <= 0.
std::string leftChars(std::string_view text, int n);

}  // namespace wex
