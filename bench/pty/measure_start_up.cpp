/*
 * Measures the time from starting a program to the text that completes its first screen, for the
 * game and for a small curses program. Each run uses a new process in a new scratch directory, and
 * the two programs take turns so that changes in the machine's load touch both. The medians make
 * the printed row, while the largest times and the page faults go to the log only.
 */
#include <iostream>

#include "bench/pty/game_script.h"
#include "bench/pty/measurements.h"
#include "bench/pty/process_probe.h"
#include "bench/pty/scratch_dir.h"
#include "bench/pty/terminal_driver.h"

namespace wex::bench {

namespace {

// The game's median may be at most this many times the reference's.
constexpr double kStartUpGoal = 1.5;
constexpr std::string_view kReferenceLine = "One line from the smallest curses program.";

struct StartUp {
    double milliseconds = 0.0;
    long faults = 0;  // minor page faults by the first frame
};

// From just before the fork to reading the bytes that complete the first frame.
StartUp timeToFrame(const std::filesystem::path& program, std::string_view lastText) {
    const ScratchDir dir;
    TerminalDriver driver(launchFor(program, dir.path()));
    driver.waitForText(lastText);
    // Taken as soon as the text is seen, without settling, so neither later output nor reading the
    // fault count adds to the time.
    const auto shown = Clock::now();
    // The start time comes from the process object, so the driver's own setup before it is left
    // out. The faults are read while the driver still holds the process.
    return StartUp{
        std::chrono::duration<double, std::milli>(shown - driver.process().started()).count(),
        minorFaults(driver.process().pid())};
}

}  // namespace

std::vector<Row> measureStartUp(const Programs& programs, const Settings& settings) {
    std::vector<double> game;
    std::vector<double> reference;
    std::vector<double> gameFaults;
    std::vector<double> referenceFaults;
    for (int run = 0; run < settings.startUps; ++run) {
        const StartUp ours = timeToFrame(programs.game, kIntroLastText);
        const StartUp theirs = timeToFrame(programs.cursesLine, kReferenceLine);
        game.push_back(ours.milliseconds);
        // Converted to double so that the same median function serves times and faults.
        gameFaults.push_back(static_cast<double>(ours.faults));
        reference.push_back(theirs.milliseconds);
        referenceFaults.push_back(static_cast<double>(theirs.faults));
    }
    // The median keeps a single slow start from deciding the result; the largest time in the log
    // still shows it.
    const double gameMedian = median(game);
    const double referenceMedian = median(reference);
    std::clog << "start-up: " << settings.startUps << " runs each; game median " << gameMedian
              << " ms, largest " << largest(game) << " ms, " << median(gameFaults)
              << " page faults; curses line median " << referenceMedian << " ms, largest "
              << largest(reference) << " ms, " << median(referenceFaults) << " page faults\n";
    // With a reference median of 10 ms the game passes up to 15 ms.
    return {Row{"exec to the first complete frame, median of " + std::to_string(settings.startUps),
                fixed(gameMedian, 2) + " ms", fixed(referenceMedian, 2) + " ms",
                ratioText(gameMedian, referenceMedian), "<= " + fixed(kStartUpGoal, 1) + "x",
                verdict(gameMedian <= kStartUpGoal * referenceMedian)}};
}

}  // namespace wex::bench
