#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// UTF-8 read strictly, a byte at a time, so a character may arrive in pieces (a pipe, a
// terminal). Only the shortest form of a value up to U+10FFFF that is not a surrogate is a
// character; an overlong form, a surrogate, a value past U+10FFFF, a stray continuation byte
// and a sequence cut short are each refused, and a byte that cuts a sequence short starts
// afresh, so one bad byte never swallows the good one after it.
class Utf8Decoder {
  public:
    enum class Outcome : std::uint8_t { Pending, Character, Refused };

    struct Step {
        bool cutShort = false;  // the sequence before this byte broke off: one refusal first
        Outcome outcome = Outcome::Pending;
        char32_t character = 0;  // for Outcome::Character
    };

    Step feed(std::uint8_t byte);
    // The bytes ended: true when they ended inside a sequence, which is then refused.
    bool finish();

  private:
    Step start(std::uint8_t byte);

    char32_t value_ = 0;
    int continuationsLeft_ = 0;
    // The range the next continuation byte must fall in: narrower after some lead bytes, which
    // is what shuts out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t lowest_ = 0x80;
    std::uint8_t highest_ = 0xBF;
};

// Decodes the UTF-8 character at `at` and moves past it; nothing for a malformed one, past
// the bytes that were refused with it (never past the byte that cut it short). `at` must be
// inside `bytes`.
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at);

// Appends the UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace wex
