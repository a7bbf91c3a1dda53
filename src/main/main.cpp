// The wexhollow program: the game in the terminal it is started from, or, when its input or
// output is not a terminal, as a plain text stream.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontends/stream/stream_front_end.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/terminal_front_end.h"
#include "startup/start_up.h"

namespace {

// The front end lives until the game has unwound, so its destructor restores the terminal
// before main prints anything or returns.
template <typename FrontEndType, typename... Arguments>
void play(Arguments... arguments) {
    FrontEndType frontEnd(arguments...);
    wex::Console console(frontEnd);
    wex::GameState state;
    wex::runStartUp(state, console);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    try {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
            play<wex::TerminalFrontEnd>();
        } else {
            play<wex::StreamFrontEnd>(STDIN_FILENO, STDOUT_FILENO);
        }
    } catch (const wex::ProgramEnd& end) {
        return end.status;
    } catch (const wex::TerminalUnavailable& error) {
        std::fprintf(stderr, "wexhollow: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        // A console failure that the game did not turn into its fatal report is a bug.
        std::fprintf(stderr, "wexhollow: internal error: %s\n", error.what());
        return 1;
    }
    return 0;
}
