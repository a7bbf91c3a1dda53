#pragma once

namespace wex {

class Console;
struct GameState;

// The loop of turns: evaluates the bladder and health, shows the menu and runs
// the chosen room. Leaves only by ending the program.
[[noreturn]] void mainLoop(GameState& state, Console& console);

// One turn, from the turn start to the end of the chosen room; mainLoop repeats it.
void playTurn(GameState& state, Console& console);

}  // namespace wex
