#pragma once

namespace wex {

class Console;

// One visit to the bingo hall: games back to back until she quits after three
// wins, her health or money runs short, or she soils herself. Sees the game only
// through these eight fields; always leaves with daysSinceBingo at 0.
void playBingoVisit(Console& console, float& money, float& daysSinceBingo, float& bathroom,
                    float& buttPlugPills, float& health, float& messFlag, float& energyPills,
                    float& napFlag);

}  // namespace wex
