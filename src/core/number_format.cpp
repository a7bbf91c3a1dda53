#include "core/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/decimal_text.h"
#include "core/float_bits.h"

namespace wex {

namespace {

constexpr int kSignificantDigits = 7;

// D x 10^e with D a whole number of k digits not ending in 0.
struct Decimal {
    std::string digits;  // D
    int exponent = 0;    // e
};

// A whole number of up to 384 bits, enough for a float's mantissa times 5^149.
class WideNumber {
  public:
    explicit WideNumber(std::uint32_t value) : words_{value}, size_(1) {}

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{words_[i]} * factor + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Divides by `divisor` and gives the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t part = (remainder << 32) | words_[i];
            words_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 1 && words_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(remainder);
    }

    bool isZero() const { return size_ == 1 && words_[0] == 0; }

  private:
    std::array<std::uint32_t, 12> words_;
    int size_;
};

// Every decimal digit of a float, exactly: `count` digits, the first nonzero, the first
// worth 10^exponent.
struct ExactDigits {
    std::array<char, 120> digits;  // a float has at most 112 significant digits
    int count = 0;
    int exponent = 0;
};

// The float is m x 2^e; for e < 0 that is m x 5^-e x 10^e, a whole number of digits.
ExactDigits exactDigits(float magnitude) {
    const std::uint32_t bits = floatBits(magnitude);
    const int biased = static_cast<int>(bits >> 23);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    WideNumber whole(biased == 0 ? fraction : fraction | 0x800000u);
    int binaryExponent = (biased == 0 ? 1 : biased) - 150;
    int lastDigitExponent = 0;
    for (; binaryExponent > 0; --binaryExponent) whole.multiply(2);
    for (; binaryExponent < 0; ++binaryExponent, --lastDigitExponent) whole.multiply(5);

    std::array<char, 126> reversed{};  // the digits from the last, nine at a time
    int count = 0;
    while (!whole.isZero()) {
        std::uint32_t group = whole.divide(1000000000u);
        for (int i = 0; i < 9; ++i, group /= 10)
            reversed[count++] = static_cast<char>('0' + group % 10);
    }
    while (count > 1 && reversed[count - 1] == '0') --count;
    ExactDigits exact;
    exact.count = count;
    exact.exponent = lastDigitExponent + count - 1;
    for (int i = 0; i < count; ++i) exact.digits[i] = reversed[count - 1 - i];
    return exact;
}

// Cuts the exact decimal expansion after 7 significant digits and rounds up
// when the 8th digit is 5 or more.
Decimal roundToSevenDigits(float magnitude) {
    if (magnitude == 0.0f) return {"0", 0};
    const ExactDigits exact = exactDigits(magnitude);
    const auto digit = [&exact](int i) { return i < exact.count ? exact.digits[i] - '0' : 0; };
    std::int64_t kept = 0;
    for (int i = 0; i < kSignificantDigits; ++i) kept = kept * 10 + digit(i);
    if (digit(kSignificantDigits) >= 5) ++kept;
    int e = exact.exponent - (kSignificantDigits - 1);
    while (kept % 10 == 0) {
        kept /= 10;
        ++e;
    }
    return {std::to_string(kept), e};
}

std::string fixedNotation(const Decimal& d) {
    const int k = static_cast<int>(d.digits.size());
    const int pointAt = k + d.exponent;
    if (d.exponent >= 0) return d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    if (pointAt <= 0) return "." + std::string(static_cast<std::size_t>(-pointAt), '0') + d.digits;
    return d.digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
           d.digits.substr(static_cast<std::size_t>(pointAt));
}

std::string scientificNotation(const Decimal& d) {
    const int k = static_cast<int>(d.digits.size());
    std::string text = d.digits.substr(0, 1);
    if (k > 1) text += "." + d.digits.substr(1);
    const int power = k + d.exponent - 1;
    text += power < 0 ? "E-" : "E+";
    std::string magnitude = std::to_string(power < 0 ? -power : power);
    if (magnitude.size() < 2) magnitude.insert(0, "0");
    return text + magnitude;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number below ten million has at most 7 digits: the format shows it as it is.
bool isShortWholeNumber(float value) {
    const float magnitude = std::fabs(value);
    return magnitude < 1e7f && magnitude == std::trunc(magnitude);
}

std::string shortWholeNumberText(float value) {
    std::string text(8, value < 0.0f ? '-' : ' ');  // room for 7 digits; -0 prints as 0
    const auto end = std::to_chars(text.data() + 1, text.data() + text.size(),
                                   static_cast<long>(std::fabs(value)))
                         .ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

}  // namespace

std::string numberText(float value) {
    if (isShortWholeNumber(value)) return shortWholeNumberText(value);
    const std::string sign = std::signbit(value) && !std::isnan(value) ? "-" : " ";
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return sign + "Inf";
    const Decimal d = roundToSevenDigits(std::fabs(value));
    const int k = static_cast<int>(d.digits.size());
    const bool fixed = d.exponent >= -7 && d.exponent <= 7 && k + d.exponent <= 7;
    // Negative zero prints as zero.
    const std::string shownSign = d.digits == "0" ? " " : sign;
    return shownSign + (fixed ? fixedNotation(d) : scientificNotation(d));
}

NumberAnswer parseNumberAnswer(std::string_view line) {
    std::string text;  // the answer without its blanks and tabs
    for (char c : line) {
        if (!isBlank(c)) text.push_back(c);
    }
    if (text.empty()) return {NumberAnswer::Status::Valid, 0.0f};

    // Checks the shape and builds a form that from_chars reads (exponent letter 'e').
    std::size_t i = 0;
    std::string normal;
    if (text[i] == '+' || text[i] == '-') normal.push_back(text[i++]);
    int digitsBeforePoint = 0, firstNonZero = -1, position = 0, mantissaDigits = 0;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
        } else {
            ++mantissaDigits;
            if (!point) ++digitsBeforePoint;
            if (firstNonZero < 0 && text[i] != '0') firstNonZero = position;
            ++position;
        }
        normal.push_back(text[i]);
    }
    if (mantissaDigits == 0) return {NumberAnswer::Status::RedoFromStart, 0.0f};
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        const std::size_t start = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == start) return {NumberAnswer::Status::RedoFromStart, 0.0f};
        if (negative) exponent = -exponent;
        normal += "e" + std::to_string(exponent);
    }
    if (i != text.size()) return {NumberAnswer::Status::RedoFromStart, 0.0f};

    const bool negative = normal[0] == '-';
    const char* first = normal.data() + (normal[0] == '+' || normal[0] == '-' ? 1 : 0);
    float value = 0.0f;
    const auto read = readDecimal(first, normal.data() + normal.size(), value);
    if (read.error == std::errc::result_out_of_range) {
        if (firstNonZero < 0) return {NumberAnswer::Status::Valid, negative ? -0.0f : 0.0f};
        // The decimal exponent of the leading digit tells overflow from underflow.
        const long long leading = digitsBeforePoint - firstNonZero - 1 + exponent;
        if (leading >= 0) return {NumberAnswer::Status::Overflow, 0.0f};
        value = 0.0f;
    } else if (std::isinf(value)) {
        return {NumberAnswer::Status::Overflow, 0.0f};
    }
    return {NumberAnswer::Status::Valid, negative ? -value : value};
}

}  // namespace wex
