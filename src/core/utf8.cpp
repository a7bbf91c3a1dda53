#include "core/utf8.h"

#include <array>

namespace wex {

namespace {

// What a lead byte promises: how many continuation bytes follow, the bits it carries and the
// range of the first continuation byte.
struct LeadByte {
    std::uint8_t first;
    std::uint8_t last;
    int continuations;
    std::uint8_t valueMask;
    std::uint8_t lowestNext;
    std::uint8_t highestNext;
};

// C0, C1 and E0 80-9F would be overlong, ED A0-BF a surrogate, F0 80-8F overlong, F4 90-BF
// and F5-FF past U+10FFFF.
constexpr std::array<LeadByte, 7> kLeadBytes{{
    {0xC2, 0xDF, 1, 0x1F, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0x0F, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x0F, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x0F, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x0F, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x07, 0x90, 0xBF},
    {0xF1, 0xF4, 3, 0x07, 0x80, 0xBF},
}};

constexpr std::uint8_t kLargestFourByteLead = 0xF4;
constexpr std::uint8_t kHighestAfterF4 = 0x8F;

}  // namespace

Utf8Decoder::Step Utf8Decoder::feed(std::uint8_t byte) {
    if (continuationsLeft_ == 0) return start(byte);
    if (byte < lowest_ || byte > highest_) {
        continuationsLeft_ = 0;
        Step step = start(byte);
        step.cutShort = true;
        return step;
    }
    value_ = value_ << 6 | (byte & 0x3F);
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (--continuationsLeft_ > 0) return {};
    return {false, Outcome::Character, value_};
}

Utf8Decoder::Step Utf8Decoder::start(std::uint8_t byte) {
    if (byte < 0x80) return {false, Outcome::Character, byte};
    for (const LeadByte& lead : kLeadBytes) {
        if (byte < lead.first || byte > lead.last) continue;
        value_ = byte & lead.valueMask;
        continuationsLeft_ = lead.continuations;
        lowest_ = lead.lowestNext;
        highest_ = byte == kLargestFourByteLead ? kHighestAfterF4 : lead.highestNext;
        return {};
    }
    return {false, Outcome::Refused, 0};
}

bool Utf8Decoder::finish() {
    const bool cutShort = continuationsLeft_ > 0;
    continuationsLeft_ = 0;
    return cutShort;
}

std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at) {
    Utf8Decoder decoder;
    while (at < bytes.size()) {
        const Utf8Decoder::Step step = decoder.feed(static_cast<std::uint8_t>(bytes[at]));
        if (step.cutShort) return std::nullopt;  // this byte is the next character's
        ++at;
        if (step.outcome == Utf8Decoder::Outcome::Character) return step.character;
        if (step.outcome == Utf8Decoder::Outcome::Refused) return std::nullopt;
    }
    return std::nullopt;  // the bytes ended inside the sequence
}

void appendUtf8(std::string& out, char32_t character) {
    const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    const auto code = static_cast<unsigned>(character);
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

}  // namespace wex
