/*
 * Checks how the console reads typed lines, how it ends the program and what it writes to a text
 * stream. The ConsoleInput tests script their keys first, call the console, then compare the
 * result and the screen rows; keys given to type are already waiting, while those given to press
 * come later. Calls that end the program go through h.run, which hands back the status and the
 * reason. The ConsoleOutput tests look at the stream instead, where an answer appears as accepted,
 * without its editing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "support/console_harness.h"

namespace wex {
namespace {

using test_support::ConsoleHarness;

// A segment and offset in capital hexadecimal, "0F3A:01C2".
bool isAddress(std::string_view text) {
    const auto isHexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    // The size test comes first so that text[4] and the ranges after it stay inside the text: four
    // digits, a colon and four digits make 9.
    return text.size() == 9 && text[4] == ':' &&
           std::all_of(text.begin(), text.begin() + 4, isHexDigit) &&
           std::all_of(text.begin() + 5, text.end(), isHexDigit);
}

// The harness is declared before the two references because they bind to its members, and members
// are initialised in order of declaration.
class ConsoleInput : public testing::Test {
  protected:
    ConsoleInput() { h.console.setScreenMode(12); }
    ConsoleHarness h;
    Console& console = h.console;
    HeadlessFrontEnd& keys = h.keys;
    std::string row(int r) const {
        std::string text = h.row(r);
        // A blank row gives npos, and npos + 1 wraps to 0, so the whole text is erased and the row
        // compares equal to "".
        return text.erase(text.find_last_not_of(' ') + 1);
    }
};

TEST_F(ConsoleInput, AQuestionPromptAddsAQuestionMarkAndABlank) {
    keys.type("yes\nno\n");
    EXPECT_EQ(console.readText("GO TO BED", PromptKind::Question), "yes");
    EXPECT_EQ(console.readText("Exit(y/n)?"), "no");
    EXPECT_EQ(row(1), "GO TO BED? yes");
    EXPECT_EQ(row(2), "Exit(y/n)?no");
    EXPECT_EQ(h.console.screen().cursorRow(), 3);
    EXPECT_EQ(h.console.screen().cursorColumn(), 1);
}

TEST_F(ConsoleInput, AnEmptyQuestionPromptShowsJustTheQuestionMark) {
    keys.type("\n");
    EXPECT_EQ(console.readNumber("", PromptKind::Question), 0.0f);
    // Uses the untrimmed row, since row() would drop the blanks after the question mark.
    EXPECT_EQ(h.row(1).substr(0, 3), "?  ");
}

TEST_F(ConsoleInput, AnInvalidNumberIsAskedAgain) {
    // Two rejections, a word and a pair of numbers, then a 3 whose leading blank is accepted. Each
    // rejection moves the prompt down three rows, from 1 to 4 to 7.
    keys.type("three\n3,4\n 3\n");
    EXPECT_EQ(console.readNumber("WHAT DO YOU WANT TO DO", PromptKind::Question), 3.0f);
    EXPECT_EQ(row(1), "WHAT DO YOU WANT TO DO? three");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "Redo from start");
    EXPECT_EQ(row(4), "WHAT DO YOU WANT TO DO? 3,4");
    EXPECT_EQ(row(6), "Redo from start");
    EXPECT_EQ(row(7), "WHAT DO YOU WANT TO DO?  3");
}

TEST_F(ConsoleInput, ANumberOutsideTheFloatRangeIsAnOverflow) {
    // The largest float is about 3.4e38, so 1e39 does not fit. The extra Overflow line puts the
    // second answer on row 5 instead of row 4.
    keys.type("1e39\n2.7\n");
    EXPECT_EQ(console.readNumber(""), 2.7f);
    EXPECT_EQ(row(1), "1e39");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "Overflow");
    EXPECT_EQ(row(4), "Redo from start");
    EXPECT_EQ(row(5), "2.7");
}

TEST_F(ConsoleInput, ATextWithACommaIsAskedAgain) {
    // Quotes keep the comma inside one answer and are not part of the text returned.
    keys.type("yes, please\n\"yes, please\"\n");
    EXPECT_EQ(console.readText("ANSWER", PromptKind::Question), "yes, please");
    EXPECT_EQ(row(3), "Redo from start");
}

TEST_F(ConsoleInput, BackspaceAndEscapeEditTheLineOnTheScreen) {
    keys.type("ab\bc\n");
    EXPECT_EQ(console.readText("> "), "ac");
    EXPECT_EQ(row(1), "> ac");

    keys.type("abc\x1bxy\n");
    EXPECT_EQ(console.readText("> "), "xy");
    EXPECT_EQ(row(2), "> xy");

    // Backspace on an empty line leaves the prompt alone.
    keys.type("\b\bz\n");
    EXPECT_EQ(console.readText("> "), "z");
    EXPECT_EQ(row(3), "> z");
}

TEST_F(ConsoleInput, EditingFollowsTheLineAcrossARowEnd) {
    // Of the 81 characters, 80 fill row 1 and one wraps to row 2. The first Backspace removes that
    // one and the second goes back over the row end, which leaves 79.
    keys.type(std::string(81, 'a') + "\b\b");
    keys.type("\n");
    EXPECT_EQ(console.readText(""), std::string(79, 'a'));
    EXPECT_EQ(row(1), std::string(79, 'a'));
    EXPECT_EQ(row(2), "");
    // Enter ends the line from the row the text ended on.
    EXPECT_EQ(h.console.screen().cursorRow(), 2);
}

TEST_F(ConsoleInput, EscapeErasesAWrappedLineThatScrolled) {
    // The filler puts the cursor on row 30, the last one. The 100 characters then need a second
    // row and scroll the screen, so the line now starts on row 29, and Escape has to erase from
    // there.
    for (int i = 0; i < 29; ++i) console.printTextLine("filler");
    keys.type(std::string(100, 'b') + "\x1bok\n");
    EXPECT_EQ(console.readText(""), "ok");
    EXPECT_EQ(row(29), "ok");
    EXPECT_EQ(row(30), "");
}

TEST_F(ConsoleInput, ALineHoldsAtMost255Characters) {
    // The characters past 255 are dropped, yet Enter still ends the full line.
    keys.type(std::string(300, 'x') + "\n");
    EXPECT_EQ(console.readText("").size(), 255u);
}

TEST_F(ConsoleInput, ControlBytesAreNotTyped) {
    // Had either key entered the line, the text would no longer read as the plain number 1.
    keys.typeKey(KeyPress::character(7));
    keys.typeKey(KeyPress::other());
    keys.type("1\n");
    EXPECT_EQ(console.readNumber(""), 1.0f);
}

TEST_F(ConsoleInput, KeysTypedEarlierAreUsedFirstAndInOrder) {
    // The 1 and 2 are waiting before the read starts and the 3 comes during it, yet all three form
    // one number.
    keys.type("12");
    keys.press("3\n");
    EXPECT_EQ(console.readNumber(""), 123.0f);
}

TEST_F(ConsoleInput, CtrlCPrintsBreakAndEndsTheProgram) {
    keys.type("ab\x03");
    // This key answers the wait after the break message, which is why no scripted key is left at
    // the end.
    keys.press("q");
    const auto end = h.run([&] { console.readText("NAME", PromptKind::Question); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusBreak);
    EXPECT_EQ(end.reason, EndReason::Break);
    EXPECT_EQ(row(1), "NAME? ab*Break*");
    EXPECT_EQ(row(2), "Hit any key to return to system");
    EXPECT_EQ(keys.scriptedKeysLeft(), 0u);
}

TEST_F(ConsoleInput, CtrlCWhenRedirectedEndsWithoutWaiting) {
    // No key is scripted for a wait here, and the missing message on row 2 shows that none was
    // asked for.
    keys.setRedirected(true);
    keys.type("\x03");
    const auto end = h.run([&] { console.readText(""); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusBreak);
    EXPECT_EQ(row(1), "*Break*");
    EXPECT_EQ(row(2), "");
}

TEST_F(ConsoleInput, TheFatalReportNamesTheModuleAndWaitsForANewKey) {
    // Leaves the cursor in the middle of row 1, so the report has to begin on a row of its own.
    console.printText("some text");
    keys.type("typed ahead");
    keys.press("k");
    const auto end = h.run([&] { console.fatalStop("Disk full"); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    EXPECT_EQ(end.reason, EndReason::FatalReport);
    EXPECT_EQ(end.detail, "Disk full");
    const std::string_view report = "Disk full in module WEXHOLLW at address ";
    // Only the form of the address is checked, not its value. The && matters: substr would throw
    // on a row shorter than the report, and starts_with rules that out first.
    EXPECT_TRUE(row(2).starts_with(report) && isAddress(row(2).substr(report.size()))) << row(2);
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "Hit any key to return to system");
    // The keys typed ahead were discarded, and the new one ended the wait.
    EXPECT_EQ(keys.scriptedKeysLeft(), 0u);
    EXPECT_TRUE(console.keyQueue().empty());
}

TEST_F(ConsoleInput, TheFatalReportSkipsItsKeyWaitWhenRedirected) {
    keys.setRedirected(true);
    const auto end = h.run([&] { console.fatalStop("Bad file name"); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusFatal);
    // The 24 characters are the length of the expected text, so the module name and the address
    // are left out of the comparison.
    EXPECT_EQ(row(2).substr(0, 24), "Bad file name in module ");
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), "");
}

TEST_F(ConsoleInput, EndProgramEndsQuietlyWithStatusZero) {
    const auto end = h.run([&] { console.endProgram(); });
    ASSERT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusNormal);
    // Thirty empty rows joined by 29 line breaks: nothing was printed on the way out.
    EXPECT_EQ(h.text(), std::string(29, '\n'));
}

}  // namespace
}  // namespace wex

namespace wex {
namespace {

// What a text stream writes: the screen's output at each wait, put together, and what is
// still to go at the next.
struct OutputRun {
    OutputRun() {
        // The callback keeps a pointer to this object, so an OutputRun has to stay where it was
        // built and must not be copied or moved.
        h.keys.onShow([this](const Screen& screen) { shown += screen.output(); });
    }
    std::string output() const { return shown + h.console.screen().output(); }
    test_support::ConsoleHarness h;
    std::string shown;
};

TEST(ConsoleOutput, GivesEachAnswerAsAcceptedNotTheKeysThatEditedIt) {
    struct Case {
        const char* what;
        std::string keys;
        std::string answer;
    };
    // The Escape case splits its text in two because a and c are hexadecimal digits and would
    // otherwise be read as part of \x1b.
    const Case cases[] = {
        {"plain", "abc\n", "abc"},
        {"a Backspace", "ab\bc\n", "ac"},
        {"Backspace on an empty line", "\b\ba\n", "a"},
        {"Escape",
         "xyz\x1b"
         "ac\n",
         "ac"},
        {"everything erased", "ab\b\b\n", ""},
    };
    for (const auto& c : cases) {
        // A new run for each case keeps one case's output out of the next.
        OutputRun run;
        run.h.keys.type(c.keys);
        EXPECT_EQ(run.h.console.readText("NAME"), c.answer) << c.what;
        EXPECT_EQ(run.output(), "NAME" + c.answer + "\n") << c.what;
    }
}

TEST(ConsoleOutput, ABreakShowsTheLineAsItStood) {
    OutputRun run;
    // Redirected input leaves out the key wait after the break, so no further key has to be
    // scripted.
    run.h.keys.setRedirected(true);
    run.h.keys.type("ab\bc\x03");
    const auto end = run.h.run([&] { run.h.console.readText("NAME", PromptKind::Question); });
    EXPECT_EQ(end.status, kStatusBreak);
    EXPECT_TRUE(run.output().starts_with("NAME? ac*Break*")) << run.output();
}

}  // namespace
}  // namespace wex
