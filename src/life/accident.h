#pragma once

namespace wex {

class Console;
struct GameState;

// The bladder level at which she soils herself: at the turn start and in bed at this level or
// above; at the bingo hall, which counts it up one pass at a time, at exactly this level.
inline constexpr float kAccidentLevel = 10;

// Where it happens decides what she hears and what is left to clean up.
enum class AccidentPlace { TurnStart, Bed, BingoHall };

// The accident: its words, the health it costs, a prompt for Enter and an empty bladder; at
// home a fresh diaper at once, at the hall a mess that the next turn cleans up.
void haveAccident(GameState& state, Console& console, AccidentPlace place);

}  // namespace wex
