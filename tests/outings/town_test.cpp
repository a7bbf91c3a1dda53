/*
 * Walks through the town menu and the places behind it with scripted answers: the pharmacy, the
 * welfare office and the bingo hall. Each test sets the fixture's state, runs an outing and then
 * checks the path of prompts, the rows shown and the state left behind. An outing ends at home,
 * either by answering "5" at the town menu or because the bingo hall sent her there, and then no
 * further town menu may appear. Where a test loops over cases, it sets the fields it depends on
 * again for each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outings_town_run.h"

namespace wex {
namespace {

using test_support::kinds;
using test_support::kTownMenu;
using test_support::Prompt;
using test_support::RunEnd;
using test_support::topRows;

using OutingsTown = test_support::TownFixture;

TEST_F(OutingsTown, TheTownMenuWaitsOnTheLineBelowItsPlaces) {
    const Outing outing = goToTownAnswering({"5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    ASSERT_EQ(outing.prompts.size(), 1u);
    // The seventh row must be blank, because the cursor waits there without a question mark. The
    // lambda adds that row to a copy, as the shared menu is const.
    EXPECT_EQ(topRows(outing.prompts[0], 7), [] {
        auto rows = kTownMenu;
        rows.push_back("");
        return rows;
    }());
}

TEST_F(OutingsTown, AnAnswerThatIsNoPlaceShowsTheMenuAgain) {
    // Five answers that are no place and then "5" give six menus. The "1.5" must not be rounded to
    // a place.
    const Outing outing = goToTownAnswering({"0", "6", "1.5", "-4", "", "5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(outing.prompts),
              (std::vector<std::string>{"town", "town", "town", "town", "town", "town"}));
}

// The defaulted comparison checks the four counts together, so a purchase that also changes
// another kind of pill fails.
struct Stock {
    float energyPills, crackPills, buttPlugPills, happyPills;
    friend bool operator==(const Stock&, const Stock&) = default;
};

Stock pharmacyStock(const GameState& s) {
    return {s.energyPills, s.crackPills, s.buttPlugPills, s.happyPills};
}

TEST_F(OutingsTown, ThePharmacySellsAPackAtAnExactBalanceAndRefusesADollarLess) {
    // Each offer runs twice, with the exact price and with a dollar less. Butt plug pills cost 10:
    // with 10 dollars the stock goes from 5 to 15 and the money to 0, with 9 both stay as they
    // are.
    struct {
        std::string choice;
        float price;
        std::string priceText;
        std::string soldText;
        Stock afterPurchase;  // from 10, 20, 5, 10
    } const offers[] = {
        {"1", 5, "THAT'LL BE 5 DOLLARS", "HERE YOU ARE, 5 ENERGY PILLS", {15, 20, 5, 10}},
        {"2", 15, "THAT'LL BE 15 DOLLARS", "HERE YOU ARE, 5 CRACK PILLS", {10, 25, 5, 10}},
        {"3", 10, "THAT'LL BE 10 DOLLARS", "HERE YOU ARE, 10 BUTT PLUG PILLS", {10, 20, 15, 10}},
        {"4", 5, "THAT'LL BE 5 DOLLARS", "HERE YOU ARE, 5 HAPPY PILLS", {10, 20, 5, 15}},
    };
    const Stock before{10, 20, 5, 10};
    for (const auto& offer : offers) {
        for (const bool enough : {true, false}) {
            state = GameState{};
            state.energyPills = before.energyPills;
            state.crackPills = before.crackPills;
            state.buttPlugPills = before.buttPlugPills;
            state.happyPills = before.happyPills;
            state.money = enough ? offer.price : offer.price - 1;

            // The same answers serve both outcomes, since a refusal here waits for Enter too,
            // unlike one at the mini mart.
            const Outing outing = goToTownAnswering({"1", offer.choice, "", "5"});

            const std::string what = offer.choice + (enough ? " bought" : " refused");
            EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned) << what;
            // Bought or refused, the prompt for Enter leads back to the town menu.
            EXPECT_EQ(kinds(outing.prompts),
                      (std::vector<std::string>{"town", "pharmacy", "PRESS ENTER", "town"}))
                << what;
            EXPECT_EQ(state.money, enough ? 0 : offer.price - 1) << what;
            EXPECT_EQ(pharmacyStock(state), enough ? offer.afterPurchase : before) << what;
            // Stops the test before the index below could run past the end.
            ASSERT_EQ(outing.prompts.size(), 4u) << what;
            const Prompt& enter = outing.prompts[2];
            // Rows 1 to 6 hold the offers and the question, so the price comes right below them.
            EXPECT_EQ(enter.rowTrimmed(7), offer.priceText) << what;
            EXPECT_EQ(enter.rowTrimmed(8),
                      enough ? offer.soldText : "IM AFRAID YOU DONT HAVE ENOUGH")
                << what;
            EXPECT_EQ(enter.rowTrimmed(9), "PRESS ENTER") << what;
        }
    }
}

TEST_F(OutingsTown, ThePharmacyShowsHerOwnStock) {
    state.energyPills = 10;
    state.crackPills = 20;
    state.buttPlugPills = 5;
    // A negative count has its minus sign where a positive one has a blank: "PILLS:-2.5" but
    // "PILLS: 10".
    state.happyPills = -2.5f;
    const Outing outing = goToTownAnswering({"1", "5", "5"});
    ASSERT_GE(outing.prompts.size(), 2u);
    EXPECT_EQ(topRows(outing.prompts[1], 6), (std::vector<std::string>{
                                                 "1. ENERGY PILLS: 10",
                                                 "2. CRACK PILLS: 20",
                                                 "3. BUTT PLUG PILLS: 5",
                                                 "4. HAPPY PILLS:-2.5",
                                                 "5. LEAVE",
                                                 "WHAT DO YOU WANT, MAM?",
                                             }));
}

TEST_F(OutingsTown, ThePharmacyShowsItselfAgainForAnAnswerThatIsNoOffer) {
    state.money = 100;
    // Four answers that are no offer bring the pharmacy up five times. The first "5" leaves it and
    // the second goes home from the town menu.
    const Outing outing = goToTownAnswering({"1", "0", "6", "2.5", "", "5", "5"});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(outing.prompts),
              (std::vector<std::string>{"town", "pharmacy", "pharmacy", "pharmacy", "pharmacy",
                                        "pharmacy", "town"}));
    // She could have paid for any offer, so an unchanged 100 shows that nothing was sold.
    EXPECT_EQ(state.money, 100);
}

// Both calls at the office happen in one outing. With welfareDue at 1 the first pays 25, taking 10
// to 35, and sets it to 0, so the second is turned away. With 0 at the start both are turned away
// and the 10 dollars stay.
TEST_F(OutingsTown, TheWelfareOfficePaysOnceADay) {
    struct {
        float welfareDue;
        float moneyAfter;
        std::string firstMessage;
    } const cases[] = {
        {1, 35, "HERE IS YOUR 25 DOLLARS FOR THE DAY"},
        {0, 10, "YOU ALREADY HAD YOUR MONEY, GET LOST!"},
    };
    for (const auto& c : cases) {
        state.money = 10;
        state.welfareDue = c.welfareDue;
        const Outing outing = goToTownAnswering({"2", "", "2", "", "5"});
        EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
        ASSERT_EQ(kinds(outing.prompts),
                  (std::vector<std::string>{"town", "PRESS ENTER", "town", "PRESS ENTER", "town"}));
        // Prompts 1 and 3 are the two PRESS ENTER stops; the path checked above guarantees that
        // they exist.
        EXPECT_EQ(outing.prompts[1].rowTrimmed(1), c.firstMessage);
        EXPECT_EQ(outing.prompts[3].rowTrimmed(1), "YOU ALREADY HAD YOUR MONEY, GET LOST!");
        EXPECT_EQ(state.money, c.moneyAfter);
        EXPECT_EQ(state.welfareDue, 0);
    }
}

// She is turned away in both cases, for health 2 or for 14 dollars. Only the lack of money waits
// for Enter, hence the extra empty answer in that case.
TEST_F(OutingsTown, ABingoVisitThatEndsQuietlyComesBackToTheTownMenu) {
    struct {
        const char* name;
        float health;
        float money;
        std::vector<std::string> answers;
        std::vector<std::string> expected;
    } const cases[] = {
        {"low health", 2, 100, {"4", "5"}, {"town", "town"}},
        {"no money",
         10,
         14,
         {"4", "", "5"},
         {"town", "YOU DONT HAVE ENOUGH TO PLAY,GO AWAY!", "town"}},
    };
    for (const auto& c : cases) {
        state = GameState{};
        state.health = c.health;
        state.money = c.money;
        state.daysSinceBingo = 6;
        state.daysOld = 40;
        const Outing outing = goToTownAnswering(c.answers);
        EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned) << c.name;
        EXPECT_EQ(kinds(outing.prompts), c.expected) << c.name;
        // Being turned away still counts as a visit: the counter goes from 6 to 0. No night
        // passes, so her age stays at 40.
        EXPECT_EQ(state.daysSinceBingo, 0) << c.name;
        EXPECT_EQ(state.daysOld, 40) << c.name;
        EXPECT_EQ(state.napFlag, 0) << c.name;
    }
}

TEST_F(OutingsTown, TheLowHealthMessageIsWipedAtOnceByTheTownMenu) {
    state.health = 2;
    const Outing outing = goToTownAnswering({"4", "5"});
    ASSERT_EQ(outing.prompts.size(), 2u);
    // The output begins with the typed 4. The form feed after the message is the clear that wipes
    // it before the next prompt.
    EXPECT_TRUE(outing.prompts[1].output.starts_with(
        "4\n\fYOUR HEALTH IS LOW, MAYBE YOU SHOULD GET BETTER FIRST\n\f"))
        << outing.prompts[1].output;
}

TEST_F(OutingsTown, ANapAfterTheBingoHallRunsTheNightAndGoesHome) {
    state.health = 2;  // leaves the hall at once, with the nap still due
    state.napFlag = 1;
    state.daysSinceBingo = 6;
    state.daysOld = 40;
    state.welfareDue = 0;
    state.happyPills = 5;
    state.crackPills = 5;
    // Nine Enters are there for whatever the night asks. Answers are drawn one per prompt, so
    // spare ones do no harm, while too few would end the run as something other than Returned.
    const Outing outing = goToTownAnswering({"4", "", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(state.napFlag, 0);
    // The visit cleared the counter before the night counted it up again.
    EXPECT_EQ(state.daysSinceBingo, 1);
    EXPECT_EQ(state.daysOld, 41);
    EXPECT_EQ(state.welfareDue, 1);
    // The night uses up one happy pill, 5 to 4.
    EXPECT_EQ(state.happyPills, 4);
    ASSERT_FALSE(outing.prompts.empty());
    // Starts at 1 because prompt 0 is the town menu she set out from; after the nap it must not
    // come back.
    for (std::size_t i = 1; i < outing.prompts.size(); ++i) {
        EXPECT_NE(kinds({outing.prompts[i]})[0], "town") << "prompt " << i;
    }

    // The flag is spent: the next quiet visit comes back to the town menu.
    const Outing later = goToTownAnswering({"4", "5"});
    EXPECT_EQ(later.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(later.prompts), (std::vector<std::string>{"town", "town"}));
    EXPECT_EQ(state.daysOld, 41);
}

// The accident outranks the nap: she goes home with napFlag still 1 and no night run, so her age
// stays at 40. One pill is not enough here; health drops from 5 to 2, bathroom goes from 9 to 0
// and messFlag is set.
TEST_F(OutingsTown, TheAccidentSendsHerHomeBeforeAnyNap) {
    state.health = 5;
    state.money = 100;
    state.bathroom = 9;
    state.buttPlugPills = 1;
    state.napFlag = 1;
    state.daysOld = 40;
    // The two Enters answer the two bingo prompts. There is no "5", because the outing must end
    // without another town menu.
    const Outing outing = goToTownAnswering({"4", "", ""});
    EXPECT_EQ(outing.end.kind, RunEnd::Kind::Returned);
    EXPECT_EQ(kinds(outing.prompts),
              (std::vector<std::string>{"town", "UH OH! GOTTA GO, HOPE YOU HAVE ENOUGH PILLS...",
                                        "HEHE, YOU JUST CRAPPED YOUR PANTS AND HAVE TO GO HOME!"}));
    EXPECT_EQ(state.messFlag, 1);
    EXPECT_EQ(state.napFlag, 1);
    EXPECT_EQ(state.daysOld, 40);
    EXPECT_EQ(state.health, 2);
    EXPECT_EQ(state.bathroom, 0);
}

}  // namespace
}  // namespace wex
