/*
 * Checks how typed characters become key presses, singly through keyForCharacter and as a stream
 * through a TypedKeyReader. The reader appends finished keys to the caller's queue and holds back
 * an escape sequence until its last character arrives. A flush marks the end of the input.
 */
#include "core/typed_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

std::vector<KeyPress> keysFor(const std::u32string& typed) {
    TypedKeyReader reader;
    std::deque<KeyPress> keys;
    for (const char32_t character : typed) reader.take(character, keys);
    // Ends the input, so that a last Escape or an unfinished sequence still comes out as a key.
    reader.flush(keys);
    return {keys.begin(), keys.end()};
}

KeyPress ch(char c) {
    return KeyPress::character(static_cast<std::uint8_t>(c));
}
// Stands for input that is a key without a meaning of its own, such as a tab, an arrow or a
// character the code page lacks. It still takes a place in the queue.
const KeyPress kNothing = KeyPress::other();
const KeyPress kEscape = KeyPress::escape();
const KeyPress kEnter = KeyPress::enter();

TEST(TypedKeys, ACharacterAloneIsItsKey) {
    struct Case {
        const char* what;
        char32_t character;
        KeyPress expected;
    };
    // U+007F is DEL and gives backspace, but the house glyph gives the character byte 0x7F: equal
    // numbers, yet different keys.
    const Case cases[] = {
        {"a letter", U'a', ch('a')},
        {"a blank", U' ', ch(' ')},
        {"return", U'\r', kEnter},
        {"line feed", U'\n', kEnter},
        {"BS", 0x08, KeyPress::backspace()},
        {"DEL", 0x7F, KeyPress::backspace()},
        {"ESC", 0x1B, kEscape},
        {"Ctrl+C", 0x03, KeyPress::ctrlBreak()},
        {"tab", U'\t', kNothing},
        {"NUL", 0, kNothing},
        {"a code page letter", U'é', KeyPress::character(0x82)},
        {"the house glyph", U'⌂', KeyPress::character(0x7F)},
        {"a character the code page lacks", U'€', kNothing},
        {"the replacement character", U'\uFFFD', kNothing},
    };
    for (const auto& c : cases) EXPECT_EQ(keyForCharacter(c.character), c.expected) << c.what;
}

TEST(TypedKeys, AnEscapeSequenceIsOneKey) {
    struct Case {
        const char* what;
        std::u32string typed;
        std::vector<KeyPress> expected;
    };
    // After ESC O the letters p to y are the keypad digits, so p is 0, q is 1 and y is 9. When
    // Enter breaks off a sequence, the broken part gives kNothing and Enter still counts as
    // itself.
    const Case cases[] = {
        {"an arrow between letters", U"ab\x1B[Acd", {ch('a'), ch('b'), kNothing, ch('c'), ch('d')}},
        {"an application-mode arrow", U"\x1BOA", {kNothing}},
        {"a function key", U"\x1BOP", {kNothing}},
        {"a key with parameters", U"\x1B[15;2~x", {kNothing, ch('x')}},
        {"keypad digits", U"\x1BOp\x1BOq\x1BOy", {ch('0'), ch('1'), ch('9')}},
        {"keypad point, minus, plus", U"\x1BOn\x1BOm\x1BOk", {ch('.'), ch('-'), ch('+')}},
        {"keypad times, divide, comma, equals",
         U"\x1BOj\x1BOo\x1BOl\x1BOX",
         {ch('*'), ch('/'), ch(','), ch('=')}},
        {"keypad Enter", U"1\x1BOM", {ch('1'), kEnter}},
        {"Escape before a letter", U"\x1Bx", {kEscape, ch('x')}},
        {"two Escapes", U"\x1B\x1B", {kEscape, kEscape}},
        {"Escape at the end", U"a\x1B", {ch('a'), kEscape}},
        {"Escape before Enter", U"\x1B\r", {kEscape, kEnter}},
        {"a sequence broken off by Enter", U"\x1B[1\r", {kNothing, kEnter}},
        {"a single shift broken off by Enter", U"\x1BO\r", {kNothing, kEnter}},
        {"a sequence cut short by the end", U"\x1B[1;", {kNothing}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysFor(c.typed), c.expected) << c.what;
}

TEST(TypedKeys, ASequenceWaitsForItsEnd) {
    TypedKeyReader reader;
    std::deque<KeyPress> keys;
    // Three characters leave the queue empty; then A completes the sequence as one key, and b is
    // read afresh.
    for (const char32_t character : std::u32string(U"\x1B[1")) reader.take(character, keys);
    EXPECT_TRUE(keys.empty());
    reader.take(U'A', keys);
    reader.take(U'b', keys);
    EXPECT_EQ(std::vector<KeyPress>(keys.begin(), keys.end()),
              (std::vector<KeyPress>{kNothing, ch('b')}));
}

}  // namespace
}  // namespace wex
