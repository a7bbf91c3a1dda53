#include "frontends/stream/stream_key_decoder.h"

#include "core/cp437.h"

namespace wex {

namespace {

constexpr char32_t kCtrlC = 0x03;
constexpr char32_t kBackspace = 0x08;
constexpr char32_t kEscape = 0x1B;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLargest = 0x10FFFF;

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

void StreamKeyDecoder::feed(std::uint8_t byte, std::deque<KeyPress>& keys) {
    if (continuationsLeft_ > 0) {
        if (isContinuation(byte)) {
            partial_ = partial_ << 6 | (byte & 0x3F);
            if (--continuationsLeft_ == 0) {
                const bool wellFormed = partial_ >= smallest_ && partial_ <= kLargest;
                emitCharacter(wellFormed ? partial_ : char32_t{0}, keys);
            }
            return;
        }
        // The sequence broke off: it is refused, and this byte starts afresh.
        continuationsLeft_ = 0;
        emitCharacter(0, keys);
    }
    startSequence(byte, keys);
}

void StreamKeyDecoder::startSequence(std::uint8_t byte, std::deque<KeyPress>& keys) {
    if (byte < 0x80) {
        emitCharacter(byte, keys);
    } else if ((byte & 0xE0) == 0xC0) {
        partial_ = byte & 0x1F;
        smallest_ = 0x80;
        continuationsLeft_ = 1;
    } else if ((byte & 0xF0) == 0xE0) {
        partial_ = byte & 0x0F;
        smallest_ = 0x800;
        continuationsLeft_ = 2;
    } else if ((byte & 0xF8) == 0xF0) {
        partial_ = byte & 0x07;
        smallest_ = 0x10000;
        continuationsLeft_ = 3;
    } else {
        emitCharacter(0, keys);  // a stray continuation byte or an impossible lead byte
    }
}

void StreamKeyDecoder::finish(std::deque<KeyPress>& keys) {
    if (continuationsLeft_ > 0) emitCharacter(0, keys);
    continuationsLeft_ = 0;
}

void StreamKeyDecoder::emitCharacter(char32_t character, std::deque<KeyPress>& keys) {
    const bool lineFeedAfterReturn = afterCarriageReturn_ && character == U'\n';
    afterCarriageReturn_ = character == U'\r';
    if (lineFeedAfterReturn) return;
    switch (character) {
        case U'\r':
        case U'\n':
            keys.push_back(KeyPress::enter());
            return;
        case kBackspace:
        case kDelete:
            keys.push_back(KeyPress::backspace());
            return;
        case kEscape:
            keys.push_back(KeyPress::escape());
            return;
        case kCtrlC:
            keys.push_back(KeyPress::ctrlBreak());
            return;
        default:
            break;
    }
    const auto byte = character >= U' ' ? unicodeToCp437(character) : std::nullopt;
    keys.push_back(byte ? KeyPress::character(*byte) : KeyPress::other());
}

}  // namespace wex
