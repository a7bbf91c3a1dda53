// The UTF-8 decoder over any bytes, fed whole and a byte at a time: both readings agree, every
// character is a scalar value whose shortest form is exactly the bytes it came from, and the
// characters without the refused bytes read back as themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "fuzz_check.h"

namespace {

constexpr long kRefused = -1;

bool isScalarValue(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

std::vector<long> readWhole(std::string_view bytes) {
    std::vector<long> out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t before = at;
        const auto character = wex::decodeUtf8(bytes, at);
        FUZZ_CHECK(at > before && at <= bytes.size() && at - before <= 4);
        if (character) {
            FUZZ_CHECK(isScalarValue(*character));
            std::string encoded;
            wex::appendUtf8(encoded, *character);
            FUZZ_CHECK(encoded == bytes.substr(before, at - before));
        }
        out.push_back(character ? static_cast<long>(*character) : kRefused);
    }
    return out;
}

std::vector<long> readByteByByte(std::string_view bytes) {
    wex::Utf8Decoder decoder;
    std::vector<long> out;
    for (const char byte : bytes) {
        const auto step = decoder.feed(static_cast<std::uint8_t>(byte));
        if (step.cutShort) out.push_back(kRefused);
        if (step.outcome == wex::Utf8Decoder::Outcome::Character) out.push_back(step.character);
        if (step.outcome == wex::Utf8Decoder::Outcome::Refused) out.push_back(kRefused);
    }
    if (decoder.finish()) out.push_back(kRefused);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<long> whole = readWhole(bytes);
    FUZZ_CHECK(readByteByByte(bytes) == whole);

    // Leaving the refused bytes out leaves the characters, each whole and nothing else.
    std::vector<long> characters;
    std::string wellFormed;
    for (const long character : whole) {
        if (character == kRefused) continue;
        characters.push_back(character);
        wex::appendUtf8(wellFormed, static_cast<char32_t>(character));
    }
    FUZZ_CHECK(readWhole(wellFormed) == characters);
    return 0;
}
