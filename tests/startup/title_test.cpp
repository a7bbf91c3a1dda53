/*
 * Plays scripted keys through the title, the empty number prompt, the welcome text and the whole
 * start-up, then compares the screens that were shown. StartupRun copies the screen at a wait, and
 * a script with no keys left stops the program there, so a test picks its stopping point by the
 * keys it queues. The number of waits is asserted before they are indexed, since a missing one
 * would be read past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/intro.h"
#include "startup/start_up.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::RunEnd;
using test_support::StartupRun;
using Rows = std::vector<std::string>;

// Compared character for character with screen rows 2 to 8, row 1 being the echoed answer to the
// number prompt.
const Rows kWelcomeRows{
    "Welcome to Wexhollow",
    "Your goal is to be the best bingo player, and still stay alive.",
    "You get 25 dollars welfare for a day.You have to budget in a few",
    "things with that. Its not just the bingo, but you have to be old.",
    "The game ends win you become 100 years old. You are currently 99 and",
    "just got 50 bucks in birthday cash. Consider this game practicing being",
    "old, and have fun!",
};

// Both ends are included and rows count from 1, so 9 to 14 gives six rows. Expected rows need
// their leading spaces but no padding to the screen's width.
Rows rowsOf(const Screen& screen, int first, int last) {
    Rows rows;
    for (int r = first; r <= last; ++r) rows.push_back(StartupRun::trimmed(screen.rowText(r)));
    return rows;
}

RunEnd showTitleIn(StartupRun& run) {
    return run.run([&] { showTitle(run.console); });
}

TEST(StartupTitle, TheTitleRowsOnTheFortyColumnScreen) {
    StartupRun run;
    EXPECT_TRUE(showTitleIn(run).scriptRanOut());
    ASSERT_EQ(run.waits.size(), 1u);
    const Screen& title = run.waits[0];
    EXPECT_EQ(title.mode(), ScreenMode::Mode1);
    EXPECT_EQ(title.columns(), 40);
    EXPECT_EQ(rowsOf(title, 9, 14), (Rows{
                                        "",
                                        "           !WEXHOLLOW!",
                                        "",
                                        "      text version, press enter.",
                                        "  possible graphics version in future",
                                        "",
                                    }));
    EXPECT_EQ(rowsOf(title, 1, 8), Rows(8, ""));
    // The wait is for a key, not a line: no cursor is shown.
    EXPECT_FALSE(title.cursorVisible());
}

TEST(StartupTitle, OneEnterEndsTheWaitAndAnswersTheEmptyNumberPrompt) {
    StartupRun run;
    // This one key serves twice: it ends the title's wait, stays queued and then answers the
    // number prompt with an empty line. The run stops at the next wait, Press Enter.
    run.keys.press("\n");
    EXPECT_TRUE(showTitleIn(run).scriptRanOut());
    ASSERT_EQ(run.waits.size(), 2u);
    const Screen& welcome = run.waits[1];
    EXPECT_EQ(welcome.mode(), ScreenMode::Mode12);
    EXPECT_EQ(welcome.textColour(), 15);
    EXPECT_EQ(rowsOf(welcome, 1, 9), [] {
        Rows rows{""};
        rows.insert(rows.end(), kWelcomeRows.begin(), kWelcomeRows.end());
        rows.push_back("Press Enter");
        return rows;
    }());
    EXPECT_TRUE(welcome.cursorVisible());
    EXPECT_EQ(welcome.cursorRow(), 9);
    // Columns count from 1, so after the 11 characters of Press Enter the cursor stands at 12.
    EXPECT_EQ(welcome.cursorColumn(), 12);
}

TEST(StartupTitle, ALetterAtTheTitleStartsTheAnswerAndIsRefused) {
    StartupRun run;
    run.keys.press("q");
    run.keys.type("\n");
    EXPECT_TRUE(showTitleIn(run).scriptRanOut());
    // A wait between the q and its Enter would not be kept, because the cursor shows and a key is
    // still scripted. The second copy is the prompt asked again.
    ASSERT_EQ(run.waits.size(), 2u);
    const Screen& refused = run.waits[1];
    EXPECT_EQ(StartupRun::trimmed(refused.rowText(1)), "q");
    EXPECT_NE(run.transcript.find("q\n\nRedo from start\n"), std::string::npos) << run.transcript;
    // Asked again with the same empty prompt, before any welcome text.
    EXPECT_TRUE(refused.cursorVisible());
    EXPECT_EQ(refused.cursorColumn(), 1);
    EXPECT_EQ(StartupRun::trimmed(refused.rowText(refused.cursorRow())), "");
    EXPECT_EQ(run.transcript.find("Welcome to Wexhollow"), std::string::npos);
}

TEST(StartupTitle, AnyNumberIsTakenAndTheWelcomeFollows) {
    for (const char* answer : {"0", "7", "-1", "2.5"}) {
        StartupRun run;
        // A shift key ends the wait and queues nothing.
        run.keys.pressKey(KeyPress::other());
        // The first Enter ends the number and the second ends the Press Enter wait, so showTitle
        // returns instead of running out of keys.
        run.keys.type(std::string(answer) + "\n\n");
        EXPECT_EQ(showTitleIn(run).kind, RunEnd::Kind::Returned) << answer;
        EXPECT_EQ(run.row(1), answer);
        EXPECT_EQ(rowsOf(run.console.screen(), 2, 8), kWelcomeRows) << answer;
        EXPECT_EQ(run.row(9), "Press Enter") << answer;
    }
}

TEST(StartupSequence, TheIntroThenTheTitle) {
    StartupRun run;
    EXPECT_TRUE(run.run([&] { runStartUp(run.state, run.console); }).scriptRanOut());
    ASSERT_EQ(run.waits.size(), 2u);
    EXPECT_EQ(run.waits[0].mode(), ScreenMode::Mode12);
    EXPECT_EQ(StartupRun::trimmed(run.waits[0].rowText(25)),
              std::string(28, ' ') + "A.K.A. Quillmarsh");
    EXPECT_EQ(run.waits[1].mode(), ScreenMode::Mode1);
    // The intro timed out on its own before the title waited.
    EXPECT_NEAR(run.keys.elapsedSeconds(), 4.0, 1 / 18.2);
}

TEST(StartupSequence, EnterDuringTheIntroAndAtTheTitleAnswersBothLaterPrompts) {
    StartupRun run;
    // The delays add up, 1.0 and then 2.0 seconds, which gives the 3.0 checked below. Each Enter
    // ends a wait, and the two then answer the number prompt and Press Enter.
    run.keys.press("\n", 1.0);
    run.keys.press("\n", 2.0);
    EXPECT_TRUE(run.run([&] { runStartUp(run.state, run.console); }).scriptRanOut());
    // The intro, the title, then straight on to the load question.
    ASSERT_EQ(run.waits.size(), 3u);
    EXPECT_EQ(run.waits[1].mode(), ScreenMode::Mode1);
    EXPECT_EQ(run.shownRow(1), "Load game or a new game(L/N)?");
    EXPECT_NEAR(run.keys.elapsedSeconds(), 3.0, 1e-6);
    // The welcome text was printed but never waited on.
    EXPECT_NE(run.transcript.find("old, and have fun!\nPress Enter\n\f"), std::string::npos);
    for (const Screen& shown : run.waits) {
        EXPECT_EQ(shown.text().find("Welcome to Wexhollow"), std::string::npos);
    }
}

TEST(StartupSequence, TheRandomGeneratorIsSeededFromTheClock) {
    auto firstFractionAt = [](WallClock clock) {
        StartupRun run;
        run.keys.setWallClock(clock);
        // No key is scripted, so start-up stops at the title with the generator already seeded,
        // and the draw below depends on the clock set above.
        run.run([&] { runStartUp(run.state, run.console); });
        return run.console.randomFraction();
    };
    const WallClock morning{9, 15, 30, 25};
    const WallClock aHundredthLater{9, 15, 30, 26};
    EXPECT_EQ(firstFractionAt(morning), firstFractionAt(morning));
    EXPECT_NE(firstFractionAt(morning), firstFractionAt(aHundredthLater));

    // The harness seeds its console with 12345. A match here would mean start-up had left that
    // seed in place.
    StartupRun unseeded;
    EXPECT_NE(firstFractionAt(morning), unseeded.console.randomFraction());
}

}  // namespace
}  // namespace wex
