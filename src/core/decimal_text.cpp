#include "core/decimal_text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace wex {

namespace {

// The binary formats read: mantissa bits without the hidden one, exponent bits, bias.
struct BinaryFormat {
    int mantissaBits;
    int exponentBits;
    int bias;
};
constexpr BinaryFormat kFloatFormat{23, 8, -127};
constexpr BinaryFormat kDoubleFormat{52, 11, -1023};

// Enough digits for every halfway point between two doubles (at most 767 significant
// digits); any digit beyond is only "more than nothing", kept as `truncated`.
constexpr int kKeptDigits = 800;
constexpr int kLargestShift = 60;

// A decimal 0.d1d2d3... x 10^point, shifted by powers of two until it is a binary
// mantissa: every step exact but for digits beyond kKeptDigits.
class DecimalNumber {
  public:
    // Reads digits with an optional point and exponent; the end, or nothing if no digit.
    const char* read(const char* first, const char* last);

    // The nearest value of the format, ties to even; `outOfRange` for zero or infinity
    // from digits that are not all zero.
    std::uint64_t toBits(const BinaryFormat& format, bool& outOfRange);

  private:
    void keepDigit(int digit);
    void trimZeros();
    void multiplyByPowerOfTwo(int shift);
    void divideByPowerOfTwo(int shift);
    std::uint64_t roundedWholePart() const;

    std::array<std::uint8_t, kKeptDigits> digits_{};
    int count_ = 0;
    long long point_ = 0;
    bool truncated_ = false;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void DecimalNumber::keepDigit(int digit) {
    if (count_ < kKeptDigits) {
        digits_[count_++] = static_cast<std::uint8_t>(digit);
    } else if (digit != 0) {
        truncated_ = true;
    }
}

void DecimalNumber::trimZeros() {
    while (count_ > 0 && digits_[count_ - 1] == 0) --count_;
    if (count_ == 0) point_ = 0;
}

const char* DecimalNumber::read(const char* first, const char* last) {
    const char* at = first;
    bool anyDigit = false, point = false;
    for (; at != last && (isDigit(*at) || (*at == '.' && !point)); ++at) {
        if (*at == '.') {
            point = true;
            continue;
        }
        anyDigit = true;
        const int digit = *at - '0';
        if (count_ == 0 && digit == 0) {
            if (point) --point_;  // a leading zero after the point
            continue;
        }
        keepDigit(digit);
        if (!point) ++point_;
    }
    if (!anyDigit) return nullptr;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponentAt = at + 1;
        bool negative = false;
        if (exponentAt != last && (*exponentAt == '+' || *exponentAt == '-')) {
            negative = *exponentAt++ == '-';
        }
        if (exponentAt != last && isDigit(*exponentAt)) {
            long long exponent = 0;
            constexpr long long kBeyondAnyText = 1'000'000'000'000'000LL;
            for (; exponentAt != last && isDigit(*exponentAt); ++exponentAt) {
                if (exponent < kBeyondAnyText) exponent = exponent * 10 + (*exponentAt - '0');
            }
            point_ += negative ? -exponent : exponent;
            at = exponentAt;
        }
    }
    trimZeros();
    return at;
}

void DecimalNumber::multiplyByPowerOfTwo(int shift) {
    std::array<std::uint8_t, kKeptDigits + 20> shifted;  // a shift of 60 adds at most 19 digits
    int write = static_cast<int>(shifted.size());
    std::uint64_t carry = 0;
    for (int read = count_ - 1; read >= 0; --read) {
        carry += std::uint64_t{digits_[read]} << shift;
        shifted[--write] = static_cast<std::uint8_t>(carry % 10);
        carry /= 10;
    }
    for (; carry != 0; carry /= 10) shifted[--write] = static_cast<std::uint8_t>(carry % 10);
    const int length = static_cast<int>(shifted.size()) - write;
    point_ += length - count_;
    count_ = 0;
    for (int i = 0; i < length; ++i) keepDigit(shifted[write + i]);
    trimZeros();
}

void DecimalNumber::divideByPowerOfTwo(int shift) {
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    int read = 0, write = 0;
    std::uint64_t part = 0;
    for (; (part >> shift) == 0; ++read) {  // the leading digits that make a first digit
        part = part * 10 + (read < count_ ? digits_[read] : 0);
    }
    point_ -= read - 1;
    for (; read < count_; ++read) {
        digits_[write++] = static_cast<std::uint8_t>(part >> shift);
        part = (part & mask) * 10 + digits_[read];
    }
    for (; part != 0; part = (part & mask) * 10) {
        const int digit = static_cast<int>(part >> shift);
        if (write < kKeptDigits) {
            digits_[write++] = static_cast<std::uint8_t>(digit);
        } else if (digit != 0) {
            truncated_ = true;
        }
    }
    count_ = write;
    trimZeros();
}

// The whole part, plus one where the rest is over a half, or a half and the whole part odd.
std::uint64_t DecimalNumber::roundedWholePart() const {
    std::uint64_t whole = 0;
    for (long long i = 0; i < point_; ++i) whole = whole * 10 + (i < count_ ? digits_[i] : 0);
    if (point_ < 0 || point_ >= count_) return whole;
    const std::uint8_t next = digits_[point_];
    const bool exactlyHalf = next == 5 && point_ + 1 == count_ && !truncated_;
    return whole + ((exactlyHalf ? whole % 2 == 1 : next >= 5) ? 1 : 0);
}

std::uint64_t DecimalNumber::toBits(const BinaryFormat& format, bool& outOfRange) {
    const std::uint64_t infinity = ((std::uint64_t{1} << format.exponentBits) - 1)
                                   << format.mantissaBits;
    outOfRange = false;
    if (count_ == 0) return 0;
    // Far beyond either end: the shifts below would take long to find the same.
    if (point_ > 400) {
        outOfRange = true;
        return infinity;
    }
    if (point_ < -400) {
        outOfRange = true;
        return 0;
    }
    // Scaled into [1/2, 1) by powers of two, counted in `exponent`.
    int exponent = 0;
    while (point_ > 0) {
        const int shift = point_ > 18 ? kLargestShift : static_cast<int>(point_ * 3);
        divideByPowerOfTwo(shift);
        exponent += shift;
    }
    while (point_ < 0 || (point_ == 0 && digits_[0] < 5)) {
        const int shift =
            point_ < -18 ? kLargestShift : (point_ == 0 ? 1 : static_cast<int>(-point_ * 3));
        multiplyByPowerOfTwo(shift);
        exponent -= shift;
    }
    --exponent;  // now [1, 2)
    const int smallestExponent = format.bias + 1;
    if (exponent < smallestExponent) {  // subnormal: fewer mantissa bits
        int shift = smallestExponent - exponent;
        exponent = smallestExponent;
        for (; shift > kLargestShift; shift -= kLargestShift) divideByPowerOfTwo(kLargestShift);
        if (count_ > 0) divideByPowerOfTwo(shift);
    }
    const int largestBiased = (1 << format.exponentBits) - 1;
    if (exponent - format.bias >= largestBiased) {
        outOfRange = true;
        return infinity;
    }
    if (count_ > 0) multiplyByPowerOfTwo(format.mantissaBits + 1);
    std::uint64_t mantissa = count_ > 0 ? roundedWholePart() : 0;
    const std::uint64_t hiddenBit = std::uint64_t{1} << format.mantissaBits;
    if (mantissa == 2 * hiddenBit) {  // rounded up to the next power of two
        mantissa >>= 1;
        ++exponent;
        if (exponent - format.bias >= largestBiased) {
            outOfRange = true;
            return infinity;
        }
    }
    if ((mantissa & hiddenBit) == 0) exponent = format.bias;  // subnormal or zero
    if (mantissa == 0) {
        outOfRange = true;
        return 0;
    }
    const auto biased = static_cast<std::uint64_t>(exponent - format.bias);
    return (biased << format.mantissaBits) | (mantissa & (hiddenBit - 1));
}

template <typename Number, typename Bits>
DecimalRead readNumber(const char* first, const char* last, Number& value,
                       const BinaryFormat& format) {
    const bool negative = first != last && *first == '-';
    DecimalNumber decimal;
    const char* end = decimal.read(first + (negative ? 1 : 0), last);
    if (end == nullptr) return {first, std::errc::invalid_argument};
    bool outOfRange = false;
    const std::uint64_t bits = decimal.toBits(format, outOfRange);
    if (outOfRange) return {end, std::errc::result_out_of_range};
    const Bits withSign =
        static_cast<Bits>(bits) | (negative ? Bits{1} << (sizeof(Bits) * 8 - 1) : Bits{0});
    std::memcpy(&value, &withSign, sizeof value);
    return {end, std::errc{}};
}

}  // namespace

DecimalRead readDecimal(const char* first, const char* last, float& value) {
    return readNumber<float, std::uint32_t>(first, last, value, kFloatFormat);
}

DecimalRead readDecimal(const char* first, const char* last, double& value) {
    return readNumber<double, std::uint64_t>(first, last, value, kDoubleFormat);
}

}  // namespace wex
