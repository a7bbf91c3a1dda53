// The wexhollow-window program: the game in a window of its own, with the old machine's
// pixels, fonts and palette.
#include "frontends/pixels/psf_font.h"
#include "frontends/window/console_fonts.h"
#include "frontends/window/sdl_session.h"
#include "frontends/window/window_front_end.h"
#include "launch/command_line.h"
#include "launch/game_launch.h"

namespace {

// The front end lives until the game has unwound, so the window closes before main returns.
void openAndPlay(wex::GameLaunch& launch) {
    try {
        wex::WindowFrontEnd frontEnd(wex::loadScreenFonts());  // fonts first: no window flashes up
        launch.play(frontEnd);
    } catch (const wex::FontUnavailable& error) {
        throw wex::LaunchError(std::string("wexhollow-window: ") + error.what(), 1);
    } catch (const wex::WindowUnavailable& error) {
        throw wex::LaunchError(std::string("wexhollow-window: ") + error.what(), 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto& program = wex::kWindowProgram;
    const wex::CommandLine line = wex::parseCommandLine(program, wex::argumentsOf(argc, argv));
    if (const auto status = wex::answerWithoutPlaying(program, line)) return *status;
    return wex::runGame(program, line.options, openAndPlay);
}
