/*
 * Checks the way from the first question of startGame to the first turn of a new game. Each test
 * types its whole script beforehand, runs startGame until the script is used up, and then reads
 * the rows, the transcript or the state at the point where the game stopped for input. The order
 * matters throughout: question, name, greeting, a wait for a key, and only then the starting
 * values. An empty name breaks off that path and leads back to the question on a cleared screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/start_game.h"
#include "startup_run.h"

namespace wex {
namespace {

using test_support::RunEnd;
using test_support::StartupRun;
using Rows = std::vector<std::string>;

constexpr const char* kChoicePrompt = "Load game or a new game(L/N)?";
constexpr const char* kNamePrompt = "Alright, whats your name?";
constexpr const char* kFilePrompt = "What file do you want to open?";

// Only the question on row 1, every other row empty.
bool onlyTheQuestionShows(const StartupRun& run) {
    // Nothing but line breaks may follow the prompt in the screen text. The check holds only while
    // the question is unanswered, since an echoed answer would count as other text.
    const std::string text = run.console.screen().text();
    return text.starts_with(kChoicePrompt) &&
           text.find_first_not_of('\n', std::string_view(kChoicePrompt).size()) ==
               std::string::npos;
}

// The caller has to queue its keys before this call, because the run ends as soon as the game asks
// for more than the script holds.
RunEnd startGameIn(StartupRun& run) {
    run.console.setScreenMode(12);
    return run.run([&] { startGame(run.state, run.console); });
}

TEST(StartupChoice, OnlyAnAnswerBeginningWithLLoads) {
    struct Case {
        std::string answer;
        const char* nextPrompt;
    };
    // Case does not matter, and neither does what follows the first letter. Everything else starts
    // a new game, including an empty line and a pair of quotes. No second answer is typed, so the
    // run stops at the prompt that shows which way was taken.
    const Case cases[] = {
        {"L", kFilePrompt}, {"l", kFilePrompt},    {"Load", kFilePrompt}, {"lOAD", kFilePrompt},
        {"N", kNamePrompt}, {"x", kNamePrompt},    {"", kNamePrompt},     {"new", kNamePrompt},
        {"1", kNamePrompt}, {"\"\"", kNamePrompt},
    };
    for (const Case& c : cases) {
        StartupRun run;
        run.keys.type(c.answer + "\n");
        EXPECT_TRUE(startGameIn(run).scriptRanOut()) << c.answer;
        EXPECT_EQ(run.shownRow(1), kChoicePrompt + c.answer) << c.answer;
        EXPECT_EQ(run.shownRow(2), c.nextPrompt) << c.answer;
    }
}

TEST(StartupChoice, TheQuestionFollowsAClearedScreen) {
    StartupRun run;
    // This leftover line must be gone when the question appears; without it the test could not
    // tell a cleared screen from one that was empty anyway.
    run.console.printTextLine("Press Enter");
    EXPECT_TRUE(startGameIn(run).scriptRanOut());
    EXPECT_EQ(run.shownRow(1), kChoicePrompt);
    EXPECT_TRUE(onlyTheQuestionShows(run)) << run.console.screen().text();
}

TEST(StartupNewGame, TheGreetingRepeatsTheNameAsTyped) {
    const std::string remark = " ? Kinda gay name, but then again its a pretty gay game.";
    const std::string longName = "Gertrude Wilhelmina von Hinterwald";
    // The remark is 56 characters long. With "edna may" the line has 64 and fits into 80 columns;
    // with the 34 characters of longName it would need 90, so the remark moves to the next row as
    // a whole, with its leading blank.
    const std::pair<std::string, Rows> cases[] = {
        {"Edna", {"Edna" + remark}},
        {"edna may", {"edna may" + remark}},
        {"X", {"X" + remark}},
        // Too long to share a line with the remark: the console puts it on the next.
        {longName, {longName, remark}},
    };
    for (const auto& [name, greeting] : cases) {
        StartupRun run;
        run.keys.type("N\n" + name + "\n");
        EXPECT_TRUE(startGameIn(run).scriptRanOut()) << name;
        Rows expected{kChoicePrompt + std::string("N"), kNamePrompt + name};
        expected.insert(expected.end(), greeting.begin(), greeting.end());
        expected.insert(expected.end(), {
                                            "Hehe, there was no point in telling me your name.",
                                            "Im still gonna call you granny.",
                                            "Alright, lets get started.",
                                            "Dont forget you have to eat, crap, sleep, take "
                                            "pills, and play bingo.",
                                            "And win you play bingo, you get addicted!",
                                            "Press Enter",
                                            "",
                                        });
        Rows shown;
        for (int r = 1; r <= static_cast<int>(expected.size()); ++r) {
            shown.push_back(run.shownRow(r));
        }
        EXPECT_EQ(shown, expected) << name;
        EXPECT_EQ(run.state.playerName, name);
        // The wait is for a key; the new game's values come after it.
        EXPECT_FALSE(run.waits.back().cursorVisible()) << name;
        // Money is still 0 here because no key has ended the wait; a started game would have 50.
        EXPECT_EQ(run.state.money, 0) << name;
    }
}

TEST(StartupNewGame, TheEnterAfterTheGreetingAnswersTheFirstMenuQuestion) {
    StartupRun run;
    run.keys.type("N\nEdna\n");
    // One Enter does two jobs: it ends the greeting's wait without being taken from the queue, and
    // the first menu then reads it as an empty answer. The menu is drawn again, so "8. SAVE GAME"
    // appears twice and the run stops at the second menu.
    run.keys.press("\n");
    EXPECT_TRUE(startGameIn(run).scriptRanOut());
    // Greeting wait, then one wait at the second menu: the first was answered at once.
    ASSERT_EQ(run.waits.size(), 2u);
    EXPECT_EQ(run.shownRow(10), "WHAT DO YOU WANT TO DO?");
    const std::string afterGreeting = run.transcript.substr(run.transcript.rfind("Press Enter"));
    EXPECT_EQ(run.countInTranscript("8. SAVE GAME"), 2u);
    EXPECT_NE(afterGreeting.find("WHAT DO YOU WANT TO DO? \n\f"), std::string::npos);
}

TEST(StartupNewGame, StartsWithTheNewGameValues) {
    StartupRun run;
    run.keys.type("n\nEdna\n");
    // Without this key the run would stop at the greeting, before the values are set. It also
    // answers the first menu, so the fields are read at the second one, and an empty answer must
    // not have changed them.
    run.keys.press("\n");
    EXPECT_TRUE(startGameIn(run).scriptRanOut());
    struct Field {
        const char* name;
        float GameState::*member;
        float value;
    };
    const Field fields[] = {
        {"health", &GameState::health, 10},
        {"messFlag", &GameState::messFlag, 0},
        {"napFlag", &GameState::napFlag, 0},
        {"money", &GameState::money, 50},
        {"energyPills", &GameState::energyPills, 10},
        {"bakingSoda", &GameState::bakingSoda, 2},
        {"crackPills", &GameState::crackPills, 20},
        {"vodka", &GameState::vodka, 3},
        {"healthDrinks", &GameState::healthDrinks, 2},
        {"welfareDue", &GameState::welfareDue, 1},
        {"meat", &GameState::meat, 1},
        {"buttPlugPills", &GameState::buttPlugPills, 5},
        {"happyPills", &GameState::happyPills, 10},
        {"milk", &GameState::milk, 0},
        {"cheese", &GameState::cheese, 0},
        {"bread", &GameState::bread, 0},
        {"greenStuff", &GameState::greenStuff, 0},
        {"mayonnaise", &GameState::mayonnaise, 0},
        {"daysSinceBingo", &GameState::daysSinceBingo, 0},
        {"daysOld", &GameState::daysOld, 0},
        {"bathroom", &GameState::bathroom, 0},
        {"addictionPenalty", &GameState::addictionPenalty, 0},
        {"drunkFlag", &GameState::drunkFlag, 0},
    };
    for (const Field& field : fields) EXPECT_EQ(run.state.*field.member, field.value) << field.name;
    EXPECT_EQ(run.state.playerName, "Edna");
    EXPECT_EQ(run.state.bathroomStatus, "NO NEED FOR A NEW DIAPER");
    EXPECT_EQ(run.state.healthStatus, "FEELIN' GOOD!");
}

TEST(StartupNewGame, AnEmptyNameGoesBackToTheClearedQuestion) {
    // Blanks alone and a pair of quotes count as an empty name, just like a bare Enter.
    for (const std::string empty : {"", "   ", "\"\""}) {
        StartupRun run;
        run.keys.type("N\n" + empty + "\n");
        EXPECT_TRUE(startGameIn(run).scriptRanOut()) << empty;
        EXPECT_TRUE(onlyTheQuestionShows(run)) << empty;
        // The form feed directly after the echoed name shows that the screen was cleared without a
        // greeting or a message in between.
        EXPECT_NE(run.transcript.find(kNamePrompt + empty + "\n\f" + kChoicePrompt),
                  std::string::npos)
            << empty;
    }
}

TEST(StartupNewGame, AfterEmptyNamesANewGameStillHasJustTheBirthdayCash) {
    StartupRun run;
    // The script makes three rounds: N with an empty name, x with an empty name, then n with Bo.
    // Each round asks both questions, hence the counts of 3, but only the last one reaches the
    // greeting.
    run.keys.type("N\n\nx\n\nn\nBo\n");
    run.keys.press("\n");
    EXPECT_TRUE(startGameIn(run).scriptRanOut());
    EXPECT_EQ(run.countInTranscript(kChoicePrompt), 3u);
    EXPECT_EQ(run.countInTranscript(std::string("\f") + kChoicePrompt), 3u);
    EXPECT_EQ(run.countInTranscript(kNamePrompt), 3u);
    EXPECT_EQ(run.countInTranscript("Kinda gay name"), 1u);
    // The abandoned rounds must leave nothing behind: 50, not a sum over three starts.
    EXPECT_EQ(run.state.money, 50);
    EXPECT_EQ(run.state.health, 10);
    EXPECT_EQ(run.state.playerName, "Bo");
}

}  // namespace
}  // namespace wex
