// The text answer parser over any line: the answer is a piece of the line, never longer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_input.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string answer = "left over";
    if (wex::parseTextAnswer(line, answer)) {
        FUZZ_CHECK(answer.size() <= line.size());
        FUZZ_CHECK(line.find(answer) != std::string_view::npos);
        // Capitals change letters only, and keep the length.
        const std::string capitals = wex::upperCase(answer);
        FUZZ_CHECK(capitals.size() == answer.size());
        FUZZ_CHECK(wex::leftChars(capitals, 1).size() == (answer.empty() ? 0u : 1u));
    }
    return 0;
}
