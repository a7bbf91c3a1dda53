#pragma once

namespace wex {

class Console;
struct GameState;

// The program's start: seeds the random generator, clears the screen, plays the
// intro and the title, then starts the game. Leaves only by ending the program.
[[noreturn]] void runStartUp(GameState& state, Console& console);

}  // namespace wex
