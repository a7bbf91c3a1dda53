#pragma once

namespace wex {

class Console;
struct GameState;

// The red pinwheel, the credit and the banner on the 640 x 480 screen.
void playIntro(Console& console);

// The 40-column title, then the welcome text and "Press Enter" on the 640 x 480 screen.
void showTitle(Console& console);

}  // namespace wex
