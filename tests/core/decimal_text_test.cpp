/*
 * Compares readDecimal with from_chars, strtof and strtod on texts chosen to make rounding hard.
 * The common check first compares where reading ended and which error it gave, then the bits of
 * the values. It is fed with fixed edge cases, with texts on and close beside the midpoint of two
 * neighbouring numbers, and with random ones. The midpoint texts are built in long double, which
 * has to hold one bit more than a double.
 */
#include "core/decimal_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The game's own decimal reading against the C and C++ libraries' on the same text: the
// same bits, the same end and the same errors.
namespace wex {
namespace {

// Comparing bits tells -0 from 0, which == treats as equal. The copy goes into an unsigned integer
// of the same size, 32 bits for float and 64 for double.
template <typename Number>
auto bitsOf(Number value) {
    std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t> bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The pointer is not used; its type picks strtof here and strtod in the overload below, so the
// template can call both by one name.
float readWithLibrary(const char* text, float*) {
    return std::strtof(text, nullptr);
}
double readWithLibrary(const char* text, double*) {
    return std::strtod(text, nullptr);
}

// Whether readDecimal agrees with std::from_chars and, where the value is in range, with
// strtof or strtod, which round every text correctly too.
template <typename Number>
testing::AssertionResult readsAsTheLibraries(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    Number ours = 0, theirs = 0;
    const DecimalRead read = readDecimal(first, last, ours);
    const auto [end, error] = std::from_chars(first, last, theirs);
    // End and error are compared before the value, so refused texts such as a lone minus sign and
    // partly read ones such as 1x are checked as well.
    if (read.end != end || read.error != error) {
        return testing::AssertionFailure()
               << text << ": end " << (read.end - first) << " against " << (end - first)
               << ", error " << static_cast<int>(read.error) << " against "
               << static_cast<int>(error);
    }
    // from_chars leaves the number untouched on an error, so there is no value to compare. The C
    // functions also differ in this case: they accept +1 and a leading blank, which from_chars
    // refuses.
    if (error != std::errc()) return testing::AssertionSuccess();
    const Number fromC = readWithLibrary(text.c_str(), static_cast<Number*>(nullptr));
    if (bitsOf(ours) != bitsOf(theirs) || bitsOf(ours) != bitsOf(fromC)) {
        return testing::AssertionFailure()
               << text << ": read as " << ours << " against " << theirs << " and " << fromC;
    }
    return testing::AssertionSuccess();
}

std::string exactText(long double value) {
    // Room for a sign, 801 digits, the point and the exponent.
    std::vector<char> buffer(1200);
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.800Le", value);
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    // Trailing zeros are dropped from the digits before the exponent; the scan stops at the point
    // at the latest. 1.5000e+00 becomes 1.5e+00.
    std::size_t lastDigit = e - 1;
    while (text[lastDigit] == '0') --lastDigit;
    return text.substr(0, lastDigit + 1) + text.substr(e);
}

// Halfway between `value` and the next one up, written exactly; then a hair below (cut to 12
// digits fewer) and above (a 1 after the last digit).
template <typename Number>
std::vector<std::string> halfwayTexts(Number value) {
    // The value must be below the largest finite one, whose next neighbour is infinity and leaves
    // no midpoint. The callers keep to this: their highest value is the one just under the
    // maximum.
    const Number next = std::nextafter(value, std::numeric_limits<Number>::infinity());
    // The midpoint of two doubles needs 54 significant bits, so the sum is formed in long double,
    // where it is exact.
    const long double halfway = (static_cast<long double>(value) + next) / 2;
    const std::string exact = exactText(halfway);
    const std::size_t e = exact.find('e');
    std::string above = exact.substr(0, e) + "1" + exact.substr(e);
    if (above.find('.') == std::string::npos) above.insert(1, ".");
    // For 1.0f the exact text is 1.000000059604644775390625e+00, and the cut leaves
    // 1.000000059604e+00, which must round down to 1. A text with too few digits to cut stays as
    // the exact one.
    std::string below = exact.substr(0, e > 14 ? e - 12 : e) + exact.substr(e);
    return {exact, above, below};
}

// With 53 bits the midpoint would be rounded onto one of the two doubles, and the texts would no
// longer test a tie.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "the halfway texts between doubles need an extended long double");

TEST(DecimalText, ReadsEdgeCasesAsTheLibrariesDo) {
    // Holds values around the overflow and underflow limits of both types, ties, very long digit
    // strings, and broken or unfinished texts. For example, 16777217 lies midway between the
    // floats 16777216 and 16777218 and goes to the even 16777216, while the same number with a
    // tiny fraction must go up to 16777218.
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "0.0",
        ".5",
        "5.",
        "1",
        "-1",
        "0.1",
        "0.2",
        "0.3",
        "1.5",
        "2.5",
        "1e10",
        "1E10",
        "1e+10",
        "1e-10",
        "123456789012345678901234567890",
        "3.4028234663852886e38",
        "3.4028235e38",
        "3.4028236e38",
        "3.40282357e38",
        "3.4028235677973366e38",
        "3.4028235677973367e38",
        "1.17549435e-38",
        "1.1754942e-38",
        "1.4e-45",
        "1.401298e-45",
        "7.0064923216240854e-46",
        "7.0064923216240855e-46",
        "7e-46",
        "1e-46",
        "1e-50",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "2e-324",
        "1e-400",
        "1e400",
        "1e99999999999999999999999",
        "1e-99999999999999999999999",
        "0e99999999999999999",
        "0.000000000000000000000000000000000000000000000000000000000000001e60",
        "9007199254740993",
        "9007199254740992.5",
        "16777217",
        "16777216.5",
        "16777217.000000000000000000001",
        "33554431",
        "1.000000059604644775390625",
        "1.0000000596046447753906249999",
        "1.0000000596046447753906250001",
        "100000000000000000000000000000000000000000e-41",
        "12.",
        "1e",
        "1e+",
        "1e-",
        "1.5e+x",
        "1.2.3",
        ".",
        "-",
        "-.",
        "",
        "+1",
        " 1",
        "e5",
        "1x",
        "00000000000000000000000012.5000000000000000000000000",
        "0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128"
        "0263810975774651635023105216026306152343749999999999999999999",
    };
    // Each text is read as both types because their limits differ: 1e-50 is too small for a float
    // but an ordinary double.
    for (const std::string& text : texts) {
        EXPECT_TRUE(readsAsTheLibraries<float>(text));
        EXPECT_TRUE(readsAsTheLibraries<double>(text));
    }
}

TEST(DecimalText, ReadsTheHalfwayPointsOfBoundariesAsTheLibrariesDo) {
    // Most of these sit where the spacing of floats changes or ends. At 16777216, which is 2^24,
    // the gap grows from 1 to 2; the limits cover the smallest subnormal, the step from subnormal
    // to normal, and the last gap below the maximum.
    const std::vector<float> floats = {1.0f,
                                       0.1f,
                                       1e10f,
                                       16777216.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                                       std::nextafter(std::numeric_limits<float>::max(), 0.0f),
                                       8388608.0f,
                                       3e-39f};
    for (float value : floats) {
        for (const std::string& text : halfwayTexts(value)) {
            EXPECT_TRUE(readsAsTheLibraries<float>(text));
        }
    }
    // The same places for double: 9007199254740992 is 2^53 and 4503599627370496 is 2^52, and
    // 1e-310 is subnormal.
    const std::vector<double> doubles = {1.0,
                                         0.1,
                                         1e300,
                                         9007199254740992.0,
                                         std::numeric_limits<double>::denorm_min(),
                                         std::numeric_limits<double>::min(),
                                         std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                         std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                         4503599627370496.0,
                                         1e-310};
    for (double value : doubles) {
        for (const std::string& text : halfwayTexts(value)) {
            EXPECT_TRUE(readsAsTheLibraries<double>(text));
        }
    }
    // A tie that only a digit past the 800th breaks.
    std::string longTie = halfwayTexts(1.0)[0];
    // The midpoint above 1.0 has 54 digits; after 900 zeros the deciding 1 is digit 955. A reader
    // that ignored it would see a tie and round to the even 1.0 instead of up.
    longTie.insert(longTie.find('e'), std::string(900, '0') + "1");
    EXPECT_TRUE(readsAsTheLibraries<double>(longTie));
}

// Random bits read back from their halfway points, and random digit strings of every length
// and exponent; seeded, so a failure repeats.
TEST(DecimalText, ReadsRandomTextsAsTheLibrariesDo) {
    std::mt19937_64 random(20261226);
    int failures = 0;
    // Counts each failure but reports the first ten, so a broken reader does not flood the output.
    // The count is checked at the end.
    const auto check = [&failures](testing::AssertionResult result) {
        if (!result && ++failures <= 10) ADD_FAILURE() << result.message();
    };
    for (int i = 0; i < 2000; ++i) {
        // The remainder is at most 0x7F7FFFFE, the float just below the maximum. That keeps the
        // sign bit clear and rules out infinities and NaNs, as the midpoint needs a finite
        // neighbour above. The double further down is limited in the same way.
        const auto floatBits = static_cast<std::uint32_t>(random() % 0x7F7FFFFFu);
        float asFloat = 0;
        std::memcpy(&asFloat, &floatBits, sizeof asFloat);
        for (const std::string& text : halfwayTexts(asFloat))
            check(readsAsTheLibraries<float>(text));
        const std::uint64_t doubleBits = random() % 0x7FEFFFFFFFFFFFFFu;
        double asDouble = 0;
        std::memcpy(&asDouble, &doubleBits, sizeof asDouble);
        for (const std::string& text : halfwayTexts(asDouble)) {
            check(readsAsTheLibraries<double>(text));
        }
    }
    std::uniform_int_distribution<int> digitCount(1, 30), exponent(-400, 400), digit(0, 9);
    std::uniform_int_distribution<int> floatExponent(-50, 50);
    for (int i = 0; i < 250000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // About one text in 512 gets 710 to 1000 digits, the others 1 to 30. Very long ones are
        // kept rare because there are so many rounds.
        const int count = random() % 512 == 0 ? 700 + digitCount(random) * 10 : digitCount(random);
        // The point may come before any of the digits, including the first, which gives texts such
        // as .5. If pointAt equals count the loop does not reach it, and the text has no point.
        const int pointAt = static_cast<int>(random() % static_cast<unsigned>(count + 1));
        for (int at = 0; at < count; ++at) {
            if (at == pointAt && random() % 2 == 0) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        // One text in eight has no exponent. Half of the others stay within 50 either way, near
        // the range of a float; the rest go up to 400, past the range of a double.
        if (random() % 8 != 0)
            text += "e" + std::to_string(random() % 2 ? floatExponent(random) : exponent(random));
        check(readsAsTheLibraries<float>(text));
        check(readsAsTheLibraries<double>(text));
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace wex
