/*
 * Plays whole bingo visits with fixed seeds and checks the prompts asked, their order and the game
 * state left behind. playVisit runs a visit from a starting state, by default or with a given
 * responder, and returns the prompts, the final state and how the run ended. Most cases then
 * follow from counting passes, since a pass that reaches its game costs one health and a visit
 * stops once health is down to 2. Passes are numbered by passesOf from the game starts among the
 * prompts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "outings_visit_run.h"
#include "support/state_text.h"

namespace wex {
namespace {

using test_support::Prompt;
using test_support::PromptResponder;
using test_support::RunEnd;
using namespace test_support::visit_prompts;
using test_support::describe;
using test_support::playVisit;
using test_support::Visit;
using test_support::wellStocked;

// The number of the pass (from 1) during which each prompt with this text was asked:
// a pass's game begins at its "A ZERO WILL TAKE ITS PLACE".
std::vector<int> passesOf(const Visit& visit, std::string_view text) {
    std::vector<int> passes;
    int gamesStarted = 0;
    for (const auto& p : visit.prompts) {
        // A prompt asked before the game of its pass belongs to the game about to start: four
        // starts seen means pass 5. Prompts from inside a game, after its start, would be numbered
        // one too high, so ask only for those that come before it.
        if (p.text == text) passes.push_back(gamesStarted + 1);
        // Counted after the comparison, so that a search for the game start itself also gets the
        // right pass.
        if (p.text == kGameStart) ++gamesStarted;
    }
    return passes;
}

// Besides the fields a case names, she has a name, words for her bladder and some milk: the
// visit leaves those as they were.
GameState withTheRestOfHerLife(GameState state) {
    // Applied to both the start and the expected state, so a visit that touched one of these
    // fields would show up in the comparison.
    state.playerName = "ann";
    state.bathroomStatus = "NOT BAD";
    state.milk = 4;
    return state;
}

// The cases follow the steps of a pass: health first, then the bladder rising by 1, then its event
// at 10, then the money. That is why health 2 leaves the bladder at 9, while 14 in money still
// takes it from 3 to 4. The counter of days is back at 0 in all of them. With two pills the event
// empties the bladder and goes on to the money check; with one it costs 3 health, sets messFlag,
// keeps the pill and ends the visit.
TEST(OutingsBingoVisit, EveryWayOutLeavesTheStateAsItsStepsLeftIt) {
    struct {
        const char* name;
        GameState start;
        GameState expected;
        // The prompts expected, in order; an empty list means the visit ended without waiting for
        // a key.
        std::vector<std::string> prompts;
    } const cases[] = {
        {"health 2: only the counter changes",
         {.health = 2, .money = 40, .daysSinceBingo = 7, .bathroom = 9},
         {.health = 2, .money = 40, .bathroom = 9},
         {}},
        {"health below 0, nap pending",
         {.health = -1,
          .napFlag = 1,
          .money = 100,
          .energyPills = 2,
          .buttPlugPills = 6,
          .daysSinceBingo = 3,
          .bathroom = 4},
         {.health = -1,
          .napFlag = 1,
          .money = 100,
          .energyPills = 2,
          .buttPlugPills = 6,
          .bathroom = 4},
         {}},
        {"money 14: the bladder still rises",
         {.health = 10, .money = 14, .daysSinceBingo = 6, .bathroom = 3},
         {.health = 10, .money = 14, .bathroom = 4},
         {std::string(kTooPoor)}},
        {"no money at all, health just enough",
         {.health = 3, .energyPills = 9, .buttPlugPills = 5},
         {.health = 3, .energyPills = 9, .buttPlugPills = 5, .bathroom = 1},
         {std::string(kTooPoor)}},
        {"money 14 with the bladder at its limit",
         {.health = 10, .money = 14, .buttPlugPills = 2, .daysSinceBingo = 6, .bathroom = 9},
         {.health = 10, .money = 14},
         {std::string(kGottaGo), std::string(kHeldIn), std::string(kTooPoor)}},
        {"the accident, with a nap already due",
         {.health = 5,
          .napFlag = 1,
          .money = 100,
          .energyPills = 4,
          .buttPlugPills = 1,
          .daysSinceBingo = 9,
          .bathroom = 9},
         {.health = 2,
          .messFlag = 1,
          .napFlag = 1,
          .money = 100,
          .energyPills = 4,
          .buttPlugPills = 1},
         {std::string(kGottaGo), std::string(kSoiled)}},
    };
    for (const auto& c : cases) {
        // No case gets as far as a game.
        const Visit visit = playVisit(withTheRestOfHerLife(c.start), 99);
        EXPECT_EQ(visit.end.kind, RunEnd::Kind::Returned) << c.name;
        EXPECT_EQ(describe(visit.after), describe(withTheRestOfHerLife(c.expected))) << c.name;
        EXPECT_EQ(visit.texts(), c.prompts) << c.name;
    }
}

TEST(OutingsBingoVisit, LowHealthSaysSoWithoutWaiting) {
    const Visit visit = playVisit({.health = 2, .money = 40, .daysSinceBingo = 7}, 1);
    EXPECT_EQ(visit.end.kind, RunEnd::Kind::Returned);
    EXPECT_TRUE(visit.prompts.empty());
    // The whole screen is compared, so the message must be the only thing on it.
    EXPECT_EQ(visit.screenAtEnd, std::string(kLowHealth));
}

TEST(OutingsBingoVisit, TheAccidentIsAnnouncedAboveItsPrompt) {
    const Visit visit = playVisit({.health = 5,
                                   .money = 100,
                                   .energyPills = 4,
                                   .buttPlugPills = 1,
                                   .daysSinceBingo = 9,
                                   .bathroom = 9},
                                  1);
    // Stops here on failure, because the second prompt is read next.
    ASSERT_EQ(visit.prompts.size(), 2u);
    const Prompt& soiled = visit.prompts[1];
    EXPECT_EQ(soiled.rowTrimmed(1), kGottaGo);
    EXPECT_EQ(soiled.rowTrimmed(2), "UH OH! NOT ENOUGH!");
    EXPECT_EQ(soiled.rowTrimmed(3), kSoiled);
}

// Health 3 gives one game and health 10 gives eight.
TEST(OutingsBingoVisit, HealthHPlaysHMinusTwoGames) {
    for (float health : {3.0f, 4.0f, 6.0f, 10.0f}) {
        const Visit visit = playVisit(wellStocked(health), 7);
        ASSERT_EQ(visit.end.kind, RunEnd::Kind::Returned) << health;
        const int games = visit.count(kGameStart);
        EXPECT_EQ(games, static_cast<int>(health) - 2) << health;
        EXPECT_EQ(visit.after.health, 2) << health;
        EXPECT_EQ(visit.after.money, 1000 - 15 * games + 50 * visit.count(kWon)) << health;
        EXPECT_EQ(visit.after.daysSinceBingo, 0) << health;
        // The bladder rises once for each pass that plays. The closing pass stops at the health
        // check, before the rise, so eight games leave 8, short of the event at 10.
        EXPECT_EQ(visit.after.bathroom, health - 2) << health;
        EXPECT_EQ(visit.lastLine(), kLowHealth) << health;
    }
}

// A dose takes three energy pills and holds off tiredness for another five passes. Without three
// pills she gets the nap prompt instead, napFlag is set and the pills stay as they are. Tiredness
// then returns on every following pass, though the games go on.
TEST(OutingsBingoVisit, TirednessComesEveryFifthPassUntilThePillsRunOut) {
    struct {
        float energyPills;
        float health;  // health - 2 passes play a game
        std::vector<int> tiredPasses;
        std::vector<int> dosePasses;
        std::vector<int> napPasses;
        float energyAfter;
        float napAfter;
    } const cases[] = {
        {100, 6, {}, {}, {}, 100, 0},
        {100, 7, {5}, {5}, {}, 97, 0},
        {6, 14, {5, 10}, {5, 10}, {}, 0, 0},
        {3, 14, {5, 10, 11, 12}, {5}, {10, 11, 12}, 0, 1},
        {2, 10, {5, 6, 7, 8}, {}, {5, 6, 7, 8}, 2, 1},
    };
    for (const auto& c : cases) {
        GameState start = wellStocked(c.health);
        start.energyPills = c.energyPills;
        const Visit visit = playVisit(start, 11);
        ASSERT_EQ(visit.end.kind, RunEnd::Kind::Returned) << c.energyPills << " " << c.health;
        EXPECT_EQ(passesOf(visit, kTired), c.tiredPasses) << c.energyPills << " " << c.health;
        EXPECT_EQ(passesOf(visit, kDose), c.dosePasses) << c.energyPills << " " << c.health;
        EXPECT_EQ(passesOf(visit, kNap), c.napPasses) << c.energyPills << " " << c.health;
        EXPECT_EQ(visit.after.energyPills, c.energyAfter) << c.energyPills << " " << c.health;
        EXPECT_EQ(visit.after.napFlag, c.napAfter) << c.energyPills << " " << c.health;
    }
}

TEST(OutingsBingoVisit, TheTirednessLineStandsAboveItsPrompt) {
    GameState start = wellStocked(7);
    const Visit visit = playVisit(start, 11);
    for (const auto& p : visit.prompts) {
        if (p.text != kTired) continue;
        EXPECT_EQ(p.rowTrimmed(1), "GETTING TIRED....");
        EXPECT_EQ(p.rowTrimmed(2), kTired);
    }
    // Health 7 gives five passes and so one tired prompt; this count proves that the loop above
    // checked something.
    EXPECT_EQ(visit.count(kTired), 1);
}

// The bladder gains 1 per pass, and the event at exactly 10 uses two pills and resets it to 0.
// Starting from 5 with eight passes, it fires at pass 5 and the remaining three passes leave 3.
TEST(OutingsBingoVisit, TheBathroomEventFiresOnlyWhenTheBladderReachesExactlyTen) {
    struct {
        float bathroom;
        float health;
        std::vector<int> eventPasses;
        float bathroomAfter;
        float pillsAfter;
    } const cases[] = {
        {9, 4, {1}, 1, 998},  // 10 at the first pass, then 1 more
        {5, 10, {5}, 3, 998},     {0, 10, {}, 8, 1000}, {0, 14, {10}, 2, 998},
        {9, 14, {1, 11}, 1, 996},  // after the pills the count starts again from 0
        {10, 6, {}, 14, 1000},     // already past 10: never exactly 10 again
    };
    for (const auto& c : cases) {
        GameState start = wellStocked(c.health);
        start.bathroom = c.bathroom;
        const Visit visit = playVisit(start, 5);
        ASSERT_EQ(visit.end.kind, RunEnd::Kind::Returned) << c.bathroom << " " << c.health;
        EXPECT_EQ(passesOf(visit, kGottaGo), c.eventPasses) << c.bathroom << " " << c.health;
        // The relief prompt must come in the same passes as the warning, since there are pills
        // enough each time.
        EXPECT_EQ(passesOf(visit, kHeldIn), c.eventPasses) << c.bathroom << " " << c.health;
        EXPECT_EQ(visit.after.bathroom, c.bathroomAfter) << c.bathroom << " " << c.health;
        EXPECT_EQ(visit.after.buttPlugPills, c.pillsAfter) << c.bathroom << " " << c.health;
        EXPECT_EQ(visit.after.messFlag, 0) << c.bathroom << " " << c.health;
    }
}

// Answers the quit question with the given text and every other prompt with Enter.
PromptResponder::Answer answeringQuitWith(std::string answer) {
    // The answer is captured by copy, because the returned function is called after this one has
    // ended.
    return [answer](const Prompt& p) {
        return std::optional<std::string>(p.text == kQuitQuestion ? answer : "");
    };
}

TEST(OutingsBingoVisit, TheQuitQuestionLeavesOnAnAnswerStartingWithY) {
    struct {
        std::string answer;
        bool leaves;
    } const cases[] = {
        {"YES", true}, {"yes", true}, {"y", true},  {"Yup", true},
        {"", false},   {"NO", false}, {"n", false}, {"OK YES", false},
    };
    for (const auto& c : cases) {
        // Health 60 allows up to 58 games, room enough for three wins.
        const Visit visit = playVisit(wellStocked(60), 3, answeringQuitWith(c.answer));
        ASSERT_EQ(visit.end.kind, RunEnd::Kind::Returned) << c.answer;
        // Must stop the test on failure: the search below would run past the end of the prompts if
        // there were fewer than three wins.
        ASSERT_GE(visit.count(kWon), 3) << "the seed must give three wins: " << c.answer;

        // The question comes first at the pass after the third win.
        const auto texts = visit.texts();
        std::size_t thirdWin = 0;
        // The index moves on after each comparison, so the loop ends one past the third win, at
        // the prompt that should be the question.
        for (int wins = 0; wins < 3; ++thirdWin) wins += texts[thirdWin] == kWon;
        ASSERT_LT(thirdWin, texts.size()) << c.answer;
        EXPECT_EQ(texts[thirdWin], kQuitQuestion) << c.answer;
        for (std::size_t i = 0; i < thirdWin; ++i) EXPECT_NE(texts[i], kQuitQuestion) << c.answer;

        EXPECT_EQ(visit.after.daysSinceBingo, 0) << c.answer;
        if (c.leaves) {
            // Leaving is immediate: the question is the last prompt of the visit.
            EXPECT_EQ(texts.size(), thirdWin + 1) << c.answer;
            EXPECT_GT(visit.after.health, 2) << c.answer;
            EXPECT_EQ(visit.count(kWon), 3) << c.answer;
        } else {
            // Asked again before every later game, and once more when her health gives out.
            const auto gamesBefore = passesOf(visit, kQuitQuestion);
            // The first question's pass number, less one, is the number of games already started.
            // If it first comes at pass 11 of a 58-game visit, 48 games follow and the question is
            // asked 49 times, the last time on the pass that the health check then ends.
            const int gamesAfterThirdWin = visit.count(kGameStart) - (gamesBefore.front() - 1);
            EXPECT_EQ(visit.count(kQuitQuestion), gamesAfterThirdWin + 1) << c.answer;
            EXPECT_EQ(visit.after.health, 2) << c.answer;
            EXPECT_EQ(visit.lastLine(), kLowHealth) << c.answer;
        }
    }
}

TEST(OutingsBingoVisit, TheSameSeedAndKeysGiveTheSameVisit) {
    const Visit first = playVisit(wellStocked(10), 2024);
    const Visit again = playVisit(wellStocked(10), 2024);
    // A different seed has to change something; otherwise the comparison above would also pass if
    // the seed were ignored.
    const Visit other = playVisit(wellStocked(10), 2025);
    // Equal lengths are required before the loop indexes both lists together.
    ASSERT_EQ(first.prompts.size(), again.prompts.size());
    for (std::size_t i = 0; i < first.prompts.size(); ++i) {
        EXPECT_EQ(first.prompts[i].rows, again.prompts[i].rows) << "prompt " << i;
    }
    EXPECT_EQ(describe(first.after), describe(again.after));

    bool differs = first.prompts.size() != other.prompts.size();
    // Runs only when the lengths are equal, because a difference in length has already set the
    // flag, so both indexes stay in range.
    for (std::size_t i = 0; !differs && i < first.prompts.size(); ++i) {
        differs = first.prompts[i].rows != other.prompts[i].rows;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace wex
