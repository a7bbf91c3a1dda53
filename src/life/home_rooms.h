#pragma once

namespace wex {

class Console;
struct GameState;

// The rooms of the home; each returns to the turn start when done.
void showStatusScreen(GameState& state, Console& console);  // menu 1
void showPillsScreen(GameState& state, Console& console);   // menu 2
void openKitchen(GameState& state, Console& console);       // menu 3
void visitBathroom(GameState& state, Console& console);     // menu 4
void watchTv(GameState& state, Console& console);           // menu 6

}  // namespace wex
