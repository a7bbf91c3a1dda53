// The real program with options: what it answers without playing, and what --seed and --dir
// change in a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program/game_keys.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace wex {
namespace {

using test_support::runWithInput;

// Sorted because directory_iterator yields entries in no specified order, and the tests compare
// the result with fixed lists. Subdirectories are listed by bare name without being entered, so
// "saves" can stand beside "game.rec".
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Answer {
    std::vector<std::string> arguments;
    int status;
    std::string output;  // exact, or its first line when it ends with "..."
    std::string errors;
};

TEST(ProgramOptions, AnswersWithoutPlaying) {
    const std::string version = std::string("wexhollow ") + WEXHOLLOW_VERSION + "\n";
    const std::vector<Answer> cases = {
        {{"--help"}, 0, "Usage: wexhollow [OPTION]...\n...", ""},
        {{"--version"}, 0, version, ""},
        {{"--bogus"}, 2, "", "wexhollow: unknown option '--bogus'; see 'wexhollow --help'\n"},
        {{"--seed", "x"},
         2,
         "",
         "wexhollow: --seed 'x': not a whole number from 0 to 16777215; see 'wexhollow --help'\n"},
        {{"--dir", "missing"}, 2, "", "wexhollow: --dir 'missing': No such file or directory\n"},
    };
    for (const Answer& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // A fresh directory for each case, which TempDir makes the current one. The check at the
        // end can then expect it to be empty, and "missing" cannot exist in it.
        test_support::TempDir dir;
        // Keys on the input show that nothing was played: the game would print its intro.
        const auto run = runWithInput(WEXHOLLOW_PROGRAM, "\n\nN\n", c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (c.output.ends_with("...")) {
            // Dropping three characters removes just the marker. For --help the expected text ends
            // in "...\n...", so the dots after [OPTION] are still compared.
            EXPECT_TRUE(run.output.starts_with(c.output.substr(0, c.output.size() - 3)))
                << run.output;
            EXPECT_NE(run.output.find("--seed N"), std::string::npos);
        } else {
            EXPECT_EQ(run.output, c.output);
        }
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_TRUE(namesIn(dir.path()).empty());
    }
}

TEST(ProgramOptions, TheSameSeedPlaysTheSameGame) {
    test_support::TempDir dir;
    const std::string keys = test_support::aDayWithBingoSavedAs("T");
    // The seed is given once as a separate word and once after "=", so equal transcripts also show
    // that both forms reach the game alike.
    const auto first = runWithInput(WEXHOLLOW_PROGRAM, keys, {"--seed", "4711"});
    const auto again = runWithInput(WEXHOLLOW_PROGRAM, keys, {"--seed=4711"});
    const auto other = runWithInput(WEXHOLLOW_PROGRAM, keys, {"--seed", "4712"});
    ASSERT_EQ(first.status, 0);
    // Bingo must really have been called, or the comparisons below would say little about the
    // seed.
    ASSERT_NE(first.output.find("THE NEXT NUMBER IS.."), std::string::npos) << first.output;
    EXPECT_EQ(first.output, again.output);
    EXPECT_NE(first.output, other.output);
}

TEST(ProgramOptions, DirKeepsEveryFileInThatDirectory) {
    test_support::TempDir dir;
    std::filesystem::create_directory("saves");
    // A recording's name is the caller's, from where the program was started.
    const auto saved = runWithInput(WEXHOLLOW_PROGRAM, test_support::newGameThen("8\nGRAN\ny\n"),
                                    {"--dir", "saves", "--record", "game.rec"});
    ASSERT_EQ(saved.status, 0) << saved.errors;
    // The extra parentheses keep the macro from splitting the list at its comma; the one-name
    // lists below need none.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"game.rec", "saves"}));
    std::filesystem::remove("game.rec");
    EXPECT_EQ(namesIn(dir.path() / "saves"), std::vector<std::string>{"GRAN.DAT"});

    // Loaded again from elsewhere; a name with a path in it stays refused.
    std::filesystem::create_directory("elsewhere");
    std::filesystem::current_path("elsewhere");
    // Built from dir.path() because the current directory is now "elsewhere", where a plain
    // "saves" would not be found.
    const std::string saves = (dir.path() / "saves").string();
    const auto loaded =
        runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\nGRAN\n\n8\nGRAN\ny\n", {"--dir=" + saves});
    EXPECT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("1. GRANNY'S STATUS"), std::string::npos) << loaded.output;
    // The game itself refuses this name, so the status is 1 and the message is in its output. A
    // refused option gives 2 and writes to errors.
    const auto escaped = runWithInput(WEXHOLLOW_PROGRAM, "\n\nL\n../GRAN\n", {"--dir", saves});
    EXPECT_EQ(escaped.status, 1);
    EXPECT_NE(escaped.output.find("Bad file name"), std::string::npos) << escaped.output;
    // Nothing landed where the program was started: the second save went over GRAN.DAT in "saves".
    EXPECT_TRUE(namesIn(dir.path() / "elsewhere").empty());
    EXPECT_EQ(namesIn(dir.path() / "saves"), std::vector<std::string>{"GRAN.DAT"});
}

}  // namespace
}  // namespace wex
