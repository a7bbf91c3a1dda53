/*
 * Covers the rooms that show or change little: the status screen, the pills screen, the bathroom
 * and the TV room. The first two are mostly called directly, so the state they print is exactly
 * what the test has set. The bathroom and the TV are entered through mainLoop with a menu digit,
 * and there the turn first derives the status texts from the levels. Such a run stops at the next
 * menu prompt, where no answer is left, which is why that prompt closes the expected rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/home_rooms.h"
#include "life/main_loop.h"
#include "life_scenario.h"

namespace wex {
namespace {

using test_support::LifeScenario;
using test_support::RunEnd;
using Rows = std::vector<std::string>;

using test_support::kMenuPrompt;

// The numbers that vary on the status screen, with the full text expected for them. The two status
// texts are the same in all cases and are set in the test.
struct StatusCase {
    float money;
    float daysOld;
    float daysSinceBingo;
    std::string output;  // as printed, every blank kept
};

// A number is printed with a blank on either side, and a minus sign takes the place of the leading
// blank: 50 gives "MONEY: 50 " and -3 gives "MONEY:-3 ". Texts follow their label directly, with
// no blank between.
TEST(LifeStatusScreen, NumbersStandBetweenSingleBlanksAndTextsFollowTheirLabels) {
    const StatusCase cases[] = {
        {50, 0, 0,
         "GRANNY'S STATUS\nYOUR HEALTH IS:NOT BAD!\nMONEY: 50 \n"
         "YOU ARE 99 YEARS AND 0 DAYS OLD\nYOUR BATHROOM STATUS IS:FEELIN' BLOATED\n"
         "ITS BEEN 0 DAYS SINCE YOU PLAYED BINGO\n\nPress any key\n"},
        {25, 12, 7,
         "GRANNY'S STATUS\nYOUR HEALTH IS:NOT BAD!\nMONEY: 25 \n"
         "YOU ARE 99 YEARS AND 12 DAYS OLD\nYOUR BATHROOM STATUS IS:FEELIN' BLOATED\n"
         "ITS BEEN 7 DAYS SINCE YOU PLAYED BINGO\n\nPress any key\n"},
        {-3, 364, 100,
         "GRANNY'S STATUS\nYOUR HEALTH IS:NOT BAD!\nMONEY:-3 \n"
         "YOU ARE 99 YEARS AND 364 DAYS OLD\nYOUR BATHROOM STATUS IS:FEELIN' BLOATED\n"
         "ITS BEEN 100 DAYS SINCE YOU PLAYED BINGO\n\nPress any key\n"},
        {999950, 1, 2.5f,
         "GRANNY'S STATUS\nYOUR HEALTH IS:NOT BAD!\nMONEY: 999950 \n"
         "YOU ARE 99 YEARS AND 1 DAYS OLD\nYOUR BATHROOM STATUS IS:FEELIN' BLOATED\n"
         "ITS BEEN 2.5 DAYS SINCE YOU PLAYED BINGO\n\nPress any key\n"},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.money = c.money;
        game.state.daysOld = c.daysOld;
        game.state.daysSinceBingo = c.daysSinceBingo;
        // Calling the screen directly skips the turn that would work out these texts. They
        // deliberately do not match the levels of a new game, so the screen must print the stored
        // words and not look them up again.
        game.state.healthStatus = "NOT BAD!";
        game.state.bathroomStatus = "FEELIN' BLOATED";
        game.keys.press("x", 1.0);
        const auto end = game.run([&] { showStatusScreen(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << c.money;
        ASSERT_EQ(game.waits().size(), 1u) << c.money;
        // The screen waits for a single key, not for a line ended by Enter.
        EXPECT_FALSE(game.waits()[0].lineInput) << c.money;
        // The raw output is compared because the blanks at the end of a line count here, and
        // screen rows come back trimmed.
        EXPECT_EQ(game.waits()[0].outputSinceClear(), c.output) << c.money;
    }
}

// The screen only notices that a key is there and does not take it. Whatever is pressed therefore
// becomes input for the next prompt, which the two tests after this one follow through the menu.
TEST(LifeStatusScreen, TheKeyThatEndsItStaysQueued) {
    LifeScenario game;
    game.startNewGame();
    game.keys.press("3", 2.0);
    game.run([&] { showStatusScreen(game.state, game.console); });
    EXPECT_DOUBLE_EQ(game.keys.elapsedSeconds(), 2.0);
    ASSERT_EQ(game.console.keyQueue().size(), 1u);
    EXPECT_EQ(game.console.keyQueue().keys()[0], KeyPress::character('3'));
}

TEST(LifeStatusScreen, ADigitPressedThereAlreadyStandsAtTheNextMenuPrompt) {
    LifeScenario game;
    game.startNewGame();
    // This opens the status screen from the menu. As the keys are already queued, the first menu
    // prompt does not wait and is missing from the expected rows.
    game.keys.type("1\n");
    game.keys.press("2", 0.5);
    game.answer({""});  // Enter at the next menu prompt
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.scriptRanOut());
    // The digit that ended the status screen is shown behind the question as if typed there, and
    // the Enter then sends it and opens the pills screen.
    EXPECT_EQ(game.inputRows(), (Rows{"WHAT DO YOU WANT TO DO? 2",
                                      "TYPE (A) TO FIND OUT WHAT THOSE PILLS ARE ABOUT"}));
}

// No scripted answer is queued, so the run stops at the first prompt that really has to wait.
TEST(LifeStatusScreen, AnEnterPressedThereAnswersTheNextMenuAtOnce) {
    LifeScenario game;
    game.startNewGame();
    game.keys.type("1\n");
    game.keys.press("\n", 0.5);
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.scriptRanOut());
    // The turn after the status screen took the empty answer without waiting,
    // so the one waiting now is the turn after that, on a bare menu.
    EXPECT_EQ(game.inputRows(), Rows{kMenuPrompt});
    EXPECT_EQ(game.row(1), "1. GRANNY'S STATUS");
    // The menu takes up nine rows, eight entries and a blank one, so the prompt belongs on row 10.
    // Anything printed in between would push it down.
    EXPECT_EQ(game.row(10), kMenuPrompt);
}

// Zero and negative counts are shown as they are, in the same number format as on the status
// screen: 0 gives ": 0 " and -2 gives ":-2 ".
TEST(LifePillsScreen, ShowsTheFourCountsAndAsksPlainly) {
    LifeScenario game;
    game.startNewGame();
    game.state.energyPills = 0;
    game.state.crackPills = 21;
    game.state.buttPlugPills = 5;
    game.state.happyPills = -2;
    game.answer({"no"});
    game.run([&] { showPillsScreen(game.state, game.console); });
    EXPECT_EQ(game.waits().at(0).outputSinceClear(),
              "ENERGY PILLS: 0 \nCRACK PILLS: 21 \nBUTT PLUG PILLS: 5 \nHAPPY PILLS:-2 \n"
              "TYPE (A) TO FIND OUT WHAT THOSE PILLS ARE ABOUT");
}

// The explanation as it fills the screen from row 1, including the blank row and the final prompt.
// Blanks at the start of a row matter, since they line up the continuation lines.
const Rows kExplanation = {
    "ENERGY PILLS: GIVE YOU ENERGY, INCASE YOU PLAY BINGO ALL NIGHT",
    "              AND DONT FEEL LIKE SLEEPING.TAKE 3 PER NIGHT YOU",
    "              STAY UP.",
    "CRACK PILLS: NO MY FRIEND, JUST THE OPPOSITE. THEY PREVENT YOU",
    "             FROM TAKING CRACK. DONT TAKE 2 OF THESE A DAY AND",
    "             YOUR HEALTH WONT GO DOWN",
    "BUTT PLUG PILLS: IF YOU THINK YOUR ABOUT TO HAVE A LOAD IN YOUR",
    "             PANTS, TAKE ONE OF THESE AND CLOG IT UP! IF YOU",
    "             DONT YOU LOOSE YOUR HEALTH AND DIGNITY.TAKES 2.",
    "             USE THESE WHILE OUT PLAYING BINGO.",
    "HAPPY PILLS: TAKE ONE A DAY OR YOU WILL FEEL LIKE CRAP",
    "",
    "PRESS ENTER",
};

// Case, blanks around the word and a pair of quotes are ignored, but the rest must be exactly the
// word. "A" alone and "ASK ME" both count as no.
TEST(LifePillsScreen, OnlyTheWholeWordAskInAnyCaseExplainsThePills) {
    struct {
        const char* answer;
        bool explains;
    } const cases[] = {
        {"ASK", true},     {"ask", true},     {"Ask", true}, {"  aSk  ", true}, {"A", false},
        {"ASK ME", false}, {"ASKING", false}, {"", false},   {"\"ASK\"", true},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.answer({c.answer, ""});
        const auto end = game.run([&] { showPillsScreen(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << c.answer;
        if (c.explains) {
            ASSERT_EQ(game.inputRows().size(), 2u) << c.answer;
            const auto& shown = game.waits().back();
            Rows rows;
            // Thirteen is the number of rows in kExplanation, and the two have to change together.
            for (int r = 1; r <= 13; ++r) rows.push_back(game.row(r));
            EXPECT_EQ(rows, kExplanation) << c.answer;
            EXPECT_EQ(shown.row, "PRESS ENTER") << c.answer;
        } else {
            EXPECT_EQ(game.inputRows().size(), 1u) << c.answer;
            // Without an explanation the counts are still on the screen, so its first row is the
            // energy count of a new game.
            EXPECT_EQ(game.row(1), "ENERGY PILLS: 10") << c.answer;
        }
    }
}

// Takes the longer path through the explanation, and all four counts must still be those of a new
// game.
TEST(LifePillsScreen, ChangesNoCount) {
    LifeScenario game;
    game.startNewGame();
    game.answer({"ask", ""});
    game.run([&] { showPillsScreen(game.state, game.console); });
    EXPECT_EQ(game.state.energyPills, 10);
    EXPECT_EQ(game.state.crackPills, 20);
    EXPECT_EQ(game.state.buttPlugPills, 5);
    EXPECT_EQ(game.state.happyPills, 10);
}

// At level 0 the bathroom only asks for Enter and goes back to the menu without offering the
// toilet.
TEST(LifeBathroom, AtLevelZeroThereIsNoNeedToGo) {
    LifeScenario game;
    game.startNewGame();
    game.answer({"4", ""});
    game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_EQ(game.inputRows(), (Rows{kMenuPrompt, "PRESS ENTER", kMenuPrompt}));
    const auto* enter = game.inputStartingWith("PRESS ENTER");
    // The lookup gives a null pointer when no wait matches, so this has to stop the test before
    // the pointer is used.
    ASSERT_NE(enter, nullptr);
    EXPECT_NE(enter->screen.find("WHAT DO YOU WANT TO DO? 4\nNO NEED TO GO\nPRESS ENTER"),
              std::string::npos);
    EXPECT_EQ(game.state.bathroom, 0);
}

struct BathroomCase {
    const char* answer;
    bool relieved;
};

// The first character after leading blanks decides, in either case, so " Yikes" goes. A pair of
// quotes with nothing inside counts as an empty answer and means no.
TEST(LifeBathroom, FromLevelOneTheToiletIsOfferedAndAnythingStartingWithYGoes) {
    const BathroomCase cases[] = {
        {"YES", true}, {"yes", true}, {"y", true}, {"YUP", true}, {" Yikes", true},
        {"NO", false}, {"OK", false}, {"", false}, {"n", false},  {"\"\"", false},
    };
    // The lowest and the highest whole level at which the question is reached; at 10 the turn
    // start would already have caused an accident.
    for (float level : {1.0f, 9.0f}) {
        for (const auto& c : cases) {
            LifeScenario game;
            game.startNewGame();
            game.state.bathroom = level;
            game.answer({"4", c.answer, ""});
            game.run([&] { mainLoop(game.state, game.console); });
            const Rows rows = game.inputRows();
            // The four waits are the menu, the question, the line with the result and the menu
            // again. The checks below index into them.
            ASSERT_EQ(rows.size(), 4u) << c.answer;
            EXPECT_EQ(rows[1], "YOU GOTTA GO! ARE YOU GOING TO GO(YES OR NO)?") << c.answer;
            const auto& question = game.waits()[1];
            EXPECT_NE(question.screen.find(
                          std::string("\nYOUR BLADDER STATUS IS:") +
                          (level == 1 ? "YOUR OK" : "ITS ABOUT TO COME OUT WHERE IT WANTS!") +
                          "\nYOU GOTTA GO!"),
                      std::string::npos)
                << c.answer;
            if (c.relieved) {
                EXPECT_EQ(rows[2], "YOU FEEL RELIEVED, AND 10 POUNDS LIGHTER") << c.answer;
                // Going empties the bladder completely from either level, and the next turn start
                // leaves the status at the fresh text.
                EXPECT_EQ(game.state.bathroom, 0) << c.answer;
                EXPECT_EQ(game.state.bathroomStatus, kFreshDiaperStatus) << c.answer;
            } else {
                EXPECT_EQ(rows[2], "OK, DONT RUIN YOUR GOOD PANTS!") << c.answer;
                // A refusal costs nothing, and the level stays for the next turn.
                EXPECT_EQ(game.state.bathroom, level) << c.answer;
            }
            EXPECT_EQ(rows[3], kMenuPrompt) << c.answer;
        }
    }
}

TEST(LifeBathroom, TheStatusTextDecidesNotTheLevel) {
    // A level the tables do not name keeps the fresh words, so there is no need to go.
    LifeScenario game;
    game.startNewGame();
    // The level lies between the rows for 4 and 5, so the turn finds no text for it and leaves the
    // one from the new game.
    game.state.bathroom = 4.5f;
    game.answer({"4", ""});
    game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(game.asked("PRESS ENTER"));
    EXPECT_FALSE(game.asked("YOU GOTTA GO!"));
    // The level itself is neither rounded nor reset on this path.
    EXPECT_EQ(game.state.bathroom, 4.5f);
}

TEST(LifeTvRoom, ThePictureThenTheTruthAndNothingChanges) {
    LifeScenario game;
    game.startNewGame();
    game.answer({"6", "", ""});
    game.run([&] { mainLoop(game.state, game.console); });
    // The empty row is the wait under the picture text, which shows no prompt of its own. A second
    // Enter takes her from the broken set back to the menu.
    EXPECT_EQ(game.inputRows(),
              (Rows{kMenuPrompt, "", "BUT ACTUALLY THE T.V.'S BROKE.YOU GET UP AND WALK AWAY",
                    kMenuPrompt}));
    const auto& picture = game.waits()[1];
    EXPECT_NE(picture.screen.find("WHAT DO YOU WANT TO DO? 6\nYOU SIT THERE FOR AWHILE THINKING "
                                  "ITS A BLACK AND WHITE PICTURE..."),
              std::string::npos);
    // Watching TV takes no time and has no price, so these fields are still those of a new game.
    EXPECT_EQ(game.state.health, 10);
    EXPECT_EQ(game.state.bathroom, 0);
    EXPECT_EQ(game.state.daysOld, 0);
}

}  // namespace
}  // namespace wex
