/*
 * Follows a single turn from its start to the chosen room, and then many turns in a row. The tests
 * fix the order of the steps: a bladder accident, the health check, the menu, the bingo warning,
 * the clean-up message, the drunk sequence and last the question, where an earlier step can keep
 * the later ones from being reached. playTurn is used where one turn is enough, mainLoop where the
 * next one matters. When no answer is left, the run stops at the prompt that waits, and the screen
 * can be examined there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "life/main_loop.h"
#include "life_scenario.h"

namespace wex {
namespace {

using test_support::LifeScenario;
using test_support::RunEnd;
using Rows = std::vector<std::string>;

using test_support::kMenuPrompt;

// The fixed rows above the prompt, with the blank one at the end. They fill rows 1 to 9, so
// whatever the turn adds begins on row 10.
const Rows kMenuRows = {
    "1. GRANNY'S STATUS",   "2. GRANNY'S PILLS", "3. GRANNY'S KITCHEN",
    "4. GRANNY'S BATHROOM", "5. GRANNY'S BED",   "6. GRANNY'S TV ROOM",
    "7. GO OUT SOMEWHERE",  "8. SAVE GAME",      "",
};

// Collects the rows from first to last, both included; rows are counted from 1.
Rows screenRows(const LifeScenario& game, int first, int last) {
    Rows rows;
    for (int r = first; r <= last; ++r) rows.push_back(game.row(r));
    return rows;
}

TEST(LifeTurn, TheMenuFollowsAClearedScreenAndAsksTheQuestion) {
    LifeScenario game;
    game.startNewGame();
    // Leaves something on the screen that the turn has to clear away before it prints the menu.
    game.console.printTextLine("LEFT OVER FROM BEFORE");
    const auto end = game.run([&] { playTurn(game.state, game.console); });
    EXPECT_TRUE(end.scriptRanOut());
    EXPECT_EQ(screenRows(game, 1, 9), kMenuRows);
    EXPECT_EQ(game.inputRows(), Rows{kMenuPrompt});
    EXPECT_EQ(game.h.text().find("LEFT OVER"), std::string::npos);
}

// Every level tried from 10 upwards, fractions included, has the same effect: health drops from 10
// to 7 and the bladder is empty. The health text already fits the new value, so it is looked up
// after the accident and within the same turn.
TEST(LifeTurn, AFullBladderAtTheTurnStartIsAnAccidentThatCostsThreeHealth) {
    for (float level : {10.0f, 12.0f, 10.5f}) {
        LifeScenario game;
        game.startNewGame();
        game.state.bathroom = level;
        game.state.bathroomStatus = "ITS ABOUT TO COME OUT WHERE IT WANTS!";
        // The first Enter leaves the accident screen, the second answers the menu with nothing.
        game.answer({"", ""});
        const auto end = game.run([&] { playTurn(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << level;
        ASSERT_EQ(game.inputRows(), (Rows{"PRESS ENTER", kMenuPrompt})) << level;
        const auto* accident = game.inputStartingWith("PRESS ENTER");
        ASSERT_NE(accident, nullptr);
        EXPECT_TRUE(
            accident->screen.starts_with("YOU JUST CRAPPED YOUR PANTS!!!!!!\n"
                                         "SQUISHY, YOUR HEALTH ALSO JUST WENT WAY DOWN\n"
                                         "PRESS ENTER"))
            << level;
        EXPECT_EQ(game.state.health, 7) << level;
        EXPECT_EQ(game.state.healthStatus, "YOU'VE BEEN BETTER") << level;
        EXPECT_EQ(game.state.bathroom, 0) << level;
        EXPECT_EQ(game.state.bathroomStatus, kFreshDiaperStatus) << level;
    }
}

// The level just below the accident: health stays whole and only the status text warns her.
TEST(LifeTurn, NineIsNoAccidentYet) {
    LifeScenario game;
    game.startNewGame();
    game.state.bathroom = 9;
    game.run([&] { playTurn(game.state, game.console); });
    EXPECT_EQ(game.inputRows(), Rows{kMenuPrompt});
    EXPECT_EQ(game.state.health, 10);
    EXPECT_EQ(game.state.bathroomStatus, "ITS ABOUT TO COME OUT WHERE IT WANTS!");
}

// Three points off a health of 2 leave -1, which no health row names. Because the accident comes
// before the health check, she dies at once and the menu is never shown.
TEST(LifeTurn, AnAccidentCanKillHerInTheSameTurn) {
    LifeScenario game;
    game.startNewGame();
    game.state.health = 2;
    game.state.bathroom = 10;
    game.answer({"", ""});
    const auto end = game.run([&] { playTurn(game.state, game.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.status, kStatusNormal);
    EXPECT_EQ(game.inputRows(), (Rows{"PRESS ENTER", "GAME OVER"}));
    EXPECT_EQ(game.state.health, -1);
    EXPECT_EQ(screenRows(game, 1, 5), (Rows{
                                          "DUE TO YOUR POOR HEALTH YOU DIED",
                                          "YOU HAVE DIED A LONELY DEATH",
                                          "YOU WERE NEVER HAPPY",
                                          "AND YOU SMELLED LIKE TACOS AND FISH",
                                          "GAME OVER",
                                      }));
}

// One row of the craving table: days and penalty before the turn, whether the warning appears, and
// the penalty afterwards.
struct BingoCase {
    float daysSinceBingo;
    float penaltyBefore;
    bool warned;
    float penaltyAfter;
};

// The warning starts at six days, and the penalty is then the number of days less four: 6 gives 2
// and 9 gives 5. It is set and not added up, so an old penalty of 5 becomes 3 on day 7. Up to five
// days the old value is left as it is, which the row with 3 shows.
TEST(LifeTurn, MoreThanFiveDaysWithoutBingoWarnsAndSetsThePenalty) {
    const BingoCase cases[] = {
        {0, 0, false, 0}, {5, 0, false, 0}, {5, 3, false, 3}, {6, 0, true, 2},
        {7, 0, true, 3},  {9, 0, true, 5},  {7, 5, true, 3},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.daysSinceBingo = c.daysSinceBingo;
        game.state.addictionPenalty = c.penaltyBefore;
        game.run([&] { playTurn(game.state, game.console); });
        EXPECT_EQ(game.state.addictionPenalty, c.penaltyAfter) << c.daysSinceBingo;
        // The two warning lines take rows 10 and 11 and push the prompt down to row 12. Without
        // them the prompt is on row 10 and the two rows below are blank.
        const Rows expected =
            c.warned ? Rows{"YOU NEED TO PLAY BINGO SOON!!", "YOU CANT RESIST!!", kMenuPrompt}
                     : Rows{kMenuPrompt, "", ""};
        EXPECT_EQ(screenRows(game, 10, 12), expected) << c.daysSinceBingo;
    }
}

// The first turn sets the penalty to 9 - 4 = 5. Resetting the days stops the warning but does not
// clear the penalty, so the night in the second turn still charges it: 10 - 1 - 5 = 4.
TEST(LifeTurn, ThePenaltyOutlastsTheCravingAndStillCostsHealthAtNight) {
    LifeScenario game;
    game.startNewGame();
    game.state.daysSinceBingo = 9;
    game.answer({""});
    game.run([&] { playTurn(game.state, game.console); });
    ASSERT_EQ(game.state.addictionPenalty, 5);

    game.state.daysSinceBingo = 0;  // as a bingo visit leaves it
    game.answer({"5", "Y", "", ""});
    game.run([&] { playTurn(game.state, game.console); });
    EXPECT_EQ(game.row(10), "WHAT DO YOU WANT TO DO? 5");  // no warning above the prompt
    EXPECT_EQ(game.state.addictionPenalty, 5);
    // The night took her pills and cost one point plus the penalty.
    EXPECT_EQ(game.state.health, 4);
    // The night counts one more day without bingo, starting from the reset value.
    EXPECT_EQ(game.state.daysSinceBingo, 1);
}

// With both flags set, the mess is reported first and then the drunk sequence runs in the same
// turn. The turn ends after it without asking the menu question, so there are exactly four waits.
TEST(LifeTurn, TheCleanUpMessageComesBeforeTheDrunkSequence) {
    LifeScenario game;
    game.startNewGame();
    game.state.messFlag = 1;
    game.state.drunkFlag = 1;
    game.state.energyPills = 5;
    game.answer({"", "", "", ""});
    const auto end = game.run([&] { playTurn(game.state, game.console); });
    EXPECT_EQ(end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(game.inputRows(),
              (Rows{
                  "YOU NEED TO MAKE SURE YOU HAVE BUTT PLUG PILLS NEXT TIME!",
                  "YOUR DRUNK AND IF YOUR GOING TO STAY AWAKE YOULL NEED ENERGY PILLS",
                  "HOPE YOU HAVE SOME...",
                  "YOU HAD ENOUGH AND NOW YOUR AWAKE!",
              }));
    // The message is still on row 10 after the last prompt, so the drunk sequence prints below it
    // and does not clear the screen.
    EXPECT_EQ(game.row(10), "IT WAS MESSY BUT YOU MANAGED TO CLEAN YOURSELF UP.");
    EXPECT_EQ(game.state.messFlag, 0);
    EXPECT_EQ(game.state.drunkFlag, 0);
    // Staying awake uses up three of the five energy pills.
    EXPECT_EQ(game.state.energyPills, 2);
}

// The flag is cleared once the message has been shown. The answer "0" opens no room and starts a
// second turn, which goes straight to the menu prompt.
TEST(LifeTurn, TheCleanUpMessageShowsOnceAndTheMenuStillAsks) {
    LifeScenario game;
    game.startNewGame();
    game.state.messFlag = 1;
    game.state.daysSinceBingo = 6;
    game.answer({"", "0"});
    game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_EQ(game.inputRows(), (Rows{"YOU NEED TO MAKE SURE YOU HAVE BUTT PLUG PILLS NEXT TIME!",
                                      kMenuPrompt, kMenuPrompt}));
    // Below the bingo warning, above the menu prompt.
    const auto* mess = game.inputStartingWith("YOU NEED TO MAKE SURE");
    ASSERT_NE(mess, nullptr);
    EXPECT_NE(mess->screen.find("YOU CANT RESIST!!\nIT WAS MESSY BUT YOU MANAGED TO CLEAN "
                                "YOURSELF UP.\nYOU NEED TO MAKE SURE"),
              std::string::npos);
    EXPECT_EQ(game.state.messFlag, 0);
}

// One row of the drunk table: the energy pills she has, the prompts that must follow, and the
// pills and the day afterwards.
struct DrunkCase {
    float energyPills;
    Rows inputs;  // up to the next turn's menu prompt
    float energyAfter;
    float daysOldAfter;
};

// Three energy pills are the price of staying awake, so 3 leaves 0 and 4 leaves 1, with the day
// unchanged. With fewer she sleeps: none are taken, 2 stay 2, and the night adds a day. The flag
// is cleared either way, so the next turn asks the menu question as usual.
TEST(LifeTurn, DrunkSheSobersUpOnThreeEnergyPillsOrSleepsItOff) {
    const char* drunk = "YOUR DRUNK AND IF YOUR GOING TO STAY AWAKE YOULL NEED ENERGY PILLS";
    const char* hope = "HOPE YOU HAVE SOME...";
    const DrunkCase cases[] = {
        {3, {drunk, hope, "YOU HAD ENOUGH AND NOW YOUR AWAKE!", kMenuPrompt}, 0, 0},
        {4, {drunk, hope, "YOU HAD ENOUGH AND NOW YOUR AWAKE!", kMenuPrompt}, 1, 0},
        {2,
         {drunk, hope, "UH OH! NOT ENOUGHT PILLS, SLEEP TIME!",
          "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...", "ANYWAY, TIME TO START A NEW DAY!",
          kMenuPrompt},
         2,
         1},
        {0,
         {drunk, hope, "UH OH! NOT ENOUGHT PILLS, SLEEP TIME!",
          "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...", "ANYWAY, TIME TO START A NEW DAY!",
          kMenuPrompt},
         0,
         1},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.drunkFlag = 1;
        game.state.energyPills = c.energyPills;
        // One answer fewer than there are prompts, so that the run stops at the menu prompt
        // closing the list.
        game.answer(Rows(c.inputs.size() - 1, ""));
        const auto end = game.run([&] { mainLoop(game.state, game.console); });
        EXPECT_TRUE(end.scriptRanOut()) << c.energyPills;
        EXPECT_EQ(game.inputRows(), c.inputs) << c.energyPills;
        EXPECT_EQ(game.state.drunkFlag, 0) << c.energyPills;
        EXPECT_EQ(game.state.energyPills, c.energyAfter) << c.energyPills;
        EXPECT_EQ(game.state.daysOld, c.daysOldAfter) << c.energyPills;
    }
}

// Only the exact numbers of the rooms count: "2.5" and "8.0001" are not rounded to a neighbour,
// and an empty answer opens nothing.
TEST(LifeTurn, AnAnswerThatNamesNoRoomJustStartsTheTurnAgain) {
    for (const char* answer : {"0", "9", "-1", "2.5", "", "8.0001"}) {
        LifeScenario game;
        game.startNewGame();
        game.state.bathroom = 3;
        game.answer({answer});
        const auto end = game.run([&] { mainLoop(game.state, game.console); });
        EXPECT_TRUE(end.scriptRanOut()) << answer;
        ASSERT_EQ(game.inputRows(), (Rows{kMenuPrompt, kMenuPrompt})) << answer;
        // The screen is the bare menu once more: nothing ran in between.
        EXPECT_EQ(game.waits().back().screen, game.waits().front().screen) << answer;
        // Fields that a room or a night could have changed; only the bladder was moved from its
        // starting value, to show that it is not reset.
        EXPECT_EQ(game.state.health, 10) << answer;
        EXPECT_EQ(game.state.bathroom, 3) << answer;
        EXPECT_EQ(game.state.money, 50) << answer;
        EXPECT_EQ(game.state.daysOld, 0) << answer;
        EXPECT_EQ(game.state.vodka, 3) << answer;
    }
}

// Only the menu answer is scripted, so the run stops at the first wait inside the room, and that
// is the second wait of the game.
TEST(LifeTurn, EachMenuAnswerOpensItsRoom) {
    struct {
        const char* answer;
        const char* shown;  // the room's first words, found on the screen it waits on
    } const cases[] = {
        {"1", "GRANNY'S STATUS\nYOUR HEALTH IS:FEELIN' GOOD!"},
        {"2", "ENERGY PILLS: 10\nCRACK PILLS: 20"},
        {"3", "GRANNY'S KITCHEN\nYOU OPEN THE FRIDGE AND YOU HAVE"},
        {"4", "WHAT DO YOU WANT TO DO? 4\nNO NEED TO GO\nPRESS ENTER"},
        {"5",
         "WHAT DO YOU WANT TO DO? 5\nDONT SLEEP IF YOUR HEALTH IS TO POOR, YOU MAY NOT WAKE UP"},
        {"6", "WHAT DO YOU WANT TO DO? 6\nYOU SIT THERE FOR AWHILE THINKING ITS A BLACK AND WHITE"},
        {"7", "WHERE TO:"},
        {"8", "WHAT DO YOU WANT TO DO? 8\nWhat do you want to save it as?"},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.answer({c.answer});
        game.run([&] { mainLoop(game.state, game.console); });
        // Stops the test if no room was reached, because the next line reads the second wait.
        ASSERT_GE(game.waits().size(), 2u) << c.answer;
        const auto& reached = game.waits()[1];
        EXPECT_NE(reached.screen.find(c.shown), std::string::npos) << c.answer << "\n"
                                                                   << reached.screen;
    }
}

// If a room went back to the menu by calling the turn again instead of returning, each round would
// sit deeper on the stack. A thousand rounds through three kinds of answer would make that
// visible.
TEST(LifeTurn, ALongGameKeepsTheStackFlat) {
    LifeScenario game;
    game.startNewGame();
    // Rooms that return to the turn start, over and over: the pills, the TV, nothing.
    std::vector<std::string> answers;
    constexpr int kRounds = 1000;
    for (int i = 0; i < kRounds; ++i) {
        // One round answers three menu prompts: "2" with an Enter for the pills, "6" with two for
        // the TV, and "9", which opens nothing.
        answers.insert(answers.end(), {"2", "", "6", "", "", "9"});
    }
    std::set<std::uintptr_t> menuDepths;
    int menus = 0;

    // Answer as the scenario does, and note where the stack stands at each menu prompt.
    std::size_t next = 0;
    game.keys.onShow([&](const Screen& screen) {
        // Only a prompt that is really waiting gets an answer: the cursor must be visible and no
        // scripted key may still be on its way. Otherwise one prompt could be answered or counted
        // twice.
        if (!screen.cursorVisible() || game.keys.scriptedKeysLeft() > 0) return;
        const std::string row = LifeScenario::trimmed(screen.rowText(screen.cursorRow()));
        if (row == kMenuPrompt) {
            // The address of a local variable shows how deep the stack is at this prompt; volatile
            // keeps the compiler from dropping the variable. Equal depths give equal addresses,
            // which the set stores only once.
            volatile char marker = 0;
            menuDepths.insert(reinterpret_cast<std::uintptr_t>(&marker));
            ++menus;
        }
        // Other prompts are answered here as well, though only menu prompts are recorded. When the
        // list is used up nothing more is typed, and the run ends.
        if (next < answers.size()) game.keys.type(answers[next++] + "\n");
    });
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.scriptRanOut());
    EXPECT_EQ(next, answers.size());
    // Three menu prompts a round, and one more at the end that gets no answer: 3 * 1000 + 1 =
    // 3001.
    EXPECT_EQ(menus, 3 * kRounds + 1);
    // A single address for all those prompts means that every turn began at the same stack depth.
    EXPECT_EQ(menuDepths.size(), 1u);
}

}  // namespace
}  // namespace wex
