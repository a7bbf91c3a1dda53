/*
 * Turns parsed options into one played game and an exit status. runGame builds a GameLaunch, whose
 * constructor prepares either a replay or a normal game with an optional recording, then passes it
 * to the caller's openAndPlay. From there play wraps the given front end to match what was
 * prepared and runs the game on it. Exceptions carry the outcome back to runGame, which picks the
 * status.
 */
#include "launch/game_launch.h"

#include <exception>

#include "core/clock_seed.h"
#include "core/console.h"
#include "core/error_line.h"
#include "core/game_state.h"
#include "core/program_end.h"
#include "frontend_support/recording/recording_front_end.h"
#include "frontend_support/recording/replay_front_end.h"
#include "launch/game_directory.h"
#include "startup/start_up.h"

namespace wex {

namespace {

void runConsole(FrontEnd& frontEnd, std::optional<std::uint32_t> seed) {
    Console console(frontEnd, seed);
    GameState state;
    runStartUp(state, console);
}

}  // namespace

GameLaunch::GameLaunch(const ProgramInfo& program, const LaunchOptions& options,
                       const HoldSignals& holdSignals)
    : options_(options) {
    const std::string name(program.name);
    if (options_.replayPath) {
        // Not before the read: a recording from a pipe may keep it waiting for good.
        replay_ = readRecordingFile(name, *options_.replayPath);
        if (holdSignals) signals_ = holdSignals();
        // This also makes the scratch directory the current one. The return then skips the rest,
        // so a replay ignores --record, --dir and --user-dir.
        scratch_ = std::make_unique<ScratchDirectory>(name, replay_->files, signals_.get());
        return;
    }
    // The recording's name is the caller's, from where the program was started.
    if (options_.recordPath)
        recorder_ = std::make_unique<RecordingWriter>(name, *options_.recordPath);
    enterGameDirectory(program, options_);
    // Has to follow enterGameDirectory, as the check compares the recording with the files of the
    // current directory.
    if (recorder_) recorder_->refuseGameFile(name);
}

void GameLaunch::play(FrontEnd& frontEnd, ReplayPace pace) {
    if (replay_) {
        // AtOnce drops --speed altogether; in real time a missing --speed counts as 1.0.
        const auto speed = pace == ReplayPace::AtOnce
                               ? std::nullopt
                               : std::optional<double>(options_.speed.value_or(1.0));
        ReplayFrontEnd replay(frontEnd, *replay_, speed);
        runConsole(replay, replay_->seed);
    } else if (recorder_) {
        // A recording always names its seed: the clock's, when no --seed chose one.
        const std::uint32_t seed =
            options_.seed.value_or(clockSeed(secondsSinceMidnight(frontEnd.wallClock())));
        // The header must be the first line written, and it carries the same seed the console gets
        // below.
        recorder_->writeLine(recordingHeader(programVersion(), seed));
        RecordingFrontEnd recording(
            frontEnd, [this](const std::string& line) { recorder_->writeLine(line); });
        runConsole(recording, seed);
    } else {
        runConsole(frontEnd, options_.seed);
    }
}

std::optional<std::string> GameLaunch::lateReport() const {
    return recorder_ ? recorder_->failure() : std::nullopt;
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
    // The test also covers an argc of 0, where argv + 1 would lie past the end of the range. With
    // argc 3 the result holds argv[1] and argv[2].
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

int runGame(const ProgramInfo& program, const LaunchOptions& options,
            const std::function<void(GameLaunch&)>& openAndPlay, const HoldSignals& holdSignals) {
    const std::string name(program.name);
    // Declared outside the try so that lateReport can still be asked after a catch; it stays empty
    // when the constructor throws.
    std::optional<GameLaunch> launch;
    int status = 0;
    try {
        launch.emplace(program, options, holdSignals);
        openAndPlay(*launch);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const LaunchError& error) {
        writeErrorLine(error.what());
        status = error.status();
    } catch (const RecordingMismatch& error) {
        writeErrorLine(name + ": " + *options.replayPath + " " + error.what());
        status = kStatusFatal;
    } catch (const std::exception& error) {
        // A console failure that the game did not turn into its fatal report is a bug.
        writeErrorLine(name + ": internal error: " + error.what());
        status = kStatusFatal;
    }
    // A recording that stopped early adds its line here but leaves the exit status as it was.
    if (const auto report = launch ? launch->lateReport() : std::nullopt) {
        writeErrorLine(name + ": " + *report);
    }
    return status;
}

}  // namespace wex
