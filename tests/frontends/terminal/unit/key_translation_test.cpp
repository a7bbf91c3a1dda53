#include "frontends/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(CursesKeys, BecomeTheConsolesKeys) {
    struct Case {
        const char* what;
        CursesInput input;
        std::optional<KeyPress> expected;
    };
    const Case cases[] = {
        {"a letter", {false, 'a'}, KeyPress::character('a')},
        {"a digit", {false, '7'}, KeyPress::character('7')},
        {"a blank", {false, ' '}, KeyPress::character(' ')},
        {"a code page letter", {false, 0xE9}, KeyPress::character(0x82)},
        {"a code page glyph", {false, 0x263A}, KeyPress::character(0x01)},
        {"a box corner", {false, 0x2554}, KeyPress::character(0xC9)},
        {"a character the code page lacks", {false, 0x20AC}, KeyPress::other()},
        {"a wide character", {false, 0x4E2D}, KeyPress::other()},
        {"return", {false, '\r'}, KeyPress::enter()},
        {"line feed", {false, '\n'}, KeyPress::enter()},
        {"keypad enter", {true, KEY_ENTER}, KeyPress::enter()},
        {"backspace key", {true, KEY_BACKSPACE}, KeyPress::backspace()},
        {"DEL", {false, 0x7F}, KeyPress::backspace()},
        {"Ctrl+H", {false, 0x08}, KeyPress::backspace()},
        {"escape", {false, 0x1B}, KeyPress::escape()},
        {"Ctrl+C", {false, 0x03}, KeyPress::ctrlBreak()},
        {"tab", {false, '\t'}, KeyPress::other()},
        {"another control key", {false, 0x01}, KeyPress::other()},
        {"an arrow", {true, KEY_UP}, KeyPress::other()},
        {"a function key", {true, KEY_F(1)}, KeyPress::other()},
        {"a resize is no key", {true, KEY_RESIZE}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromCurses(c.input), c.expected) << c.what;
}

}  // namespace
}  // namespace wex
