/*
 * Lets the player move between the places in town, which work directly on the shared game state.
 * goToTown shows the menu, looks the typed number up in kTownStops and calls the function found
 * there; the AfterPlace it returns decides whether the menu comes back or the outing ends. The
 * pharmacy and the mart are driven by tables whose rows carry a price and a pointer to the stock
 * to raise, so one buying function serves a whole table. Apart from going home, only the bingo
 * hall can end the outing.
 */
#include "outings/town.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/console.h"
#include "core/game_state.h"
#include "life/menu.h"
#include "life/night.h"
#include "life/prompts.h"
#include "outings/bingo_visit.h"

namespace wex {

namespace {

// Whether a place sends her back to the town menu or out of town.
enum class AfterPlace { TownMenu, LeaveTown };

// One row of the pharmacy. The texts repeat the price and the pack size, so a change to either
// number needs its text changed too.
struct PharmacyOffer {
    std::string_view menuLabel;
    std::string_view priceText;
    float price;
    std::string_view soldText;
    float pack;
    // Names a field without tying it to a state; state.*offer.stock applies it to the game being
    // played.
    float GameState::*stock;
};

constexpr std::array<PharmacyOffer, 4> kPharmacyOffers{{
    {"1. ENERGY PILLS:", "THAT'LL BE 5 DOLLARS", 5, "HERE YOU ARE, 5 ENERGY PILLS", 5,
     &GameState::energyPills},
    {"2. CRACK PILLS:", "THAT'LL BE 15 DOLLARS", 15, "HERE YOU ARE, 5 CRACK PILLS", 5,
     &GameState::crackPills},
    {"3. BUTT PLUG PILLS:", "THAT'LL BE 10 DOLLARS", 10, "HERE YOU ARE, 10 BUTT PLUG PILLS", 10,
     &GameState::buttPlugPills},
    {"4. HAPPY PILLS:", "THAT'LL BE 5 DOLLARS", 5, "HERE YOU ARE, 5 HAPPY PILLS", 5,
     &GameState::happyPills},
}};
// One past the four offers, so it cannot also select a pack.
constexpr float kLeavePharmacy = 5;

// Unlike a pharmacy pack, a good is priced per unit and the player names the quantity. The price
// also stands in the menu line, and the two have to agree.
struct MartGood {
    std::string_view line;
    float unitPrice;
    float GameState::*stock;
    std::string_view soldText;
};

constexpr std::string_view kPlainSale = "HERE YOU ARE";
constexpr std::array<MartGood, 9> kMartGoods{{
    {"1. VODKA (50$)", 50, &GameState::vodka,
     "HERE YOU ARE, SURE YOU SHOULD BE DRINKING AT YOUR AGE?"},
    {"2. HEALTH DRINKS (4$)", 4, &GameState::healthDrinks, kPlainSale},
    {"3. MILK (4$)", 4, &GameState::milk, kPlainSale},
    {"4. CHEESE (4$)", 4, &GameState::cheese, kPlainSale},
    {"5. BREAD (4$)", 4, &GameState::bread, kPlainSale},
    {"6. MEAT (4$)", 4, &GameState::meat, kPlainSale},
    {"7. GREEN STUFF (4$)", 4, &GameState::greenStuff, kPlainSale},
    {"8. BAKING SODA (2$)", 2, &GameState::bakingSoda, kPlainSale},
    {"9. MAYONASE (4$)", 4, &GameState::mayonnaise, kPlainSale},
}};
// Follows the nine goods and has to match the exit line that visitMiniMart prints.
constexpr float kExitMart = 10;

constexpr float kWelfareAllowance = 25;

void buyPack(GameState& state, Console& console, const PharmacyOffer& offer) {
    console.printTextLine(offer.priceText);
    // Having exactly the price is enough: 15 dollars buy the crack pills and leave 0. A refusal
    // changes neither money nor stock.
    if (state.money < offer.price) {
        console.printTextLine("IM AFRAID YOU DONT HAVE ENOUGH");
    } else {
        console.printTextLine(offer.soldText);
        state.money -= offer.price;
        state.*offer.stock += offer.pack;
    }
    awaitEnter(console, "PRESS ENTER");
}

// A sale and a refusal both end the visit, so she gets one pack at most; a number that is neither
// an offer nor 5 shows the list again.
AfterPlace visitPharmacy(GameState& state, Console& console) {
    for (;;) {
        console.clearScreen();
        for (const auto& offer : kPharmacyOffers) {
            console.printText(offer.menuLabel);
            // The figure after the label is what she already holds, not the price.
            console.printNumberLine(state.*offer.stock);
        }
        console.printTextLine("5. LEAVE");
        const float choice = console.readNumber("WHAT DO YOU WANT, MAM", PromptKind::Question);
        if (const auto* offer = chosenEntry(kPharmacyOffers, choice)) {
            buyPack(state, console, *offer);
            return AfterPlace::TownMenu;
        }
        if (choice == kLeavePharmacy) return AfterPlace::TownMenu;
    }
}

AfterPlace visitWelfareOffice(GameState& state, Console& console) {
    console.clearScreen();
    if (state.welfareDue == 1) {
        console.printTextLine("HERE IS YOUR 25 DOLLARS FOR THE DAY");
        // Clearing the flag along with the payment makes a second visit end in refusal until the
        // flag is 1 again.
        state.welfareDue = 0;
        state.money += kWelfareAllowance;
    } else {
        console.printTextLine("YOU ALREADY HAD YOUR MONEY, GET LOST!");
    }
    awaitEnter(console, "PRESS ENTER");
    return AfterPlace::TownMenu;
}

// The quantity is used as typed: a fraction buys part of one, a negative one sells back.
void buyGood(GameState& state, Console& console, const MartGood& good) {
    const float quantity = console.readNumber("HOW MANY?");
    const float cost = good.unitPrice * quantity;
    // Spending her last dollar is allowed: 3 milk at 4 come to 12, which 12 dollars cover. The
    // refusal returns before money or stock is touched.
    if (cost > state.money) {
        console.printTextLine("DONT HAVE ENOUGH");
        return;
    }
    console.printTextLine(good.soldText);
    awaitEnter(console, "PRESS ENTER");
    state.money -= cost;
    state.*good.stock += quantity;
}

AfterPlace visitMiniMart(GameState& state, Console& console) {
    for (;;) {
        console.clearScreen();
        console.printTextLine("WHAT ARE YOU GOING TO BUY");
        printMenuLines(console, kMartGoods);
        console.printTextLine("10. TO EXIT");
        const float choice = console.readNumber("", PromptKind::Question);
        if (const auto* good = chosenEntry(kMartGoods, choice)) {
            buyGood(state, console, *good);
            // Back to the list after a sale or a refusal alike, so she can shop on until she types
            // 10.
            continue;
        }
        if (choice == kExitMart) return AfterPlace::TownMenu;
    }
}

// The accident sends her home to clean up before any nap; the nap ends the outing too.
AfterPlace visitBingoHall(GameState& state, Console& console) {
    playBingoVisit(state, console);
    // This test leaves napFlag as it is, so a nap that is also due stays pending when she is sent
    // home.
    if (state.messFlag == 1) return AfterPlace::LeaveTown;
    if (state.napFlag == 1) {
        state.napFlag = 0;
        runNight(state, console);
        return AfterPlace::LeaveTown;
    }
    return AfterPlace::TownMenu;
}

// The unused parameters give it the signature that Place asks for, so home can stand in the table
// like the other stops.
AfterPlace goHome(GameState&, Console&) {
    return AfterPlace::LeaveTown;
}

using Place = AfterPlace (*)(GameState&, Console&);

constexpr std::array<MenuEntry<Place>, 5> kTownStops{{
    {"1. PHARMACY", visitPharmacy},
    {"2. WELFARE OFFICE", visitWelfareOffice},
    {"3. MINI MART", visitMiniMart},
    {"4. 24 HOUR BINGO HALL", visitBingoHall},
    {"5. HOME", goHome},
}};

}  // namespace

void goToTown(GameState& state, Console& console) {
    for (;;) {
        console.clearScreen();
        console.printTextLine("WHERE TO:");
        printMenuLines(console, kTownStops);
        const auto* stop = chosenEntry(kTownStops, console.readNumber(""));
        // stop is null for a number that is not on the menu; the && then skips the call and the
        // menu is shown again.
        if (stop && stop->action(state, console) == AfterPlace::LeaveTown) return;
    }
}

}  // namespace wex
