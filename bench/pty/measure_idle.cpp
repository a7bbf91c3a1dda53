/*
 * Measures how much processor time the game uses while it waits at its menu, in the terminal and,
 * if built, in the window. Each figure is the difference between two readings of a process's
 * processor time around the idle period, set beside a reference program that sits in a blocked
 * read. Rounds alternate game and reference, and the worst round decides the verdict. Trouble with
 * the window costs only its own rows, while a failure in the terminal runs passes to the caller.
 */
#include <iostream>
#include <memory>

#include "bench/pty/game_script.h"
#include "bench/pty/measurements.h"
#include "bench/pty/process_probe.h"
#include "bench/pty/scratch_dir.h"
#include "bench/pty/terminal_driver.h"
#include "bench/pty/x_server.h"

namespace wex::bench {

namespace {

constexpr double kIdleGoalMilliseconds = 5.0;

// Processor time over the idle time, in milliseconds, while the terminal is kept drained.
double idleMilliseconds(TerminalDriver& driver, std::chrono::seconds idle) {
    const pid_t pid = driver.process().pid();
    const std::uint64_t before = processorNanoseconds(pid);
    const auto end = Clock::now() + idle;
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
        // The loop is needed because pump may return before the time is up. The remaining time can
        // be cut to 0 or fall below it between the two clock readings, so at least 1 us is asked
        // for.
        driver.pump(std::max(left, std::chrono::microseconds(1)));
    }
    // Nanoseconds to milliseconds: a difference of 2,500,000 gives 2.5.
    return static_cast<double>(processorNanoseconds(pid) - before) / 1e6;
}

double gameIdle(const Programs& programs, std::chrono::seconds idle) {
    // Declared before the driver and so destroyed after it: the directory outlives the program
    // that runs in it.
    const ScratchDir dir;
    TerminalDriver driver(launchFor(programs.game, dir.path()));
    GameScript(driver, nullptr).playToMenu();
    return idleMilliseconds(driver, idle);
}

double referenceIdle(const Programs& programs, std::chrono::seconds idle) {
    const ScratchDir dir;
    TerminalDriver driver(launchFor(programs.blockedRead, dir.path()));
    driver.settle();
    return idleMilliseconds(driver, idle);
}

Row idleRow(const std::string& measure, const std::vector<double>& game,
            const std::vector<double>& reference) {
    // One bad round is enough to fail, and the goal is strict: exactly 5 ms does not pass.
    const double worst = largest(game);
    return Row{measure,
               fixed(worst, 3) + " ms",
               fixed(largest(reference), 3) + " ms",
               "-",
               "< " + fixed(kIdleGoalMilliseconds, 0) + " ms",
               verdict(worst < kIdleGoalMilliseconds)};
}

}  // namespace

std::vector<Row> measureIdle(const Programs& programs, const Settings& settings) {
    std::vector<double> game;
    std::vector<double> reference;
    std::vector<double> window;
    std::vector<double> server;
    std::unique_ptr<XServer> display;
    // Both a flag and the text of the result cell: while it is empty, window runs go on.
    std::string windowTrouble = programs.window.empty() ? "not built" : "";
    // Game, reference, window, reference: each program's runs alternate with the reference's.
    for (int round = 0; round < settings.rounds; ++round) {
        game.push_back(gameIdle(programs, settings.idle));
        reference.push_back(referenceIdle(programs, settings.idle));
        std::clog << "idle, terminal, round " << round + 1 << ": game " << game.back()
                  << " ms, blocked read " << reference.back() << " ms\n";
        if (!windowTrouble.empty()) continue;
        try {
            // Started on first need and kept for the later rounds; if it cannot start, the handler
            // below deals with it.
            if (!display) display = std::make_unique<XServer>();
            const WindowIdle run = windowIdle(*display, programs.window, settings.idle);
            window.push_back(run.window);
            server.push_back(run.server);
            // Goes into the same list as the terminal's references, so three full rounds leave six
            // figures, and both rows show the largest of them all.
            reference.push_back(referenceIdle(programs, settings.idle));
            std::clog << "idle, window, round " << round + 1 << ": window " << run.window
                      << " ms, Xvfb " << run.server << " ms, blocked read " << reference.back()
                      << " ms\n";
        } catch (const std::exception& error) {
            std::clog << "idle, window: " << error.what() << '\n';
            // Ends the window runs for the remaining rounds, and the rows then show this text even
            // if earlier rounds gave figures.
            windowTrouble = "failed: see the log";
        }
    }
    const std::string seconds = std::to_string(settings.idle.count()) + " s";
    std::vector<Row> rows{
        idleRow("idle CPU in " + seconds + " at the menu, terminal (worst)", game, reference)};
    if (!windowTrouble.empty()) {
        rows.push_back(Row{"idle CPU, window under Xvfb", windowTrouble, "", "", "", ""});
        return rows;
    }
    rows.push_back(
        idleRow("idle CPU in " + seconds + " at the menu, window (worst)", window, reference));
    rows.push_back(
        Row{"  Xvfb itself meanwhile (worst)", fixed(largest(server), 3) + " ms", "", "", "", ""});
    return rows;
}

}  // namespace wex::bench
