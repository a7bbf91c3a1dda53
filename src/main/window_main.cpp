// The wexhollow-window program: the game in a window of its own, with the old machine's
// pixels, fonts and palette.
#include <exception>
#include <string>

#include "core/program_end.h"
#include "desktop/pinwheel_icon.h"
#include "frontend_support/pixels/psf_font.h"
#include "frontend_support/posix/program_signals.h"
#include "frontends/window/console_fonts.h"
#include "frontends/window/sdl_session.h"
#include "frontends/window/window_front_end.h"
#include "launch/command_line.h"
#include "launch/game_launch.h"

namespace {

// The size of the icon the window hands the desktop, which scales it for a switcher or a dock
// that has not found the menu entry's own.
constexpr int kWindowIconSize = 64;

// A window that cannot open ends the program before the game starts, with one line saying why.
wex::LaunchError cannotOpen(const std::exception& why) {
    return wex::LaunchError(std::string("wexhollow-window: ") + why.what(), wex::kStatusFatal);
}

// The front end lives until the game has unwound, so the window closes before main returns.
void openAndPlay(wex::GameLaunch& launch, wex::WindowScaling scaling) {
    try {
        // Fonts first: no window flashes up.
        wex::WindowFrontEnd frontEnd(wex::loadScreenFonts(), scaling);
        frontEnd.setIcon(wex::pinwheelIcon(kWindowIconSize));
        launch.play(frontEnd);
    } catch (const wex::FontUnavailable& error) {
        throw cannotOpen(error);
    } catch (const wex::WindowUnavailable& error) {
        throw cannotOpen(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto& program = wex::kWindowProgram;
    const wex::CommandLine line = wex::parseCommandLine(program, wex::argumentsOf(argc, argv));
    if (const auto status = wex::answerWithoutPlaying(program, line)) return *status;
    const auto scaling =
        line.options.wholeScale ? wex::WindowScaling::Whole : wex::WindowScaling::Fit;
    return wex::runGame(
        program, line.options, [scaling](wex::GameLaunch& launch) { openAndPlay(launch, scaling); },
        wex::holdProgramSignals);
}
