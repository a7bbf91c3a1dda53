/*
 * Checks how a byte stream becomes key presses, one byte at a time. Each test feeds a fresh
 * StreamKeyDecoder, which appends finished keys to a queue and holds back a partial escape or
 * UTF-8 sequence until a later byte settles it. The table covers whole inputs, flushed at their
 * end; the last two tests look at the queue between bytes.
 */
#include "frontends/stream/stream_key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

// The finish call flushes a sequence still pending when the bytes run out: without it, the lone
// ESC and the cut "\xE2\x95" would yield no key.
std::vector<KeyPress> decode(const std::string& bytes, bool finish = true) {
    StreamKeyDecoder decoder;
    std::deque<KeyPress> keys;
    for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
    if (finish) decoder.finish(keys);
    return {keys.begin(), keys.end()};
}

const KeyPress kEnter = KeyPress::enter();
const KeyPress kRefused = KeyPress::other();
KeyPress ch(std::uint8_t byte) {
    return KeyPress::character(byte);
}

TEST(StreamKeyDecoder, TurnsBytesIntoKeys) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<KeyPress> expected;
    };
    // Letters are expected as code page bytes: C3 A9 is U+00E9, byte 0x82. C1 81 would decode to
    // 0x41, 'A', in an overlong form, and ED A0 80 to the surrogate U+D800; both are refused byte
    // by byte, while a valid character outside the code page is refused once as a whole.
    const Case cases[] = {
        {"a line", "ab\n", {ch('a'), ch('b'), kEnter}},
        {"CR LF is one Enter", "a\r\nb", {ch('a'), kEnter, ch('b')}},
        {"a lone CR is Enter", "\r\r", {kEnter, kEnter}},
        {"LF LF is two", "\n\n", {kEnter, kEnter}},
        {"an LF after CR and a key is its own", "\rx\n", {kEnter, ch('x'), kEnter}},
        {"two-byte letter", "\xC3\xA9", {ch(0x82)}},
        {"three-byte box corner", "\xE2\x95\x94", {ch(0xC9)}},
        {"three-byte glyph", "\xE2\x98\xBA", {ch(0x01)}},
        {"not in the code page", "\xE2\x82\xAC", {kRefused}},
        {"four-byte emoji", "\xF0\x9F\x98\x80", {kRefused}},
        {"cut short, then a letter",
         "\xC3"
         "a",
         {kRefused, ch('a')}},
        {"overlong form: each byte refused", "\xC1\x81", {kRefused, kRefused}},
        {"stray continuation byte", "\x80z", {kRefused, ch('z')}},
        {"impossible lead byte", "\xFF", {kRefused}},
        {"a surrogate: each byte refused", "\xED\xA0\x80", {kRefused, kRefused, kRefused}},
        {"DEL and BS erase", "\x7F\x08", {KeyPress::backspace(), KeyPress::backspace()}},
        {"ESC", "\x1B", {KeyPress::escape()}},
        {"Ctrl+C", "\x03", {KeyPress::ctrlBreak()}},
        {"tab and other controls", "\t\x01", {kRefused, kRefused}},
        {"the end in mid-sequence", "\xE2\x95", {kRefused}},
        {"an arrow at a name", "ab\x1B[Acd", {ch('a'), ch('b'), kRefused, ch('c'), ch('d')}},
        {"keypad 1 and Enter in application mode", "\x1BOq\x1BOM", {ch('1'), kEnter}},
        {"Escape before a letter", "\x1Bx", {KeyPress::escape(), ch('x')}},
        {"a sequence broken off by a letter", "\x1B[\xC3\xA9", {kRefused, ch(0x82)}},
        {"a broken UTF-8 sequence ends an ESC",
         "\x1B\xC3x",
         {KeyPress::escape(), kRefused, ch('x')}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.what;
}

TEST(StreamKeyDecoder, AnEscapeWaitsForTheByteAfterIt) {
    StreamKeyDecoder decoder;
    std::deque<KeyPress> keys;
    decoder.feed(0x1B, keys);
    // ESC alone is ambiguous, so no key may appear yet; with '[' and 'B' the three bytes make a
    // single refused key.
    EXPECT_TRUE(keys.empty());
    decoder.feed('[', keys);
    decoder.feed('B', keys);
    EXPECT_EQ(std::vector<KeyPress>(keys.begin(), keys.end()), std::vector<KeyPress>{kRefused});
}

TEST(StreamKeyDecoder, ASequenceMaySpanTwoReads) {
    StreamKeyDecoder decoder;
    std::deque<KeyPress> keys;
    decoder.feed(0xE2, keys);
    decoder.feed(0x95, keys);
    // E2 95 94 carries the bits of U+2554, the corner at byte 0xC9, so nothing can be queued
    // before the third byte.
    EXPECT_TRUE(keys.empty());
    decoder.feed(0x94, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front(), ch(0xC9));
}

}  // namespace
}  // namespace wex
