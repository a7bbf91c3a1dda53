/*
 * Seeds the random generator before anything can draw from it, then hands control to startGame for
 * good.
 */
#include "startup/start_up.h"

#include "core/console.h"
#include "startup/intro.h"
#include "startup/start_game.h"

namespace wex {

void runStartUp(GameState& state, Console& console) {
    console.seedFromClockUnlessSeeded();
    console.clearScreen();
    playIntro(console);
    showTitle(console);
    startGame(state, console);
}

}  // namespace wex
