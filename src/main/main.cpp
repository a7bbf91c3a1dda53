// The wexhollow program: the game in the terminal it is started from, or, when its input or
// output is not a terminal or --plain asks for it, as a plain text stream.
#include <unistd.h>

#include <clocale>
#include <memory>
#include <optional>
#include <string>

#include "core/program_end.h"
#include "frontend_support/posix/program_signals.h"
#include "frontends/stream/plain_terminal_input.h"
#include "frontends/stream/stream_front_end.h"
#include "frontends/terminal/open_terminal.h"
#include "launch/command_line.h"
#include "launch/game_launch.h"

namespace {

bool bothEndsAreTerminals() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

// The front end lives until the game has unwound, so its destructor restores the terminal
// before main prints anything or returns.
void openAndPlay(wex::GameLaunch& launch, bool plain) {
    if (!plain && bothEndsAreTerminals()) {
        std::unique_ptr<wex::FrontEnd> terminal;
        try {
            terminal = wex::openTerminalFrontEnd();
        } catch (const wex::TerminalUnavailable& error) {
            // The plain text stream needs no cursor.
            throw wex::LaunchError(std::string("wexhollow: ") + error.what() +
                                       ", or play it as a text stream with --plain",
                                   wex::kStatusFatal);
        }
        launch.play(*terminal);
        return;
    }
    // Without --plain a terminal on the input keeps its own line editing and end of input.
    std::optional<wex::PlainTerminalInput> keysAsPressed;
    if (plain) keysAsPressed.emplace(STDIN_FILENO);
    wex::StreamFrontEnd stream(STDIN_FILENO, STDOUT_FILENO);
    launch.play(stream, wex::ReplayPace::AtOnce);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const auto& program = wex::kTerminalProgram;
    const wex::CommandLine line = wex::parseCommandLine(program, wex::argumentsOf(argc, argv));
    if (const auto status = wex::answerWithoutPlaying(program, line)) return *status;
    return wex::runGame(
        program, line.options,
        [&](wex::GameLaunch& launch) { openAndPlay(launch, line.options.plain); },
        wex::holdProgramSignals);
}
