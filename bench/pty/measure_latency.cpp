/*
 * Times how long a typed key takes to appear on the screen, for the game at its menu prompt and
 * for a raw echo program. Both programs stay running side by side and take turns in blocks of
 * keys, so that slow changes in the machine's load fall on both. Each key is typed, timed, rubbed
 * out and followed by a wait until the program sleeps again, which gives the next key the same
 * starting point. The medians decide the verdict; the 99th percentiles are only reported.
 */
#include <iostream>
#include <thread>

#include "bench/pty/game_script.h"
#include "bench/pty/measurements.h"
#include "bench/pty/process_probe.h"
#include "bench/pty/scratch_dir.h"
#include "bench/pty/terminal_driver.h"

namespace wex::bench {

namespace {

constexpr int kBlock = 50;   // keys in a row for one program before the other's turn
constexpr int kWarmUp = 20;  // keys typed, untimed, before any is timed
// The game's median may be at most this many times the reference's.
constexpr double kMedianGoal = 2.0;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Pumps until the cell shows the glyph; throws when it never does.
void waitForGlyph(TerminalDriver& driver, CursorPosition at, char32_t glyph) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (driver.screen().look(at.row, at.column).glyph != glyph) {
        if (Clock::now() >= deadline)
            throw DriveError("no echo; the screen shows:\n" + driver.screen().text());
        driver.pump(std::chrono::milliseconds(100));
    }
}

// Spins until the program sleeps in its wait again with everything it wrote read.
void waitUntilBlocked(TerminalDriver& driver) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // The sleep is tested first: a blocked program writes nothing more, so finding no pending
    // bytes after that is final. In the other order it could write and fall asleep between the two
    // tests.
    while (!blockedWaiting(driver.process().pid()) || driver.process().pendingBytes() > 0) {
        if (Clock::now() >= deadline) throw DriveError("the program never waited again");
        driver.pump(std::chrono::microseconds(50));
    }
}

// From writing the key to reading its echo, in microseconds; the key is rubbed out after.
double timeOneKey(TerminalDriver& driver, char key) {
    // The echo appears where the cursor stands now, so the program must be at rest before this is
    // read.
    const CursorPosition at = driver.screen().cursor();
    const auto sent = Clock::now();
    driver.send(std::string_view(&key, 1));
    waitForGlyph(driver, at, static_cast<char32_t>(key));
    // Taken before the backspace is sent, so rubbing out is not part of the figure.
    const auto echoed = Clock::now();
    driver.send(keys::kBackspace);
    // A blank cell shows that the key is gone; the input is empty again and does not fill up over
    // many keys.
    waitForGlyph(driver, at, U' ');
    // Without this the next key could reach a program that is still busy, and its time would not
    // include the wake-up.
    waitUntilBlocked(driver);
    return std::chrono::duration<double, std::micro>(echoed - sent).count();
}

void timeKeys(TerminalDriver& driver, int count, int& typed, std::vector<double>* times) {
    for (int i = 0; i < count; ++i, ++typed) {
        // The caller's counter runs on across blocks, so the letters do too: after 20 warm-up keys
        // the first timed one is index 20, U, and index 26 is A again.
        const double micros = timeOneKey(driver, kLetters[typed % kLetters.size()]);
        // Warm-up calls pass null, and their times are dropped.
        if (times != nullptr) times->push_back(micros);
    }
}

}  // namespace

std::vector<Row> measureEchoLatency(const Programs& programs, const Settings& settings) {
    const ScratchDir gameDir;
    const ScratchDir referenceDir;
    TerminalDriver game(launchFor(programs.game, gameDir.path()));
    GameScript(game, nullptr).playToMenu();
    TerminalDriver reference(launchFor(programs.rawEcho, referenceDir.path()));
    reference.settle();

    int gameTyped = 0;
    int referenceTyped = 0;
    timeKeys(game, kWarmUp, gameTyped, nullptr);
    timeKeys(reference, kWarmUp, referenceTyped, nullptr);
    std::vector<double> gameTimes;
    std::vector<double> referenceTimes;
    while (static_cast<int>(gameTimes.size()) < settings.keys) {
        // The last block is cut to fit: 120 keys are typed as 50, 50 and 20, the same for both
        // programs.
        const int block = std::min(kBlock, settings.keys - static_cast<int>(gameTimes.size()));
        timeKeys(game, block, gameTyped, &gameTimes);
        timeKeys(reference, block, referenceTyped, &referenceTimes);
    }

    const double gameMedian = median(gameTimes);
    const double referenceMedian = median(referenceTimes);
    const double gameP99 = percentile(gameTimes, 99);
    const double referenceP99 = percentile(referenceTimes, 99);
    std::clog << "echo: " << settings.keys << " keys each; game median " << gameMedian
              << " us, p99 " << gameP99 << " us, max " << largest(gameTimes)
              << " us; raw echo median " << referenceMedian << " us, p99 " << referenceP99
              << " us, max " << largest(referenceTimes) << " us\n";
    const std::string keys = std::to_string(settings.keys) + " keys";
    // With a reference median of 20 us the game passes up to 40 us. The second row has no goal and
    // leaves its verdict empty.
    return {
        Row{"key to echo at a line input, median of " + keys, fixed(gameMedian, 1) + " us",
            fixed(referenceMedian, 1) + " us", ratioText(gameMedian, referenceMedian),
            "<= " + fixed(kMedianGoal, 0) + "x",
            verdict(gameMedian <= kMedianGoal * referenceMedian)},
        Row{"key to echo at a line input, 99th percentile", fixed(gameP99, 1) + " us",
            fixed(referenceP99, 1) + " us", ratioText(gameP99, referenceP99), "", ""},
    };
}

}  // namespace wex::bench
