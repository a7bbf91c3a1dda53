/*
 * Plays the scripted session in the game and compares what it wrote with what changed on the
 * screen. The ScreenLog filled by GameScript gives one interval per rest, and gameSession adds
 * these up into a SessionRun together with peak memory and cells the game failed to repaint. A
 * small curses program supplies the memory reference in each round. Bytes are averaged over the
 * rounds, faults in repainting are summed, and memory takes the largest value.
 */
#include <cstdio>
#include <iostream>

#include "bench/pty/game_script.h"
#include "bench/pty/measurements.h"
#include "bench/pty/process_probe.h"
#include "bench/pty/scratch_dir.h"
#include "bench/pty/terminal_driver.h"

namespace wex::bench {

namespace {

// The bytes written may be at most this many times the bytes of the changed cells.
constexpr double kRepaintGoal = 1.5;
constexpr double kMemoryGoal = 1.5;
constexpr std::size_t kShownBytes = 160;  // intervals this short have their bytes logged
constexpr std::string_view kReferenceLine = "One line from the smallest curses program.";

// The figures of one run, and in measureSession also the sums over the runs. The peaks are not
// summed there but kept apart as maxima.
struct SessionRun {
    std::size_t written = 0;
    // The bytes of the changed cells, summed over the rests: the measure that the written bytes
    // are held against.
    std::size_t lowerBound = 0;
    int rests = 0;
    int fullRepaints = 0;
    long peakKiB = 0;
    int staleCells = 0;
};

// Control bytes as \e, \r and \xNN, so a short interval's bytes can be read in the log.
std::string escaped(std::string_view bytes) {
    std::string text;
    // Unsigned, so that the bytes of UTF-8 text, 0x80 and above, do not turn negative and count as
    // control bytes; they are copied as they are.
    for (const unsigned char c : bytes) {
        if (c == 0x1b) {
            text += "\\e";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            // An escape such as \x07 takes four characters and the closing null, which fits.
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            text += code;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

void logIntervals(const std::vector<Interval>& intervals) {
    std::clog << "session, bytes written against changed cells, per rest of the game:\n";
    for (const Interval& interval : intervals) {
        std::clog << "  " << interval.written << " bytes, " << interval.change.cells
                  << " cells changed (" << interval.change.bytes << " bytes), screen "
                  << interval.wholeScreenBytes << " bytes"
                  << (fullRepaintForFewCells(interval) ? ", FULL REPAINT" : "") << ": "
                  << interval.label << '\n';
        // Longer intervals are logged with their counts alone, which keeps whole screens out of
        // the log.
        if (interval.written <= kShownBytes) std::clog << "    " << escaped(interval.bytes) << '\n';
    }
}

SessionRun gameSession(const Programs& programs, bool logEachRest) {
    const ScratchDir dir;
    TerminalDriver driver(launchFor(programs.game, dir.path()));
    ScreenLog log;
    GameScript script(driver, &log);
    script.playToMenu();
    script.playDay();
    SessionRun run;
    // Read before the forced repaint below, so the memory that the resizes may take does not
    // count. A missing reading becomes 0.
    run.peakKiB = peakResidentKiB(driver.process().pid()).value_or(0);
    // Has to follow playDay, as it compares with the screen the session ended on. Its output is
    // not logged, so the sums below cover the session alone.
    run.staleCells = script.cellsUnlikeAFullRepaint();
    for (const Interval& interval : log.intervals()) {
        run.written += interval.written;
        run.lowerBound += interval.change.bytes;
        // Counts intervals in which the game redrew the screen although few cells had changed.
        run.fullRepaints += fullRepaintForFewCells(interval) ? 1 : 0;
    }
    run.rests = static_cast<int>(log.intervals().size());
    if (logEachRest) logIntervals(log.intervals());
    return run;
}

long referencePeakKiB(const Programs& programs) {
    const ScratchDir dir;
    TerminalDriver driver(launchFor(programs.cursesLine, dir.path()));
    // The text shows that the program has drawn its line; settling then lets it finish before its
    // peak is read.
    driver.waitForText(kReferenceLine);
    driver.settle();
    return peakResidentKiB(driver.process().pid()).value_or(0);
}

std::string mebibytes(double kib) {
    return fixed(kib / 1024.0, 2) + " MiB";
}

}  // namespace

std::vector<Row> measureSession(const Programs& programs, const Settings& settings) {
    SessionRun total;
    long gamePeak = 0;
    long referencePeak = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        // Only the first round writes its intervals to the log, as the later ones play the same
        // script.
        const SessionRun run = gameSession(programs, round == 0);
        const long reference = referencePeakKiB(programs);
        std::clog << "session, round " << round + 1 << ": " << run.rests << " rests, "
                  << run.written << " bytes written, lower bound " << run.lowerBound
                  << " bytes, full repaints " << run.fullRepaints
                  << ", cells unlike a full repaint " << run.staleCells << ", peak " << run.peakKiB
                  << " KiB; curses line peak " << reference << " KiB\n";
        total.written += run.written;
        total.lowerBound += run.lowerBound;
        total.fullRepaints += run.fullRepaints;
        total.staleCells += run.staleCells;
        total.rests += run.rests;
        // The two maxima may come from different rounds; the verdict compares worst with worst.
        gamePeak = std::max(gamePeak, run.peakKiB);
        referencePeak = std::max(referencePeak, reference);
    }
    // Totals of 30,000 bytes over three rounds give a mean of 10,000. Both totals are divided by
    // the same number, so their ratio is unaffected.
    const double written = static_cast<double>(total.written) / settings.rounds;
    const double bound = static_cast<double>(total.lowerBound) / settings.rounds;
    // With 8,000 bytes changed, up to 12,000 written pass. The two counts are sums over all
    // rounds, so a single full repaint or stale cell in one round fails its row.
    return {
        Row{"bytes written in the scripted session (mean of runs)", fixed(written, 0),
            fixed(bound, 0) + " changed", ratioText(written, bound),
            "<= " + fixed(kRepaintGoal, 1) + "x", verdict(written <= kRepaintGoal * bound)},
        Row{"full repaints where under 5% of cells changed", std::to_string(total.fullRepaints),
            "0", "-", "none", verdict(total.fullRepaints == 0)},
        Row{"cells left unlike a full repaint at the end", std::to_string(total.staleCells), "0",
            "-", "none", verdict(total.staleCells == 0)},
        Row{"peak resident memory, scripted session (worst)", mebibytes(gamePeak),
            mebibytes(referencePeak), ratioText(gamePeak, referencePeak),
            "<= " + fixed(kMemoryGoal, 1) + "x", verdict(gamePeak <= kMemoryGoal * referencePeak)},
    };
}

}  // namespace wex::bench
