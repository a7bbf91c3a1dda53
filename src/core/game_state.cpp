/*
 * Puts a new game's starting values into an existing state. Money alone is added to, so a repeated
 * call would raise it again.
 */
#include "core/game_state.h"

namespace wex {

void applyNewGameValues(GameState& state) {
    state.money += 50;
    state.bathroomStatus = kFreshDiaperStatus;
    state.energyPills = 10;
    state.bakingSoda = 2;
    state.crackPills = 20;
    state.vodka = 3;
    state.healthDrinks = 2;
    state.welfareDue = 1;
    state.meat = 1;
    state.buttPlugPills = 5;
    state.happyPills = 10;
    state.health = 10;
    state.healthStatus = kFullHealthStatus;
}

}  // namespace wex
