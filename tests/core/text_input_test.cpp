/*
 * Checks how a typed line becomes a text answer and how printed items are placed on a line. Each
 * TextCase runs through parseTextAnswer as a test of its own, while the string helpers and the
 * column arithmetic are called directly. Columns count from 1.
 */
#include "core/text_input.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/line_fit.h"

namespace wex {
namespace {

struct TextCase {
    const char* line;
    std::optional<std::string> answer;  // nothing: "Redo from start"
};

class ParseText : public testing::TestWithParam<TextCase> {};

TEST_P(ParseText, ReadsTheAnswer) {
    // This start value differs from each expected answer, so a parser that returned true without
    // writing would fail even for the empty line.
    std::string answer = "untouched";
    const bool valid = parseTextAnswer(GetParam().line, answer);
    ASSERT_EQ(valid, GetParam().answer.has_value()) << '"' << GetParam().line << '"';
    if (valid) {
        EXPECT_EQ(answer, *GetParam().answer);
    }
}

// Blanks around an answer are dropped but those inside quotes stay. A comma outside quotes or text
// after the closing quote refuses the line, while a missing closing quote is accepted.
INSTANTIATE_TEST_SUITE_P(
    Answers, ParseText,
    testing::Values(TextCase{"Yes", "Yes"}, TextCase{"  bob  ", "bob"}, TextCase{"", ""},
                    TextCase{"\t x", "x"}, TextCase{"a b", "a b"}, TextCase{"\"a, b\"", "a, b"},
                    TextCase{"  \"quoted\"  ", "quoted"}, TextCase{"\"open", "open"},
                    TextCase{"\" keep \"", " keep "}, TextCase{"yes, please", std::nullopt},
                    TextCase{"yes,", std::nullopt}, TextCase{"\"quoted\" extra", std::nullopt},
                    TextCase{"\"a\",b", std::nullopt}));

TEST(TextOps, UpperCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(upperCase("Yes"), "YES");
    EXPECT_EQ(upperCase("plumToast.dat"), "PLUMTOAST.DAT");
    // The byte 0xE1 is not ASCII and must pass through. As z is no hexadecimal digit, the escape
    // ends before it.
    EXPECT_EQ(upperCase("a1-\xE1z"), "A1-\xE1Z");
}

TEST(TextOps, LeftCharsTakesAtMostTheWholeText) {
    EXPECT_EQ(leftChars(upperCase("Yes"), 1), "Y");
    EXPECT_EQ(leftChars("Yes", 10), "Yes");
    EXPECT_EQ(leftChars("Yes", 0), "");
    EXPECT_EQ(leftChars("", 1), "");
}

struct FitCase {
    std::size_t length;
    int column;
    int width;
    bool endsLineFirst;
};

TEST(LineFit, AnItemThatDoesNotFitStartsANewLine) {
    const FitCase cases[] = {
        {14, 30, 40, true},                        // 11 columns left
        {14, 27, 40, false},                       // exactly 14 left
        {3, 78, 80, false},                        // " 7 " in columns 78 to 80
        {3, 79, 80, true},   {100, 1, 80, false},  // longer than a line: wraps instead
        {0, 41, 40, false},                        // an empty item never ends the line
        {1, 41, 40, true},                         // past the end
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(endsLineBeforeItem(c.length, c.column, c.width), c.endsLineFirst)
            << c.length << " at " << c.column << " of " << c.width;
    }
}

// Targets below 1 go to column 1 and those past the width wrap: 95 is 80 + 15 and gives 15.
TEST(LineFit, MoveTargetWrapsModuloTheWidth) {
    EXPECT_EQ(moveTargetColumn(12, 80), 12);
    EXPECT_EQ(moveTargetColumn(0, 80), 1);
    EXPECT_EQ(moveTargetColumn(-5, 80), 1);
    EXPECT_EQ(moveTargetColumn(81, 80), 1);
    EXPECT_EQ(moveTargetColumn(95, 80), 15);
}

}  // namespace
}  // namespace wex
