#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "life/main_loop.h"
#include "life_scenario.h"

namespace wex {
namespace {

using test_support::kMenuPrompt;
using test_support::LifeScenario;
using test_support::RunEnd;
using Rows = std::vector<std::string>;

constexpr const char* kCleanUp = "IT WAS MESSY BUT YOU MANAGED TO CLEAN YOURSELF UP.";

// The same accident wherever it comes: three health, an empty bladder and, by the next menu,
// a fresh diaper; only the hall's leaves a mess that the next turn cleans up first.
TEST(LifeAccident, CostsThreeAndEmptiesTheBladderAtHomeInBedAndAtTheHall) {
    struct {
        const char* place;
        float bathroom;
        std::vector<std::string> answers;  // up to the menu after the accident
        Rows inputs;
        float healthAfter;  // from 8
        bool cleanedUpAtTheNextTurn;
    } const cases[] = {
        {"turn start", 10, {""}, {"PRESS ENTER", kMenuPrompt}, 5, false},
        {"bed",
         9,
         {"5", "Y", "", "", ""},
         {kMenuPrompt, "GO TO BED?", "YOU JUST WOKE UP WITH YOUR DOG LICKING YOUR FACE...",
          "ANYWAY, TIME TO START A NEW DAY!", "PRESS ENTER", kMenuPrompt},
         4,  // and one for the night
         false},
        {"bingo hall",
         9,
         {"7", "4", "", "", ""},
         {kMenuPrompt, "", "UH OH! GOTTA GO, HOPE YOU HAVE ENOUGH PILLS...",
          "HEHE, YOU JUST CRAPPED YOUR PANTS AND HAVE TO GO HOME!",
          "YOU NEED TO MAKE SURE YOU HAVE BUTT PLUG PILLS NEXT TIME!", kMenuPrompt},
         5,
         true},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        game.state.health = 8;
        game.state.bathroom = c.bathroom;
        game.state.buttPlugPills = 0;
        game.answer(c.answers);
        const RunEnd end = game.run([&] { mainLoop(game.state, game.console); });
        EXPECT_TRUE(end.scriptRanOut()) << c.place;
        EXPECT_EQ(game.inputRows(), c.inputs) << c.place;
        EXPECT_EQ(game.state.health, c.healthAfter) << c.place;
        EXPECT_EQ(game.state.bathroom, 0) << c.place;
        EXPECT_EQ(game.state.bathroomStatus, kFreshDiaperStatus) << c.place;
        EXPECT_EQ(game.state.messFlag, 0) << c.place;
        bool cleanedUp = false;
        for (const auto& wait : game.waits())
            cleanedUp |= wait.output.find(kCleanUp) != std::string::npos;
        EXPECT_EQ(cleanedUp, c.cleanedUpAtTheNextTurn) << c.place;
    }
}

}  // namespace
}  // namespace wex
