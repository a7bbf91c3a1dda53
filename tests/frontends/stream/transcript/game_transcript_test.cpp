/*
 * Plays the whole program on scripted keys and compares what it writes to standard output with a
 * transcript built here. The output is cut at newlines and matched by index, so the expected list
 * needs one entry for each printed line, with placeholders where the banner stands. Banner lines
 * go to a shape check instead of a text comparison. A second test searches the output for the name
 * prompt alone, after keys that edit the name.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

// Splits at newlines only, so a form feed stays at the head of the line it precedes. Empty lines
// in the middle are kept, but a final newline adds no entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The form feed is the screen clear before the menu, and the empty last entry is the blank line
// between the menu and its question.
const std::vector<std::string> kMenu = {
    "\f1. GRANNY'S STATUS", "2. GRANNY'S PILLS", "3. GRANNY'S KITCHEN",
    "4. GRANNY'S BATHROOM", "5. GRANNY'S BED",   "6. GRANNY'S TV ROOM",
    "7. GO OUT SOMEWHERE",  "8. SAVE GAME",      ""};

// The intro's signature banner is the game's own drawing: its lines are checked for their
// shape (position, length, leading blanks, double-line box characters), the rest for their text.
struct BannerLine {
    // Counted in characters after the column move, trailing blanks included, not in bytes.
    int length;
    int leadingBlanks;
};
constexpr std::array<BannerLine, 7> kBanner = {
    {{16, 9}, {14, 9}, {41, 9}, {36, 9}, {36, 9}, {31, 14}, {34, 14}}};
constexpr int kBannerColumn = 18;
constexpr int kBannerLastColumn = 52;
// Each glyph takes three bytes in UTF-8, so a banner line's byte size says nothing about its
// width.
constexpr std::array<std::string_view, 11> kDoubleLines = {"═", "║", "╔", "╗", "╚", "╝",
                                                           "╠", "╣", "╦", "╩", "╬"};

// The characters of a banner line after its column move: blanks and double lines only.
std::vector<std::string_view> bannerCharacters(std::string_view line, std::string& error) {
    // One entry per screen column. The views point into the caller's line or into kDoubleLines, so
    // the line must outlive them.
    std::vector<std::string_view> characters;
    while (!line.empty()) {
        if (line.front() == ' ') {
            characters.push_back(line.substr(0, 1));
            line.remove_prefix(1);
            continue;
        }
        bool known = false;
        for (const std::string_view glyph : kDoubleLines) {
            if (line.starts_with(glyph)) {
                characters.push_back(glyph);
                line.remove_prefix(glyph.size());
                known = true;
                break;
            }
        }
        if (!known) {
            // Stops at the first unknown character with a partial list, so the caller has to look
            // at error before it trusts the count.
            error = "a character that is neither a blank nor a double line: " + std::string(line);
            return characters;
        }
    }
    return characters;
}

void expectBannerLine(const std::string& line, const BannerLine& shape, int number) {
    SCOPED_TRACE(testing::Message() << "banner line " << number << ": \"" << line << "\"");
    // Seventeen blanks put the next character in column 18; the leading blanks of the shape are
    // counted from there.
    const std::string move = blanks(kBannerColumn - 1);
    ASSERT_TRUE(line.starts_with(move));
    std::string error;
    const auto characters = bannerCharacters(std::string_view(line).substr(move.size()), error);
    // A failed ASSERT leaves only this helper, so the caller still goes on to the remaining banner
    // lines.
    ASSERT_EQ(error, "");
    EXPECT_EQ(static_cast<int>(characters.size()), shape.length);
    int leading = 0;
    while (leading < static_cast<int>(characters.size()) && characters[leading] == " ") ++leading;
    EXPECT_EQ(leading, shape.leadingBlanks);
    // Trailing blanks may pass the last column, drawn characters may not. The third line has 41
    // characters and would reach column 58, so its last six must be blanks to end by column 52.
    int last = static_cast<int>(characters.size()) - 1;
    while (last >= 0 && characters[last] == " ") --last;
    EXPECT_LE(kBannerColumn + last, kBannerLastColumn);
}

// A short session from a file of keys: the two pauses of the start-up take the first two
// Enters and leave them queued for the title's number and "Press Enter"; a new game for ANN,
// whose queued Enter answers the first menu with 0; then a save as T and the exit.
TEST(StreamTranscript, AShortGameIsExactlyWhatTheGamePrints) {
    test_support::TempDir dir;
    const auto run = test_support::runWithInput(WEXHOLLOW_PROGRAM, "\n\nN\nANN\n\n8\nT\ny\n");
    EXPECT_EQ(run.status, 0);

    std::vector<std::string> expected = {"\f\f\f", "", "", "", "", "", ""};
    expected.push_back(blanks(16) + "     Game graphics and other enhancements by:");
    for (int i = 0; i < 8; ++i) expected.push_back("");
    // Seven opening entries, the credit and eight empty ones make this 16, so the banner takes
    // indices 16 to 22.
    const std::size_t firstBannerLine = expected.size();
    // Placeholders that keep later indices aligned; their text is never compared.
    for (std::size_t i = 0; i < kBanner.size(); ++i) expected.push_back("(banner)");
    // The list's element type is deduced, so every entry must already be a std::string; a bare
    // literal among them would not compile.
    for (const std::string& line : {
             blanks(12),
             blanks(17) + "           A.K.A. Quillmarsh",
             "\f" + blanks(11) + "!WEXHOLLOW!",
             std::string(),
             blanks(5) + " text version, press enter.",
             blanks(2) + "possible graphics version in future",
             std::string("\f\f"),
             std::string("Welcome to Wexhollow"),
             std::string("Your goal is to be the best bingo player, and still stay alive."),
             std::string("You get 25 dollars welfare for a day.You have to budget in a few"),
             std::string("things with that. Its not just the bingo, but you have to be old."),
             std::string("The game ends win you become 100 years old. You are currently 99 and"),
             std::string("just got 50 bucks in birthday cash. Consider this game practicing being"),
             std::string("old, and have fun!"),
             std::string("Press Enter"),
             std::string("\fLoad game or a new game(L/N)?N"),
             std::string("Alright, whats your name?ANN"),
             std::string("ANN ? Kinda gay name, but then again its a pretty gay game."),
             std::string("Hehe, there was no point in telling me your name."),
             std::string("Im still gonna call you granny."),
             std::string("Alright, lets get started."),
             std::string("Dont forget you have to eat, crap, sleep, take pills, and play bingo."),
             std::string("And win you play bingo, you get addicted!"),
             std::string("Press Enter"),
         }) {
        expected.push_back(line);
    }
    // The menu is expected twice: the empty answer leaves nothing after the first question and
    // brings the menu back, then 8 is echoed after the second.
    expected.insert(expected.end(), kMenu.begin(), kMenu.end());
    expected.push_back("WHAT DO YOU WANT TO DO? ");
    expected.insert(expected.end(), kMenu.begin(), kMenu.end());
    expected.push_back("WHAT DO YOU WANT TO DO? 8");
    expected.push_back("What do you want to save it as? T");
    expected.push_back("Exit(y/n)?y");

    // Checked apart because linesOf gives the same lines with or without the final newline.
    ASSERT_TRUE(run.output.ends_with("\n")) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), expected.size()) << run.output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= firstBannerLine && i < firstBannerLine + kBanner.size()) {
            const std::size_t n = i - firstBannerLine;
            expectBannerLine(lines[i], kBanner[n], static_cast<int>(n) + 1);
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
    // This overload of file_size throws when the file does not exist, so a save that was never
    // written fails the test too.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "T.DAT"), 2820u);
}

// Keys that edit or only move at the name prompt: the transcript shows the name accepted.
TEST(StreamTranscript, TheNamePromptShowsTheNameAsAccepted) {
    struct Case {
        const char* what;
        std::string typed;
        std::string name;
    };
    // The third case splits its literal because a hex escape takes in every hex digit that
    // follows, and the "a" of "ann" would become part of it. That case also needs an Escape
    // directly followed by a letter to act as a key of its own, not as the start of a sequence.
    const Case cases[] = {
        {"an arrow's sequence", "ab\x1B[Acd", "abcd"},
        {"a Backspace", "ab\bc", "ac"},
        {"a DEL and Escape",
         "xy\x7F\x1B"
         "ann",
         "ann"},
        {"keypad digits in application mode", "\x1BOq\x1BOr", "12"},
    };
    for (const auto& c : cases) {
        test_support::TempDir dir;
        // The script stops after the name, so the program meets the end of its input soon after
        // and is expected to end with status 0.
        const auto run = test_support::runWithInput(WEXHOLLOW_PROGRAM, "\n\nN\n" + c.typed + "\n");
        EXPECT_EQ(run.status, 0) << c.what;
        // The name must appear twice: once echoed after the prompt, once in the reply that uses
        // the accepted value. The newlines around it rule out leftover characters from the edited
        // keys.
        EXPECT_NE(
            run.output.find("\nAlright, whats your name?" + c.name + "\n" + c.name + " ? Kinda"),
            std::string::npos)
            << c.what << ": " << run.output;
    }
}

}  // namespace
}  // namespace wex
