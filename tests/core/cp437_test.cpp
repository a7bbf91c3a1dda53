/*
 * Checks the code page 437 table in both directions and the UTF-8 encoder and decoder used with
 * it. Known pairs catch a wrong glyph, while the sweep over the bytes shows that the table can be
 * reversed without ambiguity. Byte 0 is the exception: it reads as a space, but a space turns back
 * into 0x20. The UTF-8 tests cover sequences of one to four bytes and how far the decoder moves on
 * when the input is malformed.
 */
#include "core/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "core/utf8.h"

namespace wex {
namespace {

struct KnownPair {
    uint8_t byte;
    char32_t character;
};

// Code points written as numbers, from the IBM PC character chart, so a slip in the table's
// literal glyphs shows here.
constexpr KnownPair kKnownPairs[] = {
    {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x07, 0x2022}, {0x0A, 0x25D9}, {0x0D, 0x266A},
    {0x0F, 0x263C}, {0x10, 0x25BA}, {0x13, 0x203C}, {0x14, 0x00B6}, {0x15, 0x00A7}, {0x18, 0x2191},
    {0x1B, 0x2190}, {0x1C, 0x221F}, {0x1F, 0x25BC}, {0x20, 0x0020}, {0x41, 0x0041}, {0x5C, 0x005C},
    {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0x81, 0x00FC}, {0x9E, 0x20A7}, {0x9F, 0x0192},
    {0xA9, 0x2310}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xB7, 0x2556}, {0xBA, 0x2551}, {0xBB, 0x2557},
    {0xBC, 0x255D}, {0xC4, 0x2500}, {0xC8, 0x255A}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xCE, 0x256C},
    {0xD9, 0x2518}, {0xDA, 0x250C}, {0xDB, 0x2588}, {0xDC, 0x2584}, {0xDF, 0x2580}, {0xE0, 0x03B1},
    {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xEA, 0x03A9}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFE, 0x25A0},
    {0xFF, 0x00A0},
};

TEST(Cp437Table, KnownPairsBothWays) {
    for (const auto& pair : kKnownPairs) {
        // A uint8_t would be printed as a character, so the byte is widened to int to appear as a
        // hex number.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{pair.byte});
        EXPECT_EQ(cp437ToUnicode(pair.byte), pair.character);
        EXPECT_EQ(unicodeToCp437(pair.character), std::optional<uint8_t>{pair.byte});
    }
}

TEST(Cp437Table, EveryByteHasItsOwnPrintableGlyph) {
    std::set<char32_t> seen;
    // Starts at 1 because byte 0 shares its blank with 0x20 and would fail the check for distinct
    // glyphs.
    for (int byte = 0x01; byte < 256; ++byte) {
        const char32_t glyph = cp437ToUnicode(static_cast<uint8_t>(byte));
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        EXPECT_GE(glyph, U' ') << "a control code would reach the terminal";
        EXPECT_NE(glyph, char32_t{0x7F});
        // insert reports false when the glyph is already in the set, which means an earlier byte
        // has it too.
        EXPECT_TRUE(seen.insert(glyph).second) << "two bytes share a glyph";
        EXPECT_EQ(unicodeToCp437(glyph), std::optional<uint8_t>{static_cast<uint8_t>(byte)});
    }
}

TEST(Cp437Table, NulIsABlankAndASpaceTypesAsSpace) {
    EXPECT_EQ(cp437ToUnicode(0x00), U' ');
    EXPECT_EQ(unicodeToCp437(U' '), std::optional<uint8_t>{0x20});
}

TEST(Cp437Table, CharactersOutsideTheCodePageAreRefused) {
    // Control characters are refused although the bytes of the same value have glyphs: byte 0x0A
    // shows U+25D9, but U+000A has no byte.
    constexpr char32_t kForeign[] = {0x0000, 0x0009, 0x000A, 0x000D, 0x001B,  0x007F,
                                     0x00A9, 0x20AC, 0x0416, 0x4E2D, 0x1F600, 0xFFFD};
    for (const char32_t character : kForeign) {
        EXPECT_EQ(unicodeToCp437(character), std::nullopt)
            << "U+" << std::hex << static_cast<uint32_t>(character);
    }
}

TEST(Cp437Utf8, EncodesEachLengthAndKeepsLineEndsAndClears) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // Newline and form feed stay control characters here instead of becoming the glyphs of bytes
    // 0x0A and 0x0C. The text with a NUL is built with an explicit length, since it would
    // otherwise end before that byte.
    const Case cases[] = {
        {"Hi", "Hi"},
        {"\xDA\xC4\xB7", "\xE2\x94\x8C\xE2\x94\x80\xE2\x95\x96"},  // ┌─╖
        {"\x81", "\xC3\xBC"},                                      // ü
        {"a\nb\fc", "a\nb\fc"},
        {std::string("\x01\x00", 2), "\xE2\x98\xBA "},  // ☺ and the blank of NUL
        {"\xFF", "\xC2\xA0"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437ToUtf8(c.bytes), c.utf8);

    // The glyphs of the code page need at most three bytes, so the four-byte form is tried on the
    // encoder directly.
    std::string fourBytes;
    appendUtf8(fourBytes, U'\U0001F600');
    EXPECT_EQ(fourBytes, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace wex

namespace wex {
namespace {

TEST(Cp437Utf8, DecodesWhatItEncodesAndRefusesMalformedBytes) {
    std::string text;
    // One character for each encoded length, 1 to 4 bytes, so the text is 10 bytes long.
    const char32_t characters[] = {U'A', U'\u00E9', U'\u2550', U'\U0001F600'};
    for (char32_t c : characters) appendUtf8(text, c);
    std::size_t at = 0;
    // Each call moves the position past the character it decoded, ready for the next.
    for (char32_t c : characters) EXPECT_EQ(decodeUtf8(text, at), c);
    EXPECT_EQ(at, text.size());

    // consumed is how far the position moves on failure. The cut-off E2 95 is skipped whole, while
    // C3 before an A is skipped alone, so the A can still be decoded. That literal is in two parts
    // because the A would otherwise count as a hex digit of the escape.
    const struct {
        std::string_view bytes;
        std::size_t consumed;
    } malformed[] = {{"\x80", 1},
                     {"\xFF", 1},
                     {"\xE2\x95", 2},
                     {"\xC3"
                      "A",
                      1}};
    for (const auto& m : malformed) {
        std::size_t position = 0;
        EXPECT_EQ(decodeUtf8(m.bytes, position), std::nullopt);
        EXPECT_EQ(position, m.consumed);
    }
}

}  // namespace
}  // namespace wex
