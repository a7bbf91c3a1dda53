#pragma once

#include <optional>

#include "core/key_press.h"

namespace wex {

// What curses' wide-character read returned: a character, or a key code (an arrow, a
// function key, a resize).
struct CursesInput {
    bool isKeyCode = false;
    int value = 0;
};

// The console's key for one curses input; nothing for a resize, which is not a key press.
// A typed character that code page 437 has becomes its byte; any other becomes a key that
// queues nothing, so it is refused without a trace yet still ends a pause.
std::optional<KeyPress> keyFromCurses(CursesInput input);

}  // namespace wex
