#pragma once

namespace wex {

class Console;
struct GameState;

// One visit to the bingo hall: games back to back until she quits after three
// wins, her health or money runs short, or she soils herself. Changes only money,
// bathroom, butt plug and energy pills, health, messFlag and napFlag, and always
// leaves with daysSinceBingo at 0.
void playBingoVisit(GameState& state, Console& console);

}  // namespace wex
