#pragma once

#include <system_error>

namespace wex {

struct DecimalRead {
    const char* end;  // just past the number read
    std::errc error;  // result_out_of_range, invalid_argument, or none
};

// Reads a plain decimal ("1.5", "2e-3") into the nearest value, as std::from_chars does.
// The browser build's C++ library cannot read floating point; its C library reads the same
// way there, where the locale is always "C".
DecimalRead readDecimal(const char* first, const char* last, float& value);
DecimalRead readDecimal(const char* first, const char* last, double& value);

}  // namespace wex
