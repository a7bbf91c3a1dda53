#pragma once

#include <deque>
#include <vector>

#include "core/key_press.h"
#include "core/typed_keys.h"

namespace wex {

// What curses' wide-character read returned: a character, or a key code (an arrow, a
// function key, a resize).
struct CursesInput {
    bool isKeyCode = false;
    int value = 0;
};

// A key code the session gave one of the keypad's application sequences.
struct KeypadCode {
    int code = 0;
    KeyPress press;
};

// The console's keys for what curses reads. A typed character that code page 437 has
// becomes its byte; any other becomes a key that queues nothing, so it is refused without a
// trace yet still ends a pause. A sequence curses does not know arrives as ESC and letters and
// is put together again as one key; an ESC that nothing followed at once is Escape.
class CursesKeyReader {
  public:
    explicit CursesKeyReader(std::vector<KeypadCode> keypad) : keypad_(std::move(keypad)) {}

    // Adds the keys this input completes; a resize is not passed in, it is no key press.
    void take(CursesInput input, std::deque<KeyPress>& keys);
    // curses has nothing more for now.
    void flush(std::deque<KeyPress>& keys) { characters_.flush(keys); }

  private:
    KeyPress keyForCode(int code) const;

    std::vector<KeypadCode> keypad_;
    TypedKeyReader characters_;
};

}  // namespace wex
