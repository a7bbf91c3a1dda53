#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "launch/command_line.h"
#include "launch/game_directory.h"

namespace wex {

// One run of the game as the command line asks for it. Made before any front end starts,
// so a refusal leaves the terminal untouched; the front end is the entry's choice.
class GameLaunch {
  public:
    GameLaunch(const ProgramInfo& program, const LaunchOptions& options);

    // Plays the game on the front end until it ends by throwing ProgramEnd.
    void play(FrontEnd& frontEnd);

  private:
    LaunchOptions options_;
};

// The arguments after the program's name.
std::vector<std::string> argumentsOf(int argc, char** argv);

// The program's whole run after its command line was read: prepares the launch, lets the
// entry open its front end and play, and turns every way out into the exit status, with one
// line on standard error for a launch that failed.
int runGame(const ProgramInfo& program, const LaunchOptions& options,
            const std::function<void(GameLaunch&)>& openAndPlay);

}  // namespace wex
