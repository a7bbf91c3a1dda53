#pragma once

#include <string>
#include <string_view>

namespace wex {

// The status texts that more than one room sets directly, besides the tables.
inline constexpr std::string_view kFreshDiaperStatus = "NO NEED FOR A NEW DIAPER";
inline constexpr std::string_view kFullHealthStatus = "FEELIN' GOOD!";

// Everything the game knows about the grandmother and the run: the fields the
// save file holds, and those of the run that a later step reads (her name, the
// two status texts, the penalty, the drunk flag). An answer typed at a prompt is
// the prompting room's own local, since nothing reads it after that room.
// Numbers are 32-bit floats holding whole numbers (the mini mart's typed
// quantities aside); texts are byte strings. Constructed, every number is 0 and
// every text empty. Fields stand in the game's declaration order.
struct GameState {
    float health = 0;
    float messFlag = 0;
    float napFlag = 0;
    float money = 0;
    float energyPills = 0;
    float bakingSoda = 0;
    float crackPills = 0;
    float vodka = 0;
    float healthDrinks = 0;
    float welfareDue = 0;
    float meat = 0;
    float buttPlugPills = 0;
    float happyPills = 0;
    float milk = 0;
    float cheese = 0;
    float bread = 0;
    float greenStuff = 0;
    float mayonnaise = 0;
    float daysSinceBingo = 0;
    float daysOld = 0;
    float bathroom = 0;
    std::string playerName{};
    std::string bathroomStatus{};
    std::string healthStatus{};
    float addictionPenalty = 0;
    float drunkFlag = 0;
};

// The new game: 50 dollars of birthday cash on top of what she has, full
// health and the starting stock. Every other field keeps its value.
void applyNewGameValues(GameState& state);

}  // namespace wex
