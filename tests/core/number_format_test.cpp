/*
 * Checks how a float becomes console text and how a typed line becomes a float. Tables of examples
 * fix the format, the rounding and the answers that are refused. A sweep over bit patterns then
 * feeds each finite text back through the parser, so both directions must agree. The last
 * formatting test compares digits and power of ten with those taken from the C library's exact
 * expansion, through two helpers that bring both texts to the same form.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "core/float_bits.h"

namespace wex {
namespace {

// The first character of text is the sign column: a space for values that are not negative, a
// minus otherwise.
struct FormatCase {
    float value;
    const char* text;
};

class NumberText : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberText, FormatsSevenDigitsFixedOrScientific) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text) << GetParam().value;
}

// The pairs mark the limits of fixed notation: 9999999 is fixed and 1e7 scientific, 1e-7 fixed and
// 1e-8 scientific. A zero before the point is dropped, and negative zero prints without its sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, NumberText,
    testing::Values(FormatCase{5.0f, " 5"}, FormatCase{-3.0f, "-3"}, FormatCase{0.0f, " 0"},
                    FormatCase{-0.0f, " 0"}, FormatCase{25.0f, " 25"},
                    FormatCase{999950.0f, " 999950"}, FormatCase{2.5f, " 2.5"},
                    FormatCase{0.5f, " .5"}, FormatCase{-0.5f, "-.5"}, FormatCase{1e6f, " 1000000"},
                    FormatCase{1e7f, " 1E+07"}, FormatCase{-1e7f, "-1E+07"},
                    FormatCase{1e-8f, " 1E-08"}, FormatCase{1e-7f, " .0000001"},
                    FormatCase{9999999.0f, " 9999999"}, FormatCase{1.5e10f, " 1.5E+10"},
                    FormatCase{100.0f, " 100"}, FormatCase{0.3f, " .3"},
                    FormatCase{33.333332f, " 33.33333"}));

// Each value's exact expansion decides, not the decimal it was typed as.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberText,
    testing::Values(
        // 8th digit exactly 5: rounds up.
        FormatCase{1234567.5f, " 1234568"},
        // 0.12345675 is stored as 0.1234567463...: the 8th digit is 4.
        FormatCase{0.12345675f, " .1234567"},
        // 1.2345675 is stored as 1.2345675230...: the 8th digit is 5.
        FormatCase{1.2345675f, " 1.234568"}, FormatCase{12345.675f, " 12345.67"},
        FormatCase{1.0000005f, " 1"}, FormatCase{1.0000015f, " 1.000002"},
        FormatCase{1234567.375f, " 1234567"},
        // 9999999.5 has no float of its own and is stored as ten million.
        FormatCase{9999999.5f, " 1E+07"}, FormatCase{2.0f / 3.0f, " .6666667"},
        // Rounding up can carry into a new digit.
        FormatCase{99999995.0f, " 9.999999E+07"}, FormatCase{123456789.0f, " 1.234568E+08"},
        FormatCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
        FormatCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"}));

INSTANTIATE_TEST_SUITE_P(
    NotFinite, NumberText,
    testing::Values(FormatCase{std::numeric_limits<float>::quiet_NaN(), " NaN"},
                    FormatCase{std::numeric_limits<float>::infinity(), " Inf"},
                    FormatCase{-std::numeric_limits<float>::infinity(), "-Inf"}));

// The counter has 64 bits because the last step lands on 0x100000010. A 32-bit counter would wrap,
// and the condition would hold forever.
TEST(NumberText, EveryFloatGivesAShortWellFormedText) {
    // A spread of bit patterns across every exponent, signs and the specials among them.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x00F0F0F1u) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value;
        // Copies the bits unchanged; a cast would convert the pattern's numeric value instead.
        std::memcpy(&value, &pattern, sizeof value);
        const std::string text = numberText(value);
        // The longest texts in the tables, such as " 3.402823E+38", have 13 characters.
        ASSERT_LE(text.size(), 14u) << pattern;
        ASSERT_TRUE(text[0] == ' ' || text[0] == '-') << pattern;
        if (std::isfinite(value)) {
            const auto parsed = parseNumberAnswer(text);
            // The parser must accept the sign column's leading space, as the text is passed on
            // untrimmed.
            ASSERT_EQ(parsed.status, NumberAnswer::Status::Valid) << text;
            // Seven digits hold a float to within a relative 1e-6.
            ASSERT_NEAR(parsed.value, value, std::fabs(value) * 1e-6f) << text;
        }
    }
}

// The 7 digits the C library's exact expansion gives, rounded up from an 8th digit of 5 or
// more, as a digit string without trailing zeros and the power of ten of its first digit.
std::pair<std::string, int> sevenDigitsOfTheExpansion(float magnitude) {
    // One digit, the point, 120 decimals, the exponent and the terminator need 127 bytes. No float
    // has more than 112 significant digits, so the expansion is exact and its 8th digit has not
    // been rounded already.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(magnitude));
    std::string digits;
    const char* at = buffer;
    for (; *at != 'e'; ++at) {
        if (*at != '.') digits += *at;
    }
    int power = std::atoi(at + 1);
    // digits[7] is the 8th digit. For 1234567.5 the digits start 12345675, so 1234567 becomes
    // 1234568.
    long kept = std::stol(digits.substr(0, 7)) + (digits[7] >= '5' ? 1 : 0);
    // Rounding 9999999 up gives eight digits; 1000000 with the power raised by one is the same
    // value in seven.
    if (kept == 10000000) {
        kept = 1000000;
        ++power;
    }
    // 25 arrives as 2500000 with power 1 and leaves as "25" with power 1.
    std::string text = std::to_string(kept);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    return {text, power};
}

// The same from the console's text: " 1.5E+10", "-.0025", " 12.5".
std::pair<std::string, int> sevenDigitsOfTheText(const std::string& text) {
    std::string digits;
    // pointAt and firstDigitAt are positions in digits, not in text. The text must show a finite
    // value other than zero: without a nonzero digit firstDigitAt stays -1 and the substr below
    // throws.
    int pointAt = -1, firstDigitAt = -1, power = 0;
    // Starts at 1 to skip the sign column.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == 'E') {
            power = std::stoi(text.substr(i + 1));
            break;
        }
        if (text[i] == '.') {
            pointAt = static_cast<int>(digits.size());
        } else if (firstDigitAt >= 0 || text[i] != '0') {
            if (firstDigitAt < 0) firstDigitAt = static_cast<int>(digits.size());
            digits += text[i];
        } else {
            digits += '0';  // a zero after the point, before the first digit
        }
    }
    const int leadingZeros = firstDigitAt;
    // A whole number has its point after the last digit, so " 25" gets 2.
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    std::string significant = digits.substr(static_cast<std::size_t>(leadingZeros));
    while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
    // In scientific text the exponent already belongs to the first digit. In fixed text it follows
    // from the positions: "-.0025" has its point at 0 and its first nonzero digit at 2, giving -3;
    // " 12.5" has 2 and 0, giving 1.
    const int firstPower = text.find('E') != std::string::npos ? power : pointAt - leadingZeros - 1;
    return {significant, firstPower};
}

TEST(NumberText, RoundsTheExactExpansionAsTheCLibraryWritesIt) {
    // The fixed seed makes a failure repeat with the same values.
    std::mt19937 random(20261226);
    int failures = 0;
    for (int i = 0; i < 300000; ++i) {
        // Every magnitude, and whole numbers past the short path's reach.
        std::uint32_t bits = random() & 0x7FFFFFFFu;
        // A number below 2^24 converts to float exactly, and scaling by 2^7 keeps it whole, up to
        // 2147483520.
        if (i % 4 == 0) bits = floatBits(std::ldexp(static_cast<float>(random() % 16777216), 7));
        const float value = floatFromBits(bits);
        // Infinities and NaN have no digits to compare, and zero has no first nonzero digit.
        if (!std::isfinite(value) || value == 0.0f) continue;
        const auto expected = sevenDigitsOfTheExpansion(value);
        const auto shown = sevenDigitsOfTheText(numberText(value));
        // The count rises only on a mismatch, and just the first ten are printed.
        if (shown != expected && ++failures <= 10) {
            ADD_FAILURE() << numberText(value) << " for bits " << bits << ": expected "
                          << expected.first << " x 10^" << expected.second;
        }
    }
    EXPECT_EQ(failures, 0);
}

// The value counts only when status is Valid; the test ignores it otherwise.
struct ParseCase {
    const char* line;
    NumberAnswer::Status status;
    float value;
};

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsTheAnswer) {
    const NumberAnswer answer = parseNumberAnswer(GetParam().line);
    EXPECT_EQ(answer.status, GetParam().status) << '"' << GetParam().line << '"';
    if (GetParam().status == NumberAnswer::Status::Valid) {
        EXPECT_EQ(answer.value, GetParam().value) << '"' << GetParam().line << '"';
    }
}

using Status = NumberAnswer::Status;
// Spaces are dropped even between digits, so "1 2" is 12, and a blank line is 0. D works as an
// exponent letter like E. Results too small for a float are a Valid 0, while too large ones are
// Overflow, even with an exponent that would not fit an int. The 39-digit entry is exactly the
// largest float and must still pass.
INSTANTIATE_TEST_SUITE_P(
    Answers, ParseNumber,
    testing::Values(
        ParseCase{"3", Status::Valid, 3}, ParseCase{" 3", Status::Valid, 3},
        ParseCase{"+3", Status::Valid, 3}, ParseCase{"3.0", Status::Valid, 3},
        ParseCase{"3e0", Status::Valid, 3}, ParseCase{" 2 ", Status::Valid, 2},
        ParseCase{"1 2", Status::Valid, 12}, ParseCase{"\t7", Status::Valid, 7},
        ParseCase{"", Status::Valid, 0}, ParseCase{"   ", Status::Valid, 0},
        ParseCase{"2.7", Status::Valid, 2.7f}, ParseCase{"-1", Status::Valid, -1},
        ParseCase{".5", Status::Valid, 0.5f}, ParseCase{"3.", Status::Valid, 3},
        ParseCase{"1D2", Status::Valid, 100}, ParseCase{"1e-2", Status::Valid, 0.01f},
        ParseCase{"2E+1", Status::Valid, 20}, ParseCase{"1e-50", Status::Valid, 0},
        ParseCase{"0.000000000000000000000000000000000000000000000000001", Status::Valid, 0},
        ParseCase{"1e-40", Status::Valid, 1e-40f},
        ParseCase{"340282346638528859811704183484516925440", Status::Valid,
                  std::numeric_limits<float>::max()},
        ParseCase{"3,4", Status::RedoFromStart, 0}, ParseCase{"three", Status::RedoFromStart, 0},
        ParseCase{"2x", Status::RedoFromStart, 0}, ParseCase{"1e", Status::RedoFromStart, 0},
        ParseCase{"e5", Status::RedoFromStart, 0}, ParseCase{".", Status::RedoFromStart, 0},
        ParseCase{"+", Status::RedoFromStart, 0}, ParseCase{"1.2.3", Status::RedoFromStart, 0},
        ParseCase{"--1", Status::RedoFromStart, 0}, ParseCase{"1e39", Status::Overflow, 0},
        ParseCase{"-1e39", Status::Overflow, 0}, ParseCase{"1e99999999999", Status::Overflow, 0},
        ParseCase{"1e-99999999999", Status::Valid, 0},
        ParseCase{"99999999999999999999999999999999999999999", Status::Overflow, 0}));

}  // namespace
}  // namespace wex
