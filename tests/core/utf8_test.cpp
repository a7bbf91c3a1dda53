/*
 * Runs the same byte strings through the incremental Utf8Decoder and through decodeUtf8, and
 * expects the same characters and refusals from both. The decoder keeps an unfinished sequence
 * between feed calls, and finish tells whether one was left open. Two helpers bring both
 * interfaces to one list form, so that a single table serves them.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

// What the decoder makes of some bytes, one byte at a time: each character as itself and
// each refusal as -1.
std::vector<long> decodeByBytes(const std::string& bytes) {
    constexpr long kRefused = -1;
    Utf8Decoder decoder;
    std::vector<long> out;
    for (const char byte : bytes) {
        const Utf8Decoder::Step step = decoder.feed(static_cast<std::uint8_t>(byte));
        // One byte can add two entries: in C3 78 the x first reports the sequence before it as cut
        // short and is then a character itself. The refusal belongs to the earlier bytes, so it
        // goes in first.
        if (step.cutShort) out.push_back(kRefused);
        if (step.outcome == Utf8Decoder::Outcome::Character) out.push_back(step.character);
        if (step.outcome == Utf8Decoder::Outcome::Refused) out.push_back(kRefused);
    }
    if (decoder.finish()) out.push_back(kRefused);
    return out;
}

// The same bytes through decodeUtf8, character after character.
std::vector<long> decodeAsText(const std::string& bytes) {
    std::vector<long> out;
    // The loop has no step of its own: decodeUtf8 moves at past what it has read or refused.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t before = at;
        const auto character = decodeUtf8(bytes, at);
        EXPECT_GT(at, before) << "decodeUtf8 must move on";
        out.push_back(character ? static_cast<long>(*character) : -1L);
    }
    return out;
}

TEST(Utf8Decoder, TakesOnlyTheShortestFormOfAScalarValue) {
    const long no = -1;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<long> expected;
    };
    // A sound beginning that breaks off is refused once, however long it is: E2 95 before C3 gives
    // one refusal. A byte that cannot follow is read afresh instead: A0 may not come after ED, so
    // ED A0 80 gives three. The NUL case states its length because a string made from a plain
    // literal would end at the zero.
    const Case cases[] = {
        {"ASCII", "Az\x7F", {'A', 'z', 0x7F}},
        {"a NUL", std::string(1, '\0'), {0}},
        {"the least two-byte value", "\xC2\x80", {0x80}},
        {"a two-byte letter", "\xC3\xA9", {0xE9}},
        {"the largest two-byte value", "\xDF\xBF", {0x7FF}},
        {"the least three-byte value", "\xE0\xA0\x80", {0x800}},
        {"a box corner", "\xE2\x95\x94", {0x2554}},
        {"just below the surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"just above the surrogates", "\xEE\x80\x80", {0xE000}},
        {"the largest three-byte value", "\xEF\xBF\xBF", {0xFFFF}},
        {"the least four-byte value", "\xF0\x90\x80\x80", {0x10000}},
        {"an emoji", "\xF0\x9F\x98\x80", {0x1F600}},
        {"the largest value", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"overlong A", "\xC1\x81", {no, no}},
        {"overlong NUL", "\xC0\x80", {no, no}},
        {"overlong three-byte form", "\xE0\x80\xAF", {no, no, no}},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", {no, no, no, no}},
        {"the first surrogate", "\xED\xA0\x80", {no, no, no}},
        {"the last surrogate", "\xED\xBF\xBF", {no, no, no}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {no, no, no, no}},
        {"a lead byte past U+10FFFF", "\xF5\x80", {no, no}},
        {"an impossible byte", "\xFF", {no}},
        {"stray continuation bytes", "\x80\xBFx", {no, no, 'x'}},
        {"cut short by a letter", "\xC3x", {no, 'x'}},
        {"cut short by a new sequence", "\xE2\x95\xC3\xA9", {no, 0xE9}},
        {"cut short by the end", "\xF0\x9F\x98", {no}},
        {"a sequence too long", "\xC3\xA9\xA9", {0xE9, no}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeByBytes(c.bytes), c.expected) << c.what << ", byte by byte";
        EXPECT_EQ(decodeAsText(c.bytes), c.expected) << c.what << ", as text";
    }
}

TEST(Utf8Decoder, ACharacterMayArriveInPieces) {
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.feed(0xF0).outcome, Utf8Decoder::Outcome::Pending);
    EXPECT_EQ(decoder.feed(0x9F).outcome, Utf8Decoder::Outcome::Pending);
    EXPECT_EQ(decoder.feed(0x98).outcome, Utf8Decoder::Outcome::Pending);
    // The payload bits 000, 011111, 011000 and 000000 of the four bytes join to 0x1F600.
    const Utf8Decoder::Step last = decoder.feed(0x80);
    EXPECT_FALSE(last.cutShort);
    EXPECT_EQ(last.outcome, Utf8Decoder::Outcome::Character);
    EXPECT_EQ(last.character, U'\U0001F600');
    EXPECT_FALSE(decoder.finish());
}

TEST(Utf8Decoder, ReadsBackEveryScalarValueItsEncoderWrites) {
    for (char32_t value = 0; value <= 0x10FFFF; ++value) {
        // Surrogates are not scalar values and have no UTF-8 form; the table above expects them to
        // be refused.
        if (value >= 0xD800 && value <= 0xDFFF) continue;
        std::string bytes;
        appendUtf8(bytes, value);
        std::size_t at = 0;
        const auto decoded = decodeUtf8(bytes, at);
        // ASSERT ends the test at the first wrong value, which would otherwise be followed by
        // reports for up to a million more.
        ASSERT_EQ(decoded, value) << std::hex << static_cast<unsigned>(value);
        ASSERT_EQ(at, bytes.size());
    }
}

}  // namespace
}  // namespace wex
