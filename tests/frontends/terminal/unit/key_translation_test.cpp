/*
 * Feeds curses input through a CursesKeyReader and compares the key presses that come out. Each
 * case goes through read, which builds a fresh reader, gives it the inputs in order and flushes
 * it, so nothing pending leaks from one case into the next. The first table holds single inputs;
 * the second holds runs that start with ESC, which either collapse into one key or stay separate
 * keys.
 */
#include "frontends/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

namespace wex {
namespace {

// Codes the session would have given two of the keypad's sequences.
constexpr int kKeypadSeven = KEY_MAX + 3;
// Both codes lie above KEY_MAX, so neither can equal one of curses' own KEY_ constants, and only
// the map given to the reader lends them a meaning.
constexpr int kKeypadEnter = KEY_MAX + 9;

std::vector<KeyPress> read(const std::vector<CursesInput>& inputs) {
    CursesKeyReader reader(
        {{kKeypadSeven, KeyPress::character('7')}, {kKeypadEnter, KeyPress::enter()}});
    std::deque<KeyPress> keys;
    for (const CursesInput input : inputs) reader.take(input, keys);
    // Ends the input, so that an ESC with nothing after it can be settled as the Escape key
    // instead of the start of a sequence.
    reader.flush(keys);
    return {keys.begin(), keys.end()};
}

// The flag tells a character (false) from a key code (true), since the number alone does not say
// which it is.
CursesInput typed(int character) {
    return {false, character};
}
CursesInput code(int value) {
    return {true, value};
}

// Characters are expected as code page 437 bytes, not as Unicode: U+00E9 becomes 0x82. One that
// the page lacks, such as U+20AC, still yields a key, other().
TEST(CursesKeys, BecomeTheConsolesKeys) {
    struct Case {
        const char* what;
        CursesInput input;
        KeyPress expected;
    };
    const Case cases[] = {
        {"a letter", typed('a'), KeyPress::character('a')},
        {"a digit", typed('7'), KeyPress::character('7')},
        {"a blank", typed(' '), KeyPress::character(' ')},
        {"a code page letter", typed(0xE9), KeyPress::character(0x82)},
        {"a code page glyph", typed(0x263A), KeyPress::character(0x01)},
        {"a box corner", typed(0x2554), KeyPress::character(0xC9)},
        {"a character the code page lacks", typed(0x20AC), KeyPress::other()},
        {"a wide character", typed(0x4E2D), KeyPress::other()},
        {"return", typed('\r'), KeyPress::enter()},
        {"line feed", typed('\n'), KeyPress::enter()},
        {"keypad enter", code(KEY_ENTER), KeyPress::enter()},
        {"backspace key", code(KEY_BACKSPACE), KeyPress::backspace()},
        {"DEL", typed(0x7F), KeyPress::backspace()},
        {"Ctrl+H", typed(0x08), KeyPress::backspace()},
        {"escape", typed(0x1B), KeyPress::escape()},
        {"Ctrl+C", typed(0x03), KeyPress::ctrlBreak()},
        {"tab", typed('\t'), KeyPress::other()},
        {"another control key", typed(0x01), KeyPress::other()},
        {"an arrow", code(KEY_UP), KeyPress::other()},
        {"a function key", code(KEY_F(1)), KeyPress::other()},
        {"the terminal type's keypad 7, not the session's", code(KEY_A1), KeyPress::other()},
        {"the session's keypad 7", code(kKeypadSeven), KeyPress::character('7')},
        {"the session's keypad Enter", code(kKeypadEnter), KeyPress::enter()},
    };
    for (const auto& c : cases) {
        // Comparing whole vectors also fails when an input yields no key or more than one.
        EXPECT_EQ(read({c.input}), std::vector<KeyPress>{c.expected}) << c.what;
    }
}

// What curses hands over when the terminal type does not know a sequence: ESC, then letters.
TEST(CursesKeys, ASequenceCursesSplitIsOneKey) {
    const KeyPress one = KeyPress::character('1');
    struct Case {
        const char* what;
        std::vector<CursesInput> inputs;
        std::vector<KeyPress> expected;
    };
    // The 1 typed after ESC [ A must come out by itself, which shows that the sequence ends at its
    // final letter. In the longer one the digits and the semicolon are swallowed up to the tilde.
    // ESC before an x or a key code opens no sequence, so both keys are kept.
    const Case cases[] = {
        {"keypad 1 in application mode", {typed(0x1B), typed('O'), typed('q')}, {one}},
        {"keypad Enter in application mode",
         {typed(0x1B), typed('O'), typed('M')},
         {KeyPress::enter()}},
        {"an arrow", {typed(0x1B), typed('['), typed('A'), typed('1')}, {KeyPress::other(), one}},
        {"a function key with parameters",
         {typed(0x1B), typed('['), typed('1'), typed('5'), typed(';'), typed('2'), typed('~')},
         {KeyPress::other()}},
        {"Escape and then a letter",
         {typed(0x1B), typed('x')},
         {KeyPress::escape(), KeyPress::character('x')}},
        {"Escape on its own", {typed(0x1B)}, {KeyPress::escape()}},
        {"Escape before a key code",
         {typed(0x1B), code(KEY_UP)},
         {KeyPress::escape(), KeyPress::other()}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.inputs), c.expected) << c.what;
}

}  // namespace
}  // namespace wex
