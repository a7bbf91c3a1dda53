#include "frontends/terminal/key_translation.h"

#include <curses.h>

#include "core/cp437.h"

namespace wex {

namespace {

constexpr int kCtrlC = 0x03;
constexpr int kCtrlH = 0x08;
constexpr int kEscape = 0x1B;
constexpr int kDelete = 0x7F;

std::optional<KeyPress> keyFromCode(int code) {
    switch (code) {
        case KEY_RESIZE:
            return std::nullopt;
        case KEY_ENTER:
            return KeyPress::enter();
        case KEY_BACKSPACE:
            return KeyPress::backspace();
        default:
            return KeyPress::other();
    }
}

KeyPress keyFromCharacter(int character) {
    switch (character) {
        case '\r':
        case '\n':
            return KeyPress::enter();
        case kCtrlH:
        case kDelete:
            return KeyPress::backspace();
        case kEscape:
            return KeyPress::escape();
        case kCtrlC:
            return KeyPress::ctrlBreak();
        default:
            break;
    }
    if (character < 0) return KeyPress::other();
    if (const auto byte = unicodeToCp437(static_cast<char32_t>(character))) {
        return KeyPress::character(*byte);
    }
    return KeyPress::other();
}

}  // namespace

std::optional<KeyPress> keyFromCurses(CursesInput input) {
    return input.isKeyCode ? keyFromCode(input.value) : keyFromCharacter(input.value);
}

}  // namespace wex
