#pragma once

namespace wex {

class Console;
struct GameState;

// "Load game or a new game(L/N)?": leaves the state as a new game, a loaded game
// or the lottery start and enters the main loop.
[[noreturn]] void startGame(GameState& state, Console& console);

}  // namespace wex
