#include "launch/game_launch.h"

#include <cstdio>
#include <exception>

#include "core/console.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "startup/start_up.h"

namespace wex {

GameLaunch::GameLaunch(const ProgramInfo& program, const LaunchOptions& options)
    : options_(options) {
    enterGameDirectory(program, options_);
}

void GameLaunch::play(FrontEnd& frontEnd) {
    Console console(frontEnd, options_.seed);
    GameState state;
    runStartUp(state, console);
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

int runGame(const ProgramInfo& program, const LaunchOptions& options,
            const std::function<void(GameLaunch&)>& openAndPlay) {
    const std::string name(program.name);
    try {
        GameLaunch launch(program, options);
        openAndPlay(launch);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const LaunchError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.status();
    } catch (const std::exception& error) {
        // A console failure that the game did not turn into its fatal report is a bug.
        std::fprintf(stderr, "%s: internal error: %s\n", name.c_str(), error.what());
        return 1;
    }
    return 0;
}

}  // namespace wex
