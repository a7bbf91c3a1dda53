// The wexhollow-window program: the game in a window of its own, with the old machine's
// pixels, fonts and palette.
#include <cstdio>
#include <exception>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/pixels/psf_font.h"
#include "frontends/window/console_fonts.h"
#include "frontends/window/sdl_session.h"
#include "frontends/window/window_front_end.h"
#include "startup/start_up.h"

namespace {

// The front end lives until the game has unwound, so the window closes before main returns.
void play() {
    wex::WindowFrontEnd frontEnd(wex::loadScreenFonts());  // fonts first: no window flashes up
    wex::Console console(frontEnd);
    wex::GameState state;
    wex::runStartUp(state, console);
}

}  // namespace

int main() {
    try {
        play();
    } catch (const wex::ProgramEnd& end) {
        return end.status;
    } catch (const wex::FontUnavailable& error) {
        std::fprintf(stderr, "wexhollow-window: %s\n", error.what());
        return 1;
    } catch (const wex::WindowUnavailable& error) {
        std::fprintf(stderr, "wexhollow-window: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        // A console failure that the game did not turn into its fatal report is a bug.
        std::fprintf(stderr, "wexhollow-window: internal error: %s\n", error.what());
        return 1;
    }
    return 0;
}
