#include "frontends/stream/stream_key_decoder.h"

namespace wex {

namespace {

// Bytes that were refused reach the key reader as the replacement character, which code
// page 437 lacks: a key that queues nothing.
constexpr char32_t kRefused = U'\uFFFD';

}  // namespace

void StreamKeyDecoder::feed(std::uint8_t byte, std::deque<KeyPress>& keys) {
    const Utf8Decoder::Step step = utf8_.feed(byte);
    if (step.cutShort) takeCharacter(kRefused, keys);
    if (step.outcome == Utf8Decoder::Outcome::Character) takeCharacter(step.character, keys);
    if (step.outcome == Utf8Decoder::Outcome::Refused) takeCharacter(kRefused, keys);
}

void StreamKeyDecoder::finish(std::deque<KeyPress>& keys) {
    if (utf8_.finish()) takeCharacter(kRefused, keys);
    reader_.flush(keys);
}

void StreamKeyDecoder::takeCharacter(char32_t character, std::deque<KeyPress>& keys) {
    const bool lineFeedAfterReturn = afterCarriageReturn_ && character == U'\n';
    afterCarriageReturn_ = character == U'\r';
    if (!lineFeedAfterReturn) reader_.take(character, keys);
}

}  // namespace wex
