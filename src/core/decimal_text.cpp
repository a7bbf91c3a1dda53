#include "core/decimal_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace wex {

namespace {

#if !defined(__cpp_lib_to_chars)
template <typename Number>
DecimalRead readWithC(const char* first, const char* last, Number& value,
                      Number (*read)(const char*, char**)) {
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const Number read_value = read(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = read_value;
    return {first + used, std::errc{}};
}
#endif

}  // namespace

DecimalRead readDecimal(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(first, last, value);
    return {end, error};
#else
    return readWithC<float>(first, last, value, std::strtof);
#endif
}

DecimalRead readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(first, last, value);
    return {end, error};
#else
    return readWithC<double>(first, last, value, std::strtod);
#endif
}

}  // namespace wex
