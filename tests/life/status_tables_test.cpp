/*
 * Checks how bladder and health levels become the words shown to the player. Most cases go through
 * playTurn, which looks up both texts at the turn start and also caps health or ends the game; the
 * last test asks the tables directly through findStatus. Lookups match a level exactly, so the two
 * kinds of level differ in what a miss means: an unnamed bladder level keeps the old words, an
 * unnamed health level is death.
 */
#include "life/status_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "life/main_loop.h"
#include "life_scenario.h"

namespace wex {
namespace {

using test_support::LifeScenario;

// Put into the state before the turn, so that a text the turn left alone can be told from one it
// wrote.
constexpr const char* kStale = "WORDS FROM THE TURN BEFORE";

struct BathroomCase {
    float level;
    std::string expected;
};

// Fractions are not rounded to the nearest row: 2.5 finds nothing and the old words stay. NaN
// equals no number, itself included, so it cannot match a row either.
TEST(LifeStatusTables, TheTurnNamesEveryBladderLevelAndKeepsTheWordsForOthers) {
    const BathroomCase cases[] = {
        {0, "NO NEED FOR A NEW DIAPER"},
        {1, "YOUR OK"},
        {2, "STILL ALRIGHT"},
        {3, "NOT BAD"},
        {4, "FEELIN' BLOATED"},
        {5, "NOT SO GOOD"},
        {6, "GOING TO THE BATHROOM COULDN'T HURT"},
        {7, "NEED TO GO!"},
        {8, "PRARIE DOGGIN' IT!"},
        {9, "ITS ABOUT TO COME OUT WHERE IT WANTS!"},
        // A level no row names, as a damaged save file may hold: the words stay.
        {-1, kStale},
        {2.5f, kStale},
        {9.5f, kStale},
        {std::numeric_limits<float>::quiet_NaN(), kStale},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.bathroom = c.level;
        game.state.bathroomStatus = kStale;
        game.answer({""});
        const auto end = game.run([&] { playTurn(game.state, game.console); });
        EXPECT_EQ(end.kind, test_support::RunEnd::Kind::Returned) << c.level;
        EXPECT_EQ(game.state.bathroomStatus, c.expected) << c.level;
        // Nothing is printed: the menu is the first thing she sees.
        EXPECT_EQ(game.row(1), "1. GRANNY'S STATUS") << c.level;
        // NaN never compares equal to itself, so the check would fail for it even with the level
        // unchanged.
        if (!std::isnan(c.level)) {
            EXPECT_EQ(game.state.bathroom, c.level);
        }
    }
}

struct HealthCase {
    float health;
    std::string expected;  // empty: she dies
    float healthAfter;
};

// The cap comes before the lookup, which is why 10.5 becomes 10 and lives while 9.5 matches no row
// and dies. Death leaves the health value as it was, so -1 stays -1.
TEST(LifeStatusTables, TheTurnNamesEveryHealthLevelCapsAtTenAndAnythingElseIsDeath) {
    const HealthCase cases[] = {
        {0, "ABOUT TO DIE", 0},
        {1, "NEED TO BE PUT OUT OF YOUR MISERY", 1},
        {2, "LIFE SUX", 2},
        {3, "VERY LOUSY", 3},
        {4, "FEELIN' CRAPPY", 4},
        {5, "NOT SO GOOD", 5},
        {6, "YOUR OK", 6},
        {7, "YOU'VE BEEN BETTER", 7},
        {8, "ALRIGHT", 8},
        {9, "NOT BAD!", 9},
        {10, "FEELIN' GOOD!", 10},
        {11, "FEELIN' GOOD!", 10},
        {10.5f, "FEELIN' GOOD!", 10},
        {250, "FEELIN' GOOD!", 10},
        {-1, "", -1},
        {9.5f, "", 9.5f},
        {0.5f, "", 0.5f},
        {-0.5f, "", -0.5f},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.health = c.health;
        game.state.healthStatus = kStale;
        // One answer is enough for both outcomes: it goes to the menu prompt if she lives and to
        // the "GAME OVER" prompt if she dies.
        game.answer({""});
        const auto end = game.run([&] { playTurn(game.state, game.console); });
        EXPECT_EQ(game.state.health, c.healthAfter) << c.health;
        if (c.expected.empty()) {
            EXPECT_TRUE(end.ended()) << c.health;
            EXPECT_EQ(end.status, 0) << c.health;
            EXPECT_EQ(game.row(1), "DUE TO YOUR POOR HEALTH YOU DIED") << c.health;
            EXPECT_EQ(game.inputRows(), std::vector<std::string>{"GAME OVER"}) << c.health;
        } else {
            EXPECT_EQ(end.kind, test_support::RunEnd::Kind::Returned) << c.health;
            EXPECT_EQ(game.state.healthStatus, c.expected) << c.health;
            EXPECT_EQ(game.row(1), "1. GRANNY'S STATUS") << c.health;
        }
    }
}

// Some texts appear in both tables at different levels, such as "YOUR OK" for bladder 1 and health
// 6, and "NOT BAD" differs from "NOT BAD!" only by its last character. Asking both tables for the
// same level shows that neither returns the other's row.
TEST(LifeStatusTables, TheTablesShareTheirLookAlikeTextsWithoutMixingThemUp) {
    struct {
        float level;
        const char* bathroom;
        const char* health;
    } const cases[] = {
        {1, "YOUR OK", "NEED TO BE PUT OUT OF YOUR MISERY"},
        {3, "NOT BAD", "VERY LOUSY"},
        {5, "NOT SO GOOD", "NOT SO GOOD"},
        {6, "GOING TO THE BATHROOM COULDN'T HURT", "YOUR OK"},
        {9, "ITS ABOUT TO COME OUT WHERE IT WANTS!", "NOT BAD!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findStatus(bathroomStatusTable(), c.level), c.bathroom) << c.level;
        EXPECT_EQ(findStatus(healthStatusTable(), c.level), c.health) << c.level;
    }
    // Neither table has a row above its top level; the turn handles those.
    EXPECT_FALSE(findStatus(bathroomStatusTable(), 10).has_value());
    EXPECT_FALSE(findStatus(healthStatusTable(), 11).has_value());
}

}  // namespace
}  // namespace wex
