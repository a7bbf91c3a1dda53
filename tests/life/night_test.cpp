/*
 * Checks what a night costs, when it is entered and where it can end the game, by playing scripted
 * answers against the real game functions. Each case starts a new game, overwrites the state it
 * needs, queues its answers and then runs one entry point, because the answers must be in place
 * before the game begins to wait. runNight exercises the night alone, goToBed adds the question in
 * front and the ending behind, and mainLoop adds the turn start, where poor health kills. The
 * results are read from the prompts waited on, the screen rows and the state fields left behind.
 */
#include "life/night.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/main_loop.h"
#include "life_scenario.h"

namespace wex {
namespace {

using test_support::LifeScenario;
using test_support::RunEnd;
using Rows = std::vector<std::string>;

constexpr const char* kBedPrompt = "GO TO BED?";
constexpr const char* kWokeUp = "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...";
constexpr const char* kNewDay = "ANYWAY, TIME TO START A NEW DAY!";
using test_support::kMenuPrompt;
constexpr const char* kCredits = "NOW FOR THE CREDITS...";

// The first letter decides, in either case, so "yawn" sleeps while "OK" and an empty answer do
// not. The line printed beforehand stands in for the menu prompt and must still be on top, which
// shows that the bed question does not clear the screen.
TEST(LifeBed, WarnsBelowTheMenuAndSleepsOnlyOnAnAnswerStartingWithY) {
    struct {
        const char* answer;
        bool sleeps;
    } const cases[] = {
        {"YES", true}, {"Y", true},   {"yes", true}, {"yawn", true},
        {"NO", false}, {"OK", false}, {"", false},   {" n", false},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.console.printTextLine("WHAT DO YOU WANT TO DO? 5");
        // The first answer is for the bed question, the other two for the wake-up and new-day
        // prompts. A refusal uses only the first one, and the rest stay unused.
        game.answer({c.answer, "", ""});
        const auto end = game.run([&] { goToBed(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << c.answer;
        const auto& bed = game.waits().at(0);
        EXPECT_TRUE(
            bed.screen.starts_with("WHAT DO YOU WANT TO DO? 5\n"
                                   "DONT SLEEP IF YOUR HEALTH IS TO POOR, YOU MAY NOT WAKE UP\n"
                                   "GO TO BED?"))
            << c.answer;
        // A night adds one day and takes one happy pill, so the new game's 10 become 9.
        if (c.sleeps) {
            EXPECT_EQ(game.inputRows(), (Rows{kBedPrompt, kWokeUp, kNewDay})) << c.answer;
            EXPECT_EQ(game.state.daysOld, 1) << c.answer;
            EXPECT_EQ(game.state.happyPills, 9) << c.answer;
        } else {
            EXPECT_EQ(game.inputRows(), Rows{kBedPrompt}) << c.answer;
            EXPECT_EQ(game.state.daysOld, 0) << c.answer;
            EXPECT_EQ(game.state.happyPills, 10) << c.answer;
            // A refusal must leave the new game's values alone, here 20 crack pills and 10 health,
            // which a night would have lowered.
            EXPECT_EQ(game.state.crackPills, 20) << c.answer;
            EXPECT_EQ(game.state.health, 10) << c.answer;
            EXPECT_EQ(game.state.bathroom, 0) << c.answer;
            EXPECT_EQ(game.state.daysSinceBingo, 0) << c.answer;
        }
    }
}

// Only two answers are queued for three waits, because the sleep is a timed wait for a key and not
// a line input. With nothing pressed it runs its full length.
TEST(LifeNight, SheTakesHerPillsSleepsThreeSecondsAndMeetsTheDog) {
    LifeScenario game;
    game.startNewGame();
    game.answer({"", ""});
    game.run([&] { runNight(game.state, game.console); });
    Rows rows;
    for (int r = 1; r <= 8; ++r) rows.push_back(game.row(r));
    EXPECT_EQ(rows, (Rows{
                        "YOU TOOK YOUR HAPPY PILLS",
                        "YOU TOOK YOUR CRACK PILLS",
                        "YOU ARE SLEEPING",
                        kWokeUp,
                        "YOU DONT HAVE A DOG!!!YOU LEFT THE WINDOW OPEN AGAIN!!!",
                        "GET OUT OF HERE STUPID MUT!",
                        kNewDay,
                        "",
                    }));
    const auto& waits = game.waits();
    // This has to be an assertion that stops the test, since the lines below index into the waits.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_FALSE(waits[0].lineInput);
    EXPECT_EQ(waits[0].row, "");  // the sleep shows no prompt
    // The second wait begins when the sleep is over, so the gap between the two starts is the
    // length of the sleep.
    EXPECT_NEAR(waits[1].startedAt - waits[0].startedAt, 3.0, 0.1);
}

TEST(LifeNight, AKeyWakesHerEarlyAndStillAnswersTheDog) {
    LifeScenario game;
    game.startNewGame();
    // The key comes one second into the three-second sleep. It is not consumed by ending the
    // sleep, so it is still there for the prompt that follows.
    game.keys.press("\n", 1.0);
    game.answer({""});
    game.run([&] { runNight(game.state, game.console); });
    // The Enter ended the sleep and then answered the first prompt for Enter at once.
    EXPECT_DOUBLE_EQ(game.keys.elapsedSeconds(), 1.0);
    // The wake-up prompt is missing from the list because it found its Enter already queued and
    // never had to wait. Only the new-day prompt waited for the scripted answer.
    EXPECT_EQ(game.inputRows(), Rows{kNewDay});
    EXPECT_EQ(game.state.daysOld, 1);
}

// One row of the pill table: the first four values are put into the state before the night, the
// rest are what the screen and the state must show after it.
struct PillsCase {
    float happyPills;
    float crackPills;
    // Taken off the health on top of the night's own cost; the night reads it but does not change
    // it.
    float penalty;
    float health;
    float happyAfter;
    float crackAfter;
    float healthAfter;
    const char* happyLine;
    const char* crackLine;
};

constexpr const char* kTookHappy = "YOU TOOK YOUR HAPPY PILLS";
constexpr const char* kNoHappy = "YOU DONT HAVE ENOUGH HAPPY PILLS AND JUST LOST SOME HEALTH";
constexpr const char* kTookCrack = "YOU TOOK YOUR CRACK PILLS";
constexpr const char* kNoCrack = "YOU DONT HAVE ENOUGH CRACK PILLS AND JUST LOST SOME HEALTH";

// A night costs one health point plus the penalty, and two more for each kind of pill that is
// short. One happy pill or two crack pills must be there in full, otherwise none of that kind is
// taken. With 0.5 happy, 1.5 crack, penalty 2 and health 10 that gives 10 - 1 - 2 - 2 - 2 = 3, and
// both counts stay. Health is not held at zero: starting from 1 with no pills it ends at -4.
TEST(LifeNight, PillsTakenOrMissedAndTheNightsPrice) {
    const PillsCase cases[] = {
        {0, 1, 0, 10, 0, 1, 5, kNoHappy, kNoCrack},
        {1, 2, 0, 10, 0, 0, 9, kTookHappy, kTookCrack},
        {1, 2, 3, 10, 0, 0, 6, kTookHappy, kTookCrack},
        {5, 3, 0, 10, 4, 1, 9, kTookHappy, kTookCrack},
        {0.5f, 1.5f, 2, 10, 0.5f, 1.5f, 3, kNoHappy, kNoCrack},
        {1, 0, 1, 4, 0, 0, 0, kTookHappy, kNoCrack},
        {0, 0, 0, 1, 0, 0, -4, kNoHappy, kNoCrack},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.happyPills = c.happyPills;
        game.state.crackPills = c.crackPills;
        game.state.addictionPenalty = c.penalty;
        game.state.health = c.health;
        game.answer({"", ""});
        game.run([&] { runNight(game.state, game.console); });
        // The label carries the four starting values, so a failed check names its table row.
        const auto label = testing::Message() << c.happyPills << "/" << c.crackPills << "/"
                                              << c.penalty << "/" << c.health;
        EXPECT_EQ(game.row(1), c.happyLine) << label;
        EXPECT_EQ(game.row(2), c.crackLine) << label;
        EXPECT_EQ(game.state.happyPills, c.happyAfter) << label;
        EXPECT_EQ(game.state.crackPills, c.crackAfter) << label;
        EXPECT_EQ(game.state.health, c.healthAfter) << label;
        EXPECT_EQ(game.state.addictionPenalty, c.penalty) << label;
    }
}

// The welfare flag is set to 1 and not counted up, so it ends at 1 from either start. The other
// three counters each rise by one; their different starting values would reveal a mix-up between
// them.
TEST(LifeNight, ANewDayAdvancesTheCountersAndOpensTheWelfareOffice) {
    for (float welfareDue : {0.0f, 1.0f}) {
        LifeScenario game;
        game.startNewGame();
        game.state.welfareDue = welfareDue;
        game.state.daysSinceBingo = 4;
        game.state.daysOld = 100;
        game.state.bathroom = 3;
        game.answer({"", ""});
        game.run([&] { runNight(game.state, game.console); });
        EXPECT_EQ(game.state.welfareDue, 1) << welfareDue;
        EXPECT_EQ(game.state.daysSinceBingo, 5) << welfareDue;
        EXPECT_EQ(game.state.daysOld, 101) << welfareDue;
        EXPECT_EQ(game.state.bathroom, 4) << welfareDue;
    }
}

// The night takes 1 point for itself and 2 for each missing kind of pill, so health goes from 1 to
// -4. She still wakes up and sees the new day, because death is only decided when the next turn
// looks at her health.
TEST(LifeNight, ANightThatTakesHerBelowZeroEndsInDeathAtTheNextTurn) {
    LifeScenario game;
    game.startNewGame();
    game.state.health = 1;
    game.state.happyPills = 0;
    game.state.crackPills = 0;
    game.answer({"5", "Y", "", "", ""});
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(end.reason, EndReason::Death);
    EXPECT_EQ(game.inputRows(), (Rows{kMenuPrompt, kBedPrompt, kWokeUp, kNewDay, "GAME OVER"}));
    EXPECT_EQ(game.state.health, -4);
    EXPECT_EQ(game.row(1), "DUE TO YOUR POOR HEALTH YOU DIED");
}

// The night raises the bladder from 9 to 10, which is the accident level. It is dealt with before
// the next turn begins, so that turn finds level 0 and shows the plain menu instead of a second
// accident.
TEST(LifeNight, AFullBladderInBedIsAnAccidentAndTheNextTurnStartsFresh) {
    LifeScenario game;
    game.startNewGame();
    game.state.bathroom = 9;
    game.answer({"5", "Y", "", "", ""});
    game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_EQ(game.inputRows(),
              (Rows{kMenuPrompt, kBedPrompt, kWokeUp, kNewDay, "PRESS ENTER", kMenuPrompt}));
    const auto* accident = game.inputStartingWith("PRESS ENTER");
    ASSERT_NE(accident, nullptr);
    // The whole screen is compared, so the message has to start on a cleared one.
    EXPECT_EQ(accident->screen,
              "EWW, THE DOG LEFT A MESS IN YOUR BED!\n"
              "**SNIFF SNIFF**, NO WAIT THAT WAS YOU\n"
              "NEXT TIME YOU HAVE HIGH BATHROOM, GO BEFORE\n"
              "YOU SLEEP. YOUR HEALTH JUST WENT WAY DOWN.\n"
              "PRESS ENTER");
    // One for the night and three for the bed.
    EXPECT_EQ(game.state.health, 6);
    EXPECT_EQ(game.state.bathroom, 0);
    EXPECT_EQ(game.state.bathroomStatus, kFreshDiaperStatus);
}

// The highest level that still gets through a night dry: 8 becomes 9, and the accident needs 10.
// Health loses only the one point for the night.
TEST(LifeNight, EightBeforeTheNightIsNineAfterAndNoAccident) {
    LifeScenario game;
    game.startNewGame();
    game.state.bathroom = 8;
    game.answer({"", ""});
    game.run([&] { runNight(game.state, game.console); });
    EXPECT_EQ(game.inputRows(), (Rows{kWokeUp, kNewDay}));
    EXPECT_EQ(game.state.bathroom, 9);
    EXPECT_EQ(game.state.health, 9);
}

// Health falls from 0 to -5 with no pills, and by three more with the accident, yet the credits
// come and not the death screen. The ending is reached inside goToBed, before a turn start could
// look at her health. The accident still takes place first when the bladder is full.
TEST(LifeNight, TheThreeHundredSixtyFifthNightEndsTheGameWhateverHerHealth) {
    struct {
        float bathroom;
        Rows inputs;
    } const cases[] = {
        {0, {kBedPrompt, kWokeUp, kNewDay, kCredits}},
        {9, {kBedPrompt, kWokeUp, kNewDay, "PRESS ENTER", kCredits}},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.daysOld = 364;
        game.state.health = 0;
        game.state.happyPills = 0;
        game.state.crackPills = 0;
        game.state.bathroom = c.bathroom;
        // One "y" for each expected prompt: it says yes to the bed question and merely serves as
        // Enter at the others.
        game.answer(Rows(c.inputs.size(), "y"));
        const auto end = game.run([&] { goToBed(game.state, game.console); });
        EXPECT_TRUE(end.ended()) << c.bathroom;
        EXPECT_EQ(end.status, kStatusNormal) << c.bathroom;
        EXPECT_EQ(game.inputRows(), c.inputs) << c.bathroom;
        EXPECT_LT(game.state.health, 0) << c.bathroom;
        EXPECT_EQ(game.state.daysOld, 365) << c.bathroom;
        EXPECT_EQ(game.row(3), "THE FINAL END") << c.bathroom;
    }
}

// Being drunk without energy pills sends her to sleep with no bed question, and day 364 becomes
// 365 on this path as well. The six answers cover three drunk prompts, two morning prompts and the
// credits.
TEST(LifeNight, AForcedSleepOnTheLastNightReachesTheEndingToo) {
    LifeScenario game;
    game.startNewGame();
    game.state.daysOld = 364;
    game.state.drunkFlag = 1;
    game.state.energyPills = 0;
    game.answer({"", "", "", "", "", ""});
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_TRUE(game.asked(kCredits));
}

// The day is compared after the question has been dealt with, and only 365 itself ends the game.
// Declining leaves 365 standing and brings the credits, while sleeping moves on to 366.
TEST(LifeNight, AtThreeHundredSixtyFiveDecliningTheBedEndsTheGameAndSleepingPassesIt) {
    {
        LifeScenario game;
        game.startNewGame();
        game.state.daysOld = 365;
        game.answer({"NO", ""});
        const auto end = game.run([&] { goToBed(game.state, game.console); });
        EXPECT_TRUE(end.ended());
        EXPECT_EQ(game.inputRows(), (Rows{kBedPrompt, kCredits}));
        EXPECT_EQ(game.state.daysOld, 365);
        // The untouched pill count shows that no night was run on the way to the credits.
        EXPECT_EQ(game.state.happyPills, 10);
    }
    {
        LifeScenario game;
        game.startNewGame();
        game.state.daysOld = 365;
        // The first three answers carry her through the night, the last one declines the second
        // bed question. That refusal on day 366 returns normally.
        game.answer({"YES", "", "", "no"});
        const auto end = game.run([&] {
            goToBed(game.state, game.console);
            goToBed(game.state, game.console);
        });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned);
        EXPECT_EQ(game.inputRows(), (Rows{kBedPrompt, kWokeUp, kNewDay, kBedPrompt}));
        EXPECT_EQ(game.state.daysOld, 366);
    }
}

}  // namespace
}  // namespace wex
