/*
 * Plays scripted trips to the mini mart and checks the screen, her money and the stock afterwards.
 * Each test lists its answers in order: "3" at the town menu enters the mart, "10" leaves it and
 * "5" goes home, so one answer too many or too few shifts those behind it. The outing returns the
 * prompts it met, and kinds() reduces them to a path such as town, mart, HOW MANY?. The table of
 * goods supplies the prices, stock fields and sale texts that the loops run through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outings_town_run.h"

namespace wex {
namespace {

using test_support::kinds;
using test_support::kMartMenu;
using test_support::Prompt;
using test_support::RunEnd;
using test_support::topRows;

using OutingsMiniMart = test_support::TownFixture;

struct Good {
    std::string choice;
    float unitPrice;
    // A pointer to member, so one loop can read and set a different field of GameState for each
    // good.
    float GameState::*stock;
    std::string soldText;
};

// Keep this in menu order: tests find a good by its choice minus one, so "8" gives index 7, baking
// soda.
const Good kGoods[] = {
    {"1", 50, &GameState::vodka, "HERE YOU ARE, SURE YOU SHOULD BE DRINKING AT YOUR AGE?"},
    {"2", 4, &GameState::healthDrinks, "HERE YOU ARE"},
    {"3", 4, &GameState::milk, "HERE YOU ARE"},
    {"4", 4, &GameState::cheese, "HERE YOU ARE"},
    {"5", 4, &GameState::bread, "HERE YOU ARE"},
    {"6", 4, &GameState::meat, "HERE YOU ARE"},
    {"7", 4, &GameState::greenStuff, "HERE YOU ARE"},
    {"8", 2, &GameState::bakingSoda, "HERE YOU ARE"},
    {"9", 4, &GameState::mayonnaise, "HERE YOU ARE"},
};

// Every stock the mini mart sells, to see that a sale touches only its own.
std::vector<float> martStock(const GameState& s) {
    std::vector<float> all;
    // The dot binds tighter than .*, so this reads s.*(good.stock).
    for (const auto& good : kGoods) all.push_back(s.*good.stock);
    return all;
}

// Stocks run from 1 to 9, different for each good, so a mix-up of two fields shows in the
// comparison.
void fillShelves(GameState& s) {
    float n = 1;
    for (const auto& good : kGoods) s.*good.stock = n++;
}

TEST_F(OutingsMiniMart, TheMenuAsksWithAQuestionMarkOnly) {
    const Outing outing = goToTownAnswering({"3", "10", "5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    ASSERT_EQ(outing.prompts.size(), 3u);
    auto expected = kMartMenu;
    expected.push_back("?");
    // Rows 1 to 11 are the menu; row 12 is the bare question mark.
    EXPECT_EQ(topRows(outing.prompts[1], 12), expected);
}

TEST_F(OutingsMiniMart, EachGoodSellsWhenTheCostEqualsHerMoney) {
    for (const auto& good : kGoods) {
        // The state is a reference into the harness, so this clears what the previous good left
        // behind.
        state = GameState{};
        fillShelves(state);
        // Three vodkas cost 150 and three baking sodas 6; the exact sum must be accepted and leave
        // 0.
        state.money = 3 * good.unitPrice;
        auto expectedStock = martStock(state);
        const Outing outing = goToTownAnswering({"3", good.choice, "3", "", "10", "5"});

        EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned) << good.choice;
        EXPECT_EQ(kinds(outing.prompts), (std::vector<std::string>{"town", "mart", "HOW MANY?",
                                                                   "PRESS ENTER", "mart", "town"}))
            << good.choice;
        ASSERT_EQ(outing.prompts.size(), 6u);
        const Prompt& enter = outing.prompts[3];
        EXPECT_EQ(enter.rowTrimmed(13), "HOW MANY?3") << good.choice;
        EXPECT_EQ(enter.rowTrimmed(14), good.soldText) << good.choice;
        EXPECT_EQ(enter.rowTrimmed(15), "PRESS ENTER") << good.choice;

        EXPECT_EQ(state.money, 0) << good.choice;
        // For choice "8" the entry at index 7 goes from 8 to 11, and the other eight must stay as
        // they were.
        expectedStock[std::stoul(good.choice) - 1] += 3;
        EXPECT_EQ(martStock(state), expectedStock) << good.choice;
    }
}

TEST_F(OutingsMiniMart, ADollarShortIsRefusedWithoutAPromptForEnter) {
    for (const auto& good : kGoods) {
        state = GameState{};
        fillShelves(state);
        // For vodka this is 149 against a cost of 150.
        state.money = 3 * good.unitPrice - 1;
        const auto stockBefore = martStock(state);
        // No prompt for Enter after the refusal: the next answer goes to the mart's menu.
        const Outing outing = goToTownAnswering({"3", good.choice, "3", "10", "5"});

        EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned) << good.choice;
        EXPECT_EQ(kinds(outing.prompts),
                  (std::vector<std::string>{"town", "mart", "HOW MANY?", "mart", "town"}))
            << good.choice;
        ASSERT_EQ(outing.prompts.size(), 5u) << good.choice;
        // Printed, and wiped at once by the menu's clear.
        EXPECT_TRUE(outing.prompts[3].output.starts_with("3\nDONT HAVE ENOUGH\n\f"))
            << good.choice << ": " << outing.prompts[3].output;
        EXPECT_EQ(outing.prompts[3].rowTrimmed(13), "") << good.choice;
        EXPECT_EQ(state.money, 3 * good.unitPrice - 1) << good.choice;
        EXPECT_EQ(martStock(state), stockBefore) << good.choice;
    }
}

TEST_F(OutingsMiniMart, TheQuantityIsUsedExactlyAsTyped) {
    // Money falls by quantity times price: -2 milks at 4 turn 10 into 18, and half a vodka takes
    // 25. A sale is refused when the cost is above her money, as with 2.5 health drinks, 10
    // against 9.5. These values are exact in binary, so plain equality works.
    struct {
        std::string choice;
        std::string quantity;
        float money;
        float moneyAfter;
        float stockAfter;  // the good's stock, from 0
        bool sold;
    } const cases[] = {
        {"3", "-2", 10, 18, -2, true},  // a negative quantity sells back
        {"3", "0", 10, 10, 0, true},    // nothing costs nothing, but is still handed over
        {"3", "", 0, 0, 0, true},       // an empty answer reads as 0
        {"5", "2.5", 10, 0, 2.5f, true},    {"8", "0.25", 0.5f, 0, 0.25f, true},
        {"1", "0.5", 25, 0, 0.5f, true},    {"1", "-0.5", 0, 25, -0.5f, true},
        {"2", "2.5", 9.5f, 9.5f, 0, false}, {"9", "1E+07", 1000, 1000, 0, false},
    };
    for (const auto& c : cases) {
        state = GameState{};
        state.money = c.money;
        std::vector<std::string> answers{"3", c.choice, c.quantity};
        // A sale stops at PRESS ENTER and a refusal doesn't. Without this entry the "10" would be
        // used up there and she would not leave the mart.
        if (c.sold) answers.push_back("");
        answers.insert(answers.end(), {"10", "5"});
        const Outing outing = goToTownAnswering(answers);

        const std::string what = c.choice + " x " + c.quantity;
        EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned) << what;
        // One prompt for each answer: none was left over and none was missing.
        EXPECT_EQ(outing.prompts.size(), answers.size()) << what;
        EXPECT_EQ(state.money, c.moneyAfter) << what;
        const Good& good = kGoods[std::stoul(c.choice) - 1];
        EXPECT_EQ(state.*good.stock, c.stockAfter) << what;
    }
}

TEST_F(OutingsMiniMart, AnAnswerThatIsNoGoodShowsTheMenuAgainAndTheNextSaleIsAsTyped) {
    // Five answers that are no good bring the menu up six times in all; then one health drink
    // takes 20 to 16.
    state.money = 20;
    const Outing outing =
        goToTownAnswering({"3", "0", "11", "2.5", "-1", "", "2", "1", "", "10", "5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(outing.prompts),
              (std::vector<std::string>{"town", "mart", "mart", "mart", "mart", "mart", "mart",
                                        "HOW MANY?", "PRESS ENTER", "mart", "town"}));
    EXPECT_EQ(state.money, 16);
    EXPECT_EQ(state.healthDrinks, 1);
}

// A refused quantity buys nothing, then or at a later sale, in this visit or the next.
TEST_F(OutingsMiniMart, ARefusedQuantityLeavesNothingForALaterSale) {
    // Seven drinks would cost 28 and are refused. One then takes 12 to 8, and two on the second
    // visit take 8 to 0, so the stock ends at 3, not 10.
    state.money = 12;
    const Outing outing =
        goToTownAnswering({"3", "2", "7", "2", "1", "", "10", "3", "2", "2", "", "10", "5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(outing.prompts),
              (std::vector<std::string>{"town", "mart", "HOW MANY?", "mart", "HOW MANY?",
                                        "PRESS ENTER", "mart", "town", "mart", "HOW MANY?",
                                        "PRESS ENTER", "mart", "town"}));
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.healthDrinks, 3);
}

}  // namespace
}  // namespace wex
