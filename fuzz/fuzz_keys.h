#pragma once

#include <cstddef>
#include <cstdint>

#include "core/key_press.h"
#include "frontends/headless/headless_front_end.h"

namespace wex::fuzzing {

// A fuzz byte as a key: the editing keys at their ASCII codes, a NUL for a key that queues
// nothing, everything else the character itself.
inline KeyPress keyOf(std::uint8_t byte) {
    switch (byte) {
        case 0x00:
            return KeyPress::other();
        case 0x03:
            return KeyPress::ctrlBreak();
        case 0x08:
        case 0x7F:
            return KeyPress::backspace();
        case 0x0A:
        case 0x0D:
            return KeyPress::enter();
        case 0x1B:
            return KeyPress::escape();
        default:
            return KeyPress::character(byte);
    }
}

// Every byte a key pressed while the game waits; 0x01 instead presses a key that queues
// nothing five seconds into the wait, so timed pauses run out and key-only pauses end.
inline void pressAll(HeadlessFrontEnd& keys, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0x01) {
            keys.pressKey(KeyPress::other(), 5.0);
        } else {
            keys.pressKey(keyOf(data[i]));
        }
    }
}

}  // namespace wex::fuzzing
