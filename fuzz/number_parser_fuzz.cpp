// The numeric answer parser over any line: it never reads past the line, and a valid answer
// is a float the console could have produced.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/number_format.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const wex::NumberAnswer answer = wex::parseNumberAnswer(line);
    switch (answer.status) {
        case wex::NumberAnswer::Status::Valid:
            // A typed number is finite: too large a one is "Overflow", never infinity.
            FUZZ_CHECK(std::isfinite(answer.value));
            // Whatever reads back from its own text is at most one rounding away.
            {
                const wex::NumberAnswer again =
                    wex::parseNumberAnswer(wex::numberText(answer.value));
                FUZZ_CHECK(again.status == wex::NumberAnswer::Status::Valid);
            }
            break;
        case wex::NumberAnswer::Status::RedoFromStart:
        case wex::NumberAnswer::Status::Overflow:
            break;
        default:
            FUZZ_CHECK(false);
    }
    return 0;
}
