#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "core/key_press.h"

namespace wex {

// Typed characters as the console's keys, for every front end that reads characters (the
// terminal, the text stream).

// One character alone: a line end is Enter, BS and DEL erase, ESC is Escape, Ctrl+C is
// Break, a character code page 437 has is its byte, and anything else (another control
// character, a character the code page lacks, U+FFFD for bytes that were refused) is a key
// that queues nothing.
KeyPress keyForCharacter(char32_t character);

// A key of the numeric keypad in application mode, which sends ESC O and this final
// character: the digits, point, minus, plus and the rest type their characters, Enter is Enter.
struct KeypadKey {
    char final;
    KeyPress press;
};
std::span<const KeypadKey> applicationKeypad();

// Reads typed characters into keys with every escape sequence whole: a CSI sequence (ESC [,
// parameters, a final character) and an SS3 one (ESC O and one character) are one key, the
// keypad's as its key and any other (an arrow, a function key) as a key that queues nothing;
// never Escape followed by letters. ESC before anything else is Escape.
class TypedKeyReader {
  public:
    // Adds the keys this character completes.
    void take(char32_t character, std::deque<KeyPress>& keys);
    // Nothing more follows for now: a lone ESC is Escape, a sequence cut short queues nothing.
    void flush(std::deque<KeyPress>& keys);

  private:
    enum class State : std::uint8_t { Plain, AfterEscape, ControlSequence, SingleShift };

    void takePlain(char32_t character, std::deque<KeyPress>& keys);

    State state_ = State::Plain;
};

}  // namespace wex
