/*
 * Maps single characters to key presses and runs a small state machine that folds escape sequences
 * into one key each. take() passes each character through the current state, and takePlain()
 * either starts a sequence at ESC or queues the character's key. As ESC alone and the start of a
 * sequence look the same, an ESC stays pending until the next character or a flush() settles it.
 */
#include "core/typed_keys.h"

#include <array>

#include "core/cp437.h"

namespace wex {

namespace {

constexpr char32_t kCtrlC = 0x03;
constexpr char32_t kBackspace = 0x08;
constexpr char32_t kEscape = 0x1B;
constexpr char32_t kDelete = 0x7F;

constexpr std::array<KeypadKey, 18> kApplicationKeypad{{
    {'p', KeyPress::character('0')},
    {'q', KeyPress::character('1')},
    {'r', KeyPress::character('2')},
    {'s', KeyPress::character('3')},
    {'t', KeyPress::character('4')},
    {'u', KeyPress::character('5')},
    {'v', KeyPress::character('6')},
    {'w', KeyPress::character('7')},
    {'x', KeyPress::character('8')},
    {'y', KeyPress::character('9')},
    {'n', KeyPress::character('.')},
    {'m', KeyPress::character('-')},
    {'k', KeyPress::character('+')},
    {'j', KeyPress::character('*')},
    {'o', KeyPress::character('/')},
    {'l', KeyPress::character(',')},
    {'X', KeyPress::character('=')},
    {'M', KeyPress::enter()},
}};

// ECMA-48: a control sequence's parameter and intermediate bytes, then its final byte.
bool continuesControlSequence(char32_t character) {
    // Covers the digits and semicolons, so ESC [ 1 ; 5 A stays one sequence until the A.
    return character >= 0x20 && character <= 0x3F;
}
bool endsSequence(char32_t character) {
    return character >= 0x40 && character <= 0x7E;
}

KeyPress keypadKeyFor(char32_t final) {
    for (const KeypadKey& key : kApplicationKeypad) {
        if (static_cast<char32_t>(key.final) == final) return key.press;
    }
    // Finals outside the table, such as the A in ESC O A, still use up the whole sequence as one
    // key.
    return KeyPress::other();
}

}  // namespace

KeyPress keyForCharacter(char32_t character) {
    switch (character) {
        case U'\r':
        case U'\n':
            return KeyPress::enter();
        case kBackspace:
        case kDelete:
            return KeyPress::backspace();
        case kEscape:
            return KeyPress::escape();
        case kCtrlC:
            return KeyPress::ctrlBreak();
        default:
            break;
    }
    const auto byte = unicodeToCp437(character);
    return byte ? KeyPress::character(*byte) : KeyPress::other();
}

std::span<const KeypadKey> applicationKeypad() {
    return kApplicationKeypad;
}

void TypedKeyReader::take(char32_t character, std::deque<KeyPress>& keys) {
    switch (state_) {
        case State::Plain:
            takePlain(character, keys);
            return;
        case State::AfterEscape:
            // Reset before takePlain() runs, since a second ESC makes it set AfterEscape again:
            // ESC ESC queues one Escape and leaves the second pending.
            state_ = State::Plain;
            if (character == U'[') {
                state_ = State::ControlSequence;
            } else if (character == U'O') {
                state_ = State::SingleShift;
            } else {
                keys.push_back(KeyPress::escape());
                takePlain(character, keys);
            }
            return;
        case State::ControlSequence:
            if (continuesControlSequence(character)) return;
            state_ = State::Plain;
            keys.push_back(KeyPress::other());
            // A character that can't belong to the sequence is handled afresh, so ESC [ 1 and then
            // Enter gives an other key and Enter, and an ESC here begins a new sequence.
            if (!endsSequence(character)) takePlain(character, keys);  // it broke off
            return;
        case State::SingleShift:
            state_ = State::Plain;
            // ESC O p gives the character 0, while a control character after ESC O gives an other
            // key and is then read on its own.
            if (endsSequence(character)) {
                keys.push_back(keypadKeyFor(character));
            } else {
                keys.push_back(KeyPress::other());
                takePlain(character, keys);
            }
            return;
    }
}

void TypedKeyReader::takePlain(char32_t character, std::deque<KeyPress>& keys) {
    if (character == kEscape) {
        state_ = State::AfterEscape;
    } else {
        keys.push_back(keyForCharacter(character));
    }
}

void TypedKeyReader::flush(std::deque<KeyPress>& keys) {
    if (state_ == State::AfterEscape) keys.push_back(KeyPress::escape());
    if (state_ == State::ControlSequence || state_ == State::SingleShift) {
        keys.push_back(KeyPress::other());
    }
    // Whatever was pending is now settled, so a [ that comes after the flush is typed as itself.
    state_ = State::Plain;
}

}  // namespace wex
