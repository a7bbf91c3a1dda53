#pragma once

namespace wex {

class Console;
struct GameState;

// "7. GO OUT SOMEWHERE": the town menu and its places, until she goes home,
// is sent home by an accident, or naps after the bingo hall.
void goToTown(GameState& state, Console& console);

}  // namespace wex
