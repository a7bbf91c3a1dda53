#pragma once

#include <string>
#include <string_view>

namespace wex {

// The console's text form of a number: a blank or a minus sign, then at most
// 7 significant digits, in fixed or scientific notation. No trailing blank.
// 5 gives " 5", -3 gives "-3", 0.5 gives " .5", ten million gives " 1E+07".
// A value that is not finite gives " NaN", " Inf" or "-Inf".
std::string numberText(float value);

// The result of parsing a numeric answer typed at a line input.
struct NumberAnswer {
    enum class Status { Valid, RedoFromStart, Overflow };
    Status status = Status::Valid;
    float value = 0.0f;
};

// Optional sign, digits with an optional point, optional exponent (E or D);
// blanks and tabs anywhere are ignored; an empty line reads as 0.
NumberAnswer parseNumberAnswer(std::string_view line);

}  // namespace wex
