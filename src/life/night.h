#pragma once

namespace wex {

class Console;
struct GameState;

// The bed (menu 5): asks, and runs the night on a yes; always ends with the birthday test.
void goToBed(GameState& state, Console& console);

// The night: pills, sleep, the new day, the bed accident and the birthday test.
// The only place where days pass. Returns to the turn start unless the game ended.
void runNight(GameState& state, Console& console);

}  // namespace wex
