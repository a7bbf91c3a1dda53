#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace wex {

struct DecimalRead {
    const char* end;  // just past the number read
    std::errc error;  // result_out_of_range, invalid_argument, or none
};

// Reads a plain decimal ("1.5", "-2e-3": no "+", blank, "inf", "nan" or hex) into the
// nearest value, ties to even, as std::from_chars does: the end of what was read,
// invalid_argument where no digit begins it, result_out_of_range (value untouched) where the
// nearest value is infinite, or zero from digits that are not all zero. The program's own
// code, so that the browser's program links none of the C library's formatted reading.
DecimalRead readDecimal(const char* first, const char* last, float& value);
DecimalRead readDecimal(const char* first, const char* last, double& value);

// The whole text as a whole number from 0 to `largest`, in decimal digits alone (no sign, no
// blanks); nothing for any other text.
template <typename Number>
std::optional<Number> readWholeNumber(std::string_view text, Number largest) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (value > largest) return {};
    if constexpr (std::is_signed_v<Number>) {
        if (value < 0) return {};
    }
    return value;
}

}  // namespace wex
