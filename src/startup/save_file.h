#pragma once

#include <string>
#include <string_view>

namespace wex {

class Console;
struct GameState;

// "8. SAVE GAME": writes the save file and asks "Exit(y/n)?".
void saveGame(GameState& state, Console& console);

// Reads records 1 to 23 of the save file named (base name as typed) into the state.
void loadGame(GameState& state, Console& console, const std::string& baseName);

// The save file's name: the base name in capitals followed by ".DAT".
std::string saveFileName(const std::string& baseName);

// Whether a file of this name on the host may be one the game loads or saves: a save, or the
// unlock file, which is named as a save is.
bool isSaveFileName(std::string_view hostName);

}  // namespace wex
