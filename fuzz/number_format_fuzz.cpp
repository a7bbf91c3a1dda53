// The number format over every float bit pattern, NaN, infinities and subnormals included:
// the text is short and well formed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/number_format.h"
#include "fuzz_check.h"

namespace {

bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-';
}

void checkWellFormed(const std::string& text) {
    // A sign place, at most 7 digits, a point, and "E+dd": well under the 14 of the widest.
    FUZZ_CHECK(text.size() >= 2 && text.size() <= 14);
    FUZZ_CHECK(text[0] == ' ' || text[0] == '-');
    const std::string body = text.substr(1);
    if (body == "NaN" || body == "Inf") return;
    std::size_t digits = 0;
    for (char c : body) {
        FUZZ_CHECK(isNumberCharacter(c));
        if (c == 'E') break;
        if (c >= '0' && c <= '9') ++digits;
    }
    FUZZ_CHECK(digits >= 1 && digits <= 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + at, 4);
        float value = 0;
        std::memcpy(&value, &bits, 4);
        checkWellFormed(wex::numberText(value));
    }
    return 0;
}
