#include "frontends/terminal/key_translation.h"

#include <curses.h>

namespace wex {

void CursesKeyReader::take(CursesInput input, std::deque<KeyPress>& keys) {
    if (!input.isKeyCode) {
        // No character is negative; should one come, it is refused like any unknown one.
        characters_.take(input.value >= 0 ? static_cast<char32_t>(input.value) : U'\uFFFD', keys);
        return;
    }
    characters_.flush(keys);
    keys.push_back(keyForCode(input.value));
}

KeyPress CursesKeyReader::keyForCode(int code) const {
    if (code == KEY_ENTER) return KeyPress::enter();
    if (code == KEY_BACKSPACE) return KeyPress::backspace();
    for (const KeypadCode& key : keypad_) {
        if (key.code == code) return key.press;
    }
    return KeyPress::other();
}

}  // namespace wex
