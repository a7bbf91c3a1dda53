#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/front_end.h"
#include "core/signal_hold.h"
#include "frontend_support/recording/recording_format.h"
#include "launch/command_line.h"
#include "launch/launch_error.h"
#include "launch/recording_file.h"
#include "launch/scratch_directory.h"

namespace wex {

// Makes the program's signal hold, on a system that has signals.
using HoldSignals = std::function<std::unique_ptr<SignalHold>()>;

// How a front end shows a replay: in real time (divided by --speed), or every key at once,
// as the text stream does.
enum class ReplayPace { RealTime, AtOnce };

// One run of the game as the command line asks for it. Made before any front end starts, so
// a refusal leaves the terminal untouched; the front end is the entry's choice. The seed, the
// directory, the recording and the replay are kept here and in the front ends that wrap the
// entry's own; the game sees none of them.
class GameLaunch {
  public:
    // Reads a replay and lays out its scratch directory, or makes the recording's file, then
    // enters the game's directory. Throws LaunchError. A replay holds the signals that end the
    // program (holdSignals) from its layout to the end of its removal, so the scratch
    // directory goes on every way out; the front end's waits take them in between.
    GameLaunch(const ProgramInfo& program, const LaunchOptions& options,
               const HoldSignals& holdSignals = {});

    // Plays the game on the front end until it ends by throwing ProgramEnd.
    void play(FrontEnd& frontEnd, ReplayPace pace = ReplayPace::RealTime);

    // What went wrong that the game did not stop for, as a line for standard error.
    std::optional<std::string> lateReport() const;

  private:
    LaunchOptions options_;
    std::optional<Recording> replay_;
    std::unique_ptr<SignalHold> signals_;  // before the scratch directory, to outlive its removal
    std::unique_ptr<ScratchDirectory> scratch_;
    std::unique_ptr<RecordingWriter> recorder_;
};

// The arguments after the program's name.
std::vector<std::string> argumentsOf(int argc, char** argv);

// The program's whole run after its command line was read: prepares the launch, lets the
// entry open its front end and play, and turns every way out into the exit status, with one
// line on standard error for a launch that failed.
int runGame(const ProgramInfo& program, const LaunchOptions& options,
            const std::function<void(GameLaunch&)>& openAndPlay,
            const HoldSignals& holdSignals = {});

}  // namespace wex
