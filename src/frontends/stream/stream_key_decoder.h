#pragma once

#include <cstdint>
#include <deque>

#include "core/key_press.h"
#include "core/typed_keys.h"
#include "core/utf8.h"

namespace wex {

// Turns the UTF-8 bytes of a text stream into key presses: a line end is Enter (a CR LF pair
// is one), Backspace and DEL erase, ESC is Escape, Ctrl+C is Break, an escape sequence is one
// key, and a character that code page 437 has is its byte. Anything else, a malformed
// sequence included, is a key that queues nothing. A sequence comes in one piece, so an ESC
// that ends what the input has for now is the Escape key, pressed alone.
class StreamKeyDecoder {
  public:
    void feed(std::uint8_t byte, std::deque<KeyPress>& keys);
    // The end of the input: a sequence cut short is one refused key, a last ESC is Escape.
    void finish(std::deque<KeyPress>& keys);
    // The input has nothing more for now: a last ESC is Escape.
    void inputPaused(std::deque<KeyPress>& keys) { reader_.flush(keys); }

  private:
    void takeCharacter(char32_t character, std::deque<KeyPress>& keys);

    Utf8Decoder utf8_;
    TypedKeyReader reader_;
    bool afterCarriageReturn_ = false;
};

}  // namespace wex
