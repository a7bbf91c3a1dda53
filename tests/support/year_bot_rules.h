#pragma once

// The numbers the year bot plays by: the game's prices and limits as a player learns them.
#include <array>

#include "support/year_bot_player.h"

namespace wex::test_support::bot {

inline constexpr int kFullHealth = 10;
inline constexpr int kBingoFee = 15;
inline constexpr int kDrinkPrice = 4;
inline constexpr int kMustPlayBingo = 4;  // a sixth night without bingo would start the craving
inline constexpr int kHealthDrinks = 2;   // the fridge's number for them
inline constexpr int kVodka = 1;
inline constexpr int kLeaveKitchen = 0;
inline constexpr int kLeavePharmacy = 5;
inline constexpr int kLeaveMart = 10;
// Long enough to outlast every timed pause, so it ends only the pauses that wait for a key.
inline constexpr double kKeyAfterSeconds = 5.0;

// Foods she likes, best first: the health drink does not fill the bladder.
inline constexpr std::array kFoodsByPreference{2, 3, 4, 5, 6, 7, 9};
inline constexpr std::array kTreats{3, 4, 5, 6, 7, 9};

// What she keeps in the cabinet, most needed first: a night wants 1 happy and 2 crack pills.
struct PillNeed {
    int BotKnowledge::*count;
    int keepAtLeast;
    int price;
    int offer;
};
inline constexpr std::array<PillNeed, 4> kPillNeeds{{
    {&BotKnowledge::happyPills, 2, 5, 4},
    {&BotKnowledge::crackPills, 4, 15, 2},
    {&BotKnowledge::buttPlugPills, 2, 10, 3},
    {&BotKnowledge::energyPills, 3, 5, 1},
}};

inline constexpr int pharmacyPrice(int offer) {
    for (const PillNeed& need : kPillNeeds) {
        if (need.offer == offer) return need.price;
    }
    return 0;
}

}  // namespace wex::test_support::bot
