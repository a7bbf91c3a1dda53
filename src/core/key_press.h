#pragma once

#include <cstdint>

namespace wex {

// What one key press means to the console. A front end translates its own key
// events into these; everything else about a key is the console's business.
enum class KeyKind : std::uint8_t {
    Character,  // a printable character, as a CP437 byte
    Enter,
    Backspace,
    Escape,
    Break,  // Ctrl+C
    Other,  // a key that queues nothing: a modifier alone, an arrow, a function key
};

struct KeyPress {
    KeyKind kind = KeyKind::Other;
    std::uint8_t byte = 0;  // the character, for KeyKind::Character

    static constexpr KeyPress character(std::uint8_t b) { return {KeyKind::Character, b}; }
    static constexpr KeyPress enter() { return {KeyKind::Enter, 0}; }
    static constexpr KeyPress backspace() { return {KeyKind::Backspace, 0}; }
    static constexpr KeyPress escape() { return {KeyKind::Escape, 0}; }
    static constexpr KeyPress ctrlBreak() { return {KeyKind::Break, 0}; }
    static constexpr KeyPress other() { return {KeyKind::Other, 0}; }

    // A key that queues nothing still ends a pause.
    constexpr bool queuesSomething() const { return kind != KeyKind::Other; }

    friend constexpr bool operator==(KeyPress, KeyPress) = default;
};

}  // namespace wex
