/*
 * Checks the kitchen: what the fridge list shows, what each item does to the player, and how a
 * meal carries over into the following turn. The tests set the state, queue the answers, and then
 * compare the logged input rows, the screen rows and the changed values. Some call openKitchen
 * alone to see only its own effects; the others go through playTurn or mainLoop, where "3" at the
 * main menu leads here and the next turn reacts to health and bladder. A run with more inputs than
 * answers stops at the first unanswered one, and several tests use this to look at the state
 * there.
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

// The row of this prompt is 13, below the title, the heading, nine items and the exit line.
constexpr const char* kEatPrompt = "WHAT DO YOU WANT TO EAT?";

// Kept in menu order, so index i is choice i + 1; the stock check after a meal depends on it.
float GameState::*const kFridgeCounts[] = {
    &GameState::vodka,      &GameState::healthDrinks, &GameState::milk,
    &GameState::cheese,     &GameState::bread,        &GameState::meat,
    &GameState::greenStuff, &GameState::bakingSoda,   &GameState::mayonnaise,
};

void stockFridge(GameState& state, float each) {
    for (auto count : kFridgeCounts) state.*count = each;
}

TEST(LifeKitchen, ListsTheWholeFridgeEmptyShelvesToo) {
    LifeScenario game;
    game.startNewGame();
    game.state.vodka = 3;
    game.state.healthDrinks = 0;
    game.state.milk = 12;
    game.state.cheese = -1;
    game.state.bread = 0.5f;
    game.state.meat = 1;
    game.state.greenStuff = 0;
    game.state.bakingSoda = 2;
    game.state.mayonnaise = 100;
    game.console.printTextLine("THE MENU WAS HERE");
    // No answer is queued, so the run stops at the prompt with the list still on the screen.
    game.run([&] { openKitchen(game.state, game.console); });
    Rows rows;
    for (int r = 1; r <= 13; ++r) rows.push_back(game.row(r));
    // The title on row 1 shows that the earlier text was cleared. A number has a blank where its
    // minus sign would stand, so 3 gives "1. 3" but -1 gives "4.-1", and 0.5 is shown as ".5"
    // without its zero.
    EXPECT_EQ(rows, (Rows{
                        "GRANNY'S KITCHEN",
                        "YOU OPEN THE FRIDGE AND YOU HAVE",
                        "1. 3 BOTTLES OF VODKA",
                        "2. 0 BOTTLES OF HEALTH DRINKS",
                        "3. 12 GALLONS OF MILK",
                        "4.-1 SLICES OF CHEESE",
                        "5. .5 SLICES OF BREAD",
                        "6. 1 SLICES OF MEAT",
                        "7. 0 GREEN STUFF",
                        "8. 2 CARTONS OF BAKING SODA",
                        "9. 100 BOTTLES OF MAYONASE",
                        "ANYTHING ELSE TO EXIT",
                        kEatPrompt,
                    }));
    EXPECT_EQ(game.inputRows(), Rows{kEatPrompt});
}

struct FridgeCase {
    int choice;
    Rows lines;  // printed before the prompt for Enter
    std::string enterPrompt;
    // This and the health value are changes from the starting state, while drunkFlag is the value
    // expected at the end.
    float bathroomChange;
    float healthChange;
    float drunkFlag;
};

TEST(LifeKitchen, EachItemHasItsWordsAndItsEffects) {
    // Two effects stand apart: the health drink alone leaves the bladder as it was, and only vodka
    // and baking soda cost a health point instead of giving one.
    const FridgeCase cases[] = {
        {1, {}, "YOUR NOW WASTED AND FEEL LIKE SLEEPING", 1, -1, 1},
        {2, {}, "TASTE LIKE CRAP BUT YOU FEEL BETTER", 0, 1, 0},
        {3, {}, "LITTLE CHUNKY BUT NOT BAD", 1, 1, 0},
        {4, {}, "YOU SCRAPED THE MOLD OF FIRST SO YOU SHOULD BE OKAY", 1, 1, 0},
        {5,
         {"HEY ITS NOT STALE! OH, THAT WAS A SPONGE...."},
         "YEAH THE BREADS CRUNCHIER THAN A SALTINE CRACKER",
         1,
         1,
         0},
        {6, {}, "HMMM....MAYBE YOU SHOULD HAVE COOKED THAT.", 1, 1, 0},
        {7,
         {"99 AND YOU STILL HATE VEGETABLES!", "IF THAT IS VEGETABLES...."},
         "OR WAS VEGETABLES....",
         1,
         1,
         0},
        {8, {"SENIAL OLD RETARD!"}, "YOU DONT EAT BAKING SODA!", 1, -1, 0},
        {9, {}, "HMM....MAYBE YOU SHOULD TRY IT WITH SOMETHING ELSE NEXT TIME.", 1, 1, 0},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        stockFridge(game.state, 2);
        game.state.health = 5;
        game.state.bathroom = 3;
        game.answer({std::to_string(c.choice), ""});
        const auto end = game.run([&] { openKitchen(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << c.choice;
        EXPECT_EQ(game.inputRows(), (Rows{kEatPrompt, c.enterPrompt})) << c.choice;

        // Below the answer: the item's lines, then its prompt for Enter.
        Rows shown;
        // The answer stays on row 13, so the item's text starts on row 14. Item 7 has two lines
        // and a prompt and so fills rows 14 to 16.
        for (int r = 14; r < 14 + static_cast<int>(c.lines.size()) + 1; ++r) {
            shown.push_back(game.row(r));
        }
        Rows expected = c.lines;
        expected.push_back(c.enterPrompt);
        EXPECT_EQ(game.row(13), std::string(kEatPrompt) + " " + std::to_string(c.choice));
        EXPECT_EQ(shown, expected) << c.choice;

        for (int i = 0; i < 9; ++i) {
            // The chosen item drops from 2 to 1 and the other eight keep their 2.
            EXPECT_EQ(game.state.*kFridgeCounts[i], i + 1 == c.choice ? 1 : 2)
                << c.choice << " item " << i + 1;
        }
        EXPECT_EQ(game.state.bathroom, 3 + c.bathroomChange) << c.choice;
        EXPECT_EQ(game.state.health, 5 + c.healthChange) << c.choice;
        EXPECT_EQ(game.state.drunkFlag, c.drunkFlag) << c.choice;
    }
}

TEST(LifeKitchen, AnEmptyShelfOrAnotherAnswerLeavesWithoutAWord) {
    // Stock of zero or below refuses a valid choice. The fractions must not be brought to a whole
    // item: 1.5 would become 1 if cut and 2 if rounded, and either would serve a stocked drink.
    struct {
        const char* answer;
        float vodka;
    } const cases[] = {
        {"1", 0}, {"1", -1}, {"10", 3}, {"0", 3}, {"2.5", 3}, {"-1", 3}, {"", 3}, {"1.5", 3},
    };
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        stockFridge(game.state, 3);
        game.state.vodka = c.vodka;
        game.answer({c.answer});
        const auto end = game.run([&] { openKitchen(game.state, game.console); });
        EXPECT_EQ(end.kind, RunEnd::Kind::Returned) << c.answer;
        EXPECT_EQ(game.inputRows(), Rows{kEatPrompt}) << c.answer;
        EXPECT_EQ(game.row(14), "") << c.answer;
        EXPECT_EQ(game.state.vodka, c.vodka) << c.answer;
        EXPECT_EQ(game.state.healthDrinks, 3) << c.answer;
        // Health 10 and bladder 0 are the new game's own values, so nothing was eaten.
        EXPECT_EQ(game.state.health, 10) << c.answer;
        EXPECT_EQ(game.state.bathroom, 0) << c.answer;
        EXPECT_EQ(game.state.drunkFlag, 0) << c.answer;
    }
}

TEST(LifeKitchen, AMealAtFullHealthGoesAboveTenUntilTheNextTurn) {
    LifeScenario game;
    game.startNewGame();
    game.state.meat = 1;
    game.answer({"3", "6", "", ""});
    game.run([&] {
        playTurn(game.state, game.console);
        // Checked between the turns, because the cap is applied by the next turn and not by the
        // meal: 10 + 1 = 11 here, and 10 again after the second call.
        EXPECT_EQ(game.state.health, 11);
        playTurn(game.state, game.console);
    });
    EXPECT_EQ(game.state.health, 10);
    EXPECT_EQ(game.state.healthStatus, kFullHealthStatus);
}

TEST(LifeKitchen, VodkaAtNoHealthLeftKillsHerBeforeSheCanSoberUp) {
    LifeScenario game;
    game.startNewGame();
    // Health 0 still lets her reach the menu; the vodka takes it to -1, and that ends the game.
    game.state.health = 0;
    game.answer({"3", "1", "", ""});
    const auto end = game.run([&] { mainLoop(game.state, game.console); });
    EXPECT_TRUE(end.ended());
    EXPECT_EQ(game.inputRows(), (Rows{"WHAT DO YOU WANT TO DO?", kEatPrompt,
                                      "YOUR NOW WASTED AND FEEL LIKE SLEEPING", "GAME OVER"}));
    EXPECT_EQ(game.state.health, -1);
    // The flag is still set because no further turn began that could clear it.
    EXPECT_EQ(game.state.drunkFlag, 1);
}

TEST(LifeKitchen, EatingAtNineFillsTheBladderForTheNextTurnButTheHealthDrinkDoesNot) {
    struct {
        const char* item;
        bool accident;
    } const cases[] = {{"3", true}, {"8", true}, {"2", false}};
    for (const auto& c : cases) {
        LifeScenario game;
        game.startNewGame();
        stockFridge(game.state, 1);
        game.state.bathroom = 9;
        // Three answers cover the menu, the item and its Enter. The fourth input stays unanswered,
        // so the run stops there and shows what the next turn asked first.
        game.answer({"3", c.item, ""});
        game.run([&] { mainLoop(game.state, game.console); });
        const Rows rows = game.inputRows();
        ASSERT_EQ(rows.size(), 4u) << c.item;
        EXPECT_EQ(rows[3], c.accident ? "PRESS ENTER" : "WHAT DO YOU WANT TO DO?") << c.item;
        // From 9, milk or baking soda makes 10 and brings on the accident. The bladder still reads
        // 10 because the run stopped at "PRESS ENTER", before it was emptied.
        EXPECT_EQ(game.state.bathroom, c.accident ? 10 : 9) << c.item;
    }
}

}  // namespace
}  // namespace wex
