#pragma once

#include <cstdint>
#include <deque>

#include "core/key_press.h"

namespace wex {

// Turns the UTF-8 bytes of a text stream into key presses: a line end is Enter (a CR LF pair
// is one), Backspace and DEL erase, ESC is Escape, Ctrl+C is Break, and a character that code
// page 437 has is its byte. Anything else, a malformed sequence included, is a key that
// queues nothing.
class StreamKeyDecoder {
  public:
    void feed(std::uint8_t byte, std::deque<KeyPress>& keys);
    // The end of the input: a sequence cut short is one refused key.
    void finish(std::deque<KeyPress>& keys);

  private:
    void emitCharacter(char32_t character, std::deque<KeyPress>& keys);
    void startSequence(std::uint8_t byte, std::deque<KeyPress>& keys);

    char32_t partial_ = 0;
    char32_t smallest_ = 0;  // the least value of this length: shorter forms are refused
    int continuationsLeft_ = 0;
    bool afterCarriageReturn_ = false;
};

}  // namespace wex
