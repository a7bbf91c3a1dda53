/*
 * Checks the decisions taken about a terminal before and while the screen is painted on it: which
 * type to use, how to draw graphics, whether the type and size will do, where the screen goes and
 * what the player is told otherwise. Each test is a table of inputs and expected results for one
 * function. The wrapping test at the end also runs the real size message through wrapWords, since
 * that message must fit a terminal that is too small.
 */
#include "frontends/terminal/terminal_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/screen_painter.h"
#include "frontends/terminal/terminal_type.h"

namespace wex {
namespace {

// The part of the name before the hyphen is kept and given the ending -direct, so xterm-256color
// and plain xterm both lead to xterm-direct. No value means there is nothing to switch to: the
// variable asks for something else or is empty, the type is direct already, or there is no type
// name to build on.
TEST(DirectColourType, OnlyWhenColortermAsksForIt) {
    struct Case {
        const char* term;
        const char* colorTerm;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"xterm-256color", "truecolor", "xterm-direct"},
        {"tmux-256color", "24bit", "tmux-direct"},
        {"xterm", "truecolor", "xterm-direct"},
        {"xterm-256color", "", std::nullopt},
        {"xterm-256color", "yes", std::nullopt},
        {"xterm-direct", "truecolor", std::nullopt},
        {"", "truecolor", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(directColourType(c.term, c.colorTerm), c.expected)
            << c.term << " " << c.colorTerm;
    }
}

// The character set decides before the terminal type does: linux gets half blocks with UTF-8 but
// ASCII without it. Variants such as linux-16color count as the Linux console too.
TEST(GraphicsStyle, BrailleButOnTheLinuxConsoleAndAsciiWithoutUtf8) {
    struct Case {
        const char* term;
        const char* codeset;
        GraphicsStyle style;
    };
    const Case cases[] = {
        {"xterm-256color", "UTF-8", GraphicsStyle::Braille},
        {"tmux-256color", "UTF-8", GraphicsStyle::Braille},
        {"linux", "UTF-8", GraphicsStyle::HalfBlock},
        {"linux-16color", "UTF-8", GraphicsStyle::HalfBlock},
        // The C and POSIX locales' character set, and one of eight-bit letters.
        {"xterm-256color", "ANSI_X3.4-1968", GraphicsStyle::Ascii},
        {"linux", "ANSI_X3.4-1968", GraphicsStyle::Ascii},
        {"tmux-256color", "ISO-8859-1", GraphicsStyle::Ascii},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphicsStyleFor(c.term, c.codeset), c.style) << c.term << " " << c.codeset;
    }
}

// A type whose description cannot place the cursor would leave the screen blank while the
// game reads keys and writes saves: it is refused like an unknown one.
TEST(TerminalTypes, OnlyATypeThatPlacesTheCursorIsUsable) {
    struct Case {
        const char* type;
        TerminalTypeFit fit;
    };
    const Case cases[] = {
        {"xterm-256color", TerminalTypeFit::Usable},
        {"linux", TerminalTypeFit::Usable},
        {"dumb", TerminalTypeFit::CannotAddressCursor},
        {"vt9000", TerminalTypeFit::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(lookUpTerminalType(c.type), c.fit) << c.type;
}

TEST(StartMessages, SayWhatIsWrongAndWhatToSet) {
    struct Case {
        const char* term;
        TerminalTypeFit fit;
        const char* says;
    };
    // An empty name has a message of its own, because quoting it as an unknown type would not tell
    // the player that the variable is missing.
    const Case cases[] = {
        {"vt9000", TerminalTypeFit::Unknown, "unknown terminal type \"vt9000\""},
        {"dumb", TerminalTypeFit::CannotAddressCursor,
         "the terminal type \"dumb\" cannot place the cursor"},
        {"", TerminalTypeFit::Unknown, "TERM is not set"},
    };
    for (const auto& c : cases) {
        const std::string message = unusableTerminalMessage(c.term, c.fit);
        // Only the beginning is fixed; the advice may stand anywhere after it, as long as the
        // message has no line break.
        EXPECT_TRUE(message.starts_with(c.says)) << message;
        EXPECT_NE(message.find("TERM=xterm-256color"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

TEST(ScreenOrigin, TheScreenStandsInTheMiddleOfALargerTerminal) {
    struct Case {
        const char* what;
        TerminalSize terminal;
        ScreenOrigin origin;
    };
    // Sizes are columns then rows, but origins are row then column. Each is half the room left
    // over from 80 x 30, rounded down and never below zero: 120 x 40 leaves 40 columns and 10
    // rows, giving row 5, column 20. At 83 x 33 the 3 spare cells give 1, and at 80 x 25 the
    // missing rows give 0.
    const Case cases[] = {
        {"larger both ways", {120, 40}, {5, 20}},
        {"a little larger", {100, 34}, {2, 10}},
        {"the screen's own size", {80, 30}, {0, 0}},
        {"room for the title and the start screen: they stay at the top", {80, 25}, {0, 0}},
        {"the odd column and row stay on the right and below", {81, 31}, {0, 0}},
        {"three more each way", {83, 33}, {1, 1}},
        {"too small: nothing is painted, but never off the terminal", {70, 20}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(screenOrigin(c.terminal), c.origin) << c.what;
}

// Only Mode12 needs 30 rows; the other two modes listed make do with 25.
TEST(TerminalSize, EachModeNeedsItsGrid) {
    struct Case {
        ScreenMode mode;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {ScreenMode::Start, 80, 25}, {ScreenMode::Mode12, 80, 30}, {ScreenMode::Mode1, 80, 25}};
    for (const auto& c : cases) {
        const TerminalSize size = terminalSizeFor(c.mode);
        EXPECT_EQ(size.columns, c.columns) << int(c.mode);
        EXPECT_EQ(size.rows, c.rows) << int(c.mode);
    }
    EXPECT_EQ(tooSmallMessage({80, 30}, {70, 20}),
              "Wexhollow needs a terminal of 80 x 30 characters; this one is 70 x 20. "
              "Make it larger to go on.");
}

}  // namespace
}  // namespace wex

namespace wex {
namespace {

TEST(WrapWords, BreaksBetweenWordsAndCutsOnlyWordsLongerThanALine) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may be filled exactly: "needs 80" is 8 characters at width 8. A word that is too long
    // starts on a new line even if part of it would fit, so "ab cdefgh" at width 4 gives "ab"
    // first, not "ab c". Empty text gives no lines at all, not one empty line.
    const Case cases[] = {
        {"needs 80 x 30", 80, {"needs 80 x 30"}},
        {"needs 80 x 30", 8, {"needs 80", "x 30"}},
        {"needs 80 x 30", 5, {"needs", "80 x", "30"}},
        {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
        {"ab cdefgh", 4, {"ab", "cdef", "gh"}},
        {"", 10, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapWords(c.text, c.width), c.lines) << c.text << " / " << c.width;
    // The message is made for a terminal of 20 columns and wrapped to that same width, so no line
    // may run past its edge.
    for (const std::string& line : wrapWords(tooSmallMessage({80, 30}, {20, 10}), 20)) {
        EXPECT_LE(line.size(), 20u) << line;
    }
}

}  // namespace
}  // namespace wex
